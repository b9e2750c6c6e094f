// Updating: loading the picked invitation, rewriting it, the grid position
// afterwards, the held record's life, and the sent flag of several rows.
#include <QListWidget>
#include <QMenu>
#include <QTabWidget>

#include "app/frmOptions.h"
#include "editor_fixture.h"
#include "platform/dao_faults.h"
#include "platform/ini.h"
#include "support/files.h"
#include "support/otherconnection.h"
#include "support/userlocale.h"

using namespace mdlWedding;
using namespace editortest;
using testsupport::prompts;

namespace {
// Clears the record of shown messages and queues one vbOK for each of the `messages` boxes the
// save is expected to raise, before the OK click that raises them. It then lets events run and
// returns every message shown during that save, so a test can compare the exact list.
QStringList save(frmInvDetails& w, int messages = 0) {
  prompts().clearShown();
  for (int i = 0; i < messages; ++i) prompts().answer(platform::vbOK);
  w.cmdOK->click();
  testsupport::processEvents();
  return prompts().messages();
}

// Deletes an invitation from the file behind the open windows' backs.
void deleteFromFile(const QString& family, const QString& first) {
  // The delete runs on a second connection to the same file, so the open windows keep showing the
  // row. The two checks make the helper fail at once unless exactly one row matched the names.
  const QString sql = QStringLiteral("DELETE FROM PELMORA WHERE FAMILY_NAME = '%1' AND FIRST_NAME = '%2'");
  testsupport::OtherConnection other(DatabaseFile());
  QCOMPARE(other.exec(sql.arg(family, first)), SQLITE_OK);
  QCOMPARE(sqlite3_changes(other.db), 1);
}

// Builds guests Fam1/First1 to Famn/Firstn with counts 1 + i % 4 (i = 1 gives 2, i = 3 gives 4, i
// = 4 gives 1). Even-numbered guests are marked sent, and each guest has its own remark, so no two
// rows are equal and a write to the wrong row shows in a row-by-row compare.
QVector<Guest> numbered(int n) {
  QVector<Guest> out;
  for (int i = 1; i <= n; ++i) {
    Guest g{QStringLiteral("Fam%1").arg(i), QStringLiteral("First%1").arg(i), 1 + i % 4};
    g.sent = i % 2 == 0;
    g.remark = QStringLiteral("remark %1").arg(i);
    out << g;
  }
  return out;
}

// Opens the update of the guest in grid row `row` by a click on the row and
// the toolbar's update button (answered Yes).
frmInvDetails& updateByToolbar(frmPelmora& main, int row) {
  // Dragging from `row` to the same row selects that one row. The Yes is queued before the click
  // because the toolbar's update asks its confirmation before the editor loads.
  user::dragRows(main.MSFlexGrid1, row, row);
  prompts().answer(platform::vbYes);
  user::clickToolbar(main, 2);
  // The editor is taken as the default instance, which the toolbar click has already loaded by the
  // time it returns.
  return frmInvDetails::Default();
}

// On the shown tables map: table `from` right-clicked, its renumbering chosen
// from the pop-up and `to` typed; the swap question answered Yes.
void swapTablesOnTheMap(int from, int to) {
  frmTableMap& map = frmTableMap::Default();
  map.show();
  QVERIFY(QTest::qWaitForWindowExposed(&map));
  // The press is sent to the view's viewport at the centre of item `from`, the point a user would
  // right-click, so the pop-up opens for that table.
  QWidget* vp = map.lvwTable->CurrentView()->viewport();
  QTest::mousePress(vp, Qt::RightButton, {}, map.lvwTable->ItemRect(from).center());
  QMenu* menu = map.mnuPopTable;
  QVERIFY(menu->isVisible());
  // Both answers are queued before the menu click, in the order the renumbering asks them: the new
  // table number first, then the swap question.
  prompts().answerInput(QString::number(to));
  prompts().answer(platform::vbYes);
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(map.popUpdateTableNum).center());
}

// Selects the count box's text with the keys and types a new count.
void typeCount(frmInvDetails& w, const QString& count) {
  // The count box is on tab 1, which is shown first so the keys reach a visible box.
  user::clickTab(w, 1);
  QLineEdit* box = w.cmbInvNum->lineEdit();
  box->setFocus();
  // End followed by Shift+Home selects the whole text, so typing replaces it. Without the
  // selection, typing "6" over "2" could give "26".
  QTest::keyClick(box, Qt::Key_End);
  QTest::keyClick(box, Qt::Key_Home, Qt::ShiftModifier);
  QTest::keyClicks(box, count);
  QCOMPARE(w.cmbInvNum->currentText(), count);
}

// Types a new phone in the open editor and saves with Enter there.
QStringList savePhoneByKeys(frmInvDetails& w, const QString& phones, int messages = 0) {
  // Queues `messages` vbOK answers like save, then sends Enter from the phone box, which saves
  // without the OK button. No event processing follows, so the returned list holds what was shown
  // during the key press.
  prompts().clearShown();
  for (int i = 0; i < messages; ++i) prompts().answer(platform::vbOK);
  user::clickTab(w, 1);
  w.txtPhones->setFocus();
  // The phone is retyped rather than set, so the editor sees a user edit of that field alone.
  user::retype(w.txtPhones, phones);
  QTest::keyClick(w.txtPhones, Qt::Key_Return);
  return prompts().messages();
}
}  // namespace

