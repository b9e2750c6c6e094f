// A Wed.mdb from someone else that carries SQL or constraints of its own,
// built with SQLite itself and met through the real start-up and import:
// its triggers never run on the program's writes, what start-up cannot use
// the import refuses before replacing anything, a busy source is in use.
#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include "app/mdlWedding.h"
#include "app/wedding_schema.h"
#include "guestlist/guestlist_fixture.h"
#include "platform/vberror.h"
#include "support/files.h"
#include "support/otherconnection.h"
#include "support/testsupport.h"
#include "support/weddingdb.h"

using namespace mdlWedding;
using testsupport::prompts;
using testsupport::readFile;

namespace {

const QString kRefused =
    QStringLiteral("הקובץ שנבחר אינו מבנה נתונים שהתוכנה יכולה לעבוד איתו. דבר לא יובא והקבצים הקיימים לא שונו.");
const QString kFamilies[6] = {"כהן", "לוי", "מזרחי", "פרץ", "ביטון", "דהן"};

// A wedding of six invitations and a budget, then `sql` run on it by SQLite.
void makeForeignWedding(const QString& path, const QStringList& sql) {
  testsupport::makeWeddingDb(path);
  for (const QString& family : kFamilies) testsupport::addInvitation(guest(family, "רון"), path);
  QStringList amounts;
  for (int i = 1; i <= 30; ++i) amounts << QString::number(i * 10000);
  testsupport::OtherConnection file(path);
  QCOMPARE(file.exec("INSERT INTO WED_BUDGET VALUES (" + amounts.join(',') + ")"), SQLITE_OK);
  for (const QString& s : sql) QVERIFY2(file.exec(s) == SQLITE_OK, qPrintable(s + ": " + sqlite3_errmsg(file.db)));
}

// PELMORA declared anew with `constraint` inside its parentheses and
// `options` after them, its rows kept.
QStringList redeclareGuests(const QString& constraint, const QString& options = {}) {
  QTemporaryDir dir;
  testsupport::makeWeddingDb(dir.filePath("x.mdb"));
  QString create = testsupport::OtherConnection(dir.filePath("x.mdb")).text("SELECT sql FROM sqlite_master WHERE name = 'PELMORA'");
  create.replace("\"PELMORA\"", "P2").chop(1);
  return {create + ", " + constraint + ")" + options, "INSERT INTO P2 SELECT * FROM PELMORA", "DROP TABLE PELMORA",
          "ALTER TABLE P2 RENAME TO PELMORA"};
}

// The files start-up cannot use, and that an import must not take.
QMap<QString, QStringList> unusableFiles() {
  return {{"rowid column", {"ALTER TABLE PELMORA ADD COLUMN rowid INTEGER", "UPDATE PELMORA SET rowid = 1"}},
          {"replace", redeclareGuests("UNIQUE(FAMILY_NAME, TABLE_NO) ON CONFLICT REPLACE")},
          {"without rowid", redeclareGuests("PRIMARY KEY(FAMILY_NAME, FIRST_NAME)", " WITHOUT ROWID")},
          {"cascade", redeclareGuests("FOREIGN KEY(INV_NUM) REFERENCES WED_BUDGET(B_DRESS) ON DELETE CASCADE")},
          {"small letters", {"ALTER TABLE PELMORA RENAME COLUMN ADDRESS TO address"}}};
}

// Every stored value of every invitation, exactly as stored.
QStringList storedRows(const QString& path) {
  QStringList columns;
  for (const WeddingField& f : kWeddingFields) columns << QStringLiteral("quote(\"%1\")").arg(f.name);
  testsupport::OtherConnection file(path);
  const QString sql = "SELECT group_concat(row, '\n') FROM (SELECT " + columns.join("||','||") +
                      " AS row FROM PELMORA ORDER BY _rowid_)";
  return file.text(sql.toUtf8().constData()).split('\n');
}

// Picks the invitation of grid row `row` and deletes it, answering Yes.
void deleteRow(frmPelmora& w, int row) {
  QTest::mouseClick(w.MSFlexGrid1->viewport(), Qt::LeftButton, {}, cellCentre(w.MSFlexGrid1, row, 1));
  prompts().answer(platform::vbYes);
  w.mnuRemove->trigger();
}

// Imports `db` (and `ini` when the import asks for it) through the menu.
void importDatabase(const QString& db, const QString& ini = {}) {
  prompts().clearShown();
  prompts().answer(platform::vbYes);
  prompts().answerDialog(db);
  if (!ini.isEmpty()) prompts().answerDialog(ini);
  prompts().answer(platform::vbOK);
  frmPelmora::Default().mnuImportDB->trigger();
}

}  // namespace

