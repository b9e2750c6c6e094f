/*
 * Runs the wedding budget window: thirty amount boxes in two columns of fifteen, a total band, an
 * update button and a print picture, all placed in twips on a scrolling page. Form_Load opens the
 * database, and LoadBudget fills the boxes from the single row of WED_BUDGET, or with zeros when
 * the table is empty. It also records each box's stored form in m_Loaded. StoreBudget checks every
 * box through readBox, writes all thirty fields with AddNew or Edit and then Update, and reloads.
 * Form_Unload compares the boxes with m_Loaded to offer a store, then closes the recordset and the
 * database that these methods share from load to unload.
 */
#include "frmBudget.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/mdlWedding.h"
#include "app/wedding_schema.h"
#include "platform/accessnames.h"
#include "platform/colourpairs.h"
#include "platform/msgbox.h"
#include "platform/picturecontrol.h"
#include "platform/scrollframe.h"
#include "platform/shapes.h"
#include "platform/vb.h"
#include "platform/vberror.h"
#include "platform/windowprint.h"
#include "resources/windowpictures.h"
#include "seating/frmTableMap.h"

using namespace mdlWedding;
using platform::MsgBox;

namespace {

const char* const kHeadings[frmBudget::kBranches] = {
    "שמלת כלה", "חליפת חתן", "נעלי כלה", "אביזרי אופנה", "עיצוב שיער", "איפור", "טבעות", "פרחים",
    "הזמנות", "רבנות", "רב", "אולם / גן אירועים", "קייטרינג", "שירותי בר", "מפיק לחתונה",
    "מסיבת אירוסין", "שבת חתן", "צילום סטילס", "צילום ווידאו", "שירותי מוזיקה", "עיצוב תאורה",
    "עיצוב חופה", "עיצוב שולחנות", "קבלת פנים", "שי מזכרת", "קישוט רכב", "שמירה ואבטחה",
    "גימיקים", "טיפים", "שונות"};

const QString kShekel = QStringLiteral("₪");
const QString kNotNumeric = QStringLiteral("השדות חייבים להכיל ערך מיספרי בלבד.");
const QString kAmountTooLarge = QStringLiteral("אחד השדות גדול מהערך המקסימלי המותר");
const QString kTotalTooLarge = QStringLiteral("התקציב הכולל גדול מהערך המקסימלי המותר");
const QString kStoreQuestion = QStringLiteral("הסכומים שהוקלדו עדיין לא נשמרו.\r\nהאם לשמור אותם?");

int px(double twips) { return vb::TwipsToPixelsX(twips); }
int py(double twips) { return vb::TwipsToPixelsY(twips); }
// Each of the four twip values is converted on its own, so the rectangle's edges come from rounded
// widths, not from rounded right and bottom coordinates.
QRect twipsRect(int left, int top, int width, int height) { return QRect(px(left), py(top), px(width), py(height)); }

// Rows are 480 twips apart and each row's controls are 375 high: row 0 sits at 960, and row 14 at
// 960 + 480 × 14 = 7680, ending at 8055, above the total band at 8280.
int rowTop(int row) { return 960 + 480 * row; }

QLabel* label(QWidget* parent, const QString& name, QRect at, Qt::Alignment align) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  // Plain text, so a heading or amount is never read as rich text.
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(at);
  // AlignAbsolute keeps left and right as written under the window's right-to-left layout instead
  // of mirroring them.
  l->setAlignment(align | Qt::AlignAbsolute);
  return l;
}

QFont makeFont(const QString& family, double points, bool bold) {
  QFont f(family);
  f.setPointSizeF(points);
  f.setBold(bold);
  return f;
}

bool isBlank(const QString& text) { return vb::Trim(text).isEmpty(); }

// A box's amount as the user means it, read once in the user's locale: a
// blank box is 0; beyond the limit either way it is too large (a negative one
// below the money range could not be stored either).
struct BoxReading {
  enum Kind { Amount, NotNumber, TooLarge } kind = Amount;
  vb::Currency amount;
};

BoxReading readBox(const QString& text) {
  // The default reading is Amount with a default Currency, which is how a blank box counts as 0.
  if (isBlank(text)) return {};
  try {
    const std::optional<vb::Currency> amount = vb::Currency::fromTyped(text);
    if (!amount) return {BoxReading::NotNumber, {}};
    const qint64 limit = static_cast<qint64>(frmBudget::kMaxAmount) * vb::Currency::kScale;
    // The bound applies on both sides of zero and includes the fraction, so 922337203685477.5 is
    // already too large although its whole part is at the limit.
    if (amount->raw() > limit || amount->raw() < -limit) return {BoxReading::TooLarge, {}};
    return {BoxReading::Amount, *amount};
  } catch (const platform::VbError&) {  // beyond the money range
    return {BoxReading::TooLarge, {}};
  }
}

