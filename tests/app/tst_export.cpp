// Export: the dialogs, the overwrite question, the copies and the messages on
// disk; the program's own data files are never a copy's target or source.
#include <QFileDialog>
#include <QMessageBox>

#include "export_fixture.h"
#include "platform/filereplace.h"
#include "support/when.h"

using namespace mdlWedding;
using namespace exporttest;
using testsupport::whenShown;

namespace {

const QString kDbFilterOut = QStringLiteral("Microsoft Database (*.mdb)|*.mdb");
const QString kIniFilterOut = QStringLiteral("Windows Ini - File (*.ini)|*.ini");

QString overwriteQuestion(const QString& path) { return "?" + path + QStringLiteral(" האם ברצונך לשכתב"); }

}  // namespace

class ExportTest : public QObject {
  Q_OBJECT
 private slots:
  void exportCopiesBothFilesAndAsksBeforeReplacing() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadWedding();
    QTemporaryDir out;
    const QString db = out.filePath("Wed.mdb"), ini = out.filePath("pelmora.ini");

    // A cancelled dialog ends the export silently.
    prompts().cancelDialog();
    w.mnuExportDB->trigger();
    QVERIFY(prompts().messages().isEmpty());
    QVERIFY(!QFile::exists(db));

    exportAs(db, ini);
    QCOMPARE(readFile(db), readFile(DatabaseFile()));
    QCOMPARE(readFile(ini), readFile(IniFile()));
    QVERIFY(!readFile(ini).isEmpty());
    auto shown = dialogs();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, kDbFilterOut);
    QCOMPARE(shown[0].style, int(Prompt::SaveDialog));
    QCOMPARE(shown[1].text, kIniFilterOut);
    QCOMPARE(prompts().messages(), QStringList{kExportOk});
    QCOMPARE(prompts().shown().last().style, int(platform::vbOKOnly));

    // The folder now holds Wed.mdb: No ends the whole export, nothing replaced,
    // the settings file not offered.
    writeFile(db, "earlier export");
    QCOMPARE(exportAs(db, QString(), platform::vbNo), QStringList{overwriteQuestion(db)});
    QCOMPARE(prompts().shown().last().style, 324);
    QCOMPARE(dialogs().size(), 1);
    QCOMPARE(readFile(db), QByteArray("earlier export"));

    // Yes replaces, file by file.
    writeFile(ini, "earlier settings");
    prompts().clearShown();
    prompts().answerDialog(db);
    prompts().answer(platform::vbYes);
    prompts().answerDialog(ini);
    prompts().answer(platform::vbYes);
    prompts().answer(platform::vbOK);
    w.mnuExportDB->trigger();
    QCOMPARE(prompts().messages(), QStringList({overwriteQuestion(db), overwriteQuestion(ini), kExportOk}));
    QCOMPARE(readFile(db), readFile(DatabaseFile()));
    QCOMPARE(readFile(ini), readFile(IniFile()));
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no temporary files left
  }

  void exportThatCannotWriteSaysSo() {
    testsupport::ProgramFolder folder;
    loadMainWindow();
    // No file is there: no overwrite question, the failure itself.
    QCOMPARE(exportAs(folder.file("missing/Wed.mdb")), QStringList{QStringLiteral("Path/File access error")});
    QCOMPARE(prompts().shown().last().style, int(platform::vbExclamation));
    QCOMPARE(dialogs().size(), 1);
  }

  void exportWithTheRealDialogsKeepsToTheChosenFolder() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadWedding();
    QTemporaryDir out;
    platform::PromptScript::instance().deactivate();
    struct Reactivate {
      ~Reactivate() { platform::PromptScript::instance().activate(); }
    } reactivate;
    QString secondFolder, message;
    whenShown<QFileDialog>([&](QFileDialog* first) {
      first->selectFile(out.filePath("Wed.mdb"));
      QTest::keyClick(first, Qt::Key_Return);
      whenShown<QFileDialog>([&](QFileDialog* second) {
        secondFolder = second->directory().absolutePath();
        QTest::keyClick(second, Qt::Key_Return);  // the preselected pelmora.ini
        whenShown<QMessageBox>([&](QMessageBox* box) {
          message = box->text();
          box->accept();
        });
      });
    });
    w.mnuExportDB->trigger();
    QCOMPARE(secondFolder, QDir(out.path()).absolutePath());
    QCOMPARE(message, kExportOk);
    QCOMPARE(readFile(out.filePath("pelmora.ini")), readFile(IniFile()));
    QCOMPARE(readFile(out.filePath("Wed.mdb")), readFile(DatabaseFile()));
  }

  // Exports to where users carry their files: a FAT or exFAT stick, which has
  // no hard links, and file names as long as the file system allows.
  void aStickWithoutHardLinksTakesTheExport() {
    testsupport::ProgramFolder folder;
    loadMainWindow();
    QTemporaryDir stick;
    platform::filefaults::RefuseHardLinks();
    const QString db = stick.filePath("Wed.mdb"), ini = stick.filePath("pelmora.ini");
    QCOMPARE(exportAs(db, ini), QStringList{kExportOk});
    QCOMPARE(readFile(db), readFile(mdlWedding::DatabaseFile()));
    QCOMPARE(readFile(ini), readFile(mdlWedding::IniFile()));

    // Where the kernel lacks the rename that never replaces, a hard link
    // does it; a file that is there is still only replaced when asked.
    platform::filefaults::Clear();
    platform::filefaults::NoExclusiveRename();
    const QString db2 = stick.filePath("second.mdb"), ini2 = stick.filePath("second.ini");
    QCOMPARE(exportAs(db2, ini2), QStringList{kExportOk});
    QCOMPARE(readFile(db2), readFile(mdlWedding::DatabaseFile()));
    testsupport::writeFile(ini2, "kept");
    QCOMPARE(exportAs(stick.filePath("third.mdb"), ini2, platform::vbNo).size(), 1);
    QCOMPARE(readFile(ini2), QByteArray("kept"));
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden).size(), 5);  // no temporary file left
  }

  void aNameAsLongAsTheFileSystemAllows() {
    testsupport::ProgramFolder folder;
    loadMainWindow();
    QTemporaryDir out;
    // 255 bytes: 125 Hebrew letters of two bytes each and ".mdb".
    const QString name = QString(125, QChar(0x05D0)) + QStringLiteral(".mdb");
    QCOMPARE(QFile::encodeName(name).size(), 254);
    const QString db = out.filePath(name + u'x'), ini = out.filePath(QString(251, u'i') + QStringLiteral(".ini"));
    QCOMPARE(exportAs(db, ini), QStringList{kExportOk});
    QCOMPARE(readFile(db), readFile(mdlWedding::DatabaseFile()));
    QCOMPARE(readFile(ini), readFile(mdlWedding::IniFile()));
  }

  // Neither a link in the export folder nor a typed name lands a copy on the
  // program's own data files.
  void exportNeverLandsOnTheProgramsOwnFiles() {
    testsupport::ProgramFolder folder;
    loadWedding();
    writeFile(DatabaseFile() + ".old", "earlier backup");
    const auto before = dataFiles();
    QTemporaryDir out;
    QVERIFY(QFile::link(DatabaseFile(), out.filePath("pelmora.ini")));
    QVERIFY(QFile::link(IniFile(), out.filePath("Wed.mdb")));
    const QStringList exported = {out.filePath("copy.mdb"), out.filePath("pelmora.ini"), out.filePath("Wed.mdb"),
                                  folder.file("Wed.mdb"), folder.file("pelmora.ini")};
    for (const QString& target : exported.mid(1)) {
      QCOMPARE(target.endsWith(".ini") ? exportAs(exported[0], target) : exportAs(target), QStringList{kOwnFile});
      QCOMPARE(dataFiles(), before);
      QFile::remove(exported[0]);
    }
  }

  void secondDialogStartsInTheFirstOnesFolderAndOwnFilesAreRefused() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadWedding();
    const QByteArray originalIni = readFile(IniFile());
    QTemporaryDir out;

    // Export: Enter in the second dialog takes the preselected name, in the
    // folder of the first choice.
    QCOMPARE(exportAs(out.filePath("Wed.mdb"), "pelmora.ini"), QStringList{kExportOk});
    QCOMPARE(readFile(out.filePath("pelmora.ini")), originalIni);
    QCOMPARE(w.CommonDialog1.InitDir, QString());  // the dialog's folder is back as it was

    // Import the same way: the other wedding's settings come in.
    writeFile(out.filePath("pelmora.ini"), kFirstSettings);
    QCOMPARE(importFrom(out.filePath("Wed.mdb"), "pelmora.ini").last(), kImportOk);
    QCOMPARE(readFile(IniFile()), kFirstSettings);
    QCOMPARE(readFile(IniFile() + ".old"), originalIni);

    // The program's own file as target or source is refused.
    const QByteArray db = readFile(DatabaseFile()), oldBackup = readFile(DatabaseFile() + ".old");
    QCOMPARE(exportAs(DatabaseFile()), QStringList{kOwnFile});
    QCOMPARE(importFrom(folder.file("Wed.mdb")).last(), kOwnFile);
    QCOMPARE(readFile(DatabaseFile()), db);
    QCOMPARE(readFile(DatabaseFile() + ".old"), oldBackup);
  }
};

PELMORA_TEST(ExportTest)
#include "tst_export.moc"
