// Import of another wedding: both files replaced, the .old backups, the reload,
// the files' modes, and a source whose latest changes sit in its log.
#include "export_fixture.h"
#include "seating/frmTableMap.h"
#include "support/otherconnection.h"

using namespace mdlWedding;
using namespace exporttest;

namespace {

const QString kDbFilterIn = QStringLiteral("Microsoft Database (*.mdb)|*.mdb|Backup File (*.old)|*.old");
const QString kIniFilterIn = QStringLiteral("Windows Ini - File (*.ini)|*.ini|Backup File (*.old)|*.old");

// The tables map may offer to save its positions when it leaves map view or
// when the program ends; that question belongs to the map and is answered No
// here, any other unscripted prompt still fails the test.
class MapPositionsQuestionAnsweredNo {
 public:
  MapPositionsQuestionAnsweredNo() { prompts().setUnscriptedHandler(&tolerant); }
  ~MapPositionsQuestionAnsweredNo() { prompts().setUnscriptedHandler(&testsupport::failOnUnscripted); }

 private:
  static void tolerant(const Prompt& p) {
    // The map's save question gets the safe answer (No); anything else fails.
    if (p.title != QStringLiteral("אזהרת שמירה")) testsupport::failOnUnscripted(p);
  }
};

// A database file as a tool in WAL mode leaves it: `connection` moved the
// whole of the template's wedding into the log and never checkpoints.
void copyIntoLog(testsupport::OtherConnection& connection, const QString& templateFile) {
  QVERIFY(connection.keepChangesInLog());
  QCOMPARE(connection.exec("ATTACH '" + templateFile + "' AS t"), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(connection.db, "SELECT name, sql FROM t.sqlite_master WHERE type = 'table'", -1, &st, nullptr);
  QStringList tables, creates;
  while (sqlite3_step(st) == SQLITE_ROW) {
    tables << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    creates << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
  }
  sqlite3_finalize(st);
  for (int i = 0; i < tables.size(); ++i) {
    QCOMPARE(connection.exec(creates[i]), SQLITE_OK);
    QCOMPARE(connection.exec("INSERT INTO main.\"" + tables[i] + "\" SELECT * FROM t.\"" + tables[i] + '"'), SQLITE_OK);
  }
  QCOMPARE(connection.exec("DETACH t"), SQLITE_OK);
}

// A plain database: a rollback-journal header (bytes 18 and 19 are 1), and
// no log beside it.
void verifyPlainDatabase(const QString& path) {
  const QByteArray bytes = readFile(path);
  QVERIFY(bytes.size() > 100);
  QCOMPARE(int(bytes[18]), 1);
  QCOMPARE(int(bytes[19]), 1);
  QVERIFY(!QFile::exists(path + "-wal"));
}

}  // namespace

class ImportTest : public QObject {
  Q_OBJECT
 private slots:
  void importReplacesBothFilesKeepsBackupsAndReloads() {
    testsupport::ProgramFolder folder;
    loadWedding();
    {
      MapPositionsQuestionAnsweredNo positions;
      frmTableMap::Default().ChangeTableViewMode(2);
    }
    QCOMPARE(g_TableViewMode, quint8(2));
    const QByteArray originalDb = readFile(DatabaseFile()), originalIni = readFile(IniFile());
    OtherWedding first(QStringLiteral("לוי"), kFirstSettings), second(QStringLiteral("מזרחי"), kSecondSettings);

    importFrom(first.filePath("Wed.mdb"), first.filePath("pelmora.ini"));
    const auto& warning = prompts().shown().first();
    QCOMPARE(warning.text, QStringLiteral("פעולה זו מייבאת מבנה נתונים והגדרות") + g_NewLine +
                               QStringLiteral("?של חתונה חיצונית, להמשיך"));
    QCOMPARE(warning.style, 36);
    QCOMPARE(warning.title, QStringLiteral("אזהרת מערכת"));
    auto shown = dialogs();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, kDbFilterIn);
    QCOMPARE(shown[0].style, int(Prompt::OpenDialog));
    QCOMPARE(shown[1].text, kIniFilterIn);
    QCOMPARE(prompts().messages().last(), kImportOk);
    QCOMPARE(readFile(DatabaseFile()), readFile(first.filePath("Wed.mdb")));
    QCOMPARE(readFile(DatabaseFile() + ".old"), originalDb);
    QCOMPARE(readFile(IniFile()), kFirstSettings);
    QCOMPARE(readFile(IniFile() + ".old"), originalIni);
    QCOMPARE(cell(1, 0), QStringLiteral("לוי"));  // the list shows the imported wedding
    QCOMPARE(g_TableViewMode, quint8(1));
    QVERIFY(frmTableMap::Default().popTableMap->isChecked());
    QCOMPARE(frmTableMap::Default().lvwTable->View(), platform::ListView::lvwIcon);

