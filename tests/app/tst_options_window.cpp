// The options window's OK, Cancel, close box and keyboard, and Apply when a file
// cannot take its write: a full disk, a database held, settings not put back.
#include <QPointer>

#include "options_fixture.h"
#include "platform/dao_faults.h"
#include "platform/filereplace.h"
#include "platform/ini.h"
#include "support/otherconnection.h"
#include "support/smalldisk.h"

using namespace optionstest;

namespace {

// A fifth group, GA, holding Y's invitation.
void addGroupGA() {
  g_NumOfGroups = 5;
  g_UserGroups = {kCouple, kHis, kHer, kFriends, QStringLiteral("GA"), QString()};
  mdlFileINI::SaveOptions();
  addToGroup(QStringLiteral("Y"), 5);
}

}  // namespace

class OptionsWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void okCancelAndClose() {
    StartedProgram folder;

    // OK without a change stores nothing: not even pelmora.ini comes back.
    QVERIFY(QFile::remove(IniFile()));
    g_MaxTables = 25;  // not what the map holds: a refresh would rebuild it
    frmOptions& w = openOptions();
    w.cmdOK->click();
    testsupport::processEvents();
    QVERIFY(!frmOptions::IsLoaded());
    QVERIFY(!QFile::exists(IniFile()));
    QCOMPARE(frmTableMap::Default().lvwTable->ItemCount(), 20);
    g_MaxTables = 20;
    mdlFileINI::SaveOptions();
    const QByteArray before = iniBytes();

    // OK with a refused Apply shows the refusal and closes all the same.
    frmOptions& refused = openOptions();
    refused.txtMaxChairs->setText("16");
    prompts().answer(platform::vbOK);
    refused.cmdOK->click();
    testsupport::processEvents();
    QCOMPARE(prompts().messages(), QStringList{kChairsMsg});
    QVERIFY(!frmOptions::IsLoaded());
    QCOMPARE(g_MaxChairs, quint8(10));
    QCOMPARE(iniBytes(), before);

    // Cancel and the close box drop the edits.
    for (int how = 0; how < 2; ++how) {
      frmOptions& edited = openOptions();
      edited.txtMaxChairs->setText("12");
      edited.txtCouple->setText(QStringLiteral("אחרים"));
      if (how == 0)
        edited.cmdCancel->click();
      else
        edited.close();
      testsupport::processEvents();
      QVERIFY(!frmOptions::IsLoaded());
      QCOMPARE(g_Couple, kCouple);
      QCOMPARE(iniBytes(), before);
    }

