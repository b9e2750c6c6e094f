// Program start: the first run, the move of old per-user settings, creating and
// upgrading Wed.mdb, bad files, and the splash.
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QComboBox>
#include <QtTest>

#include <QGuiApplication>
#include <QScreen>

#include "app/frmSplash.h"
#include "app/mdlFileINI.h"
#include "app/mdlWedding.h"
#include "app/wedding_schema.h"
#include "guestlist/frmPelmora.h"
#include "platform/dao.h"
#include "platform/forms.h"
#include "platform/ini.h"
#include "platform/registry.h"
#include "platform/shell.h"
#include "platform/vb.h"
#include "platform/vberror.h"
#include "seating/frmTableMap.h"
#include "platform/dao_faults.h"
#include "support/asnobody.h"
#include "support/files.h"
#include "support/otherconnection.h"
#include "support/realprogram.h"
#include "support/testsupport.h"
#include "support/weddingdb.h"

using namespace mdlWedding;
using testsupport::prompts;
using testsupport::readFile;

namespace {

// The tests compare the shown message lists with these texts exactly, so any change in wording or
// punctuation makes the comparisons fail.
const QString kCreated = QStringLiteral("תהליך יצירת מבנה הנתונים הסתיים בהצלחה.");
const QString kUpgraded = QStringLiteral("תהליך שידרוג מבנה הנתונים הסתיים בהצלחה.");
// This is the start of the message shown when a settings file cannot be written. The tests expect
// it to be followed by g_NewLine and the full path of that file.
const QString kNotStored = QStringLiteral("!ההגדרות לא נשמרו");

// Opens its own connection to DatabaseFile() on each call and returns the field names in table
// order, so the database file must already exist. The order matters: callers check last() and
// mid(10) to see where upgraded fields were appended.
QStringList fieldNames(const QString& table) {
  auto db = dao::DBEngine::instance().OpenDatabase(DatabaseFile());
  QStringList names;
  auto& t = db->TableDefs()(table);
  for (int i = 0; i < t.Fields().Count(); ++i) names << t.Fields()[i].Name();
  db->Close();
  return names;
}

// Starts the program as Main does and reports whether it kept running.
bool startProgram() {
  // Running the event queue after Main lets work queued during the start finish before the caller
  // inspects forms, prompts and globals.
  const bool running = Main();
  testsupport::processEvents();
  return running;
}

// Every file of the folder (its hidden ones too) with its bytes.
QMap<QString, QByteArray> folderFiles(const QString& folder) {
  QMap<QString, QByteArray> files;
  // Hidden and system entries are listed so that dot-named leftovers and journals are compared
  // too. Subfolders are not included. Keying by name lets two snapshots be compared by name and
  // bytes in one QCOMPARE.
  for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System))
    files[name] = readFile(folder + '/' + name);
  return files;
}

}  // namespace

// The three names as an old version kept them in the per-user settings.
void saveLegacyNames() {
  // These keys go to the per-user settings store, not to pelmora.ini. The startup tests check that
  // they are moved into the file and then deleted from the store.
  platform::SaveSetting("Pelmora", "Options", "Couple", "יוסי ומיכל");
  platform::SaveSetting("Pelmora", "Options", "His Family", "משפחת אברהם");
  platform::SaveSetting("Pelmora", "Options", "Her Family", "משפחת יצחק");
}

// Options with names and a database holding one guest, Cohen.
void writeWeddingWithOneGuest() {
  // Gives a complete folder with one visible guest, so tests that restart the program can check
  // row 1 of the grid for the family name.
  testsupport::writeOptions();
  testsupport::makeWeddingDb();
  testsupport::Invitation guest{QStringLiteral("דני"), QStringLiteral("כהן"), 2, 1, 1};
  guest.remark = guest.phones = QString("");
  testsupport::addInvitation(guest);
}

