// An import while windows are open: options, groups and the tables map take the
// imported wedding over; an open editor or budget works on the imported file.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "app/frmOptions.h"
#include "budget/frmBudget.h"
#include "editor/frmInvDetails.h"
#include "export_fixture.h"
#include "platform/dao.h"
#include "platform/ini.h"
#include "seating/frmTableMap.h"

using namespace mdlWedding;
using namespace exporttest;

namespace {

// The wedding this program folder gets by an import: its settings as the
// program writes them (the options, the print keys, then the groups, which
// an Apply always writes last), and one guest in its fifth group.
struct ImportedWedding {
  QString couple = QStringLiteral("רון ושני"), his = QStringLiteral("משפחת אלון"), her = QStringLiteral("משפחת ברק");
  QStringList userGroups = {QStringLiteral("חברים"), QStringLiteral("עבודה")};
  QDate date = vb::Today().date().addDays(40);

  QByteArray write(const QString& dir, const QString& maxTables) const {
    testsupport::makeWeddingDb(dir + "/Wed.mdb");
    testsupport::Invitation atWork = guest(QStringLiteral("שמש"), QStringLiteral("גל"));
    atWork.listGroup = QStringLiteral("5");
    testsupport::addInvitation(atWork, dir + "/Wed.mdb");
    const QString ini = dir + "/pelmora.ini";
    auto put = [&](const char* section, const QString& key, const QString& value) {
      platform::WritePrivateProfileString(QString::fromLatin1(section), key, value, ini);
    };
    const QStringList groups = QStringList{couple, his, her} + userGroups;
    put("Options", "Couple", couple);
    put("Options", "His Family", his);
    put("Options", "Her Family", her);
    put("Options", "NumOfGroups", QString::number(groups.size()));
    put("Options", "Max Tables", maxTables);
    put("Options", "Max Chairs", "10");
    put("Options", "Wedding Date", vb::DateText(date));
    put("Print", "Label Frame", "True");
    for (int i = 0; i < groups.size(); ++i) put("UserGroups", "Group-" + QString::number(i), groups[i]);
    return readFile(ini);
  }
};

}  // namespace

class ImportOpenWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  // The imported wedding's options and groups are read as at start and shown
  // before the success message; an options OK that changes only the number
  // of tables then changes only that line of the imported file.
  void importedOptionsAndGroupsTakeOver() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadWedding();
    w.show();
    g_InvMode = 1;
    frmInvDetails& editor = frmInvDetails::Default();  // left open, adding
    editor.show();
    QTemporaryDir other;
    const ImportedWedding wedding;
    const QByteArray imported = wedding.write(other.path(), "30");

    const QStringList groupNames = {wedding.couple, wedding.his, wedding.her, wedding.userGroups[0],
                                    wedding.userGroups[1]};
    QString daysShown;
    QStringList combo, editorGroups;
    int tables = 0;
    prompts().view([&](QWidget* shown) {
      auto* box = qobject_cast<QMessageBox*>(shown);
      if (!box || box->text() != kImportOk) return;
      daysShown = w.lblWeddingCount->text();
      for (int i = 0; i < w.cmbUserGroups->count(); ++i) combo << w.cmbUserGroups->itemText(i);
      for (int i = 0; i < editor.cmbGroup->count(); ++i) editorGroups << editor.cmbGroup->itemText(i);
      tables = frmTableMap::Default().lvwTable->ItemCount();
    });
    agreeToImport(other.filePath("Wed.mdb"), other.filePath("pelmora.ini"));
    w.mnuImportDB->trigger();
    prompts().view({});
    QCOMPARE(prompts().messages().last(), kImportOk);
    QCOMPARE(daysShown, QStringLiteral("עוד 40 ימים לחתונה..."));
    QCOMPARE(combo, QStringList{g_AllGuests} + groupNames);
    QCOMPARE(editorGroups, groupNames);
    QCOMPARE(tables, 30);
    QCOMPARE(readFile(IniFile()), imported);

    // The imported group can be picked, and shows its guest.
    w.cmbUserGroups->setFocus();
    QTest::keyClick(w.cmbUserGroups, Qt::Key_End);
    QCOMPARE(g_GroupName, QStringLiteral("עבודה"));
    QCOMPARE(cell(1, 0), QStringLiteral("שמש"));

    // Options OK with only the number of tables typed anew.
    prompts().clearShown();
    prompts().onModal([](QWidget* window) {
      auto* options = qobject_cast<frmOptions*>(window);
      QVERIFY(options);
      QCOMPARE(options->txtCouple->text(), QStringLiteral("רון ושני"));
      QTest::mouseClick(options->SSTab1->tabBar(), Qt::LeftButton, {},
                        options->SSTab1->tabBar()->tabRect(2).center());
      options->txtMaxTable->setFocus();
      QTest::keyClick(options->txtMaxTable, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(options->txtMaxTable, "40");
      QTest::mouseClick(options->cmdOK, Qt::LeftButton);
    });
    QTest::mouseClick(w.Toolbar1->widgetForAction(w.Toolbar1->Button(12)), Qt::LeftButton);
    testsupport::processEvents();
    QVERIFY(!frmOptions::IsLoaded());
    QCOMPARE(prompts().messages(), QStringList{});
    QCOMPARE(readFile(IniFile()), wedding.write(QTemporaryDir().path(), "40"));
  }

  // An editor left open on a guest while another wedding is imported: its
  // save goes to the Wed.mdb now in the folder, never to the replaced file.
  void anOpenEditorSavesIntoTheImportedFile() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadMainWindow({guest(QStringLiteral("כהן"), QStringLiteral("רון"))});
    prompts().answer(platform::vbYes);
    w.UpdateInv();
    frmInvDetails& editor = frmInvDetails::Default();
    QCOMPARE(editor.txtFamilyName->text(), QStringLiteral("כהן"));
    w.mnuIgnoreCnfNotOk->trigger();  // the list is read again meanwhile
    w.mnuIgnoreCnfNotOk->trigger();
    OtherWedding other(QStringLiteral("כהן"));
    QCOMPARE(importFrom(other.filePath("Wed.mdb"), other.filePath("pelmora.ini")).last(), kImportOk);

    prompts().clearShown();
    editor.txtPhones->setText(QStringLiteral("050-1234567"));
    QTest::mouseClick(editor.cmdOK, Qt::LeftButton);
    QCOMPARE(prompts().messages(), QStringList{});
    const auto rows = testsupport::readInvitations();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0]["PHONES"].toString(), QStringLiteral("050-1234567"));
    QCOMPARE(cell(1, 2), QStringLiteral("050-1234567"));
  }

  void anOpenBudgetWindowWorksOnTheImportedFile() {
    testsupport::ProgramFolder folder;
    frmPelmora& w = loadWedding();
    frmBudget::Default().show();
    OtherWedding other;
    const QByteArray before = readFile(DatabaseFile());

    // An amount typed but not stored: the budget asks before it lets go of
    // the file; Cancel keeps the window, and with it the file, so nothing is
    // imported.
    frmBudget::Default().txtBudgetBranch[3]->setText("700");
    prompts().answer(platform::vbYes);
    prompts().answer(platform::vbCancel);
    w.mnuImportDB->trigger();
    QCOMPARE(prompts().messages().size(), 2);
    QCOMPARE(prompts().shown().last().style, int(platform::vbYesNoCancel | platform::vbQuestion));
    QVERIFY(frmBudget::IsLoaded());
    QCOMPARE(frmBudget::Default().txtBudgetBranch[3]->text(), QStringLiteral("700"));
    QCOMPARE(readFile(DatabaseFile()), before);

    // No: the amount is dropped and the import goes on.
    prompts().clearShown();
    prompts().answer(platform::vbYes);
    prompts().answer(platform::vbNo);
    prompts().answerDialog(other.filePath("Wed.mdb"));
    prompts().answerDialog(other.filePath("pelmora.ini"));
    prompts().answer(platform::vbOK);
    w.mnuImportDB->trigger();
    QCOMPARE(prompts().messages().last(), kImportOk);
    QVERIFY(frmBudget::IsLoaded());
    frmBudget& budget = frmBudget::Default();
    budget.txtBudgetBranch[0]->setText("1500");
    prompts().clearShown();
    QTest::mouseClick(budget.cmdUpdate, Qt::LeftButton);
    QVERIFY2(prompts().messages().isEmpty(), qPrintable(prompts().messages().join('|')));
    auto db = dao::DBEngine::instance().OpenDatabase(DatabaseFile());
    auto rs = db->OpenRecordset("select * from WED_BUDGET");
    QVERIFY(!rs->Eof());
    QCOMPARE(rs->Fields("B_DRESS").Value().value<vb::Currency>().toString(), QStringLiteral("1500"));
    db->Close();
  }
};

PELMORA_TEST(ImportOpenWindowsTest)
#include "tst_import_windows.moc"
