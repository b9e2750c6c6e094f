// The options window's groups: the editor and its refusals, the main groups
// taking the new names, and invitations following a renamed or removed group.
#include "options_fixture.h"
#include "platform/filereplace.h"
#include "support/otherconnection.h"

using namespace optionstest;

namespace {

// Picks a group in the main window's combo as a user does.
void pickGroup(const QString& name) {
  frmPelmora& main = frmPelmora::Default();
  const int index = main.cmbUserGroups->findText(name);
  QVERIFY(index >= 0);
  main.cmbUserGroups->setCurrentIndex(index);
  main.cmbUserGroups_Click();
  testsupport::processEvents();
}

}  // namespace

class OptionsGroupsTest : public QObject {
  Q_OBJECT
 private slots:
  void groupEditor() {
    StartedProgram folder;
    frmOptions& w = openOptions();
    auto add = [&](const QString& name, int answers = 0) {
      w.txtNewGroup->setText(name);
      for (int i = 0; i < answers; ++i) prompts().answer(platform::vbOK);
      prompts().clearShown();
      w.cmdAddUpdateGroup->click();
      return prompts().messages();
    };

    QCOMPARE(add("   ", 1), QStringList{kEmptyGroupMsg});
    QCOMPARE(add(" " + kFriends + "  ", 1), QStringList{kDuplicateMsg});
    QCOMPARE(add(" " + kHis, 1), QStringList{kDuplicateMsg});
    QCOMPARE(w.lstGroups->count(), 4);
    QVERIFY(!w.cmdApply->isEnabled());
    QVERIFY(add("Friends").isEmpty());
    QVERIFY(add("friends").isEmpty());  // case matters
    QVERIFY(add(QStringLiteral("שכנים")).isEmpty());
    QCOMPARE(w.lstGroups->count(), 7);
    QCOMPARE(w.lstGroups->item(6)->text(), QStringLiteral("שכנים"));
    QVERIFY(w.txtNewGroup->text().isEmpty());
    QVERIFY(w.cmdApply->isEnabled());

    // Delete only for the user's groups.
    for (int row : {0, 1, 2}) {
      w.lstGroups->setCurrentRow(row);
      QVERIFY(!w.cmdDelGroup->isEnabled());
    }
    w.lstGroups->setCurrentRow(4);
    QVERIFY(w.cmdDelGroup->isEnabled());

    // A main group never enters update mode.
    w.lstGroups->setCurrentRow(1);
    prompts().answer(platform::vbOK);
    prompts().clearShown();
    w.lstGroups_DblClick();
    QCOMPARE(prompts().messages(), QStringList{kMainGroupMsg});
    QCOMPARE(w.m_GroupMode, quint8(1));
    QVERIFY(w.cmdCancelUpdate->isHidden());
    QVERIFY(!w.cmdDelGroup->isEnabled());

    // Update mode: the entry's text to edit, Delete replaced by "cancel update".
    w.lstGroups->setCurrentRow(4);
    w.lstGroups_DblClick();
    QCOMPARE(w.m_GroupMode, quint8(2));
    QCOMPARE(w.cmdAddUpdateGroup->text(), QStringLiteral("עדכן קבוצה"));
    QCOMPARE(w.txtNewGroup->text(), QStringLiteral("Friends"));
    QVERIFY(w.cmdDelGroup->isHidden());
    QVERIFY(!w.cmdCancelUpdate->isHidden());
    // Unchanged (but for blanks) is no duplicate of itself; another entry's name is.
    QCOMPARE(add(" Friends ").size(), 0);
    QCOMPARE(w.m_GroupMode, quint8(1));
    QCOMPARE(w.cmdAddUpdateGroup->text(), QStringLiteral("הוסף קבוצה"));
    QCOMPARE(w.lstGroups->item(4)->text(), QStringLiteral("Friends"));
    w.lstGroups_DblClick();
    QCOMPARE(add(kFriends, 1), QStringList{kDuplicateMsg});
    QCOMPARE(w.m_GroupMode, quint8(2));
    QVERIFY(add(QStringLiteral(" חברי ילדות ")).isEmpty());
    QCOMPARE(w.lstGroups->item(4)->text(), QStringLiteral("חברי ילדות"));
    QCOMPARE(w.lstGroups->count(), 7);
    QVERIFY(!w.cmdDelGroup->isHidden());
    QVERIFY(w.cmdCancelUpdate->isHidden());

    // "Cancel update" returns to add mode without touching the list.
    w.lstGroups->setCurrentRow(5);
    w.lstGroups_DblClick();
    w.cmdApply->setEnabled(false);
    w.cmdCancelUpdate->click();
    QCOMPARE(w.m_GroupMode, quint8(1));
    QVERIFY(w.txtNewGroup->text().isEmpty());
    QCOMPARE(w.lstGroups->item(5)->text(), QStringLiteral("friends"));
    QVERIFY(w.cmdApply->isEnabled());

    // Delete: the entries after it move up, nothing stays selected.
    w.lstGroups->setCurrentRow(4);
    w.cmdApply->setEnabled(false);
    w.cmdDelGroup->click();
    QCOMPARE(w.lstGroups->count(), 6);
    QCOMPARE(w.lstGroups->item(4)->text(), QStringLiteral("friends"));
    QCOMPARE(w.lstGroups->item(5)->text(), QStringLiteral("שכנים"));
    QVERIFY(!w.cmdDelGroup->isEnabled());
    QVERIFY(w.cmdApply->isEnabled());

    w.cmdApply->click();
    QCOMPARE(g_NumOfGroups, quint8(6));
    QCOMPARE(option("NumOfGroups"), QStringLiteral("6"));
    QCOMPARE(group(3), kFriends);
    QCOMPARE(group(4), QStringLiteral("friends"));
    QCOMPARE(group(5), QStringLiteral("שכנים"));
    QCOMPARE(group(6), QStringLiteral("<none>"));

    // The count is a byte: the 256th entry is refused.
    while (w.lstGroups->count() < 255) QVERIFY(add(QStringLiteral("קבוצה %1").arg(w.lstGroups->count())).isEmpty());
    QCOMPARE(add(QStringLiteral("עוד אחת"), 1), QStringList{kTooManyGroupsMsg});
    QCOMPARE(w.lstGroups->count(), 255);
    w.cmdApply->click();
    QCOMPARE(g_NumOfGroups, quint8(255));
    QCOMPARE(group(254), QStringLiteral("קבוצה 254"));
  }

