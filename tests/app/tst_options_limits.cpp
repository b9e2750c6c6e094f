// The options window's names, date and limits: what it shows, what Apply refuses,
// stores and refreshes, and the tables and chairs that seated people keep.
#include "options_fixture.h"

using namespace optionstest;

namespace {

// Limits that Apply refuses, with the message it shows.
struct Case {
  QString tables, chairs, message;
};

// An invitation as the editor stores it, seated at `table` (0: not seated).
void seat(const QString& family, int people, int table) {
  testsupport::Invitation inv;
  inv.familyName = family;
  inv.firstName = QStringLiteral("ומשפחתו");
  inv.invNum = people;
  inv.tableNo = table;
  inv.phones = QStringLiteral("03-5551234");
  inv.remark = QStringLiteral("אין");
  testsupport::addInvitation(inv);
}

// Sets the two limits and presses Apply; the messages it showed.
QStringList applyLimits(frmOptions& w, const QString& tables, const QString& chairs, int answers) {
  w.txtMaxTable->setText(tables);
  w.txtMaxChairs->setText(chairs);
  for (int i = 0; i < answers; ++i) prompts().answer(platform::vbOK);
  prompts().clearShown();
  w.cmdApply->click();
  return prompts().messages();
}

}  // namespace

class OptionsLimitsTest : public QObject {
  Q_OBJECT
 private slots:
  void loadShowsTheOptions() {
    StartedProgram folder(42, 12);
    frmOptions& w = openOptions();
    QCOMPARE(w.SSTab1->currentIndex(), 0);
    QCOMPARE(w.txtCouple->text(), kCouple);
    QCOMPARE(w.txtHisFamily->text(), kHis);
    QCOMPARE(w.txtHerFamily->text(), kHer);
    QCOMPARE(w.txtMaxTable->text(), QStringLiteral("42"));
    QCOMPARE(w.txtMaxChairs->text(), QStringLiteral("12"));
    QCOMPARE(w.DTPickWedding->date(), QDate(2031, 6, 12));
    QCOMPARE(w.DTPickWedding->text(), QStringLiteral("12/06/2031"));
    QCOMPARE(w.lstGroups->count(), 4);
    QCOMPARE(w.lstGroups->item(3)->text(), kFriends);
    QCOMPARE(w.m_GroupMode, quint8(1));
    QVERIFY(!w.cmdApply->isEnabled());
    QVERIFY(!w.cmdDelGroup->isEnabled());
    QVERIFY(!w.cmdDelGroup->isHidden());
    QVERIFY(w.cmdCancelUpdate->isHidden());

    // Every edit makes the window dirty.
    w.txtHerFamily->setText(kHer + "ה");
    QVERIFY(w.cmdApply->isEnabled());
    w.cmdApply->setEnabled(false);
    w.DTPickWedding->setDate(QDate(2031, 7, 1));
    QVERIFY(w.cmdApply->isEnabled());
    w.cmdApply->setEnabled(false);
    w.txtNewGroup->setText(QStringLiteral("שכנים"));
    QVERIFY(!w.cmdApply->isEnabled());

    // No groups stored yet: only the three main groups.
    g_NumOfGroups = 0;
    g_UserGroups = {QString()};
    frmOptions& fresh = openOptions();
    QCOMPARE(fresh.lstGroups->count(), 3);
    QCOMPARE(fresh.lstGroups->item(0)->text(), kCouple);
    QCOMPARE(fresh.lstGroups->item(2)->text(), kHer);
  }