// A box's amount for the total: the whole text when it is a number in the
// user's locale, else its leading number. Beyond the money range: Overflow.
vb::Currency boxAmount(const QString& text) {
  if (const std::optional<vb::Currency> amount = vb::Currency::fromTyped(text)) return *amount;
  // The fallback means the total counts a box like "12abc" as 12, while readBox calls the same
  // text NotNumber and StoreBudget refuses it.
  return vb::Currency::fromDouble(vb::Val(text));
}

// An amount as the window shows it: the plain form in the user's locale.
QString shownAmount(const vb::Currency& amount) { return vb::ShownNumber(amount.toString()); }

// What a box would store, as the stored amount is shown; a text that stores
// no amount (no number, or one too large) stands for itself.
QString storedForm(const QString& text) {
  const BoxReading r = readBox(text);
  // Two texts that store the same amount give the same form, so retyping an amount differently is
  // not taken as a change.
  return r.kind == BoxReading::Amount ? r.amount.toString() : text;
}

}  // namespace

frmBudget::frmBudget() {
  // Under right-to-left layout the first fifteen headings form the right column, matching the
  // larger x values given to them below.
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral("מאזן תקציבי"));
  setWindowIcon(QIcon(resources::BudgetWindowIcon()));
  // The controls sit on a page of the designed client area, which scrolls
  // when a small or scaled screen cannot hold the whole window.
  const QSize designed(px(10350), py(9780));
  frame_ = new platform::ScrollFrame(this, designed);
  resize(designed);
  platform::SetBackColour(this, vb::OleColor(0x8000000E));  // highlighted text
  buildControls(frame_->page());
}

frmBudget::~frmBudget() = default;

void frmBudget::buildControls(QWidget* page) {
  lblTitle = label(page, QStringLiteral("lblTitle"), twipsRect(480, 360, 9615, 375), Qt::AlignCenter);
  lblTitle->setFont(makeFont(QStringLiteral("MS Sans Serif"), 13.5, true));
  platform::SetBackColour(lblTitle, vb::OleColor(0xE0E0E0));
  lblTitle->setText(QStringLiteral("מאזן תקציבי"));
  lblDate = label(page, QStringLiteral("lblDate"), twipsRect(600, 480, 1095, 255), Qt::AlignLeft | Qt::AlignVCenter);

  const QColor buttonFace = vb::OleColor(0x8000000F);
  // Index i < 15 goes to the right column at row i, and the rest to the left column at row i − 15.
  // For example, i = 17 lands on the left at top 960 + 480 × 2 = 1920.
  for (int i = 0; i < kBranches; ++i) {
    const bool right = i < 15;
    const int top = rowTop(right ? i : i - 15);
    QLabel* heading = label(page, QStringLiteral("lblBudgetBranch(%1)").arg(i),
                            twipsRect(right ? 8520 : 3360, top, 1575, 375), Qt::AlignRight | Qt::AlignVCenter);
    platform::SetBackColour(heading, buttonFace);
    heading->setText(QLatin1Char(' ') + QString::fromUtf8(kHeadings[i]));
    lblBudgetBranch.append(heading);

    auto* box = new QLineEdit(page);
    box->setObjectName(QStringLiteral("txtBudgetBranch(%1)").arg(i));
    box->setGeometry(twipsRect(right ? 5640 : 480, top, 2895, 375));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter | Qt::AlignAbsolute);
    platform::SetLabel(heading, box);
    txtBudgetBranch.append(box);
    // Tab order follows the index: down the right column, then down the left, then to the update
    // button and the print picture.
    if (i > 0) setTabOrder(txtBudgetBranch[i - 1], box);

    QLabel* sign = label(page, QStringLiteral("lblShekel(%1)").arg(i), twipsRect(right ? 5400 : 240, top, 255, 255),
                         Qt::AlignCenter);
    sign->setFont(makeFont(QString(), 12, false));
    sign->setText(kShekel);
  }

  Shape1 = new platform::Shape(page, platform::Shape::Rectangle, 480, 8280, 9615, 855);
  Shape1->setObjectName(QStringLiteral("Shape1"));
  Shape1->SetFillColor(vb::OleColor(0xE0E0E0));
  Shape1->SetBorderColor(vb::OleColor(0xA0A0A0));
  lblSumCaption = label(page, QStringLiteral("lblSumCaption"), twipsRect(8640, 8520, 1335, 375),
                        Qt::AlignRight | Qt::AlignVCenter);
  lblSumCaption->setFont(makeFont(QStringLiteral("System"), 9.75, true));
  lblSumCaption->setText(QStringLiteral("ס\"כ הוצאות"));
  lblSum = label(page, QStringLiteral("lblSum"), twipsRect(5640, 8520, 2895, 375), Qt::AlignRight | Qt::AlignVCenter);
  lblSum->setFont(makeFont(QStringLiteral("System"), 9.75, true));
  platform::SetBackColour(lblSum, vb::OleColor(0xC0C0C0));
  QLabel* sumSign = label(page, QStringLiteral("lblShekelSum"), twipsRect(5400, 8520, 255, 255), Qt::AlignCenter);
  sumSign->setFont(makeFont(QString(), 12, true));
  sumSign->setText(kShekel);
  for (QLabel* onBand : {lblSumCaption, sumSign}) platform::SetTextOver(onBand, Shape1->FillColor());

  cmdUpdate = new QPushButton(QStringLiteral("עדכן הוצאות"), page);
  cmdUpdate->setObjectName(QStringLiteral("cmdUpdate"));
  cmdUpdate->setGeometry(twipsRect(720, 8520, 1455, 375));
  setTabOrder(txtBudgetBranch.last(), cmdUpdate);
  connect(cmdUpdate, &QPushButton::clicked, this, [this] { platform::RunHandler([this] { cmdUpdate_Click(); }); });

  imgPrint = new platform::PictureControl(page, resources::PrintIcon(), QStringLiteral("לחץ פעמיים להדפסת המאזן התקציבי"),
                                          QStringLiteral("הדפסת המאזן התקציבי"));
  imgPrint->setObjectName(QStringLiteral("imgPrint"));
  imgPrint->setGeometry(twipsRect(2400, 8520, 480, 480));
  setTabOrder(cmdUpdate, imgPrint);
  connect(imgPrint, &platform::PictureControl::DblClick, this,
          [this] { platform::RunHandler([this] { imgPrint_DblClick(); }); });

  Line1 = new platform::LineControl(page, 0, 9480, 10320, 9480);
  Line1->setObjectName(QStringLiteral("Line1"));
  lblFooterTitle = label(page, QStringLiteral("lblFooterTitle"), twipsRect(120, 9480, 2655, 255),
                         Qt::AlignLeft | Qt::AlignVCenter);
  lblFooterTitle->setText(platform::AppTitle());
  lblFooterWeb = label(page, QStringLiteral("lblFooterWeb"), twipsRect(7560, 9480, 2655, 255),
                       Qt::AlignRight | Qt::AlignVCenter);
  lblFooterWeb->setText(kMakerWebAddress);
}

