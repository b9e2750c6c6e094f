// A Wed.mdb from someone else, built by SQLite with SQL or constraints of its
// own, met through the real start-up and import.
#include <QAction>
#include <QTemporaryDir>

#include "app/wedding_schema.h"
#include "guestlist/guestlist_fixture.h"
#include "platform/forms.h"
#include "support/files.h"
#include "support/otherconnection.h"

using namespace mdlWedding;
using testsupport::prompts;
using testsupport::readFile;

namespace {

// Six invitations and a budget, then `sql` run by SQLite; "$GUESTS" in it
// stands for PELMORA's own declaration without its closing parenthesis.
void makeForeignWedding(const QString& path, const QStringList& sql) {
  testsupport::makeWeddingDb(path);
  for (const char* family : {"כהן", "לוי", "מזרחי", "פרץ", "ביטון", "דהן"}) testsupport::addInvitation(guest(family, "רון"), path);
  testsupport::OtherConnection file(path);
  QString guests = file.text("SELECT sql FROM sqlite_master WHERE name = 'PELMORA'").replace("\"PELMORA\"", "P2");
  guests.chop(1);
  QStringList all = {"INSERT INTO WED_BUDGET SELECT " + QStringList(30, "10000").join(',')};
  for (QString s : sql + all) QVERIFY2(file.exec(s.replace("$GUESTS", guests)) == SQLITE_OK, sqlite3_errmsg(file.db));
}

QStringList redeclared(const QString& tail) {
  return {"$GUESTS, " + tail, "INSERT INTO P2 SELECT * FROM PELMORA", "DROP TABLE PELMORA", "ALTER TABLE P2 RENAME TO PELMORA"};
}

// Every stored value of every invitation, as stored.
QString storedRows() {
  QStringList columns;
  for (const WeddingField& f : kWeddingFields) columns << QStringLiteral("quote(\"%1\")").arg(f.name);
  return testsupport::OtherConnection(DatabaseFile())
      .text(("SELECT group_concat(" + columns.join("||") + ", '\n') FROM PELMORA").toUtf8().constData());
}

void importDatabase(const QString& db) {
  prompts().clearShown();
  prompts().answer(platform::vbYes);
  prompts().answerDialog(db);
  prompts().answer(platform::vbOK);
  frmPelmora::Default().mnuImportDB->trigger();
}

}  // namespace

