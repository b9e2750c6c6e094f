// Files put in place in folders their user may write into and enter but not
// list: what was put in place is reported so.
#include <QListWidget>
#include <QPushButton>
#include <sys/stat.h>

#include "app/frmOptions.h"
#include "app/mdlFileINI.h"
#include "guestlist/guestlist_fixture.h"
#include "platform/report.h"
#include "support/asnobody.h"
#include "support/files.h"

using namespace mdlWedding;
using testsupport::prompts;
using testsupport::readFile;

class PlacedFilesTest : public QObject {
  Q_OBJECT
 private slots:
  // Export to a shared drop box, import back into a program folder of mode
  // 0333, a report saved as PDF there, and an Apply that removes an empty
  // group: pelmora.ini and the renumbered invitations are both stored.
  void foldersThatCannotBeListedTakeFilesWhole() {
    PELMORA_NEEDS_ROOT();
    testsupport::ProgramFolder folder;
    loadMainWindow();
    g_Couple = QStringLiteral("Dan"), g_HisFamily = QStringLiteral("Cohen"), g_HerFamily = QStringLiteral("Levi");
    g_NumOfGroups = 5;
    g_UserGroups = {g_Couple, g_HisFamily, g_HerFamily, QStringLiteral("GA"), QStringLiteral("GB"), QString()};
    mdlFileINI::SaveOptions();
    testsupport::Invitation y = guest(QStringLiteral("Y"), QStringLiteral("Ron"));
    y.listGroup = QStringLiteral("5");
    testsupport::addInvitation(y);
    const QByteArray db = readFile(DatabaseFile()), ini = readFile(IniFile());
    QTemporaryDir box;
    testsupport::giveToNobody({folder.path(), DatabaseFile(), IniFile()});
    QVERIFY(::chmod(QFile::encodeName(box.path()).constData(), 01733) == 0);
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0333) == 0);
    platform::ReportLayout report;
    report.addLabel(report.ReportHeader, QStringLiteral("lbl"), 0, 0, 2000, 300, QStringLiteral("רשימה"));
    QString pdfError = QStringLiteral("not saved");
    for (const QString& answer : {box.filePath("w.mdb"), box.filePath("w.ini")}) prompts().answerDialog(answer);
    prompts().answer(platform::vbOK);
    prompts().answer(platform::vbYes);
    for (const QString& answer : {box.filePath("w.mdb"), box.filePath("w.ini")}) prompts().answerDialog(answer);
    prompts().answer(platform::vbOK);
    {
      testsupport::AsNobody nobody;
      QVERIFY(nobody.active());
      frmPelmora::Default().mnuExportDB->trigger();
      frmPelmora::Default().mnuImportDB->trigger();
      if (report.ExportPDF(folder.file("list.pdf"), &pdfError)) pdfError.clear();
      frmOptions& w = frmOptions::Default();
      w.lstGroups->setCurrentRow(3);
      w.cmdDelGroup->click();
      w.cmdApply->click();
    }
    QCOMPARE(prompts().messages().size(), 3);  // the import's question between
    QCOMPARE(prompts().messages().first(), QStringLiteral(".פעולת יצוא מבנה הנתונים הצליחה"));
    QCOMPARE(prompts().messages().last(), QStringLiteral(".פעולת יבוא מבנה הנתונים הצליחה"));
    QCOMPARE(readFile(box.filePath("w.mdb")), db);
    QCOMPARE(readFile(box.filePath("w.ini")), ini);
    QCOMPARE(readFile(DatabaseFile() + ".old"), db);
    QCOMPARE(readFile(IniFile() + ".old"), ini);
    QCOMPARE(pdfError, QString());
    QVERIFY(readFile(folder.file("list.pdf")).startsWith("%PDF"));
    const QByteArray written = readFile(IniFile());
    QVERIFY(written.contains("\r\nNumOfGroups=4\r\n"));
    QVERIFY(written.endsWith("[UserGroups]\r\nGroup-0=Dan\r\nGroup-1=Cohen\r\nGroup-2=Levi\r\nGroup-3=GB\r\n"));
    QCOMPARE(testsupport::readInvitations().first().value(QStringLiteral("LIST_GROUP")).toString(),
             QStringLiteral("4"));
  }
};

PELMORA_TEST(PlacedFilesTest)
#include "tst_placedfiles.moc"