    // A second import replaces the first backups by the files imported first.
    QCOMPARE(importFrom(second.filePath("Wed.mdb"), second.filePath("pelmora.ini")).last(), kImportOk);
    QCOMPARE(readFile(DatabaseFile() + ".old"), readFile(first.filePath("Wed.mdb")));
    QCOMPARE(readFile(IniFile() + ".old"), kFirstSettings);
    QCOMPARE(cell(1, 0), QStringLiteral("מזרחי"));

    // Choosing the program folder's own backups brings the first wedding back.
    QCOMPARE(importFrom(DatabaseFile() + ".old", IniFile() + ".old").last(), kImportOk);
    QCOMPARE(readFile(DatabaseFile()), readFile(first.filePath("Wed.mdb")));
    QCOMPARE(readFile(DatabaseFile() + ".old"), readFile(second.filePath("Wed.mdb")));
    QCOMPARE(readFile(IniFile()), kFirstSettings);
    QCOMPARE(readFile(IniFile() + ".old"), kSecondSettings);
    QCOMPARE(cell(1, 0), QStringLiteral("לוי"));
    QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    QCOMPARE(files, QStringList({"Wed.mdb", "Wed.mdb.old", "pelmora.ini", "pelmora.ini.old"}));
  }

  void importedFilesAreWritableWhateverTheSourcesMode() {
    testsupport::ProgramFolder folder;
    loadWedding();
    const auto usual = QFile::permissions(DatabaseFile());
    OtherWedding backup;
    // Read-only and private: neither the mode nor the missing read bits of
    // others may carry over (as root, write access alone would not show it).
    const auto readOnly = QFile::ReadOwner | QFile::ReadUser;
    QFile::setPermissions(backup.filePath("Wed.mdb"), readOnly);
    QFile::setPermissions(backup.filePath("pelmora.ini"), readOnly);
    QCOMPARE(importFrom(backup.filePath("Wed.mdb"), backup.filePath("pelmora.ini")).last(), kImportOk);
    QCOMPARE(QFile::permissions(DatabaseFile()), usual);
    QCOMPARE(QFile::permissions(IniFile()), usual);
    QCOMPARE(cell(1, 0), QStringLiteral("לוי"));
  }

  // A database whose latest changes sit in its write-ahead log, held by a
  // tool that never checkpoints: an import takes what every reader sees,
  // and what lands needs no log beside it.
  void importTakesTheChangesStillInTheLog() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadWedding();
    OtherWedding other;

    // The whole wedding in the log, the main file without a table.
    writeFile(other.filePath("inlog.mdb"), QByteArray());
    {
      testsupport::OtherConnection tool(other.filePath("inlog.mdb"));
      copyIntoLog(tool, other.filePath("Wed.mdb"));
      QVERIFY(QFileInfo(other.filePath("inlog.mdb-wal")).size() > 0);
      QCOMPARE(importFrom(other.filePath("inlog.mdb"), other.filePath("pelmora.ini")).last(), kImportOk);
      QCOMPARE(cell(1, 0), QStringLiteral("לוי"));
      verifyPlainDatabase(DatabaseFile());
    }

    // One invitation in the main file, five more in the log.
    testsupport::OtherConnection tool(other.filePath("Wed.mdb"));
    QVERIFY(tool.keepChangesInLog());
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(tool.exec("INSERT INTO PELMORA SELECT * FROM PELMORA WHERE rowid = 1"), SQLITE_OK);
      QCOMPARE(tool.exec(QStringLiteral("UPDATE PELMORA SET FAMILY_NAME = 'משפחה %1' WHERE rowid = last_insert_rowid()")
                             .arg(i)),
               SQLITE_OK);
    }
    QCOMPARE(importFrom(other.filePath("Wed.mdb"), other.filePath("pelmora.ini")).last(), kImportOk);
    QCOMPARE(testsupport::readInvitations().size(), 6);
    QCOMPARE(w.MSFlexGrid1->Rows(), 7);
    verifyPlainDatabase(DatabaseFile());

    // An export takes the program's own database the same way, here with a
    // row that the tool left in the log.
    QTemporaryDir out;
    {
      testsupport::OtherConnection ownTool(DatabaseFile());
      QVERIFY(ownTool.keepChangesInLog());
      QCOMPARE(ownTool.exec("DELETE FROM PELMORA WHERE FAMILY_NAME = 'משפחה 0'"), SQLITE_OK);
      QCOMPARE(exportAs(out.filePath("Wed.mdb"), out.filePath("pelmora.ini")), QStringList{kExportOk});
    }
    verifyPlainDatabase(out.filePath("Wed.mdb"));
    QCOMPARE(testsupport::readInvitations(out.filePath("Wed.mdb")).size(), 5);
  }
};

PELMORA_TEST(ImportTest)
#include "tst_import.moc"
