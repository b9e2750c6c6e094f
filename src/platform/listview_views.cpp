/*
 * Supplies the two views of ListView and the delegate that draws large pictures in icon view.
 * IconModeView lays out freely placed icons, moves an item by a left-button drag of its own,
 * arranges items from the right edge in a right-to-left list, steers the arrow keys by screen
 * position and paints the list's background picture under the items. ReportRowsView shows the same
 * model as flat, single-selection rows with fixed column sizes. The listview_detail helpers turn
 * Qt modifiers, buttons and keys into the 1, 2 and 4 codes of the list's events.
 */
#include "listview_views.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <cmath>

#include "listview_model.h"
#include "vb.h"

namespace platform {

namespace listview_detail {

int shiftState(Qt::KeyboardModifiers m) {
  // Bits add up: Shift with Ctrl gives 3, Ctrl with Alt gives 6.
  return ((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) | ((m & Qt::AltModifier) ? 4 : 0);
}

int buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 4;
    default: return 0;
  }
}

bool opensPopup(const QKeyEvent* e) {
  // The keypad flag is ignored: the Menu key alone or Shift+F10 opens the popup.
  const Qt::KeyboardModifiers m = e->modifiers() & ~Qt::KeypadModifier;
  return (e->key() == Qt::Key_Menu && m == Qt::NoModifier) || (e->key() == Qt::Key_F10 && m == Qt::ShiftModifier);
}

}  // namespace listview_detail

IconModeView::IconModeView(ListView* owner) : EventView<QListView>(owner) {
  setViewMode(QListView::IconMode);
  setMovement(QListView::Free);
  // With a fixed resize mode the base view does not re-lay items on resize; resizeEvent keeps a
  // right-to-left arrangement in step instead.
  setResizeMode(QListView::Fixed);
  setWrapping(true);
  setWordWrap(true);
  setIconSize(QSize(56, 56));
  setGridSize(QSize(96, 96));
  setSpacing(4);
  // The view itself always lays out left to right; a right-to-left list is rearranged by
  // arrangeFromRight.
  setLayoutDirection(Qt::LeftToRight);
  setDragEnabled(false);  // items are moved by hand, see mouseMoveEvent
  viewport()->setAcceptDrops(false);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
}

