// The program as a screen reader, the keyboard, a dark desktop and large text
// meet it.
#include <QAccessible>
#include <QDateEdit>
#include <QListWidget>
#include <QPainter>

#include "app/frmOptions.h"
#include "budget/frmBudget.h"
#include "dialer/frmDialer.h"
#include "editor/editor_fixture.h"
#include "platform/printer.h"
#include "printing/frmPrint.h"
#include "seating/frmTable.h"
#include "support/accessibility.h"
#include "support/childtest.h"
#include "support/drawntext.h"
#include "support/tablemap.h"

using namespace mdlWedding;
using testsupport::AccessibleName;
using testsupport::prompts;

namespace {

// Marks the guest as invited and seats them at `table`; the count and confirm codes pass to guest
// unchanged.
testsupport::Invitation seated(const QString& family, const QString& first, int count, int confirm, int table) {
  testsupport::Invitation i = guest(family, first, count, confirm);
  i.tableNo = table;
  i.invStatus = true;
  return i;
}

// Table 1: two coming, one not sure; table 2: one declined; all invited.
frmPelmora& shownMain() {
  // The second argument, 20, matches the twenty map items that mapItemsNameTheirTable counts.
  frmPelmora& main = loadMainWindow(
      {seated("כהן", "דני", 2, 1, 1), seated("לוי", "רותי", 1, 3, 1), seated("מזרחי", "אבי", 1, 2, 2)}, 20);
  main.show();
  return main;
}

// The globals are set before frmTable::Default is called, so the seat view opens on table 1 with
// its three people: two from כהן and one from לוי.
frmTable& seatView() {
  g_SelTable = 1;
  g_SelTablePeople = 3;
  g_NewLine = QStringLiteral("\r\n");
  return frmTable::Default();
}

// Returns false if the window does not become active before the wait times out. Callers check this
// before sending keys, because keys sent to an inactive window would be lost.
bool activated(QWidget* w) {
  w->show();
  w->activateWindow();
  return QTest::qWaitForWindowActive(w);
}

// Gives the object of the first Label relation, or nullptr when the control has none. The tests
// compare it with the label widget they expect.
QObject* labelOf(QWidget* control) {
  const auto labels = QAccessible::queryAccessibleInterface(control)->relations(QAccessible::Label);
  return labels.isEmpty() ? nullptr : labels.first().first->object();
}

// The text in a widget's contents as its window shows it.
double contrastAt(QWidget* w) {
  // Maps the contents rectangle into window coordinates, so the measurement covers what the window
  // actually paints behind the text, parents' backgrounds included.
  const QRect in = w->contentsRect();
  return testsupport::DrawnContrast(w->window(), QRect(w->mapTo(w->window(), in.topLeft()), in.size()));
}

// Whether a text is drawn whole: given more room (`widen`), its ink is no wider.
template <class Area, class Widen>
bool drawnWhole(QWidget* w, Area area, Widen widen) {
  // The grab is painted over white, so see-through pixels count as background. The result is the
  // width of the ink's bounding box.
  auto ink = [&] {
    QImage drawn = w->grab(area()).toImage();
    drawn.fill(Qt::white);  // a transparent widget's clear pixels are no ink
    QPainter(&drawn).drawPixmap(0, 0, w->grab(area()));
    return testsupport::InkBounds(drawn).width();
  };
  // Measures once at the real size and once widened, then restores the size. If clipped text grows
  // with more room, the check fails: shown 80 and roomy 120 gives false, while 80 and 81 passes.
  const int shown = ink();
  widen(true);
  const int roomy = ink();
  widen(false);
  return qAbs(shown - roomy) <= 1;
}

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT
 private slots:
  void boxesNamedByTheirLabels() {
    testsupport::ProgramFolder folder;
    loadMainWindow();
    frmBudget& budget = frmBudget::Default();
    QCOMPARE(AccessibleName(budget.txtBudgetBranch[3]), QStringLiteral("אביזרי אופנה"));
    // Each branch box's Label relation must point to its own label, not merely carry the same
    // text.
    for (int i = 0; i < frmBudget::kBranches; ++i) QCOMPARE(labelOf(budget.txtBudgetBranch[i]), budget.lblBudgetBranch[i]);
    frmOptions& o = frmOptions::Default();
    const QVector<QPair<QWidget*, const char*>> boxes = {
        {o.txtCouple, "בני הזוג"}, {o.txtHisFamily, "משפ' החתן"}, {o.txtHerFamily, "משפ' הכלה"},
        {o.DTPickWedding, "תאריך החתונה"}, {o.txtMaxTable, ":כמות מקסימלית של שולחנות"},
        {o.txtMaxChairs, ":כמות מקסימלית של  כסאות בשולחן"}};
    for (const auto& [box, name] : boxes) QCOMPARE(AccessibleName(box), QString::fromUtf8(name));
    QCOMPARE(AccessibleName(frmDialer::Default().txtNumber), QStringLiteral("Phone number"));
    // The mode is set before the print window is built, and this window is then checked for its
    // colour button and style list.
    g_PrintMode = 2;
    frmPrint& print = frmPrint::Default();
    QCOMPARE(AccessibleName(print.cmdColor), QStringLiteral("צבע"));
    QCOMPARE(labelOf(print.cmdColor), print.Label1);
    QCOMPARE(AccessibleName(print.lstStyles), QStringLiteral("עיצוב רקע"));
  }

