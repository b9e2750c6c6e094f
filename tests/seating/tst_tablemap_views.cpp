// The tables map window: its toolbar, pop-up and pictures, the map and the
// detailed list, and closing the window while the program runs.
#include <QAction>
#include <QMenu>

#include "resources/tableicons.h"
#include "tablemap_fixture.h"

using namespace tablemaptest;

class TableMapViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void windowAndCommands() {
    WeddingFolder folder(5, 12);
    frmTableMap& map = frmTableMap::Default();
    QCOMPARE(map.windowTitle(), QStringLiteral("מפת השולחנות של כול האורחים"));
    QCOMPARE(map.layoutDirection(), Qt::RightToLeft);
    QVERIFY(!map.isVisible());  // loaded hidden
    QVERIFY(!map.UnloadFlag);

    const QStringList captions = {QStringLiteral("שמור"), QStringLiteral("טען"), QStringLiteral("אפס"), QString(),
                                  QStringLiteral("שולחן"), QString(), QStringLiteral("מפה"), QStringLiteral("רשימה"),
                                  QString(), QStringLiteral("הדפס")};
    const QStringList tips = {QStringLiteral("שמור מפת שולחנות"), QStringLiteral("טען רקע של מפת גן ארועים"),
                              QStringLiteral("אפס מפת שולחנות לבררת מחדל"), QString(),
                              QStringLiteral("הצג סידורי הושבה בשולחן"), QString(),
                              QStringLiteral("הצג מפה של שולחנות"), QStringLiteral("הצג פירוט של שולחנות"), QString(),
                              QStringLiteral("הדפס מפת שולחנות")};
    QCOMPARE(map.Toolbar1->Count(), 10);
    for (int i = 1; i <= 10; ++i) {
      QAction* b = map.Toolbar1->Button(i);
      QCOMPARE(b->isSeparator(), i == 4 || i == 6 || i == 9);
      if (b->isSeparator()) continue;
      QCOMPARE(b->text(), captions[i - 1]);
      QCOMPARE(b->toolTip(), tips[i - 1]);
      QCOMPARE(b->isCheckable(), i == 7 || i == 8);
      QVERIFY2(!b->icon().isNull(), qPrintable(captions[i - 1]));
    }

    QCOMPARE(map.mnuPopTable->title(), QStringLiteral("PopUpTable"));
    const QList<QAction*> items = map.mnuPopTable->actions();
    const QList<QAction*> expected = {map.popTableSitView, map.pop1, map.popUpdateTableNum, map.popSaveMap,
                                      map.popSetDefaultMap, map.popPrintMap, map.pop2, map.popTableMap,
                                      map.popDetailed};
    QCOMPARE(items, expected);
    QVERIFY(map.pop1->isSeparator() && map.pop2->isSeparator());
    QCOMPARE(map.popTableSitView->text(), QStringLiteral("...סידור הושבה בשולחן"));
    QCOMPARE(map.popUpdateTableNum->text(), QStringLiteral("...שינוי מספר שולחן"));
    QCOMPARE(map.popSaveMap->text(), QStringLiteral("שמור מפת שולחנות"));
    QCOMPARE(map.popSetDefaultMap->text(), QStringLiteral("אפס סידור שולחנות"));
    QCOMPARE(map.popPrintMap->text(), QStringLiteral("...הדפס מפת שולחנות"));
    QCOMPARE(map.popTableMap->text(), QStringLiteral("מפת שולחנות"));
    QCOMPARE(map.popDetailed->text(), QStringLiteral("רשימה מפורטת"));

