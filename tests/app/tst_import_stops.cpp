// Imports that stop (No, Cancel, a source missing, unreadable or no wedding, a
// settings file that cannot follow): the program folder keeps its wedding.
#include "export_fixture.h"
#include "platform/dao.h"
#include "platform/vberror.h"
#include "support/asnobody.h"

using namespace mdlWedding;
using namespace exporttest;

class ImportStopsTest : public QObject {
  Q_OBJECT
 private slots:
  void importThatEndsEarly() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadWedding();
    const QByteArray originalDb = readFile(DatabaseFile()), originalIni = readFile(IniFile());
    OtherWedding other;

    // No at the warning: nothing is asked or touched.
    prompts().answer(platform::vbNo);
    w.mnuImportDB->trigger();
    QCOMPARE(prompts().shown().size(), 1);
    QVERIFY(!QFile::exists(DatabaseFile() + ".old"));

    // A source that is not there.
    QCOMPARE(importFrom(other.filePath("nothere.mdb")).last(), QStringLiteral(".קובץ המקור לא נמצא"));
    QCOMPARE(prompts().shown().last().style, int(platform::vbOKOnly));
    QCOMPARE(readFile(DatabaseFile()), originalDb);
    QVERIFY(!QFile::exists(DatabaseFile() + ".old"));

