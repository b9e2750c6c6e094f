#pragma once
// The tables map over a Wed.mdb of the test's: its texts, the clicks a user
// makes on its items, and whether the seat commands are on.
#include <QAbstractItemView>

#include "guestlist/guestlist_fixture.h"
#include "platform/toolbar.h"
#include "seating/frmTableMap.h"
#include "support/tablemap.h"

namespace tablemaptest {

using namespace mdlWedding;
using testsupport::addInvitation;
using testsupport::prompts;
using testsupport::showMap;

inline const QString kPrefix = QStringLiteral("שולחן של ");
inline const QString kSaveQuestion = QStringLiteral("?האם ברצונך לשמור מיקומי מפת השולחנות ביציאה");

inline QWidget* viewport(frmTableMap& map) { return map.lvwTable->CurrentView()->viewport(); }

inline void clickItem(frmTableMap& map, int item) {
  QTest::mouseClick(viewport(map), Qt::LeftButton, {}, map.lvwTable->ItemRect(item).center());
}

inline void doubleClickItem(frmTableMap& map, int item) {
  const QPoint at = map.lvwTable->ItemRect(item).center();
  QTest::mouseClick(viewport(map), Qt::LeftButton, {}, at);
  QTest::mouseDClick(viewport(map), Qt::LeftButton, {}, at);
}

// A fresh program folder with an empty Wed.mdb, and the map's limits.
struct WeddingFolder : testsupport::ProgramFolder {
  WeddingFolder(int tables, int chairs) {
    testsupport::makeWeddingDb();
    g_MaxTables = tables;
    g_MaxChairs = chairs;
  }
};

// כהן דוד, 3 guests, at `table`, and the map shown.
inline frmTableMap& showMapWithCohen(int table) {
  addInvitation(QStringLiteral("כהן"), QStringLiteral("דוד"), 3, table);
  return showMap();
}

inline bool seatCommandsEnabled(frmTableMap& map) {
  const bool pop = map.popTableSitView->isEnabled();
  if (pop != map.popUpdateTableNum->isEnabled() || pop != map.Toolbar1->IsEnabled(5)) {
    qWarning("seat commands disagree");
    return !pop;  // neither answer is right
  }
  return pop;
}

}  // namespace tablemaptest
