/*
 * Keeps the list's items, column headers and image lists as a flat table model, one row per item
 * and no children. Column 0 holds the item text and column c the sub-item c; textsOnly limits the
 * table to that first column for the icon view. Header and textsOnly changes insert or remove
 * columns 1 and up through the begin/end notices, so views stay in step with the column count.
 * Cell changes become dataChanged notices unless redraw is off, in which case a flag remembers
 * them until changedAll.
 */
#include "listview_model.h"

#include <QPixmap>

#include "listview.h"

namespace platform {

int ListItemModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : items.size(); }

int ListItemModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : shownColumns();
}

// With no headers the report still has one column, so the item texts stay visible.
int ListItemModel::shownColumns() const { return textsOnly ? 1 : std::max<int>(1, headers.size()); }

QVariant ListItemModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= items.size()) return {};
  const Item& it = items[index.row()];
  const int c = index.column();
  switch (role) {
    case Qt::DisplayRole:
      if (c == 0) return it.text;
      // Column c shows sub-item c, stored at index c-1; a sub-item never set reads as empty.
      return c - 1 < it.subItems.size() ? it.subItems[c - 1] : QString();
    case Qt::DecorationRole:
      if (c == 0 && small && !it.smallIcon.isEmpty()) {
        QPixmap p = small->Picture(it.smallIcon);
        // A key missing from the small image list gives no decoration at all.
        if (!p.isNull()) return p;
      }
      return {};
    case LargeIconRole:
      if (c == 0 && large && !it.icon.isEmpty()) {
        QPixmap p = large->Picture(it.icon);
        if (!p.isNull()) return p;
      }
      return {};
    case Qt::AccessibleTextRole: {
      // What the picture shows, then the text: the picture may be all that
      // tells the items apart.
      if (c != 0) return {};
      const QString seen = large ? large->Description(it.icon) : QString();
      // For example the description "Printer" and the text "Office" read as "Printer, Office".
      return seen.isEmpty() ? it.text : seen + QStringLiteral(", ") + it.text;
    }
    case Qt::TextAlignmentRole:
      // Column 0 keeps the view's default alignment; sub-item columns align to the leading edge.
      return c == 0 ? QVariant() : QVariant(Qt::AlignLeading | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant ListItemModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Only horizontal display text with a header comes from the list; anything else falls back to
  // the base model.
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < headers.size()) return headers[section];
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags ListItemModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
}

void ListItemModel::addHeader(const QString& text) {
  const int c = headers.size();
  // Column 0 exists without any header, so the first header adds no column: 0 headers give 1
  // column, and the second header inserts column 1. With textsOnly no column is added either, and
  // only the header text is announced.
  const bool grows = c > 0 && !textsOnly;
  if (grows) beginInsertColumns(QModelIndex(), c, c);
  headers.append(text);
  if (grows) endInsertColumns();
  else emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void ListItemModel::clearHeaders() {
  // Taken before the headers are cleared: with 3 headers in report mode, columns 1 and 2 are
  // removed and column 0 stays.
  const int n = shownColumns();
  if (n > 1) beginRemoveColumns(QModelIndex(), 1, n - 1);
  headers.clear();
  if (n > 1) endRemoveColumns();
  emit headerDataChanged(Qt::Horizontal, 0, 0);
}

void ListItemModel::setTextsOnly(bool on) {
  if (on == textsOnly) return;
  // Columns beyond the first: 3 headers give columns 1..2 to add or remove; none makes the switch
  // silent.
  const int more = std::max<int>(1, headers.size()) - 1;
  if (more == 0) {
    textsOnly = on;
    return;
  }
  if (on)
    beginRemoveColumns(QModelIndex(), 1, more);
  else
    beginInsertColumns(QModelIndex(), 1, more);
  // The flag flips between the begin and end notices, so the count changes exactly when the views
  // expect it.
  textsOnly = on;
  if (on)
    endRemoveColumns();
  else
    endInsertColumns();
}

void ListItemModel::addItem(Item item) {
  const int row = items.size();
  beginInsertRows(QModelIndex(), row, row);
  items.append(std::move(item));
  endInsertRows();
}

void ListItemModel::clearItems() {
  beginResetModel();
  items.clear();
  endResetModel();
}

void ListItemModel::changed(int row, int column) {
  if (!redraw) {
    // Only remembered here; SetRedraw turning back on sends one notice for all items.
    changedWhileOff = true;
    return;
  }
  // A column hidden now needs no notice, because its data is read when it is shown.
  if (column >= shownColumns()) return;  // not shown now; read when shown
  const QModelIndex i = index(row, column);
  emit dataChanged(i, i);
}

void ListItemModel::changedAll() {
  changedWhileOff = false;
  if (items.isEmpty()) return;
  emit dataChanged(index(0, 0), index(items.size() - 1, columnCount() - 1));
}

}  // namespace platform
