#pragma once
// The budget window opened from the main window, the amounts typed into its
// boxes, and WED_BUDGET read back from Wed.mdb.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "budget/frmBudget.h"
#include "guestlist/guestlist_fixture.h"

namespace budgettest {

using namespace mdlWedding;
using testsupport::prompts;

inline const QString kNotNumeric = QStringLiteral("השדות חייבים להכיל ערך מיספרי בלבד.");
inline const QString kAmountTooLarge = QStringLiteral("אחד השדות גדול מהערך המקסימלי המותר");
inline const QString kTotalTooLarge = QStringLiteral("התקציב הכולל גדול מהערך המקסימלי המותר");
inline const QString kStoreQuestion = QStringLiteral("הסכומים שהוקלדו עדיין לא נשמרו.\r\nהאם לשמור אותם?");

// Every WED_BUDGET row: field name to amount as text.
inline QVector<QMap<QString, QString>> storedRows() {
  QVector<QMap<QString, QString>> rows;
  for (const QVariantMap& stored : testsupport::readRows(QStringLiteral("WED_BUDGET"))) {
    QMap<QString, QString> row;
    for (auto v = stored.begin(); v != stored.end(); ++v)
      row[v.key()] = v->isNull() ? QStringLiteral("<null>") : v->value<vb::Currency>().toString();
    rows.append(row);
  }
  return rows;
}

// The window opened as the user opens it: toolbar button 6 of the main window.
inline frmBudget& openBudget() {
  loadMainWindow();
  frmPelmora::Default().Toolbar1_ButtonClick(6);
  return frmBudget::Default();
}

inline void type(frmBudget& w, int box, const QString& text) { w.txtBudgetBranch[box]->setText(text); }
inline QString box(frmBudget& w, int i) { return w.txtBudgetBranch[i]->text(); }
inline void update(frmBudget& w) { QTest::mouseClick(w.cmdUpdate, Qt::LeftButton); }

// Types into a box as a user does: click into it, select all, type.
inline void typeKeys(frmBudget& w, int i, const QString& text) {
  QLineEdit* b = w.txtBudgetBranch[i];
  QTest::mouseClick(b, Qt::LeftButton);
  QTest::keyClick(b, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(b, text);
}

// The budget command of the main window, as the user opens the window again.
inline frmBudget& reopenBudget() {
  frmPelmora::Default().Toolbar1_ButtonClick(6);
  frmBudget& w = frmBudget::Default();
  w.activateWindow();
  [[maybe_unused]] const bool active = QTest::qWaitForWindowActive(&w);
  return w;
}

// The title bar's close box.
inline void closeWindow(QWidget& w) {
  w.close();
  testsupport::processEvents();
}

}  // namespace budgettest