  void mapItemsNameTheirTable() {
    testsupport::ProgramFolder folder;
    shownMain();
    frmTableMap& map = testsupport::showMap();
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(map.lvwTable->IconView());
    QCOMPARE(list->childCount(), 20);
    // Each item's accessible name is "שולחן מס' t, " followed by the text the item shows.
    for (int t = 1; t <= 20; ++t)
      QCOMPARE(list->child(t - 1)->text(QAccessible::Name),
               QStringLiteral("שולחן מס' %1, %2").arg(t).arg(map.lvwTable->ItemText(t)));
    // Table 1 seats כהן (2) and לוי (1), so 3. Table 2 seats only מזרחי, so its row below reads
    // "שולחן של 1".
    QCOMPARE(map.lvwTable->ItemText(1), QStringLiteral("שולחן של 3"));  // as other windows read it
    // The answer is queued before the mode change, which asks it.
    prompts().answer(platform::vbCancel);  // the save question of never saved places
    map.ChangeTableViewMode(2);
    QAccessibleTableInterface* rows = QAccessible::queryAccessibleInterface(map.lvwTable->ReportView())->tableInterface();
    // Row 1 of the report view is table 2.
    QCOMPARE(rows->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("שולחן מס' 2, שולחן של 1"));
  }

  void focusOnlyWhereTheKeysAre() {
    testsupport::ProgramFolder folder;
    frmPelmora& main = shownMain();
    frmTableMap& map = testsupport::showMap();
    testsupport::FocusEvents focus;
    QVERIFY(activated(&map));
    QWidget* icons = map.lvwTable->IconView();
    icons->setFocus();
    // Each arrow key must raise exactly one focus event, from the icon view, named after the newly
    // selected table.
    for (Qt::Key key : {Qt::Key_Left, Qt::Key_Right}) {  // one event each, for the table now chosen
      focus.clear();
      QTest::keyClick(icons, key);
      QCOMPARE(focus.count(), 1);
      QCOMPARE(focus.from(icons), 1);
      QVERIFY(focus.lastName().startsWith(QStringLiteral("שולחן מס' %1,").arg(map.lvwTable->SelectedItem())));
    }
    QTest::keyClick(icons, Qt::Key_Return);  // table 1: the seat view takes the keys
    // QTRY_VERIFY keeps polling until the seat view exists and holds the focus.
    QTRY_VERIFY(frmTable::IsLoaded() && frmTable::Default().isAncestorOf(QApplication::focusWidget()));

    QVERIFY(activated(&main));
    main.cmbUserGroups->setFocus();
    focus.clear();
    // Down selects the second group, and g_GroupName follows it. The grid reload that comes with
    // it must raise no focus event on the grid.
    QTest::keyClick(main.cmbUserGroups, Qt::Key_Down);
    testsupport::processEvents();
    QCOMPARE(g_GroupName, main.cmbUserGroups->itemText(1));
    QCOMPARE(focus.from(main.MSFlexGrid1), 0);  // the reload moves no screen reader to the grid

    frmInvDetails& editor = editortest::openAdd();
    QVERIFY(activated(&editor));
    editortest::fillNames(editor, QStringLiteral("אבן"), QStringLiteral("נועה"));
    focus.clear();
    // Return in the first-name box saves the new invitation; adding its row must again leave the
    // grid without focus events.
    QTest::keyClick(editor.txtFirstName, Qt::Key_Return);
    testsupport::processEvents();
    QVERIFY(!editortest::rowOf(QStringLiteral("אבן"), QStringLiteral("נועה")).isEmpty());
    QCOMPARE(focus.from(main.MSFlexGrid1), 0);
  }