// Opens the options by the main window's toolbar, shows the groups tab, lets
// `edit` work there and presses OK; the options close with no message.
void inOptions(frmPelmora& main, std::function<void(frmOptions*)> edit) {
  // The handler is registered before the toolbar click because the options window is modal. During
  // the click it receives the window, shows tab 1 (the groups), runs `edit` and presses OK, all
  // inside the modal loop.
  prompts().onModal([edit](QWidget* window) {
    auto* options = qobject_cast<frmOptions*>(window);
    QVERIFY(options);
    QTabBar* tabs = options->SSTab1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    edit(options);
    QTest::mouseClick(options->cmdOK, Qt::LeftButton);
  });
  prompts().clearShown();
  // Toolbar button 12 opens the options window. By the time the click returns, the handler above
  // has already pressed OK.
  user::clickToolbar(main, 12);
  testsupport::processEvents();
  // After OK the options window must be unloaded, with no message shown along the way.
  QVERIFY(!frmOptions::IsLoaded());
  QCOMPARE(prompts().messages(), QStringList{});
}

// Each slot makes its own testsupport::ProgramFolder and loads the main window over a fresh file,
// so no slot depends on data left by another.
class EditorUpdateTest : public QObject {
  Q_OBJECT
 private slots:
  // The bare guest shows that empty or missing fields load as empty text and that the present kind
  // 0 shows as a cheque. The full guest then shows each stored field reaching its control.
  void loadsThePickedInvitation() {
    testsupport::ProgramFolder folder;
    Guest full{"Levi", "Dan", 4, 7, 2};
    full.group = "5";
    full.phones = "03-5555555";
    full.remark = "vegan";
    full.address = "Herzl 1";
    full.present = "a lamp";
    full.presentType = 2;
    full.sent = true;
    Guest bare{"Cohen", "Avi", 2, {}, 0};
    bare.group = "2";
    loadMain({full, bare});

    frmInvDetails& w2 = openUpdate(2);
    QCOMPARE(w2.windowTitle(), QStringLiteral("עידכון פרטי הזמנה נוכחית במערכת"));
    QCOMPARE(w2.txtFamilyName->text(), QStringLiteral("Cohen"));
    QCOMPARE(w2.cmbTableNo->currentText(), QString());
    QCOMPARE(w2.txtAddress->toPlainText(), QString());
    QCOMPARE(w2.txtPresent->text(), QString());
    QVERIFY(w2.optPresCheck->isChecked());
    // With no user group list loaded, the stored group "2" maps to kHis.
    QCOMPARE(w2.cmbGroup->currentText(), kHis);  // no group list: 2 is the groom's family
    QVERIFY(!w2.chkConfirmOk->isChecked() && !w2.chkConfirmNotOk->isChecked() && !w2.chkConfirmUnkown->isChecked());
    w2.cmdCancel->click();
    testsupport::processEvents();

    // The group globals are set directly before openUpdate, so the editor fills its list from
    // them. Group "5" then selects the fifth name, at index 4.
    g_NumOfGroups = 5;
    g_UserGroups = {kCouple, kHis, kHer, QStringLiteral("חברים"), QStringLiteral("עבודה"), QString()};
    prompts().clearShown();
    frmInvDetails& w = openUpdate(1);
    QCOMPARE(w.txtFamilyName->text(), QStringLiteral("Levi"));
    QCOMPARE(w.txtFirstName->text(), QStringLiteral("Dan"));
    QCOMPARE(w.txtPhones->text(), QStringLiteral("03-5555555"));
    QCOMPARE(w.txtAddress->toPlainText(), QStringLiteral("Herzl 1"));
    QCOMPARE(w.cmbInvNum->currentText(), QStringLiteral("4"));
    QCOMPARE(w.cmbGroup->currentText(), QStringLiteral("עבודה"));
    QCOMPARE(w.txtRemark->toPlainText(), QStringLiteral("vegan"));
    QVERIFY(w.chkInvSent->isChecked());
    QVERIFY(w.chkConfirmNotOk->isChecked() && !w.chkConfirmOk->isChecked() && !w.chkConfirmUnkown->isChecked());
    QCOMPARE(w.cmbTableNo->currentText(), QStringLiteral("7"));
    // The stored present kind 2 selects the third option. The present label switches to its
    // description caption, and the shekel sign is hidden.
    QVERIFY(w.optPresDiff->isChecked());
    QCOMPARE(w.lblPresentDesc->text(), QStringLiteral("תאור המתנה"));
    QVERIFY(w.lblShekel->isHidden());
    // Opening the update asked exactly one confirmation, naming the guest.
    QCOMPARE(messages(), QStringList{QStringLiteral("האם לעדכן את ההזמנה לLevi Dan?")});
    // A loaded update keeps the database open, holding the record until a save or a cancel.
    QVERIFY(g_DB->IsOpen());  // held for the save
  }

