// The budget window itself: its layout and Tab order, the keyboard, screens
// smaller than the design, and printing it into the recorder.
#include <QImage>
#include <QScrollBar>

#include "budget_fixture.h"
#include "platform/printer.h"
#include "support/screens.h"
#include "support/silentprinting.h"

using namespace budgettest;

namespace {

// Returns whichever widget currently has keyboard focus in the application. The Tab loops below
// use it both as the key target and as the stop condition.
QWidget* focused() { return QApplication::focusWidget(); }

// Converts the widget's pixel position in its parent to twips, rounding each axis, so positions
// can be compared with the design coordinates below.
QPoint at(const QWidget* w) { return QPoint(qRound(vb::PixelsToTwipsX(w->x())), qRound(vb::PixelsToTwipsY(w->y()))); }

}  // namespace

class BudgetWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void windowLayout() {
    testsupport::ProgramFolder folder;
    frmBudget& w = openBudget();
    QVERIFY(w.isVisible());
    QVERIFY(!w.isModal());
    QCOMPARE(w.windowTitle(), QStringLiteral("מאזן תקציבי"));
    // The window's designed size is 10350 by 9780 twips, converted per axis to pixels.
    QCOMPARE(w.size(), QSize(vb::TwipsToPixelsX(10350), vb::TwipsToPixelsY(9780)));
    QCOMPARE(w.txtBudgetBranch.size(), 30);
    // The 30 boxes form two columns of 15, each row 480 twips below the last from y 960. Boxes
    // 0–14 sit at x 5640 and boxes 15–29 at x 480. Box 14, for example, is at y 960 + 6720 = 7680.
    QCOMPARE(at(w.txtBudgetBranch[0]), QPoint(5640, 960));
    QCOMPARE(at(w.txtBudgetBranch[14]), QPoint(5640, 960 + 480 * 14));
    QCOMPARE(at(w.txtBudgetBranch[15]), QPoint(480, 960));
    QCOMPARE(at(w.txtBudgetBranch[29]), QPoint(480, 960 + 480 * 14));
    // Label 3 sits right of its box at x 8520, in row 3 (y 2400).
    QCOMPARE(at(w.lblBudgetBranch[3]), QPoint(8520, 960 + 480 * 3));
    QCOMPARE(w.lblBudgetBranch[3]->text(), QStringLiteral(" אביזרי אופנה"));
    QCOMPARE(w.lblBudgetBranch[11]->text(), QStringLiteral(" אולם / גן אירועים"));
    // Label 20 is row 5 of the second column (20 − 15 = 5), at x 3360 and y 3360.
    QCOMPARE(at(w.lblBudgetBranch[20]), QPoint(3360, 960 + 480 * 5));
    QCOMPARE(w.lblBudgetBranch[20]->text(), QStringLiteral(" עיצוב תאורה"));
    QCOMPARE(w.lblSumCaption->text(), QStringLiteral("ס\"כ הוצאות"));
    QCOMPARE(w.cmdUpdate->text(), QStringLiteral("עדכן הוצאות"));
    QCOMPARE(w.imgPrint->toolTip(), QStringLiteral("לחץ פעמיים להדפסת המאזן התקציבי"));
    // Box i is the i-th stop of the tab order.
    for (int i = 0; i < 29; ++i) {
      // Walks the focus chain from box i and skips widgets without Tab focus, so only real Tab
      // stops count. The loop stops at i = 28, whose next stop must be box 29.
      QWidget* next = w.txtBudgetBranch[i]->nextInFocusChain();
      while (next && !(next->focusPolicy() & Qt::TabFocus)) next = next->nextInFocusChain();
      QCOMPARE(next, static_cast<QWidget*>(w.txtBudgetBranch[i + 1]));
    }
    // Resizing moves nothing; at its designed size nothing scrolls.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The window must be exposed first, because scroll bar visibility is only settled once it is
    // shown.
    for (const QScrollBar* bar : w.findChildren<QScrollBar*>()) QVERIFY(!bar->isVisible());
    // The position relative to the window is recorded before resizing. Box 15 must keep both its
    // position in its parent and its offset in the window after the window grows by 100 by 80
    // pixels.
    const QPoint boxInWindow = w.txtBudgetBranch[15]->mapTo(&w, QPoint());
    w.resize(w.width() + 100, w.height() + 80);
    QCOMPARE(at(w.txtBudgetBranch[15]), QPoint(480, 960));
    QCOMPARE(w.txtBudgetBranch[15]->mapTo(&w, QPoint()), boxInWindow);
  }

  // Into the recorder, with a printing system that never answers: it is not asked.
  void printing() {
    PELMORA_WITH_SILENT_PRINTING();
    testsupport::ProgramFolder folder;
    frmBudget& w = openBudget();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // A reference to the recorder's list, so each size check below sees the documents added since.
    const auto& docs = platform::PrintRecorder::instance().documents;

    // With the print dialog cancelled, a double-click must record no document and show no message.
    prompts().cancelDialog();
    QTest::mouseDClick(w.imgPrint, Qt::LeftButton);
    QVERIFY(docs.isEmpty());
    QVERIFY(prompts().messages().isEmpty());

    // Picks the printer in the dialog, then queues OK for the confirmation message.
    prompts().answerDialog(QStringLiteral("printer"));
    prompts().answer(platform::vbOK);
    QTest::mouseDClick(w.imgPrint, Qt::LeftButton);
    QCOMPARE(prompts().messages(), QStringList{QStringLiteral("המאזן התקציבי הודפס")});
    QCOMPARE(docs.size(), 1);
    // The first picture of the single document is the window image. It must be the window's size.
    const QImage page = docs[0].pictures().value(0).picture.toImage();
    QCOMPARE(page.size(), w.size());
    const QPoint iconMiddle = w.imgPrint->geometry().center();
    // At the print icon's centre, the printed page differs from a fresh grab of the window, so the
    // icon does not appear on the page as it does on screen.
    QVERIFY(w.grab().toImage().pixelColor(iconMiddle) != page.pixelColor(iconMiddle));
    // After printing, the icon is still shown on screen.
    QVERIFY(w.imgPrint->isVisible());

    // The control-by-control printout: every control's name, each followed by its image.
    prompts().clearShown();
    prompts().answerDialog(QStringLiteral("printer"));
    prompts().answer(platform::vbOK);
    w.PrintBudget();
    QCOMPARE(prompts().messages(), QStringList{QStringLiteral("המאזן התקציבי הודפס")});
    QCOMPARE(docs.size(), 2);
    QStringList names;
    // Collects every text on the second document. Control names use the array form with the index
    // in parentheses.
    for (const auto& t : docs[1].texts()) names << t.text;
    QVERIFY(names.contains(QStringLiteral("txtBudgetBranch(0)")));
    QVERIFY(names.contains(QStringLiteral("txtBudgetBranch(29)")));
    QVERIFY(names.contains(QStringLiteral("lblSum")));
    // There is one picture per name, so each control contributes exactly one image.
    QCOMPARE(docs[1].pictures().size(), names.size());
    // Titled as the window, as the image printout is.
    QCOMPARE(docs[1].name, w.windowTitle());
  }

  // The toolbar is in the main window's Tab order, so its budget button opens
  // by Enter; Enter on the focused update button stores.
  void openedAndStoredByKeyboard() {
    testsupport::ProgramFolder folder;
    frmPelmora& main = loadMainWindow({guest(QStringLiteral("כהן"), QStringLiteral("דני"))});
    main.resize(900, 500);
    main.show();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    platform::FlexGrid* grid = main.MSFlexGrid1;
    // Clicking the cell at row 0, column 1 gives the grid focus, so the Tab presses start inside
    // the main window.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(0, 1)).center());
    QWidget* budgetButton = main.Toolbar1->widgetForAction(main.Toolbar1->Button(6));
    // The loop is bounded at 40 presses, so a button that is never reached ends in the failing
    // comparison instead of looping forever.
    for (int i = 0; i < 40 && focused() != budgetButton; ++i) QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), budgetButton);
    QTest::keyClick(focused(), Qt::Key_Return);
    // Enter on the toolbar button must load the budget window.
    QVERIFY(frmBudget::IsLoaded());
    frmBudget& w = frmBudget::Default();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    QTest::mouseClick(w.txtBudgetBranch[0], Qt::LeftButton);  // set-up
    // Ctrl+A selects the box's text so that typing replaces it.
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), QStringLiteral("1500"));
    for (int i = 0; i < 40 && focused() != w.cmdUpdate; ++i) QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), w.cmdUpdate);
    QTest::keyClick(focused(), Qt::Key_Return);
    QVERIFY(prompts().shown().isEmpty());
    // Storing gives exactly one row, whose B_DRESS field holds what was typed into box 0.
    const auto rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][QStringLiteral("B_DRESS")], QStringLiteral("1500"));
  }

  // Adds four screen rows through addScreenRows.
  void withinScaledScreens_data() {
    // The last one is narrower than the window too.
    testsupport::addScreenRows({{1366, 768, 125}, {1366, 768, 150}, {1920, 1080, 200}, {1366, 768, 200}});
  }

  // A screen smaller than the design: the window opens on it and its contents
  // scroll, so Tab and the scroll bar reach every control.
  void withinScaledScreens() {
    QFETCH(testsupport::TestScreen, screen);
    PELMORA_ON_SCREEN(screen);
    testsupport::ProgramFolder folder;
    frmBudget& w = openBudget();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    PELMORA_TRY_FRAME_ON_SCREEN(&w, screen);

    // Tabbing from box 0 must reach each box in turn. Each newly focused box must lie wholly
    // inside the window, so the contents scroll to follow focus.
    QTest::mouseClick(w.txtBudgetBranch[0], Qt::LeftButton);
    for (int i = 1; i < frmBudget::kBranches; ++i) {
      QTest::keyClick(focused(), Qt::Key_Tab);
      QCOMPARE(focused(), static_cast<QWidget*>(w.txtBudgetBranch[i]));
      QVERIFY2(testsupport::wholeInWindow(focused()), qPrintable(focused()->objectName()));
    }
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), QStringLiteral("250"));
    QTest::keyClick(focused(), Qt::Key_Tab);
    QCOMPARE(focused(), static_cast<QWidget*>(w.cmdUpdate));
    QVERIFY(testsupport::wholeInWindow(w.cmdUpdate));
    // Space presses the focused update button. The value typed into the last box is then read back
    // from the stored row's B_EXTRA field.
    QTest::keyClick(focused(), Qt::Key_Space);
    QCOMPARE(storedRows().value(0).value(QStringLiteral("B_EXTRA")), QStringLiteral("250"));

    // By mouse: the scroll bar brings the last row into view.
    QScrollBar* bar = nullptr;
    // Takes the last visible vertical scroll bar among the window's children.
    for (QScrollBar* b : w.findChildren<QScrollBar*>())
      if (b->orientation() == Qt::Vertical && b->isVisible()) bar = b;
    QVERIFY(bar);
    QVERIFY(testsupport::wholeInWindow(bar));
    // At the top, the title is in view and the footer is not.
    bar->triggerAction(QAbstractSlider::SliderToMinimum);
    QVERIFY(testsupport::wholeInWindow(w.lblTitle));
    QVERIFY(!testsupport::wholeInWindow(w.lblFooterWeb));
    // At the bottom, the footer, the sum, the buttons and label 14 (the first column's last row)
    // must all be wholly in view.
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    for (QWidget* c : {static_cast<QWidget*>(w.lblSumCaption), static_cast<QWidget*>(w.lblSum),
                       static_cast<QWidget*>(w.cmdUpdate), static_cast<QWidget*>(w.imgPrint),
                       static_cast<QWidget*>(w.lblBudgetBranch[14]), static_cast<QWidget*>(w.lblFooterWeb)})
      QVERIFY2(testsupport::wholeInWindow(c), qPrintable(c->objectName()));
    // Clicking a box after scrolling must still give it focus.
    QTest::mouseClick(w.txtBudgetBranch[14], Qt::LeftButton);
    QCOMPARE(focused(), static_cast<QWidget*>(w.txtBudgetBranch[14]));
  }
};

PELMORA_TEST(BudgetWindowTest)
#include "tst_budget_window.moc"