  void groupsTabTakesTheNames() {
    StartedProgram folder;
    frmOptions& w = openOptions();
    w.txtCouple->setText(QStringLiteral(" יוסי ומיכל "));
    w.txtHerFamily->setText(QStringLiteral("משפחת אברהם"));
    w.SSTab1->setCurrentIndex(2);
    QCOMPARE(w.lstGroups->item(0)->text(), kCouple);
    w.SSTab1->setCurrentIndex(1);
    QCOMPARE(w.lstGroups->item(0)->text(), QStringLiteral(" יוסי ומיכל "));
    QCOMPARE(w.lstGroups->item(1)->text(), kHis);
    QCOMPARE(w.lstGroups->item(2)->text(), QStringLiteral("משפחת אברהם"));
    QCOMPARE(w.lstGroups->item(3)->text(), kFriends);
    // A name equal to the new main names is now a duplicate.
    w.txtNewGroup->setText(QStringLiteral("משפחת אברהם"));
    prompts().answer(platform::vbOK);
    w.cmdAddUpdateGroup->click();
    QCOMPARE(prompts().messages(), QStringList{kDuplicateMsg});
    w.cmdApply->click();
    QCOMPARE(g_Couple, QStringLiteral("יוסי ומיכל"));
    QCOMPARE(g_UserGroups.value(2), QStringLiteral("משפחת אברהם"));
    QCOMPARE(group(2), QStringLiteral("משפחת אברהם"));
  }