void frmBudget::Form_Load() {
  // A database that cannot be opened or read is reported; the window stays
  // open with its boxes as far as they were filled.
  platform::ErrorState err;
  err([this] {
    m_DB = dao::DBEngine::instance().OpenDatabase(DatabaseFile());
    // Both steps share one err step, so LoadBudget does not run when the open fails, and m_RS is
    // left as it was.
    LoadBudget();
  });
  if (err.failed()) MsgBox(err.last().description, platform::vbExclamation);
}

void frmBudget::Form_Unload(int& Cancel) {
  if (HasUnstoredAmounts()) {
    // Yes stores, and the window stays open when the store fails. No discards the typed amounts.
    // Cancel or any other answer keeps the window open.
    switch (MsgBox(kStoreQuestion, platform::vbYesNoCancel | platform::vbQuestion)) {
      case platform::vbYes:
        if (!StoreBudget()) Cancel = 1;
        break;
      case platform::vbNo:
        break;
      default:
        Cancel = 1;
    }
    if (Cancel) return;
  }
  platform::ErrorState err;
  // The recordset is closed before its database. Failures of either close are collected in err and
  // not shown.
  err([this] { m_RS->Close(); });
  err([this] { m_DB->Close(); });
  m_RS.SetNothing();
  m_DB.SetNothing();
}