QPoint IconModeView::contentsOrigin() const {
  // Where contents point (0,0) lies in the viewport: the negated scroll offsets.
  return QPoint(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void IconModeView::doItemsLayout() {
  // Clears placed_ before a full layout, so every item is arranged afresh.
  placed_.clear();
  QListView::doItemsLayout();
  if (owner_->layoutDirection() == Qt::RightToLeft) arrangeFromRight();
}

// The width the arrangement fills and its columns: the viewport's, less a
// scroll bar when the rows will not fit its height.
int IconModeView::roomForColumns(int& columns) const {
  const int n = model() ? model()->rowCount() : 0;
  const QSize cell = gridSize();
  const QSize room = maximumViewportSize();
  int width = room.width();
  columns = std::max(1, width / std::max(1, cell.width()));
  // For example a 400 pixel wide room and 96 pixel cells give 4 columns; 20 items then need 5
  // rows, or 480 pixels, so in a room 300 high the scroll bar's width comes off and leaves 3
  // columns.
  if ((n + columns - 1) / columns * cell.height() > room.height()) {
    width -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    columns = std::max(1, width / std::max(1, cell.width()));
  }
  return width;
}

void IconModeView::arrangeFromRight() {
  const int n = model() ? model()->rowCount() : 0;
  const QSize cell = gridSize();
  if (n == 0 || !cell.isValid()) return;
  int columns = 0;
  const int width = roomForColumns(columns);
  arrangedWidth_ = width;
  arrangedColumns_ = columns;
  for (int k = 0; k < n; ++k) {
    const QModelIndex i = model()->index(k, 0);
    const QSize item = rectForIndex(i).size();
    // Column k % columns counts from the right: with width 383, a 96 cell and an 80 wide item,
    // item 0 gets 383 - 96 + 8 = 295.
    const int x = width - (k % columns + 1) * cell.width() + (cell.width() - item.width()) / 2;
    // An item wider than its cell stays whole inside the right edge.
    if (!placed_.contains(k))
      setPositionForIndex(QPoint(std::clamp(x, 0, std::max(0, width - item.width())), (k / columns) * cell.height() + 4),
                          i);
  }
}

void IconModeView::resizeEvent(QResizeEvent* e) {
  EventView<QListView>::resizeEvent(e);
  // Acts only for a right-to-left list that has been arranged at least once.
  if (owner_->layoutDirection() != Qt::RightToLeft || arrangedWidth_ < 0 || !model()) return;
  int columns = 0;
  const int width = roomForColumns(columns);
  if (width == arrangedWidth_) return;
  // A changed column count needs a full rearrangement, not a shift.
  if (columns != arrangedColumns_) {
    arrangeFromRight();
    return;
  }
  // The same columns: the arrangement keeps its distance from the right edge.
  const int dx = width - arrangedWidth_;
  arrangedWidth_ = width;
  for (int k = 0; k < model()->rowCount(); ++k) {
    if (placed_.contains(k)) continue;
    const QModelIndex i = model()->index(k, 0);
    const QPoint at = rectForIndex(i).topLeft();
    // Each item in placed_ keeps its place; the others shift by dx, never past the left edge.
    setPositionForIndex(QPoint(std::max(0, at.x() + dx), at.y()), i);
  }
}

void IconModeView::mousePressEvent(QMouseEvent* e) {
  // The base press handles selection first; a left press on an item then starts a possible move.
  EventView<QListView>::mousePressEvent(e);
  dragRow_ = -1;
  dragging_ = false;
  const QModelIndex i = indexAt(e->position().toPoint());
  if (e->button() == Qt::LeftButton && i.isValid()) {
    dragRow_ = i.row();
    pressAt_ = e->position().toPoint();
    // The pressed point's offset inside the item, so the item follows the pointer without jumping.
    grabOffset_ = pressAt_ - visualRect(i).topLeft();
  }
}

void IconModeView::mouseMoveEvent(QMouseEvent* e) {
  if (dragRow_ < 0 || !(e->buttons() & Qt::LeftButton)) {
    EventView<QListView>::mouseMoveEvent(e);
    return;
  }
  const QPoint at = e->position().toPoint();
  // Nothing moves until the pointer has gone the platform's drag distance.
  if (!dragging_ && (at - pressAt_).manhattanLength() < QApplication::startDragDistance()) return;
  dragging_ = true;
  // Subtracting the contents origin turns viewport coordinates into contents coordinates, so a
  // scrolled view places correctly.
  const QPoint topLeft = at - grabOffset_ - contentsOrigin();
  placeItem(QPoint(std::max(0, topLeft.x()), std::max(0, topLeft.y())), model()->index(dragRow_, 0));
}

void IconModeView::mouseReleaseEvent(QMouseEvent* e) {
  dragRow_ = -1;
  dragging_ = false;
  EventView<QListView>::mouseReleaseEvent(e);
}

// The arrows go to the nearest picture that way on the screen, whatever the
// items' order: the pictures stand where the user put them.
QModelIndex IconModeView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (!current.isValid() || !model() ||
      (action != MoveLeft && action != MoveRight && action != MoveUp && action != MoveDown))
    return QListView::moveCursor(action, modifiers);
  const QPoint from = rectForIndex(current).center();
  QModelIndex best;
  qint64 bestScore = 0;
  for (int row = 0; row < model()->rowCount(); ++row) {
    if (row == current.row()) continue;
    const QModelIndex i = model()->index(row, 0);
    const QPoint d = rectForIndex(i).center() - from;
    const int along = action == MoveLeft ? -d.x() : action == MoveRight ? d.x() : action == MoveUp ? -d.y() : d.y();
    const int across = action == MoveLeft || action == MoveRight ? d.y() : d.x();
    // Items level with or behind the current one in that direction are skipped; if none is left
    // the cursor stays.
    if (along <= 0) continue;
    // Straight ahead wins over the same distance off to the side.
    const qint64 score = qint64(along) + 2 * qint64(std::abs(across));
    if (!best.isValid() || score < bestScore) {
      best = i;
      bestScore = score;
    }
  }
  return best.isValid() ? best : current;
}

void IconModeView::paintEvent(QPaintEvent* e) {
  if (owner_->HasPicture()) {
    QPainter p(viewport());
    // Drawn at the contents origin before the items, so the picture scrolls with them and stays
    // underneath.
    p.drawPixmap(contentsOrigin(), owner_->Picture());
  }
  QListView::paintEvent(e);
}

ReportRowsView::ReportRowsView(ListView* owner) : EventView<QTreeView>(owner) {
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setIconSize(QSize(20, 20));
  // The last column is not stretched, so every column keeps the width the list set.
  header()->setStretchLastSection(false);
  header()->setSectionsMovable(false);
}

void LargeIconDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  option->direction = list_->layoutDirection();  // the text reads as the list does
  const QVariant v = index.data(LargeIconRole);
  if (v.isValid()) {
    // The large picture replaces any small-icon decoration and is drawn at the delegate's icon
    // size.
    option->icon = QIcon(v.value<QPixmap>());
    option->decorationSize = iconSize_;
    option->features |= QStyleOptionViewItem::HasDecoration;
  } else {
    option->icon = QIcon();
    // With no large picture no decoration is drawn, even when the item has a small icon.
    option->features &= ~QStyleOptionViewItem::HasDecoration;
  }
}

}  // namespace platform