  void renamedMainGroupKeepsItsGuests() {
    StartedProgram folder;
    addToGroup(QStringLiteral("כהן"), 1);
    frmOptions& w = openOptions();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The couple renamed on the first tab; the groups tab is never opened.
    retype(w.txtCouple, QStringLiteral("רון ורונית"));
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    testsupport::processEvents();
    QVERIFY(prompts().messages().isEmpty());
    QCOMPARE(g_UserGroups.value(0), QStringLiteral("רון ורונית"));
    QCOMPARE(group(0), QStringLiteral("רון ורונית"));

    // The new name picks the couple's invitations in the main window.
    frmPelmora& main = frmPelmora::Default();
    pickGroup(QStringLiteral("רון ורונית"));
    QCOMPARE(main.MSFlexGrid1->Rows(), 2);
    QCOMPARE(main.MSFlexGrid1->TextMatrix(1, 0), QStringLiteral("כהן"));

    // A file whose main entries lag behind the names is set right when loaded.
    mdlFileINI::WriteINI(IniFile(), QStringLiteral("UserGroups"), QStringLiteral("Group-0"), QStringLiteral("ישן"));
    platform::Forms::DestroyAll();
    testsupport::processEvents();
    ResetState();
    frmPelmora::Default();
    QCOMPARE(g_UserGroups.value(0), QStringLiteral("רון ורונית"));
  }

  void removingAGroupKeepsEveryGuestInItsGroup() {
    StartedProgram folder;
    g_NumOfGroups = 6;
    g_UserGroups = {kCouple, kHis, kHer, kFriends, QStringLiteral("GA"), QStringLiteral("GB"), QString()};
    mdlFileINI::SaveOptions();
    addToGroup(QStringLiteral("X"), 5);
    addToGroup(QStringLiteral("Y"), 6);
    addToGroup(QStringLiteral("Z"), 4);

    // A group that holds invitations is not removed.
    frmOptions& w = openOptions();
    w.lstGroups->setCurrentRow(4);
    prompts().answer(platform::vbOK);
    w.cmdDelGroup->click();
    QCOMPARE(prompts().messages(), QStringList{QStringLiteral("לא ניתן להסיר את הקבוצה, יש בה 1 הזמנות")});
    QCOMPARE(w.lstGroups->count(), 6);

    // Emptied, it goes, and GB's invitation moves up with GB.
    QCOMPARE(testsupport::OtherConnection(DatabaseFile()).exec("DELETE FROM PELMORA WHERE FAMILY_NAME = 'X'"), SQLITE_OK);
    prompts().clearShown();
    w.lstGroups->setCurrentRow(4);
    w.cmdDelGroup->click();
    QCOMPARE(w.lstGroups->count(), 5);

    // A settings write that fails changes neither the file nor the invitations.
    const QByteArray before = iniBytes();
    platform::filefaults::FailReplacementsAfter(0);
    prompts().answer(platform::vbOK);
    w.cmdApply->click();
    QCOMPARE(prompts().messages().size(), 1);
    QCOMPARE(iniBytes(), before);
    QCOMPARE(storedGroups().value(QStringLiteral("Y")), QStringLiteral("6"));
    platform::filefaults::Clear();

    prompts().clearShown();
    w.cmdApply->click();
    QVERIFY(prompts().messages().isEmpty());
    QCOMPARE(group(4), QStringLiteral("GB"));
    QCOMPARE(group(5), QStringLiteral("<none>"));
    const auto groups = storedGroups();
    QCOMPARE(groups.value(QStringLiteral("Y")), QStringLiteral("5"));
    QCOMPARE(groups.value(QStringLiteral("Z")), QStringLiteral("4"));

    // GB's invitation shows under GB.
    frmPelmora& main = frmPelmora::Default();
    pickGroup(QStringLiteral("GB"));
    QCOMPARE(main.MSFlexGrid1->Rows(), 2);
    QCOMPARE(main.MSFlexGrid1->TextMatrix(1, 0), QStringLiteral("Y"));
  }
};

PELMORA_TEST(OptionsGroupsTest)
#include "tst_options_groups.moc"