class ForeignFileTest : public QObject {
  Q_OBJECT
 private slots:
  // Neither runs, not even the one that would never end; the extras stay accepted.
  void theFilesTriggersNeverRunOnTheProgramsWrites() {
    testsupport::ProgramFolder folder;
    testsupport::writeOptions();
    makeForeignWedding(DatabaseFile(), {"CREATE TRIGGER wipe AFTER DELETE ON PELMORA BEGIN DELETE FROM PELMORA; "
                                        "UPDATE WED_BUDGET SET B_DRESS = 99990000; END",
                                        "CREATE TRIGGER forever AFTER DELETE ON PELMORA BEGIN SELECT count(*) FROM "
                                        "(WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c) SELECT x FROM c); END",
                                        "CREATE INDEX byTable ON PELMORA(TABLE_NO)", "CREATE VIEW seated AS SELECT * FROM PELMORA",
                                        "PRAGMA user_version = 7", "PRAGMA application_id = 42"});
    QStringList rows = storedRows().split('\n');
    QVERIFY(Main());
    testsupport::processEvents();
    platform::FlexGrid* grid = frmPelmora::Default().MSFlexGrid1;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cellCentre(grid, 3, 1));
    prompts().answer(platform::vbYes);
    frmPelmora::Default().mnuRemove->trigger();
    rows.removeAt(2);
    QCOMPARE(storedRows(), rows.join('\n'));
    QCOMPARE(testsupport::OtherConnection(DatabaseFile()).text("SELECT B_DRESS FROM WED_BUDGET"), QString("10000"));
    QVERIFY(!QFile::exists(DatabaseFile() + "-journal"));
  }

  // Refused at start with the critical message, and by the import before
  // anything is replaced; the file itself stays as it was.
  void whatStartCannotUseTheImportRefuses() {
    const QMap<QString, QStringList> files = {
        {"rowid", {"ALTER TABLE PELMORA ADD COLUMN rowid INTEGER", "UPDATE PELMORA SET rowid = 1"}},
        {"replace", redeclared("UNIQUE(FAMILY_NAME, TABLE_NO) ON CONFLICT REPLACE)")},
        {"without rowid", redeclared("PRIMARY KEY(FAMILY_NAME, FIRST_NAME)) WITHOUT ROWID")},
        {"cascade", redeclared("FOREIGN KEY(INV_NUM) REFERENCES WED_BUDGET(B_DRESS) ON DELETE CASCADE)")},
        {"small letters", {"ALTER TABLE PELMORA RENAME COLUMN ADDRESS TO address"}}};
    for (auto file = files.begin(); file != files.end(); ++file) {
      testsupport::ProgramFolder folder;
      QTemporaryDir other;
      makeForeignWedding(other.filePath("Wed.mdb"), file.value());
      const QByteArray source = readFile(other.filePath("Wed.mdb"));
      loadMainWindow({guest("אבו", "דן")});
      const QByteArray own = readFile(DatabaseFile()), ini = readFile(IniFile());
      importDatabase(other.filePath("Wed.mdb"));
      QVERIFY2(prompts().messages().last().endsWith("דבר לא יובא והקבצים הקיימים לא שונו."), qPrintable(file.key()));
      QCOMPARE(readFile(DatabaseFile()) + readFile(IniFile()) + readFile(DatabaseFile() + ".old"), own + ini);
      QCOMPARE(readFile(other.filePath("Wed.mdb")), source);

      QVERIFY(QFile::remove(DatabaseFile()) && QFile::copy(other.filePath("Wed.mdb"), DatabaseFile()));
      platform::Forms::DestroyAll();
      ResetState();
      prompts().answer(platform::vbOK);
      QVERIFY(!Main());
      QVERIFY(prompts().messages().last().startsWith("!ארעה שגיאה קריטית בתהליך שדרוג התוכנה"));
      QCOMPARE(readFile(DatabaseFile()), source);
    }
  }

  // Held by another program in a write, or copied with that write's journal.
  void aBusySourceIsInUse() {
    testsupport::ProgramFolder folder;
    loadMainWindow({guest("אבו", "דן")});
    const QByteArray own = readFile(DatabaseFile());
    QTemporaryDir other;
    makeForeignWedding(other.filePath("Wed.mdb"), {});
    testsupport::OtherConnection holder(other.filePath("Wed.mdb"));
    // So large a change that it reaches the file before its end: the journal is hot.
    QCOMPARE(holder.exec("PRAGMA cache_size = 2; BEGIN EXCLUSIVE; INSERT INTO PELMORA (FIRST_NAME, FAMILY_NAME, CONFIRM, "
                         "REMARK) WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c LIMIT 2000) "
                         "SELECT 'a', 'b', 1, hex(randomblob(100)) FROM c"),
             SQLITE_OK);
    for (const QString end : {"", "-journal"}) QVERIFY(QFile::copy(other.filePath("Wed.mdb" + end), other.filePath("hot.mdb" + end)));
    for (const QString name : {"Wed.mdb", "hot.mdb"}) {
      importDatabase(other.filePath(name));
      QVERIFY2(prompts().messages().last().contains("already in use"), qPrintable(prompts().messages().last()));
      QCOMPARE(readFile(DatabaseFile()) + readFile(DatabaseFile() + ".old"), own);
    }
  }
};

PELMORA_TEST(ForeignFileTest)
#include "tst_foreignfile.moc"