  void applyChecksNamesAndLimitsInOrder() {
    StartedProgram folder;
    const QByteArray before = iniBytes();
    QVERIFY(!before.isEmpty());

    const Case refused[] = {
        {"101", "15", kTablesMsg},   {"100", "16", kChairsMsg},  {"101", "16", kTablesMsg},
        {"0", "15", kAtLeastMsg},    {"10", "0", kAtLeastMsg},   {"-3", "5", kAtLeastMsg},
        {"0.5", "5", kAtLeastMsg},   {"", "15", kNumberMsg},     {"10", "", kNumberMsg},
        {"abc", "15", kNumberMsg},   {"10", "7x", kNumberMsg},   {"100.5", "15", kTablesMsg},
    };
    for (const Case& c : refused) {
      frmOptions& w = openOptions();
      QCOMPARE(applyLimits(w, c.tables, c.chairs, 1), QStringList{c.message});
      const platform::Prompt& shown = prompts().shown().constLast();
      QCOMPARE(shown.style, int(platform::vbOKOnly));
      QCOMPARE(shown.title, QStringLiteral("Pelmora"));
      // The window keeps the edits and stays dirty; nothing was stored.
      QCOMPARE(w.txtMaxTable->text(), c.tables);
      QVERIFY(w.cmdApply->isEnabled());
      QCOMPARE(g_MaxTables, quint8(20));
      QCOMPARE(g_MaxChairs, quint8(10));
      QCOMPARE(iniBytes(), before);
    }

    // The names come first, even with bad numbers; blanks alone are empty.
    frmOptions& w = openOptions();
    w.txtHisFamily->setText("   ");
    w.txtCouple->setText(QStringLiteral("אחר"));
    QCOMPARE(applyLimits(w, "abc", "99", 1), QStringList{kFieldsMsg});
    QCOMPARE(g_Couple, kCouple);
    QCOMPARE(iniBytes(), before);

    // The limits themselves are accepted; halves go to the even neighbour.
    frmOptions& ok = openOptions();
    QVERIFY(applyLimits(ok, "100", "15", 0).isEmpty());
    QCOMPARE(g_MaxTables, quint8(100));
    QCOMPARE(g_MaxChairs, quint8(15));
    QCOMPARE(option("Max Tables"), QStringLiteral("100"));
    QCOMPARE(option("Max Chairs"), QStringLiteral("15"));
    QVERIFY(!ok.cmdApply->isEnabled());

    QVERIFY(applyLimits(ok, "2.5", "3.5", 0).isEmpty());
    QCOMPARE(g_MaxTables, quint8(2));
    QCOMPARE(g_MaxChairs, quint8(4));
    QCOMPARE(option("Max Tables"), QStringLiteral("2"));
    QCOMPARE(option("Max Chairs"), QStringLiteral("4"));
    QVERIFY(applyLimits(ok, " 1 ", "1", 0).isEmpty());
    QCOMPARE(g_MaxTables, quint8(1));
  }

  void applyStoresAndRefreshes() {
    StartedProgram folder;
    frmOptions& w = openOptions();
    w.txtCouple->setText(QStringLiteral("  רון ורונית "));
    w.txtMaxTable->setText("30");
    w.DTPickWedding->setDate(QDate(2032, 1, 5));
    w.txtNewGroup->setText(QStringLiteral(" עבודה "));
    w.cmdAddUpdateGroup->click();
    w.cmdApply->click();
    QVERIFY(prompts().messages().isEmpty());

    QCOMPARE(g_Couple, QStringLiteral("רון ורונית"));
    QCOMPARE(g_MaxTables, quint8(30));
    QCOMPARE(g_WeddingDate.date(), QDate(2032, 1, 5));
    QCOMPARE(g_NumOfGroups, quint8(5));
    QCOMPARE(g_UserGroups.value(4), QStringLiteral("עבודה"));
    // The main groups carry the names just applied, although the groups tab was
    // never shown: the couple's invitations stay in group 1.
    QCOMPARE(g_UserGroups.value(0), QStringLiteral("רון ורונית"));
    QCOMPARE(group(0), QStringLiteral("רון ורונית"));

    QCOMPARE(option("Couple"), QStringLiteral("רון ורונית"));
    QCOMPARE(option("NumOfGroups"), QStringLiteral("5"));
    QCOMPARE(option("Max Tables"), QStringLiteral("30"));
    QCOMPARE(vb::ParseDate(option("Wedding Date"))->date(), QDate(2032, 1, 5));
    QCOMPARE(group(3), kFriends);
    QCOMPARE(group(4), QStringLiteral("עבודה"));
    QCOMPARE(group(5), QStringLiteral("<none>"));

    // The main window's group combo and the tables map follow.
    QComboBox* combo = frmPelmora::Default().cmbUserGroups;
    QCOMPARE(combo->itemText(1), QStringLiteral("רון ורונית"));
    QCOMPARE(combo->itemText(combo->count() - 1), QStringLiteral("עבודה"));
    QCOMPARE(frmTableMap::Default().lvwTable->ItemCount(), 30);
    QVERIFY(!w.cmdApply->isEnabled());

    // A failing refresh stops nothing: all is stored, then one exclamation box.
    g_DB.SetNothing();
    g_RS.SetNothing();
    testsupport::writeFile(DatabaseFile(), QByteArray(4096, 'x'));
    w.txtMaxChairs->setText("9");
    prompts().answer(platform::vbOK);
    prompts().clearShown();
    w.cmdApply->click();
    QCOMPARE(prompts().shown().size(), 1);
    QCOMPARE(prompts().shown().constFirst().style, int(platform::vbExclamation));
    QVERIFY(!prompts().shown().constFirst().text.isEmpty());
    QCOMPARE(g_MaxChairs, quint8(9));
    QCOMPARE(option("Max Chairs"), QStringLiteral("9"));
    QVERIFY(!w.cmdApply->isEnabled());
  }