    // Shown modally as the options command does; OK applies the edit and closes.
    prompts().onModal([](QWidget* window) {
      auto* options = qobject_cast<frmOptions*>(window);
      QVERIFY(options);
      options->txtMaxChairs->setText("12");
      QTest::mouseClick(options->cmdOK, Qt::LeftButton);
    });
    platform::ShowModal(&frmOptions::Default(), &frmPelmora::Default());
    testsupport::processEvents();
    QVERIFY(!frmOptions::IsLoaded());
    QCOMPARE(g_MaxChairs, quint8(12));
    QCOMPARE(option("Max Chairs"), QStringLiteral("12"));
  }

  // Opened from the main window, the first key goes to the first box; Enter on
  // a focused button presses it.
  void keyboardFromTheFirstKey() {
    StartedProgram folder;
    frmPelmora& main = frmPelmora::Default();
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    bool ran = false;
    prompts().onModal([&](QWidget* shown) {
      QPointer<frmOptions> w = qobject_cast<frmOptions*>(shown);
      QVERIFY(w);
      QVERIFY(QTest::qWaitForWindowActive(w));
      QCOMPARE(QApplication::focusWidget(), w->txtCouple);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
      QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x"));
      QCOMPARE(w->txtCouple->text(), kCouple + QStringLiteral("x"));
      w->cmdCancel->setFocus(Qt::TabFocusReason);
      QTest::keyClick(w->cmdCancel, Qt::Key_Return);
      testsupport::processEvents();
      QVERIFY(!w || !w->isVisible());
      ran = true;
    });
    main.popOptions->trigger();
    QVERIFY(ran);
    QCOMPARE(option(QStringLiteral("Couple")), kCouple);  // Cancel applied nothing
  }

  void settingsThatCannotBeWrittenStayInTheWindow() {
    testsupport::ProgramFolder folder;
    testsupport::SmallDisk disk(folder.path());
    PELMORA_REQUIRE_MOUNTED(disk);
    startProgram();
    const QByteArray before = iniBytes();
    QVERIFY(!before.isEmpty());
    disk.fill();

    frmOptions& w = openOptions();
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    retype(w.txtCouple, QStringLiteral("רון ורונית"));
    retype(w.txtMaxTable, QStringLiteral("30"));
    prompts().answer(platform::vbOK);
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    testsupport::processEvents();

    // Told once; the file as it was; the window open with what was typed.
    QCOMPARE(prompts().messages().size(), 1);
    QVERIFY(prompts().messages().first().startsWith(kNotStoredMsg));
    QCOMPARE(iniBytes(), before);
    QVERIFY(frmOptions::IsLoaded());
    QCOMPARE(w.txtCouple->text(), QStringLiteral("רון ורונית"));
    QVERIFY(w.cmdApply->isEnabled());
    QCOMPARE(g_Couple, kCouple);
    QCOMPARE(g_MaxTables, quint8(20));
    QCOMPARE(frmTableMap::Default().lvwTable->ItemCount(), 20);

    // Room again: the same OK stores everything and closes.
    disk.empty();
    prompts().clearShown();
    QTest::mouseClick(w.cmdOK, Qt::LeftButton);
    testsupport::processEvents();
    QVERIFY(prompts().messages().isEmpty());
    QVERIFY(!frmOptions::IsLoaded());
    QCOMPARE(option("Couple"), QStringLiteral("רון ורונית"));
    QCOMPARE(option("Max Tables"), QStringLiteral("30"));
    QCOMPARE(group(3), kFriends);
  }

  void oneApplyIsOneWrite() {
    StartedProgram folder;
    frmOptions& w = openOptions();
    w.txtCouple->setText(QStringLiteral("רון ורונית"));
    w.txtMaxChairs->setText("12");
    for (const QString& name : {QStringLiteral("עבודה"), QStringLiteral("שכנים")}) {
      w.txtNewGroup->setText(name);
      w.cmdAddUpdateGroup->click();
    }
    // A second replacement of the file would fail: one Apply writes it once,
    // with the options and the whole group list.
    platform::filefaults::FailReplacementsAfter(1);
    w.cmdApply->click();
    QVERIFY(prompts().messages().isEmpty());
    QCOMPARE(option("Couple"), QStringLiteral("רון ורונית"));
    QCOMPARE(option("Max Chairs"), QStringLiteral("12"));
    QCOMPARE(option("NumOfGroups"), QStringLiteral("6"));
    QCOMPARE(group(4), QStringLiteral("עבודה"));
    QCOMPARE(group(5), QStringLiteral("שכנים"));

    // A write that fails leaves the file whole and says so once.
    const QByteArray stored = iniBytes();
    platform::filefaults::FailReplacementsAfter(0);
    w.txtMaxChairs->setText("11");
    prompts().answer(platform::vbOK);
    w.cmdApply->click();
    QCOMPARE(prompts().messages().size(), 1);
    QVERIFY(prompts().messages().first().startsWith(kNotStoredMsg));
    QCOMPARE(iniBytes(), stored);
    QCOMPARE(g_MaxChairs, quint8(12));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("pelmora")),
             QStringList{QStringLiteral("pelmora.ini")});
  }

  // Another program holds Wed.mdb's write lock while Apply renumbers the guests
  // of a group that moved up: Apply waits for it, and when it never lets go
  // shows the engine's message with nothing stored. The guest's address, which
  // a spreadsheet import wrote in Windows-1255, keeps its bytes.
  void renumberingWaitsForAFileAnotherProgramHolds() {
    StartedProgram folder;
    addGroupGA();
    testsupport::OtherConnection other(DatabaseFile());
    const QByteArray address = *platform::cp1255::encode(QStringLiteral("רחוב הרצל 5"));
    QCOMPARE(other.execWithText("UPDATE PELMORA SET ADDRESS = ? WHERE FAMILY_NAME = 'Y'", address), SQLITE_OK);
    frmOptions& w = openOptions();
    w.lstGroups->setCurrentRow(3);
    w.cmdDelGroup->click();

    const QByteArray iniBefore = iniBytes(), dbBefore = testsupport::readFile(DatabaseFile());
    QCOMPARE(other.exec("BEGIN IMMEDIATE"), SQLITE_OK);
    bool waited = false;
    dao::faults::OnBusyWait([&] { waited = true; });
    prompts().clearShown();
    prompts().answer(platform::vbOK);
    w.cmdApply->click();
    QVERIFY(waited);
    QCOMPARE(prompts().shown().size(), 1);
    QVERIFY2(prompts().messages().first().startsWith(QStringLiteral("Could not update; currently locked.")),
             qPrintable(prompts().messages().first()));
    QCOMPARE(prompts().shown().first().style, int(platform::vbExclamation));
    QCOMPARE(iniBytes(), iniBefore);
    QCOMPARE(testsupport::readFile(DatabaseFile()), dbBefore);
    QVERIFY(w.cmdApply->isEnabled());

    // Let go while Apply waits: it goes through.
    waited = false;
    dao::faults::OnBusyWait([&] {
      waited = true;
      other.exec("ROLLBACK");
    });
    prompts().clearShown();
    w.cmdApply->click();
    QVERIFY(waited);
    QCOMPARE(prompts().messages(), QStringList{});
    QCOMPARE(group(3), QStringLiteral("GA"));
    QCOMPARE(storedGroups().value(QStringLiteral("Y")), QStringLiteral("4"));
    QCOMPARE(other.bytes("SELECT ADDRESS FROM PELMORA WHERE FAMILY_NAME = 'Y'"), address);
  }

  // The guest list could not take the new group numbers, and the settings file,
  // already written, could not be put back: the user is told the two may disagree.
  void settingsThatCannotBePutBackAreTold() {
    StartedProgram folder;
    addGroupGA();

    frmOptions& w = openOptions();
    w.lstGroups->setCurrentRow(3);
    w.cmdDelGroup->click();  // GA moves up to group 4
    // Another program reads the database, so the renumbering cannot be committed.
    testsupport::OtherConnection reader(DatabaseFile());
    QCOMPARE(reader.exec("BEGIN; SELECT count(*) FROM PELMORA;"), SQLITE_OK);
    platform::filefaults::FailReplacementsAfter(1);  // the settings are written, not put back
    prompts().answer(platform::vbOK);
    prompts().answer(platform::vbOK);
    w.cmdApply->click();
    const QStringList shown = prompts().messages();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].contains(QStringLiteral("locked")), qPrintable(shown[0]));
    QVERIFY(shown[1].startsWith(QStringLiteral("!ההגדרות הקודמות לא שוחזרו") + g_NewLine +
                                QStringLiteral(".ייתכן שההגדרות ורשימת המוזמנים אינן תואמות זו לזו") + g_NewLine +
                                IniFile()));
    QCOMPARE(storedGroups().value(QStringLiteral("Y")), QStringLiteral("5"));
  }
};

PELMORA_TEST(OptionsWindowTest)
#include "tst_options_window.moc"
