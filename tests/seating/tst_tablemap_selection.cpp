// Choosing a table on the map by keys, by a right click and by the keyboard
// alone: the chosen table, the seat commands and the pop-up follow.
#include <QLabel>
#include <QMenu>

#include "seating/frmTable.h"
#include "tablemap_fixture.h"

using namespace tablemaptest;

namespace {

// The pop-up opened at this point of the screen, whichever corner the
// platform puts there.
bool popupAt(frmTableMap& map, const QPoint& at) {
  const QRect menu = map.mnuPopTable->geometry();
  return (menu.topLeft() - at).manhattanLength() <= 2 || menu.contains(at) ||
         (menu.topRight() - at).manhattanLength() <= 2;
}

}  // namespace

class TableMapSelectionTest : public QObject {
  Q_OBJECT
 private slots:
  // Every key that moves the selection does what a click does: the chosen table,
  // its count and the seat commands all follow the item selected now.
  void keysMoveTheChosenTable() {
    WeddingFolder folder(6, 15);
    addInvitation(QStringLiteral("כהן"), QStringLiteral("דוד"), 3, 1);
    addInvitation(QStringLiteral("לוי"), QStringLiteral("שרה"), 2, 2);
    addInvitation(QStringLiteral("גל"), QStringLiteral("נוי"), 4, 6);
    g_NewLine = QStringLiteral("\r\n");
    frmTableMap& map = showMap();
    prompts().answer(platform::vbCancel);  // places never saved: leaving the map asks
    map.Toolbar1->Click(8);
    prompts().clearShown();
    QAbstractItemView* list = map.lvwTable->CurrentView();

    // Table 1 clicked, Down to table 2, then the toolbar's seat button.
    clickItem(map, 1);
    QCOMPARE(g_SelTable, quint8(1));
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(map.lvwTable->SelectedItem(), 2);
    QCOMPARE(g_SelTable, quint8(2));
    QVERIFY(seatCommandsEnabled(map));
    QTest::mouseClick(map.Toolbar1->widgetForAction(map.Toolbar1->Button(5)), Qt::LeftButton);
    QVERIFY(prompts().shown().isEmpty());
    QVERIFY(frmTable::IsLoaded());
    frmTable& view = frmTable::Default();
    QCOMPARE(view.lblTableNum->text(), QStringLiteral("שולחן מס' 2"));
    QCOMPARE(view.lblNumOfPpl->text(), QStringLiteral("שולחן של 2 מוזמנים"));
    QCOMPARE(view.txtChair.size(), 2);
    QCOMPARE(view.txtChair[0]->Text(), QStringLiteral("לוי\r\nשרה"));
    QCOMPARE(view.txtChair[1]->Text(), QStringLiteral("לוי\r\nשרה"));
    map.activateWindow();
    list->setFocus(Qt::ActiveWindowFocusReason);

    // Down to the empty table 3: the seat commands go off with it.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(g_SelTable, quint8(3));
    QVERIFY(!seatCommandsEnabled(map));
    // End and Home; Up from the last table.
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(g_SelTable, quint8(6));
    QVERIFY(seatCommandsEnabled(map));
    QTest::keyClick(list, Qt::Key_Up);
    QCOMPARE(g_SelTable, quint8(5));
    QVERIFY(!seatCommandsEnabled(map));
    QTest::keyClick(list, Qt::Key_Home);
    QCOMPARE(g_SelTable, quint8(1));
    QVERIFY(seatCommandsEnabled(map));

    // On the map the arrows move between the pictures, which stand from the
    // right: Left goes on to table 2, Right back to table 1.
    map.Toolbar1->Click(7);
    list = map.lvwTable->CurrentView();
    list->setFocus(Qt::ActiveWindowFocusReason);
    QCOMPARE(map.lvwTable->SelectedItem(), 1);
    QTest::keyClick(list, Qt::Key_Left);
    QCOMPARE(map.lvwTable->SelectedItem(), 2);
    QCOMPARE(g_SelTable, quint8(2));
    // Double-clicking is not needed: the pop-up's seat view opens table 2.
    map.popTableSitView->trigger();
    QCOMPARE(frmTable::Default().lblTableNum->text(), QStringLiteral("שולחן מס' 2"));
    QCOMPARE(g_SelTablePeople, quint8(2));
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(g_SelTable, quint8(1));
    QVERIFY(prompts().shown().isEmpty());
  }