    // Cancelling the settings file's dialog: nothing has been replaced yet.
    prompts().clearShown();
    prompts().answer(platform::vbYes);
    prompts().answerDialog(other.filePath("Wed.mdb"));
    prompts().cancelDialog();
    w.mnuImportDB->trigger();
    QCOMPARE(prompts().messages().size(), 1);  // the warning only
    QCOMPARE(dialogs().size(), 2);
    QCOMPARE(dataFiles(), (QMap<QString, QByteArray>{{"Wed.mdb", originalDb}, {"pelmora.ini", originalIni}}));
    QCOMPARE(cell(1, 0), QStringLiteral("כהן"));
  }

  // A settings file that cannot be used stops the import before Wed.mdb is
  // replaced: missing, the program's own through a link, or unreadable to
  // the user who runs the program.
  void importChecksBothFilesBeforeReplacingEither() {
    testsupport::ProgramFolder folder;
    loadWedding();
    writeFile(DatabaseFile() + ".old", "earlier backup");
    const auto before = dataFiles();
    OtherWedding other;
    QVERIFY(QFile::link(IniFile(), other.filePath("linked.ini")));
    auto importWith = [&](const QString& ini) {
      return importFrom(other.filePath("Wed.mdb"), ini).last();
    };
    QCOMPARE(importWith(other.filePath("missing.ini")), QStringLiteral(".קובץ המקור לא נמצא"));
    QCOMPARE(dataFiles(), before);
    QCOMPARE(importWith(other.filePath("linked.ini")), kOwnFile);
    QCOMPARE(dataFiles(), before);

    PELMORA_NEEDS_ROOT();
    testsupport::openToEveryone({folder.path(), other.path()});
    testsupport::giveToNobody({DatabaseFile(), IniFile(), DatabaseFile() + ".old"});
    QVERIFY(QFile::setPermissions(other.filePath("Wed.mdb"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(QFile::setPermissions(other.filePath("pelmora.ini"), QFile::Permissions()));
    QString refusal;
    {
      testsupport::AsNobody nobody;
      refusal = importWith(other.filePath("pelmora.ini"));
    }
    QCOMPARE(refusal, QStringLiteral("Path/File access error"));
    QCOMPARE(dataFiles(), before);
    QCOMPARE(cell(1, 0), QStringLiteral("כהן"));
    QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);  // no copy left behind
    files.sort();
    QCOMPARE(files, QStringList(before.keys()));
  }

  // An unreadable Wed.mdb is no verdict on its content: the engine's own
  // message says why it cannot be used.
  void importOfAnUnreadableDatabaseSaysSo() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadWedding();
    const auto before = dataFiles();
    OtherWedding other;
    testsupport::openToEveryone({folder.path(), other.path()});
    QVERIFY(QFile::setPermissions(other.filePath("Wed.mdb"), QFile::Permissions()));
    agreeToImport(other.filePath("Wed.mdb"));
    {
      testsupport::AsNobody nobody;
      w.mnuImportDB->trigger();
    }
    QCOMPARE(prompts().messages().last(),
             QStringLiteral("The Microsoft Jet database engine cannot open the file '%1'. It is already opened "
                            "exclusively by another user, or you need permission to view its data. (unable to open "
                            "database file)")
                 .arg(other.filePath("Wed.mdb")));
    QCOMPARE(prompts().shown().last().style, int(platform::vbExclamation));
    QCOMPARE(dialogs().size(), 1);
    QCOMPARE(dataFiles(), before);
  }

  void importOfAFileThatIsNoWeddingDatabaseReplacesNothing() {
    testsupport::ProgramFolder folder;
    loadWedding();
    const QByteArray originalDb = readFile(DatabaseFile()), originalIni = readFile(IniFile());
    QTemporaryDir other;
    writeFile(other.filePath("text.mdb"), "not a database");
    testsupport::makeWeddingDb(other.filePath("whole.mdb"));
    testsupport::addInvitation(guest(QStringLiteral("לוי"), QStringLiteral("רון")), other.filePath("whole.mdb"));
    writeFile(other.filePath("truncated.mdb"), readFile(other.filePath("whole.mdb")).left(5000));
    {
      auto db = dao::DBEngine::instance().CreateDatabase(other.filePath("foreign.mdb"), dao::dbLangGeneral, 0);
      auto t = db->CreateTableDef("GUESTS");
      t->Fields().Append(t->CreateField("NAME", dao::dbText, 20));
      db->TableDefs().Append(t);
      db->Close();
    }
    for (const QString name : {"text.mdb", "truncated.mdb", "foreign.mdb"}) {
      const QByteArray source = readFile(other.filePath(name));
      QCOMPARE(importFrom(other.filePath(name)).size(), 2);
      QVERIFY2(prompts().messages().last().startsWith(QStringLiteral("הקובץ שנבחר אינו מבנה נתונים")), qPrintable(name));
      QCOMPARE(prompts().shown().last().style, int(platform::vbExclamation));
      QCOMPARE(dialogs().size(), 1);  // the settings file is not offered
      QVERIFY(!platform::ProgramHasEnded());
      QCOMPARE(readFile(DatabaseFile()), originalDb);
      QCOMPARE(readFile(IniFile()), originalIni);
      QCOMPARE(readFile(other.filePath(name)), source);
      QVERIFY(!QFile::exists(DatabaseFile() + ".old"));
    }
    // The wedding is still there, and the next start finds it.
    frmPelmora::Default().InitList(g_GroupName, g_SortField);
    QCOMPARE(cell(1, 0), QStringLiteral("כהן"));
  }

  // The settings file's backup name is taken by a folder: the settings step
  // fails after Wed.mdb was replaced. The list shows the imported wedding,
  // the message says what came in, and no retry touches the only copy of
  // the replaced wedding in Wed.mdb.old.
  void anImportWhoseSettingsCannotFollowKeepsTheOldWedding() {
    testsupport::ProgramFolder folder;
    loadWedding();
    const QByteArray originalDb = readFile(DatabaseFile()), originalIni = readFile(IniFile());
    QVERIFY(QDir(folder.path()).mkdir("pelmora.ini.old"));
    OtherWedding first(QStringLiteral("לוי"), kFirstSettings), second(QStringLiteral("מזרחי"), kSecondSettings);
    const QString databaseOnly = QStringLiteral("!מבנה הנתונים יובא, אך קובץ ההגדרות לא יובא") + g_NewLine +
                                "Path/File access error";
    for (const QTemporaryDir* dir : {&first, &second}) {
      QCOMPARE(importFrom(dir->filePath("Wed.mdb"), dir->filePath("pelmora.ini")).last(), databaseOnly);
      QCOMPARE(prompts().shown().last().style, int(platform::vbExclamation));
      QCOMPARE(dataFiles(), (QMap<QString, QByteArray>{{"Wed.mdb", readFile(dir->filePath("Wed.mdb"))},
                                                       {"Wed.mdb.old", originalDb},
                                                       {"pelmora.ini", originalIni}}));
      QCOMPARE(cell(1, 0), dir == &first ? QStringLiteral("לוי") : QStringLiteral("מזרחי"));
    }

    // With the folder gone the retry goes through; the backups still hold
    // the wedding that was there before the first try.
    QVERIFY(QDir(folder.path()).rmdir("pelmora.ini.old"));
    QCOMPARE(importFrom(first.filePath("Wed.mdb"), first.filePath("pelmora.ini")).last(), kImportOk);
    QCOMPARE(dataFiles(), (QMap<QString, QByteArray>{{"Wed.mdb", readFile(first.filePath("Wed.mdb"))},
                                                     {"Wed.mdb.old", originalDb},
                                                     {"pelmora.ini", kFirstSettings},
                                                     {"pelmora.ini.old", originalIni}}));

    // A whole import after that is an ordinary one again: the backup follows.
    QCOMPARE(importFrom(second.filePath("Wed.mdb"), second.filePath("pelmora.ini")).last(), kImportOk);
    QCOMPARE(readFile(DatabaseFile() + ".old"), readFile(first.filePath("Wed.mdb")));
  }
};

PELMORA_TEST(ImportStopsTest)
#include "tst_import_stops.moc"
