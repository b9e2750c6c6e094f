/*
 * Builds a modal right-to-left options window with three tabs: names and date, groups, and limits.
 * Form_Load fills it from the program-wide options. Every signal reaches its handler through
 * platform::RunHandler, wired once in connectHandlers after buildControls has made every control.
 * Each edit calls setDirty, which enables Apply; Form_Load fills the boxes first and disables
 * Apply only at the end, so a freshly loaded window starts clean. Each group list entry carries in
 * kGroupNumberRole the 1-based number it had when loaded, and apply uses that number to renumber.
 */
#include "frmOptions.h"

#include <QCloseEvent>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/mdlWedding.h"
#include "platform/accessnames.h"
#include "platform/vb.h"
#include "platform/vberror.h"

using namespace mdlWedding;

frmOptions::frmOptions() {
  setWindowTitle(QStringLiteral("הגדרות"));
  setLayoutDirection(Qt::RightToLeft);
  setModal(true);
  // buildControls must run first, because connectHandlers dereferences every control pointer it
  // wires.
  buildControls();
  connectHandlers();
}

frmOptions::~frmOptions() = default;

void frmOptions::buildControls() {
  SSTab1 = new QTabWidget(this);
  SSTab1->setObjectName("SSTab1");

  // Tab 0: the names and the date.
  auto* userTab = new QWidget;
  auto* userGrid = new QGridLayout(userTab);
  lblCouple = new QLabel(QStringLiteral("בני הזוג"));
  txtCouple = new QLineEdit;
  lblHisFamily = new QLabel(QStringLiteral("משפ' החתן"));
  txtHisFamily = new QLineEdit;
  lblHerFamily = new QLabel(QStringLiteral("משפ' הכלה"));
  txtHerFamily = new QLineEdit;
  lblWeddingDate = new QLabel(QStringLiteral("תאריך החתונה"));
  DTPickWedding = new platform::DateBox;
  DTPickWedding->setCalendarPopup(true);
  userGrid->addWidget(lblCouple, 0, 0);
  userGrid->addWidget(txtCouple, 0, 1);
  userGrid->addWidget(lblHisFamily, 1, 0);
  userGrid->addWidget(txtHisFamily, 1, 1);
  userGrid->addWidget(lblHerFamily, 2, 0);
  userGrid->addWidget(txtHerFamily, 2, 1);
  userGrid->addWidget(lblWeddingDate, 3, 0);
  // The picker itself runs left to right; it stands by its label all the same.
  userGrid->addWidget(DTPickWedding, 3, 1, Qt::AlignRight);
  // Column 1 takes the spare width and the empty row 4 takes the spare height, so the four rows
  // stay packed at the top.
  userGrid->setColumnStretch(1, 1);
  userGrid->setRowStretch(4, 1);
  platform::SetLabel(lblCouple, txtCouple);
  platform::SetLabel(lblHisFamily, txtHisFamily);
  platform::SetLabel(lblHerFamily, txtHerFamily);
  platform::SetLabel(lblWeddingDate, DTPickWedding);
  SSTab1->addTab(userTab, QStringLiteral("פרטי משתמש"));

  // Tab 1: the group editor. Delete and "cancel update" share one place.
  auto* groupsTab = new QWidget;
  auto* groupsGrid = new QGridLayout(groupsTab);
  lstGroups = new QListWidget;
  lstGroups->setSelectionMode(QAbstractItemView::SingleSelection);
  txtNewGroup = new QLineEdit;
  cmdAddUpdateGroup = new QPushButton(QStringLiteral("הוסף קבוצה"));
  cmdDelGroup = new QPushButton(QStringLiteral("הסר קבוצה"));
  cmdCancelUpdate = new QPushButton(QStringLiteral("בטל עדכון"));
  // Hidden at start, it sits in the same cell as cmdDelGroup (row 2, column 1), so while it is
  // hidden the delete button has that cell alone.
  cmdCancelUpdate->hide();
  // The list spans rows 0 to 3 of column 0, and the stretched row 3 keeps the editor controls
  // beside it at the top.
  groupsGrid->addWidget(lstGroups, 0, 0, 4, 1);
  groupsGrid->addWidget(txtNewGroup, 0, 1);
  groupsGrid->addWidget(cmdAddUpdateGroup, 1, 1);
  groupsGrid->addWidget(cmdDelGroup, 2, 1);
  groupsGrid->addWidget(cmdCancelUpdate, 2, 1);
  groupsGrid->setRowStretch(3, 1);
  // Spare width is shared 3 to 2, so the list gets more room than the editor column.
  groupsGrid->setColumnStretch(0, 3);
  groupsGrid->setColumnStretch(1, 2);
  SSTab1->addTab(groupsTab, QStringLiteral("הגדרת קבוצות"));

  // Tab 2: the limits.
  auto* generalTab = new QWidget;
  auto* generalGrid = new QGridLayout(generalTab);
  lblMaxTable = new QLabel(QStringLiteral(":כמות מקסימלית של שולחנות"));
  txtMaxTable = new QLineEdit;
  lblMaxChairs = new QLabel(QStringLiteral(":כמות מקסימלית של  כסאות בשולחן"));
  txtMaxChairs = new QLineEdit;
  // Both limit boxes are capped at 80 pixels, and the stretched empty column 2 takes the rest of
  // the row.
  for (QLineEdit* box : {txtMaxTable, txtMaxChairs}) box->setMaximumWidth(80);
  generalGrid->addWidget(lblMaxTable, 0, 0);
  generalGrid->addWidget(txtMaxTable, 0, 1, Qt::AlignLeading);
  generalGrid->addWidget(lblMaxChairs, 1, 0);
  generalGrid->addWidget(txtMaxChairs, 1, 1, Qt::AlignLeading);
  platform::SetLabel(lblMaxTable, txtMaxTable);
  platform::SetLabel(lblMaxChairs, txtMaxChairs);
  generalGrid->setColumnStretch(2, 1);
  generalGrid->setRowStretch(2, 1);
  SSTab1->addTab(generalTab, QStringLiteral("הגדרות כלליות"));

  cmdOK = new QPushButton(QStringLiteral("OK"));
  cmdCancel = new QPushButton(QStringLiteral("Cancel"));
  cmdApply = new QPushButton(QStringLiteral("Apply"));
  auto* buttons = new QHBoxLayout;
  // The leading stretch pushes the three buttons to the far end of the row.
  buttons->addStretch(1);
  for (QPushButton* b : {cmdOK, cmdCancel, cmdApply}) buttons->addWidget(b);

  // Enter in a text box must not press a button by itself.
  for (QPushButton* b : {cmdAddUpdateGroup, cmdDelGroup, cmdCancelUpdate, cmdOK, cmdCancel, cmdApply})
    b->setAutoDefault(false);

  auto* main = new QVBoxLayout(this);
  main->addWidget(SSTab1);
  main->addLayout(buttons);
  resize(460, 300);
}