  // A right click first selects the item under the pointer, as the platform's
  // list view does, and the pop-up then offers what that table allows.
  void rightClickOpensThePopup() {
    WeddingFolder folder(6, 15);
    frmTableMap& map = showMapWithCohen(5);
    const QPoint at = map.lvwTable->ItemRect(3).center();
    QTest::mouseClick(viewport(map), Qt::LeftButton, {}, at);
    QVERIFY(!seatCommandsEnabled(map));
    QTest::mousePress(viewport(map), Qt::MiddleButton, {}, map.lvwTable->ItemRect(5).center());
    QVERIFY(!map.mnuPopTable->isVisible());
    QCOMPARE(g_SelTable, quint8(3));

    const QPoint five = map.lvwTable->ItemRect(5).center();
    QTest::mousePress(viewport(map), Qt::RightButton, {}, five);
    QVERIFY(map.mnuPopTable->isVisible());
    QCOMPARE(map.lvwTable->SelectedItem(), 5);
    QCOMPARE(g_SelTable, quint8(5));
    QVERIFY(seatCommandsEnabled(map));  // table 5 has people
    QVERIFY(popupAt(map, viewport(map)->mapToGlobal(five)));
    map.mnuPopTable->hide();

    // Back on the empty table 3, and then on no table at all: the pop-up still
    // opens, with the seat commands off.
    QTest::mousePress(viewport(map), Qt::RightButton, {}, at);
    QVERIFY(map.mnuPopTable->isVisible());
    QCOMPARE(g_SelTable, quint8(3));
    QVERIFY(!seatCommandsEnabled(map));
    map.mnuPopTable->hide();
    QTest::mouseClick(viewport(map), Qt::LeftButton, {}, five);
    const QPoint nowhere(4, viewport(map)->height() - 4);
    QVERIFY(!map.lvwTable->CurrentView()->indexAt(nowhere).isValid());
    QTest::mousePress(viewport(map), Qt::RightButton, {}, nowhere);
    QVERIFY(map.mnuPopTable->isVisible());
    QCOMPARE(map.lvwTable->SelectedItem(), 0);
    QCOMPARE(g_SelTable, quint8(0));
    QVERIFY(!seatCommandsEnabled(map));
    map.mnuPopTable->hide();

    // In the detailed list too.
    prompts().answer(platform::vbCancel);  // places never saved
    map.popDetailed->trigger();
    QCOMPARE(map.lvwTable->View(), platform::ListView::lvwReport);
    QTest::mousePress(viewport(map), Qt::RightButton, {}, map.lvwTable->ItemRect(5).center());
    QVERIFY(map.mnuPopTable->isVisible());
    QCOMPARE(g_SelTable, quint8(5));
    QVERIFY(seatCommandsEnabled(map));
    map.mnuPopTable->hide();

    // The pop-up switches views like the toolbar.
    map.popTableMap->trigger();
    QCOMPARE(map.lvwTable->View(), platform::ListView::lvwIcon);
    QVERIFY(map.popTableMap->isChecked());
  }

  // Without a mouse: Enter opens the seat view, the menu key and Shift+F10 the
  // pop-up at the selected table, and Tab reaches the toolbar's buttons.
  void keyboardReachesEveryCommand() {
    WeddingFolder folder(6, 15);
    frmTableMap& map = showMapWithCohen(2);
    QVERIFY(QTest::qWaitForWindowActive(&map));
    auto focused = [] { return QApplication::focusWidget(); };
    auto key = [&](int k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(focused(), Qt::Key(k), m); };
    QWidget* list = map.lvwTable->CurrentView();
    QWidget* printButton = map.Toolbar1->widgetForAction(map.Toolbar1->Button(10));

    // From the toolbar's last button Tab comes to the list, whose focus event
    // forgets the chosen table; Enter opens the selected table all the same.
    clickItem(map, 2);  // set-up
    for (int i = 0; i < 12 && focused() != printButton; ++i) key(Qt::Key_Tab);
    QCOMPARE(focused(), printButton);
    key(Qt::Key_Tab);
    QCOMPARE(focused(), list);
    key(Qt::Key_Return);
    QVERIFY(frmTable::IsLoaded());
    QCOMPARE(frmTable::Default().lblTableNum->text(), QStringLiteral("שולחן מס' 2"));
    frmTable::Unload();
    testsupport::processEvents();
    map.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&map));
    QCOMPARE(focused(), list);

    // The menu key and Shift+F10 open the pop-up at the selected table.
    const QPoint table = list->mapToGlobal(map.lvwTable->ItemRect(2).center());
    for (auto [k, m] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers()},
                        std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
      key(k, m);
      QVERIFY(map.mnuPopTable->isVisible());
      QVERIFY(popupAt(map, table));
      QCOMPARE(g_SelTable, quint8(2));
      QVERIFY(seatCommandsEnabled(map));
      map.mnuPopTable->hide();
    }

    // Tab on to the toolbar: the list view's button, Enter.
    QWidget* listButton = map.Toolbar1->widgetForAction(map.Toolbar1->Button(8));
    for (int i = 0; i < 12 && focused() != listButton; ++i) key(Qt::Key_Tab);
    QCOMPARE(focused(), listButton);
    prompts().answer(platform::vbCancel);  // places never saved: leaving the map asks
    key(Qt::Key_Return);
    QCOMPARE(map.lvwTable->View(), platform::ListView::lvwReport);
    QCOMPARE(prompts().messages(), QStringList{kSaveQuestion});
  }
};

PELMORA_TEST(TableMapSelectionTest)
#include "tst_tablemap_selection.moc"
