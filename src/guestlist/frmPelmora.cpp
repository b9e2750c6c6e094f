// The main window's life: building its controls, the load that does the rest of
// start-up, resizing, the group combo and days label, and the close that ends
// the program.
#include "frmPelmora.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "app/frmOptions.h"
#include "app/mdlFileINI.h"
#include "app/mdlWedding.h"
#include "budget/frmBudget.h"
#include "guestlist/mdlMouseWheel.h"
#include "platform/colourpairs.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/registry.h"
#include "platform/vb.h"
#include "platform/vberror.h"
#include "platform/wholefile.h"
#include "resources/pictures.h"
#include "seating/frmTableMap.h"

using namespace mdlWedding;
using platform::ErrorState;

namespace {
// The application name under which every setting of this window is read and saved, and from which
// the settings file name is derived.
const QString kApp = QStringLiteral("Pelmora");

// Designed size of the window and places of its controls, in twips; the grid
// takes the rest of the client area.
constexpr int kDesignWidth = 13800;
// The constructor sizes the window to this. Form_Load records the size in m_OrigWidth/m_OrigHeight
// before it restores the last run's placement, so later resizes are measured against it.
constexpr int kDesignHeight = 8400;

// Converts a rectangle given in twips to pixels, each coordinate on its own axis (X for left and
// width, Y for top and height).
QRect twips(int left, int top, int width, int height) {
  return QRect(vb::TwipsToPixelsX(left), vb::TwipsToPixelsY(top), vb::TwipsToPixelsX(width),
               vb::TwipsToPixelsY(height));
}
}  // namespace

// Menus, toolbar and controls are built before connectHandlers, because it connects to the
// pointers they set. Connecting first would use null objects. The rest of start-up waits for
// Form_Load.
frmPelmora::frmPelmora() {
  setWindowTitle(QStringLiteral("רשימת מוזמנים"));
  buildMenus();
  buildToolbar();
  buildControls();
  connectHandlers();
  resize(vb::TwipsToPixelsX(kDesignWidth), vb::TwipsToPixelsY(kDesignHeight));
  platform::CentreOnScreen(this);  // a first start; the load restores a stored placement
}

frmPelmora::~frmPelmora() = default;

void frmPelmora::buildMenus() {
  // Adds one action to the given menu and returns it, so the member pointers can be kept for
  // connectHandlers.
  auto item = [this](QMenu* menu, const QString& caption, bool checkable = false) {
    QAction* a = menu->addAction(caption);
    a->setCheckable(checkable);
    return a;
  };
  mnuInv = menuBar()->addMenu(QStringLiteral("הזמנה"));
  mnuAdd = item(mnuInv, QStringLiteral("הוסף הזמנה חדשה לרשימה"));
  mnuUpdate = item(mnuInv, QStringLiteral("עדכן פרטי הזמנה ברשימה"));
  mnuInv->addSeparator();
  mnuRemove = item(mnuInv, QStringLiteral("הסר הזמנה מרשימה"));

  mnuView = menuBar()->addMenu(QStringLiteral("תצוגה"));
  mnuIgnoreCnfNotOk = item(mnuView, QStringLiteral("הסתר מוזמנים שלא מגיעים וודאית"), true);
  mnuIgnoreNotCnf = item(mnuView, QStringLiteral("הסתר מוזמנים שלא אישרו עדיין"), true);
  mnuView->addSeparator();
  mnuShowTablesMap = item(mnuView, QStringLiteral("הצג מפת שולחנות"), true);

  mnuTools = menuBar()->addMenu(QStringLiteral("כלים"));
  mnuDial = item(mnuTools, QStringLiteral("חייג מספר..."));
  mnuTools->addSeparator();
  mnuImportDB = item(mnuTools, QStringLiteral("יבוא מבנה נתונים..."));
  mnuExportDB = item(mnuTools, QStringLiteral("יצוא מבנה נתונים..."));
  mnuTools->addSeparator();
  mnuPrintEnvLables = item(mnuTools, QStringLiteral("הדפסת מדבקות..."));
  mnuPrintReport = item(mnuTools, QStringLiteral("הדפסת רשימה..."));
  mnuPrintSittingNotes = item(mnuTools, QStringLiteral("הדפסת פתקי הושבה..."));
  mnuTools->addSeparator();
  mnuSetting = item(mnuTools, QStringLiteral("הגדרות..."));

  mnuHelp = menuBar()->addMenu(QStringLiteral("עזרה"));
  mnuProgramHelp = item(mnuHelp, QStringLiteral("עזרה..."));
  mnuHelp->addSeparator();
  mnuAboutProgram = item(mnuHelp, QStringLiteral("על התוכנה..."));

  // The pop-up menu is not on the bar.
  mnuPopMenu = new QMenu(QStringLiteral("PupUpMenu"), this);
  popIgnoreCnfNotOk = item(mnuPopMenu, QStringLiteral("הסתר מוזמנים שלא מגיעים וודאית"), true);
  popIgnoreNotCnf = item(mnuPopMenu, QStringLiteral("הסתר מוזמנים שלא אישרו עדיין"), true);
  mnuPopMenu->addSeparator();
  popAdd = item(mnuPopMenu, QStringLiteral("הוסף הזמנה חדשה לרשימה"));
  popUpdate = item(mnuPopMenu, QStringLiteral("עדכן פרטי הזמנה ברשימה"));
  mnuPopMenu->addSeparator();
  popDelete = item(mnuPopMenu, QStringLiteral("הסר הזמנה מרשימה"));
  mnuPopMenu->addSeparator();
  popShowTablesMap = item(mnuPopMenu, QStringLiteral("הצג מפת שולחנות..."), true);
  mnuPopMenu->addSeparator();
  popOptions = item(mnuPopMenu, QStringLiteral("...הגדרות"));
  popHelp = item(mnuPopMenu, QStringLiteral("...עזרה"));
}