void frmOptions::connectHandlers() {
  // Wraps a member-function handler in a slot that runs it through platform::RunHandler. The inner
  // reference capture only reaches the slot's own captures, because RunHandler runs within the
  // slot call.
  auto on = [this](auto* sender, auto signal, void (frmOptions::*handler)()) {
    connect(sender, signal, this, [this, handler] { platform::RunHandler([&] { (this->*handler)(); }); });
  };
  on(cmdOK, &QPushButton::clicked, &frmOptions::cmdOK_Click);
  on(cmdCancel, &QPushButton::clicked, &frmOptions::cmdCancel_Click);
  on(cmdApply, &QPushButton::clicked, &frmOptions::cmdApply_Click);
  on(cmdAddUpdateGroup, &QPushButton::clicked, &frmOptions::cmdAddUpdateGroup_Click);
  on(cmdDelGroup, &QPushButton::clicked, &frmOptions::cmdDelGroup_Click);
  on(cmdCancelUpdate, &QPushButton::clicked, &frmOptions::cmdCancelUpdate_Click);
  // A new selection, by mouse, keyboard or program, is the list's click.
  on(lstGroups, &QListWidget::currentRowChanged, &frmOptions::lstGroups_Click);
  on(lstGroups, &QListWidget::itemDoubleClicked, &frmOptions::lstGroups_DblClick);
  on(txtCouple, &QLineEdit::textChanged, &frmOptions::txtCouple_Change);
  on(txtHisFamily, &QLineEdit::textChanged, &frmOptions::txtHisFamily_Change);
  on(txtHerFamily, &QLineEdit::textChanged, &frmOptions::txtHerFamily_Change);
  on(txtMaxTable, &QLineEdit::textChanged, &frmOptions::txtMaxTable_Change);
  on(txtMaxChairs, &QLineEdit::textChanged, &frmOptions::txtMaxChairs_Change);
  on(DTPickWedding, &QDateEdit::dateChanged, &frmOptions::DTPickWedding_Change);
  // Both the picker's own dateChanged and the DateBox typed signal reach the same dirty handler.
  on(DTPickWedding, &platform::DateBox::typed, &frmOptions::DTPickWedding_Change);
  // This one bypasses on() because the handler needs the tab being left. m_CurrentTab is read
  // before it is overwritten, so moving from tab 0 to tab 2 passes 0 while currentIndex() is
  // already 2.
  connect(SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
    const int previous = m_CurrentTab;
    m_CurrentTab = tab;
    platform::RunHandler([&] { SSTab1_Click(previous); });
  });
}