// Each slot builds its own ProgramFolder. To start the program a second time in the same folder, a
// slot calls Forms::DestroyAll, processEvents and ResetState, in that order, and adds
// ResetProgramEnd when the previous start ended the program.
class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  // The date is fixed before the start because the expected file text below takes its Wedding Date
  // from the same day.
  void firstStartInEmptyFolder() {
    testsupport::ProgramFolder folder;
    vb::SetTodayForTests(QDate(2027, 3, 14));  // one day, whenever the run crosses midnight
    // The answer is queued before Main runs, because the creation message box appears during the
    // start itself.
    prompts().answer(platform::vbOK);  // the creation message
    QVERIFY(startProgram());
    QCOMPARE(prompts().messages(), QStringList{kCreated});
    QVERIFY(QFile::exists(DatabaseFile()));
    // The database is built under the .new name; failedCreationLeavesNoFile makes creation fail by
    // putting a folder there. Once the file is in place, nothing under that name may remain.
    QVERIFY(!QFile::exists(DatabaseFile() + ".new"));

    // Seven Options keys in order, with the default names; no groups, no print keys.
    const QByteArray ini = readFile(IniFile());
    // The file is decoded from Windows-1255 before comparing. The expected text fixes CRLF line
    // ends and the key order, so an extra key, a missing key or a reordering fails the test.
    const QString text = platform::cp1255::decode(ini);
    const QString expected = "[Options]\r\nCouple=שמות בני הזוג\r\nHis Family=משפחת החתן\r\n"
                             "Her Family=משפחת הכלה\r\nNumOfGroups=0\r\nMax Tables=100\r\n"
                             "Max Chairs=15\r\nWedding Date=" + vb::DateText(QDate(2027, 3, 14)) + "\r\n";
    QCOMPARE(text, expected);
    QVERIFY(ini.contains("\xf9\xee\xe5\xfa"));  // "שמות" in Windows-1255

    // A freshly created file has 13 PELMORA fields and 30 WED_BUDGET fields; the budget window has
    // 30 amount boxes.
    QCOMPARE(fieldNames("PELMORA").size(), 13);
    QCOMPARE(fieldNames("WED_BUDGET").size(), 30);
    QVERIFY(testsupport::readInvitations().isEmpty());

    // The options window opens once, on the first tick after the start.
    QVERIFY(g_FirstRun);
    // Any modal window opened by the timer handler is closed at once, so the handler returns, and
    // the flag records that it opened.
    bool opened = false;
    prompts().onModal([&](QWidget* w) {
      opened = true;
      w->close();
    });
    // The timer handler is called directly instead of waiting for the timer. The first call shows
    // the options window and clears g_FirstRun.
    frmPelmora::Default().tmrDelay_Timer();
    QVERIFY(opened);
    QVERIFY(!g_FirstRun);
    frmPelmora::Default().tmrDelay_Timer();  // nothing more: no script needed

    // The next start shows nothing and is no first run.
    platform::Forms::DestroyAll();
    testsupport::processEvents();
    ResetState();
    QVERIFY(startProgram());
    QVERIFY(!g_FirstRun);
    // The prompt log is not cleared between the two starts, so a count of one means the second
    // start added no message.
    QCOMPARE(prompts().messages().size(), 1);
  }

  // The legacy store also holds a limit and two print keys, to show that both sections are moved,
  // not just the names.
  void legacySettingsMovedOnce() {
    testsupport::ProgramFolder folder;
    saveLegacyNames();
    platform::SaveSetting("Pelmora", "Options", "Max Tables", "40");
    platform::SaveSetting("Pelmora", "Print", "Label Frame", "True");
    platform::SaveSetting("Pelmora", "Print", "Label Color", "255");
    testsupport::makeWeddingDb();
    QVERIFY(startProgram());
    QVERIFY(g_FirstRun);
    const QString ini = IniFile();
    QCOMPARE(platform::GetPrivateProfileString("Options", "Couple", "", ini), QStringLiteral("יוסי ומיכל"));
    QCOMPARE(platform::GetPrivateProfileString("Options", "Max Tables", "", ini), QStringLiteral("40"));
    QCOMPARE(platform::GetPrivateProfileString("Options", "Max Chairs", "", ini), QStringLiteral("15"));
    // Label Address was never saved in the old store, yet it reads True: a value the old store
    // lacks still ends up in the file.
    QCOMPARE(platform::GetPrivateProfileString("Print", "Label Address", "", ini), QStringLiteral("True"));
    QCOMPARE(platform::GetPrivateProfileString("Print", "Label Frame", "", ini), QStringLiteral("True"));
    QCOMPARE(platform::GetPrivateProfileString("Print", "Label Color", "", ini), QStringLiteral("255"));
    // After a successful move both old sections are deleted, so a later start cannot move them
    // again.
    QVERIFY(!platform::SettingSectionExists("Pelmora", "Options"));
    QVERIFY(!platform::SettingSectionExists("Pelmora", "Print"));
    // The limit is loaded from the moved value, not from the default of 100.
    QCOMPARE(int(g_MaxTables), 40);

    platform::Forms::DestroyAll();
    testsupport::processEvents();
    ResetState();
    QVERIFY(startProgram());
    // The names are now in the file, so the second start is no first run, and g_Couple comes from
    // pelmora.ini.
    QVERIFY(!g_FirstRun);
    QCOMPARE(g_Couple, QStringLiteral("יוסי ומיכל"));
  }

  // writeOptions is called with the limits 30 and 10 and an empty couple. Only the empty name is
  // replaced by its default; His Family, the groups and both limits keep their stored values.
  void emptyCoupleKeepsStoredGroupsAndLimits() {
    testsupport::ProgramFolder folder;
    testsupport::makeWeddingDb();
    testsupport::writeOptions(30, 10, "");
    const QString ini = IniFile();
    const QString hisFamily = platform::GetPrivateProfileString("Options", "His Family", "", ini);
    QVERIFY(!hisFamily.isEmpty());
    // Five groups are written as Group-0 to Group-4 under UserGroups, next to a NumOfGroups of 5.
    platform::WritePrivateProfileString("Options", "NumOfGroups", "5", ini);
    for (int i = 0; i < 5; ++i)
      platform::WritePrivateProfileString("UserGroups", "Group-" + QString::number(i), "קבוצה " + QString::number(i), ini);
    QVERIFY(startProgram());
    QVERIFY(g_FirstRun);  // the options window still opens once
    QCOMPARE(g_Couple, QStringLiteral("שמות בני הזוג"));
    QCOMPARE(g_HisFamily, hisFamily);
    QCOMPARE(int(g_NumOfGroups), 5);
    QCOMPARE(int(g_MaxTables), 30);
    QCOMPARE(int(g_MaxChairs), 10);
    QCOMPARE(platform::GetPrivateProfileString("Options", "Couple", "", ini), QStringLiteral("שמות בני הזוג"));
    QCOMPARE(platform::GetPrivateProfileString("Options", "NumOfGroups", "", ini), QStringLiteral("5"));
    QCOMPARE(platform::GetPrivateProfileString("Options", "Max Tables", "", ini), QStringLiteral("30"));
    QCOMPARE(platform::GetPrivateProfileString("UserGroups", "Group-4", "none", ini), QStringLiteral("קבוצה 4"));
    // The combo holds one entry beyond the five stored groups.
    QCOMPARE(frmPelmora::Default().cmbUserGroups->count(), 6);
  }

  // The old store keeps both the names and a print key, so the test shows that neither section is
  // dropped while the file cannot be written.
  void oldSettingsStayUntilTheFileHoldsThem() {
    testsupport::ProgramFolder folder;
    saveLegacyNames();
    platform::SaveSetting("Pelmora", "Print", "Label Color", "255");
    testsupport::makeWeddingDb();
    // A folder where pelmora.ini should be: no write can succeed, and the user
    // is told so once.
    QVERIFY(QDir().mkdir(IniFile()));
    testsupport::prompts().answer(platform::vbOK);
    QVERIFY(startProgram());
    // Both Options and Print would have been written, yet only one message appears.
    QCOMPARE(testsupport::prompts().messages().size(), 1);
    QVERIFY(testsupport::prompts().messages().first().startsWith(QStringLiteral("!ההגדרות לא נשמרו")));
    // The start leaves the folder that blocks the file where it is.
    QVERIFY(QFileInfo(IniFile()).isDir());
    // The old sections stay because nothing reached the file.
    QVERIFY(platform::SettingSectionExists("Pelmora", "Options"));
    QVERIFY(platform::SettingSectionExists("Pelmora", "Print"));

    // Once the file can be written, the next start moves them.
    platform::Forms::DestroyAll();
    testsupport::processEvents();
    ResetState();
    // rmdir succeeds only on an empty folder, so it also shows that the failed start wrote nothing
    // inside it.
    QVERIFY(QDir().rmdir(IniFile()));
    QVERIFY(startProgram());
    QCOMPARE(platform::GetPrivateProfileString("Options", "Couple", "", IniFile()), QStringLiteral("יוסי ומיכל"));
    QCOMPARE(platform::GetPrivateProfileString("Print", "Label Color", "", IniFile()), QStringLiteral("255"));
    QVERIFY(!platform::SettingSectionExists("Pelmora", "Options"));
    QVERIFY(!platform::SettingSectionExists("Pelmora", "Print"));
  }

  // Both files are renamed to upper case after being written. The start must use them as they are.
  void filesInOtherLetterCaseAreTheProgramsOwn() {
    testsupport::ProgramFolder folder;
    testsupport::makeWeddingDb();
    testsupport::Invitation guest{QStringLiteral("דני"), QStringLiteral("כהן"), 2, 1, 1};
    guest.remark = guest.phones = guest.address = guest.present = QString("");
    testsupport::addInvitation(guest);
    testsupport::writeOptions(40);
    QVERIFY(QFile::rename(folder.file("Wed.mdb"), folder.file("WED.MDB")));
    QVERIFY(QFile::rename(folder.file("pelmora.ini"), folder.file("PELMORA.INI")));
    QVERIFY(startProgram());
    QVERIFY(!g_FirstRun);
    QCOMPARE(int(g_MaxTables), 40);
    QCOMPARE(frmPelmora::Default().MSFlexGrid1->TextMatrix(1, 0), QStringLiteral("כהן"));
    QStringList files = QDir(folder.path()).entryList(QDir::Files);
    files.sort();
    // The folder still holds just the two upper-case files, so the start created no lower-case
    // copies next to them.
    QCOMPARE(files, QStringList({"PELMORA.INI", "WED.MDB"}));
  }

  void garbageOptionsFallBack() {
    testsupport::ProgramFolder folder;
    vb::SetTodayForTests(QDate(2027, 3, 14));
    testsupport::makeWeddingDb();
    testsupport::writeOptions();
    const QString ini = IniFile();
    // Each key is unusable in its own way: text where a number belongs, a chair count of 300, a
    // negative group count and a date that does not parse.
    platform::WritePrivateProfileString("Options", "Max Tables", "many", ini);
    platform::WritePrivateProfileString("Options", "Max Chairs", "300", ini);
    platform::WritePrivateProfileString("Options", "NumOfGroups", "-1", ini);
    platform::WritePrivateProfileString("Options", "Wedding Date", "next summer", ini);
    QVERIFY(startProgram());
    // Values that do not convert leave the variables as they were (0 at the first load).
    QCOMPARE(int(g_MaxTables), 0);
    QCOMPARE(int(g_MaxChairs), 0);
    QCOMPARE(int(g_NumOfGroups), 0);
    // An unparseable Wedding Date falls back to the fixed today at midnight, which gives the 0-day
    // count checked next.
    QCOMPARE(g_WeddingDate, QDateTime(QDate(2027, 3, 14), QTime(0, 0)));
    QCOMPARE(frmPelmora::Default().lblWeddingCount->text(), QStringLiteral("עוד 0 ימים לחתונה..."));
  }

  void olderFilesGainWhatTheyLack() {
    testsupport::ProgramFolder folder;
    testsupport::writeOptions();
    // The first argument names the PELMORA fields the older file lacks; after the upgrade, PRESENT
    // is found as the last field.
    testsupport::makeOlderWeddingDb({"PRESENT"}, true);
    prompts().answer(platform::vbOK);
    QVERIFY(startProgram());
    QCOMPARE(prompts().messages(), QStringList{kUpgraded});
    // The added field is appended after the existing ones, not placed by name.
    QCOMPARE(fieldNames("PELMORA").last(), QStringLiteral("PRESENT"));
    const auto rows = testsupport::readInvitations();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0]["FAMILY_NAME"].toString(), QStringLiteral("כהן"));
    // The guest stored before the upgrade keeps its row, and the new field is null for it.
    QVERIFY(rows[0]["PRESENT"].isNull());

    // Reloading the list finds everything in place: no second message.
    frmPelmora::Default().InitList(g_GroupName, g_SortField);
    QCOMPARE(prompts().messages().size(), 1);
  }

  void missingBudgetTableIsAdded() {
    testsupport::ProgramFolder folder;
    testsupport::writeOptions();
    testsupport::makeOlderWeddingDb({"ADDRESS", "PRESENT_TYPE", "PRESENT"}, false);
    prompts().answer(platform::vbOK);
    QVERIFY(startProgram());
    QCOMPARE(prompts().messages(), QStringList{kUpgraded});
    // The three added fields come after the first ten in that order, which gives the same 13
    // fields a new file has.
    QCOMPARE(fieldNames("PELMORA").mid(10), (QStringList{"ADDRESS", "PRESENT_TYPE", "PRESENT"}));
    QCOMPARE(fieldNames("WED_BUDGET").size(), 30);
  }

  void lowerCaseAddressEndsTheProgram() {
    testsupport::ProgramFolder folder;
    testsupport::writeOptions();
    testsupport::makeOlderWeddingDb({"address"}, true);
    prompts().answer(platform::vbOK);
    // Main returns false and the program is marked as ended before the main window loads. The user
    // sees a single prompt.
    QVERIFY(!startProgram());
    QVERIFY(platform::ProgramHasEnded());
    QCOMPARE(prompts().shown().size(), 1);
    const platform::Prompt p = prompts().shown().first();
    // The critical line is followed by CRLF, with the rest of the text after it.
    QVERIFY(p.text.startsWith(QStringLiteral("!ארעה שגיאה קריטית בתהליך שדרוג התוכנה") + "\r\n"));
    QCOMPARE(p.title, QStringLiteral("שדרוג גירסת תוכנה"));
    QCOMPARE(p.style, int(platform::vbCritical));
    QVERIFY(!frmPelmora::IsLoaded());
  }

  void badDatabaseFileIsLeftUntouched() {
    testsupport::ProgramFolder folder;
    testsupport::writeOptions();
    const QByteArray content = "This is my shopping list, not a database.\r\n";
    testsupport::writeFile(DatabaseFile(), content);
    prompts().answer(platform::vbOK);
    // The start ends with the critical upgrade message, not the creation one.
    QVERIFY(!startProgram());
    QVERIFY(prompts().messages().first().startsWith(QStringLiteral("!ארעה שגיאה קריטית בתהליך שדרוג התוכנה")));
    // The file keeps its exact bytes; the program neither rebuilds nor overwrites a file it cannot
    // open as a database.
    QCOMPARE(readFile(DatabaseFile()), content);
  }

  void unusableDatabaseEndsInTheCriticalMessageAndStaysAsItWas() {
    const QString critical = QStringLiteral("!ארעה שגיאה קריטית בתהליך שדרוג התוכנה");
    // Shared checks for the three cases: the start ends with exit code 1 and a single critical
    // prompt, and the database bytes equal those read before the start.
    auto startsAndEnds = [&](const QByteArray& before) {
      prompts().answer(platform::vbOK);
      QVERIFY(!startProgram());
      QVERIFY(platform::ProgramHasEnded());
      QCOMPARE(platform::ProgramExitCode(), 1);
      QCOMPARE(prompts().shown().size(), 1);
      QVERIFY(prompts().messages().first().startsWith(critical));
      QCOMPARE(prompts().shown().first().style, int(platform::vbCritical));
      QCOMPARE(readFile(DatabaseFile()), before);
    };
    {
      // The three fields of the upgrade are there; a field the program reads is not.
      testsupport::ProgramFolder folder;
      testsupport::writeOptions();
      testsupport::makeOlderWeddingDb({"TABLE_NO"}, true);
      // The bytes are read before the start, so the lambda compares against the file as it was.
      startsAndEnds(readFile(DatabaseFile()));
    }
    {
      // Nothing is added to a file that cannot serve even after the upgrade.
      testsupport::ProgramFolder folder;
      testsupport::writeOptions();
      testsupport::makeOlderWeddingDb({"TABLE_NO", "ADDRESS"}, false);
      startsAndEnds(readFile(DatabaseFile()));
      // The file lacks TABLE_NO, so the upgrade adds nothing at all, not even the ADDRESS field it
      // would otherwise add.
      QVERIFY(!fieldNames("PELMORA").contains("ADDRESS"));
    }
    {
      // One damaged data page among many good ones.
      testsupport::ProgramFolder folder;
      testsupport::writeOptions();
      testsupport::makeWeddingDb();
      {
        auto db = dao::DBEngine::instance().OpenDatabase(DatabaseFile());
        auto rs = db->OpenRecordset("select * from PELMORA");
        // The 800 rows make the file span many 4096-byte blocks, so that a damaged block lies
        // among good data rather than in the first block.
        for (int i = 0; i < 800; ++i)
          testsupport::writeInvitation(*rs, {QStringLiteral("דני"), QStringLiteral("כהן %1").arg(i), 2, (i % 20) + 1, 1});
        db->Close();
      }
      QFile f(DatabaseFile());
      QVERIFY(f.open(QIODevice::ReadWrite));
      QVERIFY(f.size() >= 6 * 4096);
      // The block before the last is overwritten with a fixed filler byte. For a 40960-byte file,
      // bytes 32768 to 36863 are replaced, and the start of the file is left intact.
      QVERIFY(f.seek(f.size() - 2 * 4096));
      f.write(QByteArray(4096, '\x5a'));
      f.close();
      startsAndEnds(readFile(DatabaseFile()));
    }
  }

  void oneRunningCopyPerFolder() {
    testsupport::ProgramFolder folder;
    writeWeddingWithOneGuest();
    const QMap<QString, QByteArray> before = folderFiles(folder.path());

    // A first copy runs on the folder; a second start there says so and ends.
    testsupport::RealProgram first(QStringLiteral(PELMORA_BINARY), folder.path());
    QVERIFY(first.waitUntilHoldsFolder());
    prompts().answer(platform::vbOK);
    QVERIFY(!startProgram());
    QVERIFY(platform::ProgramHasEnded());
    QCOMPARE(platform::ProgramExitCode(), 1);
    QCOMPARE(prompts().shown().size(), 1);
    const platform::Prompt p = prompts().shown().first();
    QCOMPARE(p.text, QStringLiteral(".התוכנה כבר פתוחה מתיקייה זו"));
    QCOMPARE(p.style, int(platform::vbExclamation));
    QCOMPARE(p.title, platform::AppTitle());
    QVERIFY(!frmPelmora::IsLoaded());
    QVERIFY(!frmSplash::IsLoaded());
    // Refusing the second copy changed no byte of any file in the folder, hidden ones included.
    QCOMPARE(folderFiles(folder.path()), before);
    QVERIFY(first.running());

    // A copy that was killed keeps nobody out.
    first.killHard();
    // The previous start ended the program, so that end mark is reset here. The shown log is
    // cleared so the isEmpty check refers to this start only.
    platform::ResetProgramEnd();
    ResetState();
    prompts().clearShown();
    QVERIFY(startProgram());
    QVERIFY(prompts().shown().isEmpty());
    QCOMPARE(frmPelmora::Default().MSFlexGrid1->TextMatrix(1, 0), QStringLiteral("כהן"));

    // Nor does this copy keep itself out when it starts again.
    platform::Forms::DestroyAll();
    testsupport::processEvents();
    ResetState();
    QVERIFY(startProgram());
    QVERIFY(prompts().shown().isEmpty());
  }

  // A pelmora.ini made read-only, in a folder its user may write: the first
  // run's names are not written over it, and the user is told.
  void aSettingsFileTheUserMayNotWriteIsLeftAlone() {
    testsupport::ProgramFolder folder;
    writeWeddingWithOneGuest();
    const QString ini = IniFile();
    const QByteArray protectedBytes = "[Options]\r\nMax Tables=30\r\n";
    testsupport::writeFile(ini, protectedBytes);
    // The file is read-only for everyone, while the folder itself stays writable.
    QVERIFY(QFile::setPermissions(ini, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    PELMORA_NEEDS_ROOT();
    // The folder, files and settings root are handed to the unprivileged user. Root may write a
    // read-only file whatever its mode bits say, so only an unprivileged run shows the refusal.
    testsupport::giveToNobody({folder.path(), ini, DatabaseFile(), folder.settingsRoot()});
    {
      testsupport::AsNobody nobody;
      QVERIFY(nobody.active());
      prompts().answer(platform::vbOK);
      QVERIFY(startProgram());
    }
    QCOMPARE(prompts().messages().size(), 1);
    // The message names the file it could not write, after kNotStored and a line break.
    QVERIFY(prompts().messages().first().startsWith(kNotStored + g_NewLine + ini));
    QCOMPARE(readFile(ini), protectedBytes);
    const auto modeBits = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                          QFile::ReadOther | QFile::WriteOther;
    // Only the six read and write bits are compared, so the program must not have made the file
    // writable.
    QCOMPARE(QFileInfo(ini).permissions() & modeBits, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  }

  // Per-user settings the user cannot read (another user's file) are not
  // replaced at close by a file holding only the placement.
  void settingsTheUserCannotReadAreNotReplacedAtClose() {
    testsupport::ProgramFolder folder;
    writeWeddingWithOneGuest();
    const QString conf = platform::SettingsFileName("Pelmora");
    QVERIFY(QDir().mkpath(QFileInfo(conf).absolutePath()));
    // This content belongs to another part of the per-user settings and must survive the close
    // unchanged.
    const QByteArray ports = "[Ports]\nCOM1=/dev/ttyACM0\n";
    testsupport::writeFile(conf, ports);
    // Owner-only bits, and the file itself is not handed to the unprivileged user, so that user
    // cannot read it but may write its folder.
    QVERIFY(QFile::setPermissions(conf, QFile::ReadOwner | QFile::WriteOwner));
    PELMORA_NEEDS_ROOT();
    testsupport::giveToNobody(
        {folder.path(), IniFile(), DatabaseFile(), folder.settingsRoot(), QFileInfo(conf).absolutePath()});
    {
      testsupport::AsNobody nobody;
      QVERIFY(nobody.active());
      QVERIFY(startProgram());
      // The answers are used in order: Cancel for the tables map's question at close, then OK for
      // the not-stored message.
      prompts().answer(platform::vbCancel);  // the tables map's question
      prompts().answer(platform::vbOK);
      // Unloading the main window ends the program by throwing ProgramEnd; catching it lets the
      // test go on to its checks.
      try {
        frmPelmora::Unload();
      } catch (const platform::ProgramEnd&) {
      }
    }
    QVERIFY(prompts().messages().contains(kNotStored + g_NewLine + conf));
    QCOMPARE(readFile(conf), ports);
  }

  // What writes cut short left behind goes at the next start; copies the user
  // keeps beside the files stay.
  void leftoversOfInterruptedWritesGoAtStart() {
    testsupport::ProgramFolder folder;
    writeWeddingWithOneGuest();
    const QString settings = QFileInfo(platform::SettingsFileName("Pelmora")).absolutePath();
    QVERIFY(QDir().mkpath(settings));
    // These names follow the patterns the start treats as leftovers of cut-short writes: a dot,
    // the file's name, then ~pelmora- and six characters, plus the older forms with six mixed-case
    // letters.
    const QStringList ours = {folder.file(".pelmora.ini.~pelmora-aBcdEf"), folder.file(".Wed.mdb.~pelmora-Backup"),
                              folder.file(".WED.MDB.OLD.~pelmora-zzZZab"), settings + "/.Pelmora.conf.~pelmora-XyZabc",
                              // earlier versions' names, with letters no one types
                              folder.file(".Wed.mdb.QwErTy"), settings + "/Pelmora.conf.KlMnOp"};
    // Near misses that must survive: the wrong length, no leading dot, a digit in the suffix,
    // another base name, or an ordinary word. A broader match would delete copies the user keeps.
    QStringList others = {folder.file(".pelmora.ini.abcdefg"), folder.file("pelmora.ini.aBcDeF"),
                          folder.file(".Wed.mdb.ab"), folder.file(".notes.txt.aBcDeF"), folder.file("Wed.mdb.old"),
                          settings + "/.Other.conf.XyZaBc", folder.file(".pelmora.ini.~pelmora-aB3dEf"),
                          folder.file(".Wed.mdb.Backup"), folder.file(".Wed.mdb.old.Copy01")};
    for (const char* kept : {"Backup", "Copy01", "orig01", "old123", "2026v1", "backup", "KLmnop", "MyCopy"})
      others << settings + "/Pelmora.conf." + kept;
    // Only the names matter here; every file gets the same one-byte content.
    for (const QString& path : ours + others) testsupport::writeFile(path, "x");
    QVERIFY(startProgram());
    // The path is passed as the failure text, so a failing check names the file.
    for (const QString& path : ours) QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
    for (const QString& path : others) QVERIFY2(QFileInfo::exists(path), qPrintable(path));
  }

  void aBusyDatabaseAtStartIsWaitedFor() {
    testsupport::ProgramFolder folder;
    writeWeddingWithOneGuest();
    const QMap<QString, QByteArray> before = folderFiles(folder.path());

    // Another program holds the file in a write transaction.
    testsupport::OtherConnection other(DatabaseFile());
    // An exclusive transaction holding an uncommitted change keeps the database busy for the
    // start; the other connection also creates a journal file.
    QCOMPARE(other.exec("BEGIN EXCLUSIVE"), SQLITE_OK);
    QCOMPARE(other.exec("UPDATE PELMORA SET INV_NUM = 9"), SQLITE_OK);

    // Told with the engine's message; Cancel ends the start, every file as it was.
    prompts().answer(platform::vbCancel);
    QVERIFY(!startProgram());
    QCOMPARE(prompts().shown().size(), 1);
    QVERIFY2(prompts().shown().first().text.contains(QStringLiteral("already in use")),
             qPrintable(prompts().shown().first().text));
    // The user sees the engine's text with Retry and Cancel, and Cancel ends the start.
    QCOMPARE(prompts().shown().first().style, int(platform::vbRetryCancel | platform::vbExclamation));
    QVERIFY(platform::ProgramHasEnded());
    QVERIFY(!frmPelmora::IsLoaded());
    QMap<QString, QByteArray> after = folderFiles(folder.path());
    // The journal belongs to the other connection, so it is dropped before the snapshots are
    // compared.
    after.remove(QStringLiteral("Wed.mdb-journal"));  // the other program's own
    QCOMPARE(after, before);

    // Retry: once the other program lets go, the start goes on.
    platform::Forms::DestroyAll();
    testsupport::processEvents();
    platform::ResetProgramEnd();
    ResetState();
    prompts().clearShown();
    // The outer callback only installs the inner one, so ROLLBACK runs at a later busy wait, not
    // at the first. The single Retry answer must carry the start through.
    dao::faults::OnBusyWait([&] { dao::faults::OnBusyWait([&] { other.exec("ROLLBACK"); }); });
    prompts().answer(platform::vbRetry);
    QVERIFY(startProgram());
    QCOMPARE(prompts().shown().size(), 1);
    QVERIFY(!platform::ProgramHasEnded());
    QCOMPARE(frmPelmora::Default().MSFlexGrid1->TextMatrix(1, 0), QStringLiteral("כהן"));
    // Column 3 still reads 2, so the other program's update to 9 was rolled back rather than read.
    QCOMPARE(frmPelmora::Default().MSFlexGrid1->TextMatrix(1, 3), QStringLiteral("2"));
    QCOMPARE(other.text("PRAGMA integrity_check"), QStringLiteral("ok"));
  }

  void failedCreationLeavesNoFile() {
    testsupport::ProgramFolder folder;
    testsupport::writeOptions();
    // A folder where the new file should be built makes the creation fail.
    QVERIFY(QDir().mkdir(DatabaseFile() + ".new"));
    prompts().answer(platform::vbOK);
    QVERIFY(!startProgram());
    QVERIFY(prompts().messages().first().startsWith(QStringLiteral("!ארעה שגיאה קריטית בתהליך יצירת התוכנה")));
    // The creation failure text includes kSupportMailAddress.
    QVERIFY(prompts().messages().first().contains(kSupportMailAddress));
    // The failed creation leaves no database file under the real name.
    QVERIFY(!QFile::exists(DatabaseFile()));
  }

  void splashAndDays() {
    testsupport::ProgramFolder folder;
    testsupport::makeWeddingDb();
    testsupport::writeOptions();
    vb::SetTodayForTests(QDate(2026, 12, 9));
    // The date is read as day/month/year; with today set one day earlier, the count is 1.
    platform::WritePrivateProfileString("Options", "Wedding Date", "10/12/2026", IniFile());
    QVERIFY(startProgram());
    QCOMPARE(DaysToWedding(), QStringLiteral("1"));
    QCOMPARE(frmPelmora::Default().lblWeddingCount->text(), QStringLiteral("עוד 1 ימים לחתונה..."));
    QVERIFY(!frmSplash::IsLoaded());  // unloaded once the main window is up
    QVERIFY(frmTableMap::IsLoaded());
    QVERIFY(!frmTableMap::Default().isVisible());
    // A first start, with no placement stored: the window opens centred (give
    // or take its frame, which is known only once it is shown).
    const QPoint screenCentre = QGuiApplication::primaryScreen()->availableGeometry().center();
    // The allowance of 6 pixels in Manhattan distance covers the window frame, whose size is known
    // only once the window is shown.
    QVERIFY((frmPelmora::Default().frameGeometry().center() - screenCentre).manhattanLength() <= 6);

    // A wedding date long past gives 0, not a negative count.
    g_WeddingDate = QDateTime(QDate(2026, 1, 1), QTime());
    QCOMPARE(DaysToWedding(), QStringLiteral("0"));
    // From midnight today to noon the next day is 36 hours, which is 1.5 days, so the count keeps
    // its fraction.
    g_WeddingDate = QDateTime(QDate(2026, 12, 10), QTime(12, 0));
    QCOMPARE(DaysToWedding(), QStringLiteral("1.5"));

    frmSplash& splash = frmSplash::Default();
    splash.show();
    QVERIFY((splash.frameGeometry().center() - screenCentre).manhattanLength() <= 6);
    QCOMPARE(splash.lblVersion->text(), QStringLiteral("Version 2.9.13"));
    QCOMPARE(splash.Image1->pixmap().size(), QSize(669, 260));
    // Any key closes the splash; events are processed so the unload has taken effect before the
    // check.
    QTest::keyClick(&splash, Qt::Key_A);
    testsupport::processEvents();
    QVERIFY(!frmSplash::IsLoaded());
  }

  void filesAndHelp() {
    testsupport::ProgramFolder folder;
    // Empty text, spaces only, a folder and a missing file all count as no file.
    QVERIFY(!FileExists(""));
    QVERIFY(!FileExists("   "));
    QVERIFY(!FileExists(folder.path()));
    QVERIFY(!FileExists(folder.file("pelmora.chm")));
    // With no help file, ShowHelp returns false and sends no request to the shell.
    QVERIFY(!ShowHelp("pelmora.chm", nullptr, 0));
    QVERIFY(platform::ShellRecorder::instance().requests.isEmpty());
    // An empty file is enough for the help file to count as present.
    testsupport::writeFile(folder.file("pelmora.chm"), {});
    QVERIFY(FileExists(folder.file("pelmora.chm")));
    QVERIFY(ShowHelp("pelmora.chm", nullptr, 0));
    // A single shell request is recorded, and it ends with the help file's name.
    QCOMPARE(platform::ShellRecorder::instance().requests.size(), 1);
    QVERIFY(platform::ShellRecorder::instance().requests.first().endsWith("pelmora.chm"));
  }
};

PELMORA_TEST(StartupTest)
#include "tst_startup.moc"