void frmPelmora::buildToolbar() {
  using platform::Toolbar;
  Toolbar1 = new Toolbar(this);
  Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
  Toolbar1->setMovable(false);
  addToolBar(Qt::TopToolBarArea, Toolbar1);
  struct B {
    const char* caption;
    const char* icon;
    Toolbar::Style style;
  };
  // The order gives each button its 1-based index, separators included: "הסר" is button 3, which
  // ChangeMode enables and disables. The tool-tip list in Form_Load follows the same order.
  const B buttons[] = {
      {"הוסף", "Add", Toolbar::tbrDefault},        {"עדכן", "Update", Toolbar::tbrDefault},
      {"הסר", "Remove", Toolbar::tbrDefault},      {"", nullptr, Toolbar::tbrSeparator},
      {"חייג", "Dial", Toolbar::tbrDefault},       {"תקציב", "Budget", Toolbar::tbrDefault},
      {"מדבקות", "Labels", Toolbar::tbrDefault},   {"רשימות", "List", Toolbar::tbrDefault},
      {"פתקים", "Notes", Toolbar::tbrDefault},     {"שולחנות", "Tables", Toolbar::tbrCheck},
      {"", nullptr, Toolbar::tbrSeparator},        {"הגדרות", "Options", Toolbar::tbrDefault},
      {"על התוכנה", "About", Toolbar::tbrDefault}, {"עזרה", "Help", Toolbar::tbrDefault},
  };
  // A separator has no icon name and gets an empty icon.
  for (const B& b : buttons)
    Toolbar1->AddButton(QString::fromUtf8(b.caption),
                        b.icon ? resources::ToolbarIcon(QString::fromLatin1(b.icon)) : QIcon(), b.style);
}