    // Every picture the items name is there, in both sizes.
    QCOMPARE(map.imlIcons.Count(), 100);
    QCOMPARE(map.imlSmallIcons.Count(), 100);
    QVERIFY(map.imlIcons.Picture(QStringLiteral("TableNo100")).width() > map.imlSmallIcons.Picture(QStringLiteral("smlTableNo100")).width());
    for (int i = 1; i <= 5; ++i) {
      QCOMPARE(map.lvwTable->ItemIcon(i), QStringLiteral("TableNo%1").arg(i));
      QCOMPARE(map.lvwTable->ItemSmallIcon(i), QStringLiteral("smlTableNo%1").arg(i));
    }
    for (const char* key : {"Clear", "Load", "Save", "Print", "View List", "View Map", "View Table"})
      QVERIFY2(!map.imlToolbarIcons.Picture(QString::fromLatin1(key)).isNull(), key);
  }

  void viewSwitchKeepsItemsAndSelection() {
    WeddingFolder folder(10, 15);
    frmTableMap& map = showMapWithCohen(4);
    QVERIFY(map.popTableMap->isChecked() && !map.popDetailed->isChecked());
    QVERIFY(map.Toolbar1->IsPressed(7) && !map.Toolbar1->IsPressed(8));

    clickItem(map, 4);
    prompts().answer(platform::vbCancel);  // places never saved: the save question
    map.popDetailed->trigger();
    QCOMPARE(prompts().messages(), QStringList{kSaveQuestion});
    prompts().clearShown();
    QCOMPARE(g_TableViewMode, quint8(2));
    QCOMPARE(map.lvwTable->View(), platform::ListView::lvwReport);
    QVERIFY(!map.popTableMap->isChecked() && map.popDetailed->isChecked());
    QVERIFY(!map.Toolbar1->IsPressed(7) && map.Toolbar1->IsPressed(8));
    QCOMPARE(map.lvwTable->SelectedItem(), 4);
    QCOMPARE(g_SelTable, quint8(4));
    QVERIFY(seatCommandsEnabled(map));
    QCOMPARE(map.lvwTable->ItemCount(), 10);

    // Choosing the detailed view again asks nothing and keeps it; a click on the
    // pressed button leaves it pressed.
    map.Toolbar1->Click(8);
    QVERIFY(map.Toolbar1->IsPressed(8) && !map.Toolbar1->IsPressed(7));
    map.popDetailed->trigger();
    QVERIFY(map.popDetailed->isChecked());
    QVERIFY(prompts().shown().isEmpty());

    // In the list, a click selects by row; back on the map the same item is selected.
    clickItem(map, 7);
    QCOMPARE(g_SelTable, quint8(7));
    map.Toolbar1->Click(7);
    QCOMPARE(g_TableViewMode, quint8(1));
    QCOMPARE(map.lvwTable->View(), platform::ListView::lvwIcon);
    QVERIFY(map.popTableMap->isChecked() && !map.popDetailed->isChecked());
    QCOMPARE(map.lvwTable->SelectedItem(), 7);
    QVERIFY(!seatCommandsEnabled(map));
    QCOMPARE(map.lvwTable->SubItem(4, 1), QStringLiteral("כהן דוד , "));  // kept from the list's recount

    // Focus coming to the list from elsewhere in the window clears the chosen table.
    map.lvwTable->CurrentView()->clearFocus();
    map.lvwTable->CurrentView()->setFocus(Qt::TabFocusReason);
    QCOMPARE(g_SelTable, quint8(0));
    map.ViewTable();  // no table chosen: nothing at all
    QVERIFY(prompts().shown().isEmpty());
  }

  void closingOnlyHides() {
    WeddingFolder folder(5, 15);
    frmTableMap& map = showMapWithCohen(2);
    prompts().answer(platform::vbCancel);  // the map's places were never saved
    map.close();
    testsupport::processEvents();
    QVERIFY(frmTableMap::IsLoaded());
    QVERIFY(!map.isVisible());
    QCOMPARE(&frmTableMap::Default(), &map);
    QCOMPARE(map.PeopleAtTable(2), 3);  // still readable by the editor and the options
    QCOMPARE(prompts().messages(), QStringList{kSaveQuestion});
    prompts().clearShown();
    prompts().answer(platform::vbCancel);
    map.ChangeTableViewMode(2);
    prompts().clearShown();
    map.show();
    map.close();  // the detailed view asks nothing
    testsupport::processEvents();
    QVERIFY(frmTableMap::IsLoaded());
    QVERIFY(prompts().shown().isEmpty());

    // At program end the window really goes.
    map.UnloadFlag = true;
    QVERIFY(frmTableMap::Unload());
    testsupport::processEvents();
    QVERIFY(!frmTableMap::IsLoaded());
  }

  void closingCallsBackTheMainWindow() {
    WeddingFolder folder(5, 15);
    frmPelmora& main = frmPelmora::Default();
    QVERIFY(frmTableMap::IsLoaded());  // the main window's load loads the map
    frmTableMap& map = frmTableMap::Default();
    QVERIFY(!map.isVisible());
    prompts().clearShown();

    main.ShowHideTablesMap();
    QVERIFY(map.isVisible());
    QVERIFY(main.mnuShowTablesMap->isChecked());

    prompts().answer(platform::vbCancel);  // never saved: asked once, not again by the main window's own close request
    map.close();  // the close box
    testsupport::processEvents();
    QVERIFY(!map.isVisible());
    QVERIFY(frmTableMap::IsLoaded());
    QVERIFY(!main.mnuShowTablesMap->isChecked());
    QVERIFY(!main.popShowTablesMap->isChecked());
    QVERIFY(!main.Toolbar1->IsPressed(10));
    QCOMPARE(prompts().messages(), QStringList{kSaveQuestion});
    prompts().clearShown();

    // Showing and hiding from the main window.
    main.ShowHideTablesMap();
    QVERIFY(map.isVisible());
    map.Toolbar1->Click(1);  // saved: hiding asks nothing
    main.ShowHideTablesMap();
    QVERIFY(!map.isVisible());
    QVERIFY(frmTableMap::IsLoaded());
    QVERIFY(!main.mnuShowTablesMap->isChecked());
    QVERIFY(prompts().shown().isEmpty());
  }

  // The detailed list shows each table's small picture whole: the picture keeps
  // its chairs inside its square, and every opaque pixel of it is found, as
  // drawn, in the item's row.
  void detailedListShowsPicturesWhole() {
    for (int table : {1, 7, 100}) {
      const QImage picture = resources::TablePicture(table, resources::kSmallTablePicture).toImage();
      const int last = picture.width() - 1;
      int edgeInk = 0;
      for (int i = 0; i <= last; ++i)
        edgeInk += qAlpha(picture.pixel(i, 0)) + qAlpha(picture.pixel(i, last)) + qAlpha(picture.pixel(0, i)) +
                   qAlpha(picture.pixel(last, i));
      QCOMPARE(edgeInk, 0);
    }

    WeddingFolder folder(10, 15);
    frmTableMap& map = showMap();
    prompts().answer(platform::vbCancel);  // places never saved: the save question
    map.popDetailed->trigger();
    testsupport::processEvents();
    QAbstractItemView* view = map.lvwTable->CurrentView();
    for (int table : {3, 7, 10}) {
      const QImage picture = resources::TablePicture(table, resources::kSmallTablePicture).toImage();
      const QRect row = view->visualRect(view->model()->index(table - 1, 0));
      const QImage drawn = view->viewport()->grab(row).toImage().convertToFormat(QImage::Format_RGB32);
      bool whole = false;
      for (int y = 0; y + picture.height() <= drawn.height() && !whole; ++y)
        for (int x = 0; x + picture.width() <= drawn.width() && !whole; ++x) {
          bool same = true;
          for (int py = 0; py < picture.height() && same; ++py)
            for (int px = 0; px < picture.width() && same; ++px) {
              const QRgb want = picture.pixel(px, py);
              if (qAlpha(want) < 255) continue;
              const QRgb got = drawn.pixel(x + px, y + py);
              same = qAbs(qRed(want) - qRed(got)) + qAbs(qGreen(want) - qGreen(got)) + qAbs(qBlue(want) - qBlue(got)) < 24;
            }
          whole = same;
        }
      QVERIFY2(whole, qPrintable(QString("table %1").arg(table)));
    }
  }
};

PELMORA_TEST(TableMapViewsTest)
#include "tst_tablemap_views.moc"