void frmBudget::LoadBudget() {
  g_SQL = QStringLiteral("select * from WED_BUDGET");
  // The new recordset replaces the old one; an edit pending there is dropped.
  if (!m_RS.IsNothing()) {
    platform::ErrorState ignored;
    ignored([this] { m_RS->CancelUpdate(); });
    ignored([this] { m_RS->Close(); });
    m_RS.SetNothing();
  }
  m_RS = m_DB->OpenRecordset(g_SQL);
  // Bof and Eof together mean the table has no row. The boxes show 0 and m_bNew makes the next
  // store add the row.
  if (m_RS->Bof() && m_RS->Eof()) {
    for (QLineEdit* box : txtBudgetBranch) box->setText(QStringLiteral("0"));
    m_bNew = true;
  } else {
    for (int i = 0; i < kBranches; ++i) {
      const QVariant v = m_RS->Fields(QString::fromLatin1(kBudgetFields[i])).Value();
      // A field value that cannot convert to Currency leaves its box empty, which readBox then
      // treats as 0.
      txtBudgetBranch[i]->setText(v.canConvert<vb::Currency>() ? shownAmount(v.value<vb::Currency>()) : QString());
    }
    m_bNew = false;
  }
  m_Loaded.clear();
  // Storing the stored form rather than the raw text lets HasUnstoredAmounts compare like with
  // like.
  for (QLineEdit* box : txtBudgetBranch) m_Loaded << storedForm(box->text());
  lblSum->setText(shownAmount(SumOfBudget()));
  lblDate->setText(vb::DateText(vb::Today().date()));
}

bool frmBudget::HasUnstoredAmounts() const {
  for (int i = 0; i < kBranches; ++i)
    if (storedForm(txtBudgetBranch[i]->text()) != m_Loaded.value(i, QStringLiteral("0"))) return true;
  return false;
}

vb::Currency frmBudget::SumOfBudget() {
  platform::ErrorState err;
  vb::Currency sum;
  // Each addition is its own err step, so the remaining boxes are still tried after a failure, and
  // err.last() is the latest one.
  for (QLineEdit* box : txtBudgetBranch) err([&] { sum = sum + boxAmount(box->text()); });
  if (!err.failed()) return sum;
  const platform::VbError& e = err.last();
  // Number 6 is the overflow named at boxAmount. Any other error is shown with its number as the
  // title.
  if (e.number == 6)
    MsgBox(kTotalTooLarge);
  else
    MsgBox(e.description, platform::vbOKOnly, QStringLiteral("Error ") + QString::number(e.number));
  // A failed total is shown as zero.
  return vb::Currency();
}

bool frmBudget::ValidateBudget() {
  for (QLineEdit* box : txtBudgetBranch) {
    // Only non-numbers are refused here. Too-large amounts are caught in StoreBudget after the
    // edit has begun.
    if (readBox(box->text()).kind == BoxReading::NotNumber) {
      box->setFocus();
      return false;
    }
  }
  return true;
}

void frmBudget::cmdUpdate_Click() { StoreBudget(); }

bool frmBudget::StoreBudget() {
  if (!ValidateBudget()) {
    MsgBox(kNotNumeric);
    return false;
  }
  platform::ErrorState err;
  err([this] {
    if (m_bNew)
      m_RS->AddNew();
    else
      m_RS->Edit();
  });
  // Every box is read before any field is set, so one too-large box refuses the whole store
  // without writing a field.
  QVector<vb::Currency> amounts;
  for (QLineEdit* box : txtBudgetBranch) {
    const BoxReading r = readBox(box->text());
    if (r.kind == BoxReading::TooLarge) {
      // Undoes the AddNew or Edit begun above.
      err([this] { m_RS->CancelUpdate(); });
      MsgBox(kAmountTooLarge);
      box->setFocus();
      return false;
    }
    amounts << r.amount;
  }
  for (int i = 0; i < kBranches; ++i)
    err([&] { m_RS->Fields(QString::fromLatin1(kBudgetFields[i])).SetValue(QVariant::fromValue(amounts[i])); });
  if (!err.failed()) err([this] { m_RS->Update(); });
  if (err.failed()) {
    // Nothing was stored: say why and keep what was typed, so it can be stored again.
    const platform::VbError e = err.last();
    platform::ErrorState ignored;
    ignored([this] { m_RS->CancelUpdate(); });
    MsgBox(e.description, platform::vbExclamation);
    return false;
  }
  platform::ErrorState reload;
  // The reload refreshes m_Loaded and clears m_bNew after an added row. A reload failure is
  // ignored, and the store still counts as done.
  reload([this] { LoadBudget(); });
  return true;
}

// Printed on the printer chosen in the tables map's dialog, as the seat view is.
void frmBudget::imgPrint_DblClick() {
  platform::PrintWindowImage(frmTableMap::Default().cdlPrinter, frame_->page(), imgPrint,
                             QStringLiteral("המאזן התקציבי הודפס"));
}

// Every control on its own, by name and image, instead of the window's image.
void frmBudget::PrintBudget() {
  platform::PrintWindowControls(frmTableMap::Default().cdlPrinter, frame_->page(),
                                QStringLiteral("המאזן התקציבי הודפס"));
}