void frmPelmora::buildControls() {
  auto* central = new QWidget(this);
  setCentralWidget(central);

  stb = new platform::StatusBar(this);
  setStatusBar(stb);
  // Seven panels, addressed from 1: panel 7 takes the picture and tool tip, and panel 1 the date
  // that Form_Load writes.
  for (int i = 0; i < 7; ++i) stb->AddPanel();
  stb->SetPanelPicture(7, resources::OptionsPanelPicture());
  // stb_PanelDblClick opens the options only for a panel whose text is empty.
  stb->SetPanelToolTip(7, QStringLiteral("לחץ פעמיים לעדכון פרטי משתמש"));

  lblWeddingCount = new QLabel(central);
  lblWeddingCount->setObjectName(QStringLiteral("lblWeddingCount"));
  QFont countFont = lblWeddingCount->font();
  countFont.setBold(true);
  lblWeddingCount->setFont(countFont);
  platform::SetForeColour(lblWeddingCount, vb::OleColor(0x800000));  // navy
  lblWeddingCount->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);

  LblSelUserGroups = new QLabel(QStringLiteral(":קבוצת מוזמנים להצגה"), central);
  LblSelUserGroups->setObjectName(QStringLiteral("LblSelUserGroups"));
  LblSelUserGroups->setAlignment(Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);

  cmbUserGroups = new QComboBox(central);
  cmbUserGroups->setObjectName(QStringLiteral("cmbUserGroups"));
  cmbUserGroups->setEditable(false);  // picked from the list only
  cmbUserGroups->setToolTip(QStringLiteral("סיווג האורח על-פי קבוצת שייכות"));
  // The window's own eventFilter sees the combo's events.
  cmbUserGroups->installEventFilter(this);

  lblList = new QLabel(central);
  lblList->setObjectName(QStringLiteral("lblList"));
  QFont titleFont = lblList->font();
  titleFont.setPointSize(titleFont.pointSize() + 3);
  titleFont.setBold(true);
  lblList->setFont(titleFont);
  lblList->setAlignment(Qt::AlignCenter);

  MSFlexGrid1 = new platform::FlexGrid(central);
  MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));

  // Started at the end of Form_Load. Every 250 ms tick calls tmrDelay_Timer, which does nothing
  // unless g_FirstRun is set. Form_Unload stops it.
  tmrDelay = new QTimer(this);
  tmrDelay->setInterval(250);
}

void frmPelmora::connectHandlers() {
  // A menu item's check mark is the handlers' business: undo Qt's own toggle.
  auto on = [this](QAction* action, void (frmPelmora::*handler)()) {
    // Each handler runs through platform::RunHandler, as every other signal connected here does.
    connect(action, &QAction::triggered, this, [this, action, handler] {
      if (action->isCheckable()) action->setChecked(!action->isChecked());
      platform::RunHandler([&] { (this->*handler)(); });
    });
  };
  on(mnuAdd, &frmPelmora::AddNewInv);
  on(popAdd, &frmPelmora::AddNewInv);
  on(mnuUpdate, &frmPelmora::UpdateInv);
  on(popUpdate, &frmPelmora::UpdateInv);
  on(mnuRemove, &frmPelmora::RemoveRecord);
  on(popDelete, &frmPelmora::RemoveRecord);
  on(mnuShowTablesMap, &frmPelmora::ShowHideTablesMap);
  on(popShowTablesMap, &frmPelmora::ShowHideTablesMap);
  on(mnuSetting, &frmPelmora::ShowOptions);
  on(popOptions, &frmPelmora::ShowOptions);
  on(mnuProgramHelp, &frmPelmora::ShowProgramHelp);
  on(popHelp, &frmPelmora::ShowProgramHelp);
  on(mnuDial, &frmPelmora::DialNum);
  on(mnuExportDB, &frmPelmora::mnuExportDB_Click);
  on(mnuImportDB, &frmPelmora::mnuImportDB_Click);
  on(mnuAboutProgram, &frmPelmora::ShowAbout);
  on(mnuPrintEnvLables, &frmPelmora::ShowPrintLabels);
  on(mnuPrintReport, &frmPelmora::ShowListReport);
  on(mnuPrintSittingNotes, &frmPelmora::ShowPrintNotes);
  on(mnuIgnoreCnfNotOk, &frmPelmora::mnuIgnoreCnfNotOk_Click);
  on(popIgnoreCnfNotOk, &frmPelmora::popIgnoreCnfNotOk_Click);
  on(mnuIgnoreNotCnf, &frmPelmora::mnuIgnoreNotCnf_Click);
  on(popIgnoreNotCnf, &frmPelmora::popIgnoreNotCnf_Click);

  connect(Toolbar1, &platform::Toolbar::ButtonClick, this,
          [this](int index) { platform::RunHandler([&] { Toolbar1_ButtonClick(index); }); });
  connect(stb, &platform::StatusBar::PanelDblClick, this,
          [this](int panel) { platform::RunHandler([&] { stb_PanelDblClick(panel); }); });
  connect(cmbUserGroups, qOverload<int>(&QComboBox::activated), this,
          [this](int) { platform::RunHandler([&] { cmbUserGroups_Click(); }); });
  connect(tmrDelay, &QTimer::timeout, this, [this] { platform::RunHandler([&] { tmrDelay_Timer(); }); });
  connect(MSFlexGrid1, &platform::FlexGrid::Click, this,
          [this] { platform::RunHandler([&] { MSFlexGrid1_Click(); }); });
  connect(MSFlexGrid1, &platform::FlexGrid::DblClick, this,
          [this] { platform::RunHandler([&] { MSFlexGrid1_DblClick(); }); });
  connect(MSFlexGrid1, &platform::FlexGrid::MouseDown, this, [this](int b, int s, int x, int y) {
    platform::RunHandler([&] { MSFlexGrid1_MouseDown(b, s, x, y); });
  });
}