  void printIconsByKeyboard() {
    testsupport::ProgramFolder folder;
    shownMain();
    frmBudget& budget = frmBudget::Default();
    QVERIFY(activated(&budget));
    budget.cmdUpdate->setFocus();
    // Tab from the update button must reach the print icon, which presents itself as a button.
    QTest::keyClick(budget.cmdUpdate, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), budget.imgPrint);
    QCOMPARE(QAccessible::queryAccessibleInterface(budget.imgPrint)->role(), QAccessible::Button);
    // The answers are queued in the order they are asked: the printer dialog, then OK on the
    // confirmation.
    prompts().answerDialog(QStringLiteral("printer"));
    prompts().answer(platform::vbOK);
    QTest::keyClick(budget.imgPrint, Qt::Key_Return);
    QCOMPARE(prompts().messages(), QStringList{QStringLiteral("המאזן התקציבי הודפס")});
    QCOMPARE(QApplication::focusWidget(), budget.imgPrint);  // back where the keys were

    frmTable& view = seatView();
    QVERIFY(activated(&view));
    view.txtChair.last()->setFocus();  // the icon is the stop after the last chair
    QTest::keyClick(view.txtChair.last(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), view.imgPrint);
    prompts().answerDialog(QStringLiteral("printer"));
    prompts().answer(platform::vbOK);
    QTest::keyClick(view.imgPrint, Qt::Key_Space);
    QCOMPARE(prompts().messages().last(), QStringLiteral("סידור ההושבה לשולחן הודפס"));
    // One document from the budget and one from the seat view.
    QCOMPARE(platform::PrintRecorder::instance().documents.size(), 2);
  }

  // On a dark desktop every fixed colour's text reads as well as on a light
  // one (4.5:1 is enough); on the light one the desktop's colours stay.
  void fixedColoursOnADarkDesktop() {
    // Each call starts from a fresh folder, so the light run and the dark run measure the same
    // state. If a window is never exposed, the call returns an empty vector.
    auto measure = [](bool& daysFilled) {
      testsupport::ProgramFolder folder;
      frmPelmora& main = shownMain();
      frmBudget& budget = frmBudget::Default();
      frmTable& view = seatView();
      g_PrintMode = 1;
      frmPrint& print = frmPrint::Default();
      for (QWidget* w : {static_cast<QWidget*>(&budget), static_cast<QWidget*>(&view), static_cast<QWidget*>(&print)}) {
        w->show();
        if (!QTest::qWaitForWindowExposed(w)) return QVector<double>();
      }
      platform::FlexGrid* g = main.MSFlexGrid1;
      // Makes row 1 current so that the declined row 3 (model index 2) is drawn without the
      // current-row highlight.
      g->SetRow(1);  // the declined row 3 is not the current one
      daysFilled = main.lblWeddingCount->autoFillBackground();
      return QVector<double>{contrastAt(main.lblWeddingCount), contrastAt(budget.lblTitle), contrastAt(budget.lblSum),
                             contrastAt(budget.lblSumCaption), contrastAt(budget.lblDate),
                             contrastAt(view.txtChair[0]), contrastAt(view.txtChair[2]), contrastAt(view.lblTableNum),
                             contrastAt(view.Label1), contrastAt(print.lblLabelName),
                             testsupport::DrawnContrast(g->viewport(), g->visualRect(g->model()->index(2, 0)))};
    };
    // Starts as true, so the check below shows that measure wrote false.
    bool filled = true;
    const QVector<double> light = measure(filled);
    QVERIFY(!light.isEmpty() && !filled);  // the light desktop's own background
    // The dark desktop stays in force for the rest of this test.
    testsupport::DarkDesktop dark;
    const QVector<double> onDark = measure(filled);
    QCOMPARE(onDark.size(), light.size());
    for (int i = 0; i < light.size(); ++i)
      QVERIFY2(onDark[i] >= std::min(4.5, light[i]) - 0.05,
               qPrintable(QStringLiteral("pair %1: %2 on dark, %3 on light").arg(i).arg(onDark[i]).arg(light[i])));
  }

  // Font DPI 192, in a program of its own: grid headers and cells, map items
  // and the print window's captions show all their text.
  void largeTextFits() {
    // The parent run only starts a child with QT_FONT_DPI=192 and reports the child's result and
    // output; the child takes the path below.
    if (!testsupport::inChildTest()) {
      const auto child = testsupport::rerunInChild("AccessibilityTest", {{QStringLiteral("QT_FONT_DPI"), "192"}});
      QVERIFY2(child.passed, qPrintable(child.output));
      return;
    }
    testsupport::ProgramFolder folder;
    platform::FlexGrid* g = shownMain().MSFlexGrid1;
    QHeaderView* h = g->horizontalHeader();
    // Model index 2 is grid row 3 in TextMatrix, because row 0 is the header. Each column is
    // widened by 300 pixels for the comparison.
    for (int col = 0; col < 10; ++col) {  // the header and declined row 3 ("נשלחה" in column 7)
      g->scrollTo(g->model()->index(2, col));
      const int width = g->columnWidth(col);
      auto widen = [&](bool on) { g->setColumnWidth(col, on ? width + 300 : width); };
      // Insets by a pixel or two, so section borders do not count as ink.
      auto head = [&] { return QRect(h->sectionViewportPosition(col) + 1, 2, h->sectionSize(col) - 2, h->height() - 4); };
      QVERIFY2(drawnWhole(h->viewport(), head, widen), qPrintable(g->TextMatrix(0, col)));
      QVERIFY2(drawnWhole(g->viewport(), [&] { return g->visualRect(g->model()->index(2, col)); }, widen),
               qPrintable(g->TextMatrix(3, col)));
    }
    frmTableMap& map = testsupport::showMap();
    // Every item must lie within the viewport's width, from left 0 to right edge.
    for (int t = 1; t <= map.lvwTable->ItemCount(); ++t)  // below the list scrolls; no side hides an item
      QVERIFY(map.lvwTable->ItemRect(t).left() >= 0 &&
              map.lvwTable->ItemRect(t).right() < map.lvwTable->IconView()->viewport()->width());
    for (int mode : {1, 2}) {
      g_PrintMode = mode;
      // Unload makes Default build the window anew in the mode just set.
      frmPrint::Unload();
      frmPrint& print = frmPrint::Default();
      print.show();
      for (QWidget* c : print.findChildren<QWidget*>()) {
        // Only visible labels and check boxes are checked; the background image is left out.
        if (!c->isVisible() || c == print.imgBG || !(qobject_cast<QLabel*>(c) || qobject_cast<QCheckBox*>(c))) continue;
        const QRect was = c->geometry();
        // Grows the control by 300 by 40 pixels, then puts back the geometry it had.
        auto widen = [&](bool on) { c->setGeometry(on ? was.adjusted(0, 0, 300, 40) : was); };
        QVERIFY2(drawnWhole(c, [&] { return c->rect(); }, widen), qPrintable(c->property("text").toString()));
      }
    }
  }
};

PELMORA_TEST(AccessibilityTest)
#include "tst_accessibility.moc"