  // Sixty rows in a 400-pixel-high window make the grid scroll, so a top row of 10 is possible to
  // set and to check.
  void rewritesTheRecordAndRestoresTheGrid() {
    testsupport::ProgramFolder folder;
    QVector<Guest> guests = numbered(60);
    guests[14].table = 3;
    frmPelmora& main = loadMain(guests);
    main.resize(900, 400);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    main.MSFlexGrid1->SetRow(15);
    main.MSFlexGrid1->SetTopRow(10);
    QCOMPARE(main.MSFlexGrid1->TopRow(), 10);

    frmInvDetails& w = openUpdate(15);
    QCOMPARE(w.txtFamilyName->text(), QStringLiteral("Fam15"));
    QCOMPARE(w.cmbTableNo->currentText(), QStringLiteral("3"));
    // The grid is scrolled away after the editor opened. The later check of TopRow 10 therefore
    // shows that the save restores the position from before the editor opened, not the one at save
    // time.
    main.MSFlexGrid1->SetTopRow(1);  // the user scrolls meanwhile
    w.txtRemark->setPlainText("new remark");
    // A table of 0 on update is written as Null; the TABLE_NO check below expects an invalid
    // value.
    w.cmbTableNo->setEditText("0");  // 0 on update: no table
    w.cmbInvNum->setEditText("6");
    // Saving under the guest's own unchanged names raises no message: the duplicate check does not
    // count the record being updated.
    QCOMPARE(save(w), QStringList{});  // same names: not a duplicate of itself
    QVERIFY(!frmInvDetails::IsLoaded());
    const QVariantMap r = rowOf("Fam15", "First15");
    QCOMPARE(r["REMARK"].toString(), QStringLiteral("new remark"));
    QVERIFY(!r["TABLE_NO"].isValid());
    QCOMPARE(r["INV_NUM"].toInt(), 6);
    // Still 60 rows, so the save rewrote the record instead of inserting one.
    QCOMPARE(rows().size(), 60);
    QCOMPARE(main.MSFlexGrid1->TopRow(), 10);
    QCOMPARE(main.MSFlexGrid1->Row(), 15);
    // Grid column 4 shows the remark, and it is refreshed in the restored row 15.
    QCOMPARE(main.MSFlexGrid1->TextMatrix(15, 4), QStringLiteral("new remark"));
    // After a successful save the held database is closed.
    QVERIFY(!g_DB->IsOpen());
  }

  // Renaming Levi Dan to Levi Noa matches the other row, so the save shows one message and keeps
  // both the editor and the held record. The second save, to Tal, then rewrites that same record:
  // row 0 keeps count 2, and Noa keeps count 3.
  void duplicateKeepsTheRecordOpen() {
    testsupport::ProgramFolder folder;
    loadMain({{"Levi", "Dan", 2, {}}, {"Levi", "Noa", 3, {}}});
    frmInvDetails& w = openUpdate(1);
    w.txtFirstName->setText("Noa");
    QCOMPARE(save(w, 1), QStringList{"קיימת כבר הזמנה זהה ברשימה."});
    QVERIFY(frmInvDetails::IsLoaded());
    QVERIFY(g_DB->IsOpen());
    w.txtFirstName->setText("Tal");
    QCOMPARE(save(w), QStringList{});
    const QVector<QVariantMap> all = rows();
    QCOMPARE(all.size(), 2);
    QCOMPARE(all[0]["FIRST_NAME"].toString(), QStringLiteral("Tal"));
    QCOMPARE(all[0]["INV_NUM"].toInt(), 2);
    QCOMPARE(all[1]["FIRST_NAME"].toString(), QStringLiteral("Noa"));
    QCOMPARE(all[1]["INV_NUM"].toInt(), 3);
  }

  // Table 4 holds A 5, B 4 and C 3, which is 12, under a limit of 15 per table, the number the
  // refusal message shows. Raising C counts only the change in C's count. D sits at table 2 with
  // 4.
  void capacityCountsTheDifference() {
    testsupport::ProgramFolder folder;
    loadMain({{"A", "1", 5, 4}, {"B", "1", 4, 4}, {"C", "1", 3, 4}, {"D", "1", 4, 2}}, 100, 15);
    frmInvDetails& w = openUpdate(3);
    QCOMPARE(w.txtFamilyName->text(), QStringLiteral("C"));
    w.cmbInvNum->setEditText("7");  // 12 + 7 - 3 = 16
    QCOMPARE(save(w, 1), QStringList{"לא ניתן להושיב יותר מ- 15 איש בשולחן"});
    // Exactly 15 is accepted, so the check refuses only totals above the limit.
    w.cmbInvNum->setEditText("6");  // 12 + 6 - 3 = 15
    QCOMPARE(save(w), QStringList{});
    QCOMPARE(rowOf("C", "1")["INV_NUM"].toInt(), 6);
    // The table map's count for table 4 agrees with the saved total of 15.
    QCOMPARE(frmTableMap::Default().PeopleAtTable(4), 15);

    // Moving another table's invitation here counts all of it.
    frmInvDetails& w2 = openUpdate(4);
    QCOMPARE(w2.txtFamilyName->text(), QStringLiteral("D"));
    // D was not at table 4, so all of the new count is added: 15 + 1 = 16, over 15. The save is
    // refused, and D stays at table 2.
    w2.cmbInvNum->setEditText("1");
    w2.cmbTableNo->setEditText("4");
    QCOMPARE(save(w2, 1), QStringList{"לא ניתן להושיב יותר מ- 15 איש בשולחן"});
    QCOMPARE(rowOf("D", "1")["TABLE_NO"].toInt(), 2);
  }