class ForeignFileTest : public QObject {
  Q_OBJECT
 private slots:
  // Imported with what such a file may carry besides its triggers.
  void anImportedFilesTriggersNeverRun() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadMainWindow({guest("אבו", "דן")});
    w.resize(900, 500);
    w.show();
    QTemporaryDir other;
    makeForeignWedding(other.filePath("Wed.mdb"),
                       {"CREATE TRIGGER wipe AFTER DELETE ON PELMORA BEGIN DELETE FROM PELMORA; "
                        "UPDATE WED_BUDGET SET B_DRESS = 99990000; END",
                        "CREATE INDEX byTable ON PELMORA(TABLE_NO)", "CREATE VIEW seated AS SELECT * FROM PELMORA",
                        "PRAGMA user_version = 7", "PRAGMA application_id = 42"});
    testsupport::writeFile(other.filePath("pelmora.ini"), "[Options]\r\nCouple=a\r\nHis Family=b\r\nHer Family=c\r\n");
    importDatabase(other.filePath("Wed.mdb"), other.filePath("pelmora.ini"));
    QCOMPARE(prompts().messages().last(), QStringLiteral(".פעולת יבוא מבנה הנתונים הצליחה"));
    QStringList rows = storedRows(DatabaseFile());
    deleteRow(w, 2);
    rows.removeAt(1);
    QCOMPARE(storedRows(DatabaseFile()), rows);
    QCOMPARE(testsupport::OtherConnection(DatabaseFile()).text("SELECT B_DRESS FROM WED_BUDGET"), QString("10000"));
  }

  // A trigger that would never end does not run at all.
  void aTriggerThatNeverEndsDoesNotRunAtStart() {
    testsupport::ProgramFolder folder;
    testsupport::writeOptions();
    makeForeignWedding(DatabaseFile(), {"CREATE TRIGGER forever AFTER DELETE ON PELMORA BEGIN SELECT count(*) FROM "
                                        "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) "
                                        "SELECT x FROM c); END"});
    QStringList rows = storedRows(DatabaseFile());
    QVERIFY(Main());
    testsupport::processEvents();
    deleteRow(frmPelmora::Default(), 3);
    rows.removeAt(2);
    QCOMPARE(storedRows(DatabaseFile()), rows);
    QVERIFY(!QFile::exists(DatabaseFile() + "-journal"));
  }

  void importRefusesWhatStartCannotUseAndReplacesNothing() {
    testsupport::ProgramFolder folder;
    loadMainWindow({guest("אבו", "דן")});
    const QByteArray db = readFile(DatabaseFile()), ini = readFile(IniFile());
    QTemporaryDir other;
    const QMap<QString, QStringList> files = unusableFiles();
    for (auto file = files.begin(); file != files.end(); ++file) {
      const QString source = other.filePath(file.key() + ".mdb");
      makeForeignWedding(source, file.value());
      const QByteArray bytes = readFile(source);
      importDatabase(source);
      QVERIFY2(prompts().messages().last() == kRefused, qPrintable(file.key()));
      QCOMPARE(readFile(DatabaseFile()), db);
      QCOMPARE(readFile(IniFile()), ini);
      QVERIFY(!QFile::exists(DatabaseFile() + ".old"));
      QCOMPARE(readFile(source), bytes);
    }
    QCOMPARE(cell(1, 0), QStringLiteral("אבו"));
  }

  // Start-up ends with its critical message and leaves the file as it was.
  void startRefusesWhatItCannotUse() {
    const QMap<QString, QStringList> files = unusableFiles();
    for (auto file = files.begin(); file != files.end(); ++file) {
      testsupport::ProgramFolder folder;
      testsupport::writeOptions();
      makeForeignWedding(DatabaseFile(), file.value());
      const QByteArray bytes = readFile(DatabaseFile());
      prompts().answer(platform::vbOK);
      QVERIFY2(!Main(), qPrintable(file.key()));
      QVERIFY(prompts().messages().first().startsWith(QStringLiteral("!ארעה שגיאה קריטית בתהליך שדרוג התוכנה")));
      QCOMPARE(readFile(DatabaseFile()), bytes);
    }
  }

  // Held by another program in a write, or copied with that write's journal.
  void aBusySourceIsInUse() {
    testsupport::ProgramFolder folder;
    loadMainWindow({guest("אבו", "דן")});
    const QByteArray db = readFile(DatabaseFile());
    QTemporaryDir other;
    makeForeignWedding(other.filePath("Wed.mdb"), {});
    testsupport::OtherConnection holder(other.filePath("Wed.mdb"));
    // So large a change that it reaches the file before its end: the journal is hot.
    QCOMPARE(holder.exec("PRAGMA cache_size = 2; BEGIN EXCLUSIVE; INSERT INTO PELMORA (FIRST_NAME, FAMILY_NAME, "
                         "CONFIRM, REMARK) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 2000) "
                         "SELECT 'a', 'b', 1, hex(randomblob(100)) FROM c"),
             SQLITE_OK);
    for (const QString name : {"Wed.mdb", "hot.mdb"}) {
      if (name == "hot.mdb")
        for (const QString end : {"", "-journal"})
          QVERIFY(QFile::copy(other.filePath("Wed.mdb" + end), other.filePath(name + end)));
      importDatabase(other.filePath(name));
      QVERIFY2(prompts().messages().last().contains("already in use"), qPrintable(prompts().messages().last()));
      QCOMPARE(readFile(DatabaseFile()), db);
      QVERIFY(!QFile::exists(DatabaseFile() + ".old"));
    }
    QVERIFY(QFile::exists(other.filePath("hot.mdb-journal")));  // a reader does not undo it
  }
};

PELMORA_TEST(ForeignFileTest)
#include "tst_foreignfile.moc"