// Start-up in a fixed order: the designed layout and its tags, the stored placement, column widths
// and options, the database, add mode, the status bar and toolbar texts, then the list and table
// map. Each err step runs even when an earlier one failed, and the failures it collects are not
// shown here.
void frmPelmora::Form_Load() {
  ErrorState err;
  // The line break that message texts join their lines with.
  g_NewLine = QStringLiteral("\r\n");
  g_FirstRun = false;

  // The designed places of the controls, taken before anything moves them.
  err([&] {
    // Polishing and activating the layout make the central widget's size current before the
    // controls are placed from it.
    ensurePolished();
    if (layout()) layout()->activate();
    const QSize client = centralWidget()->size();
    const int gridTop = vb::TwipsToPixelsY(960);
    // The right-hand controls are placed from the client's right edge. The label ends 120 twips
    // from it (2520 - 2400), and the combo ends at 2640 from it (5280 - 2640), 120 twips before
    // the label starts.
    LblSelUserGroups->setGeometry(client.width() - vb::TwipsToPixelsX(2520), vb::TwipsToPixelsY(120),
                                  vb::TwipsToPixelsX(2400), vb::TwipsToPixelsY(330));
    cmbUserGroups->setGeometry(client.width() - vb::TwipsToPixelsX(5280), vb::TwipsToPixelsY(100),
                               vb::TwipsToPixelsX(2640), vb::TwipsToPixelsY(360));
    lblWeddingCount->setGeometry(twips(120, 120, 4200, 330));
    lblList->setGeometry(vb::TwipsToPixelsX(120), vb::TwipsToPixelsY(520), client.width() - vb::TwipsToPixelsX(240),
                         vb::TwipsToPixelsY(400));
    // The grid starts 960 twips down and keeps 120-twip margins on the left, right and bottom.
    MSFlexGrid1->setGeometry(vb::TwipsToPixelsX(120), gridTop, client.width() - vb::TwipsToPixelsX(240),
                             client.height() - gridTop - vb::TwipsToPixelsY(120));
  });
  err([&] {
    // Measured at the designed size, since the placement is restored only further down. From here
    // on resizeEvent lets ResizeForm run.
    m_OrigWidth = vb::PixelsToTwipsX(width());
    m_OrigHeight = vb::PixelsToTwipsY(height());
  });
  for (QWidget* control : {static_cast<QWidget*>(MSFlexGrid1), static_cast<QWidget*>(cmbUserGroups),
                           static_cast<QWidget*>(LblSelUserGroups), static_cast<QWidget*>(lblList),
                           static_cast<QWidget*>(lblWeddingCount)}) {
    err([&] {
      const QRect g = control->geometry();
      // The tag holds "left top width height " in twips, each number followed by a space, as
      // GetCtlOrigPos expects.
      control->setProperty("Tag", QStringLiteral("%1 %2 %3 %4 ")
                                      .arg(qRound(vb::PixelsToTwipsX(g.x())))
                                      .arg(qRound(vb::PixelsToTwipsY(g.y())))
                                      .arg(qRound(vb::PixelsToTwipsX(g.width())))
                                      .arg(qRound(vb::PixelsToTwipsY(g.height()))));
    });
  }

  // Placement of the last run.
  err([&] { move(vb::TwipsToPixelsX(vb::CDbl(platform::GetSetting(kApp, "Settings", "MainLeft", vb::Str(vb::PixelsToTwipsX(x()))))), y()); });
  err([&] { move(x(), vb::TwipsToPixelsY(vb::CDbl(platform::GetSetting(kApp, "Settings", "MainTop", vb::Str(vb::PixelsToTwipsY(y())))))); });
  err([&] { resize(vb::TwipsToPixelsX(vb::CDbl(platform::GetSetting(kApp, "Settings", "MainWidth", vb::Str(vb::PixelsToTwipsX(width()))))), height()); });
  err([&] { resize(width(), vb::TwipsToPixelsY(vb::CDbl(platform::GetSetting(kApp, "Settings", "MainHeight", vb::Str(vb::PixelsToTwipsY(height())))))); });
  // Pulls the restored window back onto the screen if the stored placement puts it off.
  err([&] { platform::KeepOnScreen(this); });
  // The state goes last, so that a maximised window keeps its normal placement
  // for when it is restored.
  err([&] {
    // Form_Unload writes only 2 (maximised) or 0. A missing key gives 2 or 0 from the current
    // state.
    const int state = vb::CInt(platform::GetSetting(kApp, "Settings", "Window", vb::Str((windowState() & Qt::WindowMaximized) ? 2 : 0)));
    if (state == 2) setWindowState(Qt::WindowMaximized);
    else if (state == 1) setWindowState(Qt::WindowMinimized);
    else setWindowState(Qt::WindowNoState);
  });
  // Ten column widths; a missing key gives the text "<no value>".
  for (int i = 0; i < 10; ++i)
    err([&] { m_ColWidth[i] = platform::GetSetting(kApp, "TableSettings", "ColWidth-" + vb::Str(i), "<no value>"); });

  g_AllGuests = QStringLiteral("כל האורחים");
  err([] { mdlFileINI::ReadOptions(); });
  g_PortFree = true;
  g_AutoDial = false;

  if (!FileExists(DatabaseFile())) CreateNewDatabase();  // ends the program when it fails

  // Add mode: the add, update and remove menu entries and toolbar button 3 are enabled.
  err([&] { ChangeMode(1); });
  err([&] { stb->SetPanelText(1, vb::DateText(vb::Today().date())); });
  err([&] { InitEvent(); });
  err([&] {
    // Panel 1 (the date) and panel 7 (the picture) are centred, the others right-aligned.
    const int widths[7] = {800, 1400, 2200, 1900, 1900, 1600, 400};
    const int aligns[7] = {platform::StatusBar::sbrCenter, platform::StatusBar::sbrRight,
                           platform::StatusBar::sbrRight,  platform::StatusBar::sbrRight,
                           platform::StatusBar::sbrRight,  platform::StatusBar::sbrRight,
                           platform::StatusBar::sbrCenter};
    for (int i = 0; i < 7; ++i) {
      stb->SetPanelWidth(i + 1, widths[i]);
      stb->SetPanelAlignment(i + 1, aligns[i]);
    }
  });
  err([&] {
    // One entry per toolbar button in the order of buildToolbar. The empty entries fall on the two
    // separators (buttons 4 and 11) and are skipped.
    const char* tips[14] = {"הוספת פרטי הזמנה חדשה למערכת", "עידכון פרטי הזמנה נוכחית במערכת",
                            "הסרת הזמנה נוכחית ממערכת", "", "חיוג אוטומטי למספר הטלפון",
                            "ניהול תקציב הוצאות", "הפקת מדבקות למעטפות", "הדפסת רשימת מוזמנים",
                            "הפקת פתקי הושבה", "הדפסת מפת שולחנות", "", "הגדרות מערכת", "אודות התוכנה",
                            "עזרה מכוונת"};
    for (int i = 0; i < 14; ++i)
      if (*tips[i]) Toolbar1->SetToolTip(i + 1, QString::fromUtf8(tips[i]));
  });
  g_SortField.clear();
  m_SortOrder.clear();
  g_GroupName = g_AllGuests;
  // The first list shows all guests, unsorted.
  InitList(g_GroupName, g_SortField);
  frmTableMap::Default().InitTableSetting();
  frmTableMap::Default().ChangeTableViewMode(1);
  mdlMouseWheel::HookMouseWheel(MSFlexGrid1);
  tmrDelay->start();
}