  void seatedPeopleLimitTablesAndChairs() {
    testsupport::ProgramFolder folder;
    testsupport::makeWeddingDb();
    seat(QStringLiteral("כהן"), 4, 3);
    seat(QStringLiteral("לוי"), 3, 3);
    seat(QStringLiteral("פרץ"), 2, 18);
    seat(QStringLiteral("מזרחי"), 5, 0);  // not seated
    startProgram(20, 10);
    QCOMPARE(frmTableMap::Default().PeopleAtTable(3), 7);
    const QByteArray before = iniBytes();

    const Case refused[] = {
        {"20", "6", kSeatedChairsMsg},   // table 3 has 7
        {"20", "6.9", kSeatedChairsMsg},
        {"17", "1", kSeatedChairsMsg},   // chairs come first, table 18 is removed too
        {"17", "10", kSeatedTablesMsg},  // table 18 has 2
        {"2", "10", kSeatedTablesMsg},
        {"16.5", "10", kSeatedTablesMsg},  // 16 kept
    };
    for (const Case& c : refused) {
      frmOptions& w = openOptions();
      QCOMPARE(applyLimits(w, c.tables, c.chairs, 1), QStringList{c.message});
      QCOMPARE(g_MaxTables, quint8(20));
      QCOMPARE(g_MaxChairs, quint8(10));
      QCOMPARE(iniBytes(), before);
    }

    frmOptions& w = openOptions();
    // 17.5 keeps 18 tables (half to even): nobody sits above table 18.
    QVERIFY(applyLimits(w, "17.5", "7", 0).isEmpty());
    QCOMPARE(g_MaxTables, quint8(18));
    QCOMPARE(g_MaxChairs, quint8(7));
    QCOMPARE(frmTableMap::Default().lvwTable->ItemCount(), 18);
    QCOMPARE(frmTableMap::Default().PeopleAtTable(18), 2);
    // Raising is always allowed; the new tables are empty.
    QVERIFY(applyLimits(w, "40", "7", 0).isEmpty());
    QCOMPARE(g_MaxTables, quint8(40));
    QCOMPARE(frmTableMap::Default().lvwTable->ItemCount(), 40);
    QCOMPARE(frmTableMap::Default().PeopleAtTable(3), 7);
    QCOMPARE(frmTableMap::Default().PeopleAtTable(40), 0);
    QCOMPARE(option("Max Tables"), QStringLiteral("40"));
    // Lowering over empty tables only is allowed.
    QVERIFY(applyLimits(w, "18", "7", 0).isEmpty());
    QCOMPARE(g_MaxTables, quint8(18));
    QCOMPARE(applyLimits(w, "17", "7", 1), QStringList{kSeatedTablesMsg});
    QCOMPARE(g_MaxTables, quint8(18));
  }
};

PELMORA_TEST(OptionsLimitsTest)
#include "tst_options_limits.moc"