void frmOptions::Form_Load() {
  txtCouple->setText(g_Couple);
  txtHisFamily->setText(g_HisFamily);
  txtHerFamily->setText(g_HerFamily);

  // Clearing first keeps a second load from appending to the rows left from before.
  lstGroups->clear();
  lstGroups->addItems({g_Couple, g_HisFamily, g_HerFamily});
  // Rows 0 to 2 are always the three main names. User groups start at index 3 and stop at
  // whichever ends first, g_NumOfGroups or g_UserGroups.size().
  for (int i = 3; i < g_NumOfGroups && i < g_UserGroups.size(); ++i) lstGroups->addItem(g_UserGroups[i]);
  // For example, with five groups, rows 0 to 4 get the stored numbers 1 to 5.
  for (int i = 0; i < lstGroups->count(); ++i) lstGroups->item(i)->setData(kGroupNumberRole, i + 1);

  txtNewGroup->clear();
  txtMaxTable->setText(vb::Str(static_cast<int>(g_MaxTables)));
  txtMaxChairs->setText(vb::Str(static_cast<int>(g_MaxChairs)));

  // No entry is selected yet, so delete starts disabled and the editor starts in add mode.
  cmdDelGroup->setEnabled(false);
  m_GroupMode = AddMode;

  // An invalid stored date falls back to today's date.
  DTPickWedding->setDate(g_WeddingDate.isValid() ? g_WeddingDate.date() : vb::Today().date());
  // If tab 0 is already current, no currentChanged fires here.
  SSTab1->setCurrentIndex(0);
  // The window opens ready for typing: the focus in the first box.
  txtCouple->setFocus(Qt::OtherFocusReason);

  // Filling the boxes went through their change handlers.
  cmdApply->setEnabled(false);
}

void frmOptions::cmdOK_Click() {
  // Options that could not be written stay in the window, so nothing typed is lost.
  if (cmdApply->isEnabled() && apply() == ApplyResult::NotStored) return;
  Unload();
}

void frmOptions::cmdCancel_Click() { Unload(); }

// The close box goes through handleCloseEvent, and reject sends Escape the same way through
// close().
void frmOptions::closeEvent(QCloseEvent* event) { handleCloseEvent(event); }

// Escape closes the window as its close box does.
void frmOptions::reject() { close(); }

void frmOptions::SSTab1_Click(int PreviousTab) {
  (void)PreviousTab;
  // This acts only on arrival at the groups tab. The first three rows take the names currently
  // typed, even before they are stored.
  if (SSTab1->currentIndex() != 1) return;
  const QString names[3] = {txtCouple->text(), txtHisFamily->text(), txtHerFamily->text()};
  // The count guard keeps a list with fewer than three rows from being indexed past its end.
  for (int i = 0; i < 3 && i < lstGroups->count(); ++i) lstGroups->item(i)->setText(names[i]);
  lstGroups->update();
}

// It can be const because it changes only the button pointed to, not the pointer member.
void frmOptions::setDirty() const { cmdApply->setEnabled(true); }

void frmOptions::txtCouple_Change() { setDirty(); }
void frmOptions::txtHisFamily_Change() { setDirty(); }
void frmOptions::txtHerFamily_Change() { setDirty(); }
void frmOptions::txtMaxTable_Change() { setDirty(); }
void frmOptions::txtMaxChairs_Change() { setDirty(); }
void frmOptions::DTPickWedding_Change() { setDirty(); }