// Reads the five space-ended numbers of a control's tag. A field with no space after it reads as
// 0, so the tag's four numbers fill slots 0 to 3 and the fifth stays 0. An empty tag gives all
// zeros. For example, "120 960 13320 7200 " gives Left 120, Top 960, Width 13320, Height 7200.
frmPelmora::ControlPos frmPelmora::GetCtlOrigPos(QWidget* control) {
  ErrorState err;
  double number[5] = {0, 0, 0, 0, 0};
  const QString tag = control->property("Tag").toString();
  int p = 0;
  for (int i = 0; i < 5; ++i) {
    const int q = tag.indexOf(' ', p);
    if (q < 0) {
      number[i] = 0;
    } else {
      err([&] { number[i] = vb::CDbl(tag.mid(p, q - p)); });
      p = q + 1;
    }
  }
  // A number CDbl cannot read is told in a message box. The slots already filled are returned all
  // the same, and the failed one stays 0.
  if (err.failed()) platform::MsgBox(err.last().description, platform::vbExclamation);
  ControlPos pos;
  // Rounded half to even before narrowing to 32 bits.
  pos.Left = qint32(vb::RoundHalfEven(number[0]));
  pos.Top = qint32(vb::RoundHalfEven(number[1]));
  pos.Width = qint32(vb::RoundHalfEven(number[2]));
  pos.Height = qint32(vb::RoundHalfEven(number[3]));
  return pos;
}