  // Enter in the phone box saves the update but leaves the editor open. The editor is cleared,
  // switched to add mode (g_InvMode 1) and retitled, so the next Enter adds a third row at the
  // end.
  void saveByEnterThenTheWindowAdds() {
    testsupport::ProgramFolder folder;
    loadMain({{"Levi", "Dan", 2, {}}, {"Cohen", "Avi", 2, {}}});
    frmInvDetails& w = openUpdate(1);
    w.txtPhones->setText("050");
    QTest::keyClick(w.txtPhones, Qt::Key_Return);
    QVERIFY(frmInvDetails::IsLoaded());
    QCOMPARE(rowOf("Levi", "Dan")["PHONES"].toString(), QStringLiteral("050"));
    QVERIFY(!g_DB->IsOpen());
    QCOMPARE(w.txtFamilyName->text(), QString());
    // The record is released: the window now adds.
    QCOMPARE(g_InvMode, quint8(1));
    QCOMPARE(w.windowTitle(), QStringLiteral("הוספת פרטי הזמנה חדשה למערכת"));
    fillNames(w, "Mizrahi", "Gil");
    QTest::keyClick(w.txtFirstName, Qt::Key_Return);
    const QVector<QVariantMap> all = rows();
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0]["FAMILY_NAME"].toString(), QStringLiteral("Levi"));
    QCOMPARE(all[0]["PHONES"].toString(), QStringLiteral("050"));
    QCOMPARE(all[2]["FAMILY_NAME"].toString(), QStringLiteral("Mizrahi"));
    // None of the messages shown contains the error word that the failed-update messages carry.
    QCOMPARE(messages().filter(QStringLiteral("שגיאה")), QStringList{});
  }

  // Levi is deleted before the editor opens on him. The second argument to openUpdate answers the
  // one message raised by the failed load.
  void vanishedInvitationIsNeverWritten() {
    testsupport::ProgramFolder folder;
    loadMain({{"Levi", "Dan", 2, {}}, {"Cohen", "Avi", 2, {}}});
    deleteFromFile("Levi", "Dan");  // the grid still shows it
    frmInvDetails& w = openUpdate(1, 1);
    QCOMPARE(messages().last(), QStringLiteral("ארעה שגיאה בנסיון העדכון."));
    fillNames(w, "Levi", "Dan");
    // Typing the names back and saving does not insert a new record: the save fails with "No
    // current record.", the editor stays open and only Cohen remains.
    const QStringList shown = save(w, 1);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0], QStringLiteral("ארעה שגיאה בנסיון העדכון.\r\nNo current record."));
    QVERIFY(frmInvDetails::IsLoaded());
    const QVector<QVariantMap> all = rows();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all[0]["FAMILY_NAME"].toString(), QStringLiteral("Cohen"));
    w.cmdCancel->click();
    testsupport::processEvents();
    QVERIFY(!frmInvDetails::IsLoaded());
    QVERIFY(!g_DB->IsOpen());

    // Loaded, then deleted behind the editor's back: the save writes nothing.
    frmInvDetails& loaded = openUpdate(2);  // the grid still shows Levi in row 1
    QCOMPARE(loaded.txtFamilyName->text(), QStringLiteral("Cohen"));
    deleteFromFile("Cohen", "Avi");
    loaded.txtPhones->setText("050");
    QCOMPARE(save(loaded, 1), QStringList{QStringLiteral("ארעה שגיאה בנסיון העדכון.\r\nRecord is deleted.")});
    QVERIFY(rows().isEmpty());
  }

  void aSaveLandsOnlyOnTheInvitationItRead() {
    testsupport::ProgramFolder folder;
    loadMain({{"Levi", "Dan", 2, {}}, {"Cohen", "Avi", 2, 4}});
    frmInvDetails& w = openUpdate(2);
    QCOMPARE(w.txtFamilyName->text(), QStringLiteral("Cohen"));

    // Another program deletes Cohen and adds a guest, who gets the freed rowid.
    testsupport::OtherConnection other(DatabaseFile());
    QCOMPARE(other.exec("DELETE FROM PELMORA WHERE FAMILY_NAME = 'Cohen'"), SQLITE_OK);
    QCOMPARE(other.exec("INSERT INTO PELMORA (FIRST_NAME, FAMILY_NAME, INV_NUM, CONFIRM, LIST_GROUP, TABLE_NO) "
                        "VALUES ('Rina', 'Mizrahi', 4, 3, '2', 6)"),
             SQLITE_OK);
    QCOMPARE(other.text("SELECT rowid FROM PELMORA WHERE FAMILY_NAME = 'Mizrahi'"), QStringLiteral("2"));
    const QVector<QVariantMap> before = rows();

    user::retype(w.txtPhones, QStringLiteral("050-1234567"));
    // The save is refused and the editor stays open with the typed phone. Every row equals the
    // snapshot taken before the save, and SQLite's integrity check passes.
    QCOMPARE(save(w, 1), QStringList{"ארעה שגיאה בנסיון העדכון.\r\nRecord is deleted."});
    QVERIFY(frmInvDetails::IsLoaded());
    QCOMPARE(w.txtPhones->text(), QStringLiteral("050-1234567"));
    QCOMPARE(rows(), before);
    QCOMPARE(other.text("PRAGMA integrity_check"), QStringLiteral("ok"));
  }

  void closeBoxReleasesTheHeldRecord() {
    testsupport::ProgramFolder folder;
    loadMain({{"Levi", "Dan", 2, {}}});
    frmInvDetails& w = openUpdate(1);
    QVERIFY(g_DB->IsOpen());
    // The pointer is taken while the record is held, so the check after closing looks at that same
    // database object, whatever g_DB refers to then.
    const auto held = g_DB.get();
    w.close();
    testsupport::processEvents();
    QVERIFY(!frmInvDetails::IsLoaded());
    QVERIFY(!held->IsOpen());
  }

  void reopenInAnotherMode() {
    testsupport::ProgramFolder folder;
    frmPelmora& main = loadMain(numbered(5));
    frmInvDetails& w = openUpdate(2);
    const auto held = g_DB.get();
    QCOMPARE(w.txtFamilyName->text(), QStringLiteral("Fam2"));

    // Asking to add while the update is open reuses the same editor window. It releases the held
    // record and shows an empty add form.
    main.AddNewInv();  // the open editor comes forward in add mode
    QCOMPARE(&frmInvDetails::Default(), &w);
    QVERIFY(!held->IsOpen());
    QCOMPARE(w.windowTitle(), QStringLiteral("הוספת פרטי הזמנה חדשה למערכת"));
    QCOMPARE(w.txtFamilyName->text(), QString());

    // A multi-row update hides the name boxes, and a following single update shows them again and
    // loads Fam5. The same window thus goes through three modes before a save that still lands on
    // Fam5.
    openMultiUpdate(3, 4);
    QVERIFY(w.txtFamilyName->isHidden());
    openUpdate(5);
    QVERIFY(!w.txtFamilyName->isHidden());
    QCOMPARE(w.txtFamilyName->text(), QStringLiteral("Fam5"));
    w.txtRemark->setPlainText("changed");
    QCOMPARE(save(w), QStringList{});
    QCOMPARE(rowOf("Fam5", "First5")["REMARK"].toString(), QStringLiteral("changed"));
  }

  // The editor left open on כהן at table 3 while the map swaps tables 3 and
  // 5: a save that changes only the phone keeps him at 5, and the seating
  // check counts the table he sits at now.
  void aSaveKeepsWhatAnotherWindowChanged() {
    testsupport::ProgramFolder folder;
    // The last argument, 5, is the per-table limit shown in the refusal message below. At the
    // start, table 3 holds Cohen with 2, and table 5 holds the 3 + 2 of the other two guests.
    frmPelmora& main = user::showMain(
        loadMain({{"כהן", "משה", 2, 3}, {"לוי", "דן", 3, 5}, {"מזרחי", "גל", 2, 5}}, 10, 5));
    frmInvDetails& w = updateByToolbar(main, 1);
    QCOMPARE(w.txtFamilyName->text(), QStringLiteral("כהן"));
    QCOMPARE(w.cmbTableNo->currentText(), QStringLiteral("3"));
    // The swap moves Cohen to table 5 and the other two guests to table 3, while the editor still
    // shows table 3.
    swapTablesOnTheMap(3, 5);
    QCOMPARE(rowOf("כהן", "משה")["TABLE_NO"].toInt(), 5);

    // A save that changes only the phone leaves Cohen at table 5, so the table the editor read is
    // not written back. Afterwards table 3 holds 3 + 2 = 5 and table 5 holds 2.
    QCOMPARE(savePhoneByKeys(w, "050-1234567"), QStringList{});
    QVariantMap cohen = rowOf("כהן", "משה");
    QCOMPARE(cohen["PHONES"].toString(), QStringLiteral("050-1234567"));
    QCOMPARE(cohen["TABLE_NO"].toInt(), 5);
    QCOMPARE(cohen["INV_NUM"].toInt(), 2);
    QCOMPARE(rowOf("לוי", "דן")["TABLE_NO"].toInt(), 3);
    QCOMPARE(frmTableMap::Default().PeopleAtTable(3), 5);
    QCOMPARE(frmTableMap::Default().PeopleAtTable(5), 2);
    w.close();
    testsupport::processEvents();

    // Open on כהן at 5, the map swaps back: he sits at 3, alone. Four is
    // room enough there; six is not, whatever the editor read at 5.
    frmInvDetails& again = updateByToolbar(main, 1);
    QCOMPARE(again.cmbTableNo->currentText(), QStringLiteral("5"));
    // Swapping back puts Cohen alone at table 3 and the other two at 5, while the editor shows 5.
    // A count of 6 is refused against table 3, where 6 is over the limit of 5. A count of 4 fits,
    // leaving 4 at table 3 and 5 at table 5.
    swapTablesOnTheMap(5, 3);
    typeCount(again, "6");
    QCOMPARE(savePhoneByKeys(again, "03-7654321", 1), QStringList{"לא ניתן להושיב יותר מ- 5 איש בשולחן"});
    QCOMPARE(rowOf("כהן", "משה")["INV_NUM"].toInt(), 2);
    typeCount(again, "4");
    QCOMPARE(savePhoneByKeys(again, "03-7654321"), QStringList{});
    cohen = rowOf("כהן", "משה");
    QCOMPARE(cohen["TABLE_NO"].toInt(), 3);
    QCOMPARE(cohen["INV_NUM"].toInt(), 4);
    QCOMPARE(cohen["PHONES"].toString(), QStringLiteral("03-7654321"));
    QCOMPARE(frmTableMap::Default().PeopleAtTable(3), 4);
    QCOMPARE(frmTableMap::Default().PeopleAtTable(5), 5);
  }

  // The group of the guest in the open editor is renamed in the options
  // window: the editor's list follows, and a save of the phone alone keeps
  // the guest in his group.
  void aRenamedGroupKeepsTheOpenEditorsGuest() {
    testsupport::ProgramFolder folder;
    // Five groups are written to the ini as Options/NumOfGroups and UserGroups entries before the
    // main window loads, so the program reads them at start. The guest's group "5" then shows the
    // fifth name.
    const QString ini = IniFile();
    const QStringList groups = {kCouple, kHis, kHer, QStringLiteral("חברים"), QStringLiteral("עבודה")};
    mdlFileINI::WriteINI(ini, "Options", "NumOfGroups", QString::number(groups.size()));
    for (int i = 0; i < groups.size(); ++i) mdlFileINI::WriteINI(ini, "UserGroups", "Group-" + vb::Str(i), groups[i]);
    Guest worker{"שמש", "גל"};
    worker.group = "5";
    frmPelmora& main = user::showMain(loadMain({worker}));
    frmInvDetails& w = updateByToolbar(main, 1);
    QCOMPARE(w.cmbGroup->currentText(), QStringLiteral("עבודה"));

    // Inside the options window the fifth group (item 4) is selected, then double-clicked to load
    // its name into the edit box. The name is replaced with Ctrl+A and typing, and the
    // add-or-update button applies it.
    inOptions(main, [](frmOptions* options) {
      QListWidget* list = options->lstGroups;
      const QPoint at = list->visualItemRect(list->item(4)).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      QCOMPARE(options->txtNewGroup->text(), QStringLiteral("עבודה"));
      QTest::keyClick(options->txtNewGroup, Qt::Key_A, Qt::ControlModifier);
      user::typeText(options->txtNewGroup, QStringLiteral("משרד"));
      QTest::mouseClick(options->cmdAddUpdateGroup, Qt::LeftButton);
    });
    QCOMPARE(g_UserGroups.value(4), QStringLiteral("משרד"));
    QCOMPARE(w.cmbGroup->currentText(), QStringLiteral("משרד"));
    // The open editor's group list is rebuilt: it shows the new name, and the old name is gone
    // from it.
    QCOMPARE(w.cmbGroup->findText(QStringLiteral("עבודה")), -1);

    QCOMPARE(savePhoneByKeys(w, "050-7777777"), QStringList{});
    const QVariantMap r = rowOf("שמש", "גל");
    QCOMPARE(r["PHONES"].toString(), QStringLiteral("050-7777777"));
    // The guest keeps group number 5 after the phone save, because the record stores the group by
    // number.
    QCOMPARE(r["LIST_GROUP"].toString(), QStringLiteral("5"));

    // In one OK the empty group before it goes and it is renamed again: the
    // guest moves up with the group, and the open editor follows.
    frmInvDetails& again = updateByToolbar(main, 1);
    QCOMPARE(again.cmbGroup->currentText(), QStringLiteral("משרד"));
    // The fourth group, which no guest uses, is deleted first, so the renamed group moves to item
    // 3 and is then renamed again. After the single OK, the guest's stored group has moved from 5
    // to 4.
    inOptions(main, [](frmOptions* options) {
      QListWidget* list = options->lstGroups;
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(3)).center());
      QTest::mouseClick(options->cmdDelGroup, Qt::LeftButton);
      const QPoint at = list->visualItemRect(list->item(3)).center();
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
      QCOMPARE(options->txtNewGroup->text(), QStringLiteral("משרד"));
      QTest::keyClick(options->txtNewGroup, Qt::Key_End);
      user::typeText(options->txtNewGroup, QStringLiteral(" ראשי"));
      QTest::mouseClick(options->cmdAddUpdateGroup, Qt::LeftButton);
    });
    QCOMPARE(g_UserGroups.value(3), QStringLiteral("משרד ראשי"));
    QCOMPARE(rowOf("שמש", "גל")["LIST_GROUP"].toString(), QStringLiteral("4"));
    QCOMPARE(again.cmbGroup->currentText(), QStringLiteral("משרד ראשי"));
    // The save keeps group 4; the editor does not write back the 5 it read when it opened.
    QCOMPARE(savePhoneByKeys(again, "050-8888888"), QStringList{});
    QCOMPARE(rowOf("שמש", "גל")["LIST_GROUP"].toString(), QStringLiteral("4"));
  }

  void multiRowUpdateSetsOnlyTheSentFlag() {
    testsupport::ProgramFolder folder;
    loadMain(numbered(7));
    const QVector<QVariantMap> before = rows();
    // Rows are dragged from 5 up to 3, but the selection globals keep the smaller row first and
    // the larger row last.
    frmInvDetails& w = openMultiUpdate(5, 3);  // dragged upwards
    QCOMPARE(g_SelFirstRow, qint16(3));
    QCOMPARE(g_SelLastRow, qint16(5));
    // Only the sent box and the family label stay visible. The sent box starts unchecked, even
    // though row 4 is sent (even-numbered in numbered).
    QVERIFY(w.txtFamilyName->isHidden() && w.cmbTableNo->isHidden() && w.optPresCheck->isHidden());
    QVERIFY(!w.chkInvSent->isHidden());
    QVERIFY(!w.chkInvSent->isChecked());
    QVERIFY(!w.lblFamilyName->isHidden());
    w.chkInvSent->setChecked(true);
    QCOMPARE(save(w), QStringList{});
    // After the save the first selected row points one past the last updated row: 5 + 1 = 6.
    QCOMPARE(g_SelFirstRow, qint16(6));
    const QVector<QVariantMap> after = rows();
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
      QVariantMap expected = before[i];
      // Grid rows 3 to 5 are indices 2 to 4 in the zero-based rows() list. Only their INV_STATUS
      // may change; every other field, and every other row, must equal the snapshot.
      if (i >= 2 && i <= 4) expected["INV_STATUS"] = true;
      QCOMPARE(after[i], expected);
    }
    QVERIFY(!g_DB->IsOpen());
  }

  void multiRowUpdateNamesRowsItCouldNotFind() {
    testsupport::ProgramFolder folder;
    loadMain(numbered(5));
    frmInvDetails& w = openMultiUpdate(2, 5);
    // Fam3 is deleted from the file after the rows were selected. The save must still flag the
    // rows it finds and name the missing one in a single message.
    deleteFromFile("Fam3", "First3");
    w.chkInvSent->setChecked(true);
    QCOMPARE(save(w, 1), QStringList{"ההזמנות הבאות לא נמצאו ולא עודכנו:\r\nFam3 First3"});
    QVERIFY(!frmInvDetails::IsLoaded());  // the rows found were updated
    QCOMPARE(rows().size(), 4);
    QCOMPARE(rowOf("Fam1", "First1")["INV_STATUS"].toBool(), false);  // not selected
    QCOMPARE(rowOf("Fam2", "First2")["INV_STATUS"].toBool(), true);
    QCOMPARE(rowOf("Fam4", "First4")["INV_STATUS"].toBool(), true);
    QCOMPARE(rowOf("Fam5", "First5")["INV_STATUS"].toBool(), true);  // after the missing row
  }

  void multiRowUpdateOfAnEmptyTable() {
    testsupport::ProgramFolder folder;
    loadMain(numbered(3));
    frmInvDetails& w = openMultiUpdate(1, 2);
    // Every row is deleted after the selection is made. The save then reports the empty-list
    // message, keeps the editor open and releases the database.
    for (int i = 1; i <= 3; ++i) deleteFromFile(QStringLiteral("Fam%1").arg(i), QStringLiteral("First%1").arg(i));
    QCOMPARE(save(w, 1), QStringList{"רשימת המוזמנים ריקה."});
    QVERIFY(frmInvDetails::IsLoaded());
    QVERIFY(!g_DB->IsOpen());
  }

  // Text another program wrote in another encoding (a spreadsheet's
  // Windows-1255 through the sqlite3 shell, Hebrew cut inside a letter) stays
  // byte for byte while its row is updated, swapped and flagged sent.
  void textInAnotherEncodingIsKeptByteForByte() {
    testsupport::ProgramFolder folder;
    frmPelmora& main = user::showMain(loadMain({{"כהן", "משה", 2, 3}, {"לוי", "דן", 3, 5}, {"מזרחי", "גל", 2, {}}}, 10));
    testsupport::OtherConnection other(DatabaseFile());
    // The address ends in a blank, as a spreadsheet's cell can.
    const QByteArrayList foreign = {*platform::cp1255::encode(QStringLiteral("רחוב הרצל 5 ")),
                                    QStringLiteral("אורחים").toUtf8().left(5)};
    QCOMPARE(other.execWithText("UPDATE PELMORA SET ADDRESS = ? WHERE FAMILY_NAME = 'כהן'", foreign[0]), SQLITE_OK);
    QCOMPARE(other.execWithText("UPDATE PELMORA SET REMARK = ? WHERE FAMILY_NAME = 'כהן'", foreign[1]), SQLITE_OK);
    // stored() reads the raw bytes of both fields back through the other connection, so the
    // compare is byte for byte, not through decoded strings.
    auto stored = [&] {
      return QByteArrayList{other.bytes("SELECT ADDRESS FROM PELMORA WHERE FAMILY_NAME = 'כהן'"),
                            other.bytes("SELECT REMARK FROM PELMORA WHERE FAMILY_NAME = 'כהן'")};
    };

    frmInvDetails& w = updateByToolbar(main, 1);
    QCOMPARE(savePhoneByKeys(w, "050-1234567"), QStringList{});
    QCOMPARE(rowOf("כהן", "משה")["PHONES"].toString(), QStringLiteral("050-1234567"));
    QCOMPARE(stored(), foreign);

    prompts().clearShown();
    swapTablesOnTheMap(3, 5);
    // The swap asks its question because the target table 5 is not empty, and it moves the guests
    // at each table to the other.
    QCOMPARE(prompts().messages(), QStringList{"שולחן היעד אינו ריק, האם להחליף שולחנות?"});
    QCOMPARE(rowOf("כהן", "משה")["TABLE_NO"].toInt(), 5);
    QCOMPARE(rowOf("לוי", "דן")["TABLE_NO"].toInt(), 3);
    QCOMPARE(stored(), foreign);

    // The disk fills at the third row: the two written before stay written.
    frmInvDetails& multi = openMultiUpdate(1, 3);
    multi.chkInvSent->setChecked(true);
    // Row writes after the second are made to fail. Cohen and Levi, written first, stay flagged
    // sent, Mizrahi does not, and one disk-full message is shown.
    dao::faults::FailRowWritesAfter(2);
    QCOMPARE(save(multi, 1), QStringList{"ארעה שגיאה בנסיון העדכון.\r\nNot enough space on disk."});
    QVERIFY(rowOf("כהן", "משה")["INV_STATUS"].toBool());
    QVERIFY(rowOf("לוי", "דן")["INV_STATUS"].toBool());
    QVERIFY(!rowOf("מזרחי", "גל")["INV_STATUS"].toBool());
    QCOMPARE(stored(), foreign);
  }

  // A money present is read in the user's locale and stored in one plain form
  // whatever the locale; the editor shows it again as the same number there,
  // and saving that unchanged leaves Wed.mdb as it was.
  void presentsReadInTheUsersLocale() {
    struct Typed {
      const char* locale;
      QString thousand, fraction, tooLarge, notNumber;
    };
    // The two locales swap their thousands and decimal marks. Each typed string is written in that
    // locale's form, while notNumber uses the other locale's decimal mark.
    for (const Typed& t : {Typed{"de_DE", "1.500", "12,5", "3.000.000.000", "12.5"},
                           Typed{"he_IL", "1,500", "12.5", "3,000,000,000", "12,5"}}) {
      testsupport::ProgramFolder folder;
      testsupport::UserLocale locale(QString::fromLatin1(t.locale));
      loadMain({{"כהן", "משה", 2, {}}});
      // Each call opens the update of row 1, shows the present tab (tab 3) and retypes the present
      // unless `typed` is null. It then saves with Enter and returns the messages shown.
      auto savePresent = [](const QString* typed, int messages) {
        frmInvDetails& w = openUpdate(1);
        user::clickTab(w, 3);
        if (typed) user::retype(w.txtPresent, *typed);
        prompts().clearShown();
        for (int i = 0; i < messages; ++i) prompts().answer(platform::vbOK);
        QTest::keyClick(w.txtPresent, Qt::Key_Return);
        return prompts().messages();
      };
      // 3,000,000,000 is above 2147483647, the upper bound the message names, so the save is
      // refused. A refused save, like the non-numeric one after it, leaves PRESENT Null.
      QCOMPARE(savePresent(&t.tooLarge, 1), QStringList{"השדה מתנה חייב להכיל סכום בין 0 ל-2147483647."});
      QCOMPARE(savePresent(&t.notNumber, 1), QStringList{"השדה מתנה חייב להיות מספרי."});
      QVERIFY(rowOf("כהן", "משה")["PRESENT"].isNull());
      QCOMPARE(savePresent(&t.thousand, 0), QStringList{});
      // 1,500 in the locale's grouping is stored as the plain "1500" and shown back without a
      // group mark.
      QCOMPARE(rowOf("כהן", "משה")["PRESENT"].toString(), QStringLiteral("1500"));
      QCOMPARE(openUpdate(1).txtPresent->text(), QStringLiteral("1500"));
      QCOMPARE(savePresent(&t.fraction, 0), QStringList{});
      QCOMPARE(rowOf("כהן", "משה")["PRESENT"].toString(), QStringLiteral("12.5"));
      // 12.5 is stored with a dot whatever the locale, and shown back in the locale's own form,
      // t.fraction.
      QCOMPARE(openUpdate(1).txtPresent->text(), t.fraction);
      // The file's bytes are read before a save with no change, and must be identical after it.
      const QByteArray file = testsupport::readFile(DatabaseFile());
      QCOMPARE(savePresent(nullptr, 0), QStringList{});
      QCOMPARE(testsupport::readFile(DatabaseFile()), file);
    }
  }

  // A present the user left alone keeps the bytes another program stored,
  // whatever the locale; one the user changes is read in the user's locale.
  void untouchedPresentKeepsItsBytes() {
    // The other connection stores "1,500" as kind 1 for Cohen and "50.0" as kind 0 for Levi.
    // Saving only the phone of each row must leave those bytes as they are, in every locale tried.
    for (const char* locale : {"de_DE", "he_IL", "ru_RU"}) {
      testsupport::ProgramFolder folder;
      testsupport::UserLocale user(locale);
      frmPelmora& main = loadMain({{"Cohen", "Moshe"}, {"Levi", "Dan"}});
      testsupport::OtherConnection other(DatabaseFile());
      other.execWithText("UPDATE PELMORA SET PRESENT = ?, PRESENT_TYPE = 1 WHERE FAMILY_NAME = 'Cohen'", "1,500");
      other.execWithText("UPDATE PELMORA SET PRESENT = ?, PRESENT_TYPE = 0 WHERE FAMILY_NAME = 'Levi'", "50.0");
      auto presents = [&] { return other.bytes("SELECT group_concat(PRESENT, ' ') FROM PELMORA"); };
      for (int row : {1, 2}) QCOMPARE(savePhoneByKeys(updateByToolbar(main, row), "03-5551234"), QStringList{});
      QCOMPARE(presents(), QByteArray("1,500 50.0"));

      frmInvDetails& w = updateByToolbar(main, 1);
      user::clickTab(w, 3);
      QTest::keyClick(w.txtPresent, Qt::Key_A, Qt::ControlModifier);
      // The locale's formatting of 2500 is typed with any no-break space (U+00A0) changed to a
      // narrow no-break space (U+202F), so the reading must accept that group mark too. Cohen's
      // present becomes the plain "2500", while Levi's "50.0" is kept.
      testsupport::typeText(w.txtPresent, QLocale().toString(2500).replace(QChar(0xA0), QChar(0x202F)));
      QTest::keyClick(w.txtPresent, Qt::Key_Return);
      QCOMPARE(presents(), QByteArray("2500 50.0"));
    }
  }

  // An invitation of an older Wed.mdb that the program upgraded: its Null
  // present kind shows as a cheque, and a present saved so is a cheque.
  void anUpgradedInvitationStoresTheKindItShows() {
    testsupport::ProgramFolder folder;
    testsupport::makeOlderWeddingDb({"ADDRESS", "PRESENT_TYPE", "PRESENT"}, true);
    // The vbOK answers the one message the upgrade shows when it finishes.
    prompts().answer(platform::vbOK);
    frmPelmora& main = loadMainOverFile();
    QCOMPARE(messages(), QStringList{"תהליך שידרוג מבנה הנתונים הסתיים בהצלחה."});
    QVERIFY(rowOf("כהן", "דני")["PRESENT_TYPE"].isNull());
    frmInvDetails& w = openUpdate(1);
    // The upgraded record's Null present kind shows as the cheque option.
    QVERIFY(w.optPresCheck->isChecked());
    user::clickTab(w, 3);
    user::retype(w.txtPresent, "500");
    prompts().clearShown();
    QTest::keyClick(w.txtPresent, Qt::Key_Return);
    QCOMPARE(messages(), QStringList{});
    const QVariantMap r = rowOf("כהן", "דני");
    // Saving with the cheque option shown writes kind 0, not the Null that was read. The grid's
    // column 9 and status panel 2 then show the amount with the shekel sign.
    QCOMPARE(r["PRESENT_TYPE"], QVariant(0));
    QCOMPARE(r["PRESENT"].toString(), QStringLiteral("500"));
    QCOMPARE(main.MSFlexGrid1->TextMatrix(1, 9), QStringLiteral("₪500"));
    QCOMPARE(main.stb->PanelText(2), QStringLiteral("מתנות ₪500"));
  }
};

PELMORA_TEST(EditorUpdateTest)
#include "tst_editor_update.moc"