// Keeps the layout in step with the window: dW and dH are the growth in twips over the designed
// size. The grid grows by both, the right-hand label and combo move right by dW, and lblList
// widens by dW. For example, a window 2000 twips narrower than designed shrinks a 13320-twip grid
// to 11320.
void frmPelmora::ResizeForm() {
  // A minimised window has no client size worth following, so nothing moves.
  if (windowState() & Qt::WindowMinimized) return;
  ErrorState err;
  const double dW = vb::PixelsToTwipsX(width()) - m_OrigWidth;
  const double dH = vb::PixelsToTwipsY(height()) - m_OrigHeight;
  auto setWidth = [&](QWidget* c, double twipsWidth) {
    // A width that would fall below 0 raises 380. The steps after it are skipped and the error is
    // shown once at the end.
    if (twipsWidth < 0) platform::Raise(380, QStringLiteral("Invalid property value"));
    c->resize(vb::TwipsToPixelsX(twipsWidth), c->height());
  };
  auto setHeight = [&](QWidget* c, double twipsHeight) {
    if (twipsHeight < 0) platform::Raise(380, QStringLiteral("Invalid property value"));
    c->resize(c->width(), vb::TwipsToPixelsY(twipsHeight));
  };
  auto setLeft = [&](QWidget* c, double left) { c->move(vb::TwipsToPixelsX(left), c->y()); };
  err([&] { setWidth(MSFlexGrid1, GetCtlOrigPos(MSFlexGrid1).Width + dW); });
  if (!err.failed()) err([&] { setHeight(MSFlexGrid1, GetCtlOrigPos(MSFlexGrid1).Height + dH); });
  if (!err.failed()) err([&] { setLeft(LblSelUserGroups, GetCtlOrigPos(LblSelUserGroups).Left + dW); });
  if (!err.failed()) err([&] { setLeft(cmbUserGroups, GetCtlOrigPos(cmbUserGroups).Left + dW); });
  if (!err.failed()) err([&] { setWidth(lblList, GetCtlOrigPos(lblList).Width + dW); });
  if (err.failed()) platform::MsgBox(err.last().description, platform::vbExclamation);
}

void frmPelmora::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // Only once the designed places are known (the load writes the tags first).
  if (m_OrigWidth > 0) platform::RunHandler([&] { ResizeForm(); });
}

void frmPelmora::InitEvent() {
  // The four fixed entries come first, with all guests selected. User groups are then taken from
  // g_UserGroups starting at its fourth entry (index 3), so with g_NumOfGroups of 3 or fewer only
  // the fixed four are listed.
  cmbUserGroups->clear();
  cmbUserGroups->addItem(g_AllGuests);
  cmbUserGroups->addItem(g_Couple);
  cmbUserGroups->addItem(g_HisFamily);
  cmbUserGroups->addItem(g_HerFamily);
  cmbUserGroups->setCurrentIndex(0);
  for (int i = 3; i < g_NumOfGroups; ++i) cmbUserGroups->addItem(g_UserGroups.value(i));
  lblWeddingCount->setText("עוד " + DaysToWedding() + " ימים לחתונה...");
}

// Mode 1 enables and mode 2 disables the six add, update and remove menu entries and toolbar
// button 3. Any other mode changes only g_InvMode. The toolbar is refreshed in every case.
void frmPelmora::ChangeMode(quint8 mode) {
  g_InvMode = mode;
  if (mode == 1 || mode == 2) {
    const bool on = mode == 1;
    for (QAction* a : {mnuUpdate, mnuAdd, mnuRemove, popUpdate, popAdd, popDelete}) a->setEnabled(on);
    Toolbar1->SetEnabled(3, on);
  }
  Toolbar1->Refresh();
  g_InvMode = mode;
}

void frmPelmora::tmrDelay_Timer() {
  // g_FirstRun is cleared before the dialog opens, so later ticks never open it again.
  if (!g_FirstRun) return;
  g_FirstRun = false;
  frmOptions& options = frmOptions::Default();
  platform::ShowModal(&options);
}

void frmPelmora::stb_PanelDblClick(int panel) {
  if (!stb->PanelText(panel).isEmpty()) return;
  frmOptions& options = frmOptions::Default();
  platform::ShowModal(&options, this);
}

void frmPelmora::closeEvent(QCloseEvent* event) {
  // The budget asks about amounts typed but not stored; its Cancel keeps the
  // program running.
  if (frmBudget::IsLoaded() && !frmBudget::Unload()) {
    event->ignore();
    return;
  }
  // Reached only when the budget window is not loaded or agreed to close.
  handleCloseEvent(event);
}

// Saves the placement and column widths, releases the report data and the wheel hook, then unloads
// every other form and ends the program with m_EndCode.
void frmPelmora::Form_Unload(int& Cancel) {
  (void)Cancel;  // the main window never refuses to close
  ErrorState err;
  {
    // Placement and column widths in one write; a failure is told, not dropped.
    platform::FileBatch placement(platform::SettingsFileName(kApp));
    // Any SaveSetting that returns false clears this through the &=.
    bool saved = true;
    auto save = [&](const QString& section, const QString& key, const QString& value) {
      err([&] { saved &= platform::SaveSetting(kApp, section, key, value); });
    };
    // Column widths are still saved for a minimised window; only its placement and state are
    // skipped.
    if (windowState() & Qt::WindowMinimized) {
      // Nothing of the window is kept.
    } else if (windowState() & Qt::WindowMaximized) {
      // Only the state is written, so the normal placement stored on an earlier run stays for when
      // the window is restored.
      save("Settings", "Window", "2");
    } else {
      save("Settings", "Window", "0");
      save("Settings", "MainLeft", vb::Str(qRound(vb::PixelsToTwipsX(x()))));
      save("Settings", "MainTop", vb::Str(qRound(vb::PixelsToTwipsY(y()))));
      save("Settings", "MainWidth", vb::Str(qRound(vb::PixelsToTwipsX(width()))));
      save("Settings", "MainHeight", vb::Str(qRound(vb::PixelsToTwipsY(height()))));
    }
    for (int i = 0; i < 10; ++i) save("TableSettings", "ColWidth-" + vb::Str(i), vb::Str(MSFlexGrid1->ColWidth(i)));
    // Told when either the batch write or any single save failed.
    if (!placement.commit() || !saved)
      err([&] { mdlFileINI::ReportSettingsNotStored(platform::SettingsFileName(kApp), QString()); });
  }
  err([&] { mdlMouseWheel::UnhookMouseWheel(); });
  err([&] {
    // The recordset is released before the connection it was opened on.
    g_ReportRS.reset();
    g_ReportConn.reset();
  });
  err([&] {
    // Set before the forms are unloaded below.
    if (frmTableMap::IsLoaded()) frmTableMap::Default().UnloadFlag = true;
  });
  tmrDelay->stop();
  // A copy of the loaded forms, unloaded from the last one loaded back to the first.
  const auto loaded = platform::Forms::loaded();
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    platform::FormBase* form = *it;
    if (form == this) continue;  // its unload is in progress
    err([&] { platform::Forms::Unload(form); });
  }
  // Reached whatever the steps above recorded in err.
  platform::EndProgram(m_EndCode);
}
