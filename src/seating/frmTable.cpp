/*
 * Shows the seating of one table. Form_Load opens the guest database and walks every PELMORA
 * record; for each record whose TABLE_NO equals g_SelTable, SeatInvitation fills one chair box per
 * invited person, and newChair adds boxes modelled on the first. PlaceChairs then places the first
 * g_SelTablePeople boxes around the drawn table from kChairLayout. Chair boxes are read-only:
 * eventFilter sends typed keys to txtChair_KeyPress, which refuses them with a beep. Each step's
 * errors are gathered in an ErrorState and reported once in a message box.
 */
#include "frmTable.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTextBlock>
#include <QTextCursor>

#include "app/mdlWedding.h"
#include "app/wedding_schema.h"
#include "platform/colourpairs.h"
#include "platform/msgbox.h"
#include "platform/picturecontrol.h"
#include "platform/shapes.h"
#include "platform/vb.h"
#include "platform/vberror.h"
#include "platform/windowprint.h"
#include "resources/windowpictures.h"
#include "seating/frmTableMap.h"

using namespace mdlWedding;
using platform::MsgBox;

namespace {

// While the first chair's trimmed text equals this, the table has nobody seated and the next guest
// takes that chair.
const QString kFree = QStringLiteral("פנוי");
const QString kTableNumCaption = QStringLiteral("שולחן מס'");

// A chair's top-left corner in twips, converted with px and py when placed.
struct Pos {
  int left, top;
};

// Chair k of a table of n seats, clockwise from the top.
const QVector<QVector<Pos>> kChairLayout = {
    {},
    {{2400, 360}},
    {{2400, 360}, {4440, 960}},
    {{2400, 360}, {4440, 960}, {4680, 1800}},
    {{2400, 360}, {4440, 960}, {4680, 1800}, {4440, 2640}},
    {{2400, 360}, {4440, 960}, {4680, 1800}, {4440, 2640}, {2400, 3240}},
    {{2400, 360}, {4440, 960}, {4680, 1800}, {4440, 2640}, {2400, 3240}, {480, 2640}},
    {{2400, 360}, {4440, 960}, {4680, 1800}, {4440, 2640}, {2400, 3240}, {480, 2640}, {240, 1800}},
    {{2400, 360}, {4440, 960}, {4680, 1800}, {4440, 2640}, {2400, 3240}, {480, 2640}, {240, 1800}, {480, 960}},
    {{2400, 360}, {4440, 960}, {4680, 1800}, {4440, 2640}, {3480, 3360}, {1440, 3360}, {480, 2640}, {240, 1800},
     {480, 960}},
    {{3480, 240}, {4440, 960}, {4680, 1800}, {4440, 2640}, {3480, 3360}, {1440, 3360}, {480, 2640}, {240, 1800},
     {480, 960}, {1440, 240}},
    {{3480, 240}, {4440, 960}, {4680, 1800}, {4440, 2640}, {4320, 3480}, {2520, 3120}, {720, 3480}, {480, 2640},
     {240, 1800}, {480, 960}, {1440, 240}},
    {{2400, 360}, {4080, 600}, {4440, 1200}, {4800, 1800}, {4440, 2400}, {4080, 3000}, {2400, 3240}, {720, 3000},
     {360, 2400}, {120, 1800}, {360, 1200}, {720, 600}},
    {{2520, 360}, {4200, 360}, {4560, 960}, {4920, 1560}, {4920, 2160}, {4560, 2760}, {3360, 3360}, {1560, 3360},
     {480, 2760}, {120, 2160}, {120, 1560}, {480, 960}, {840, 360}},
    {{2520, 360}, {4200, 360}, {4560, 960}, {4920, 1560}, {4920, 2160}, {4560, 2760}, {4200, 3360}, {2520, 3360},
     {840, 3360}, {480, 2760}, {120, 2160}, {120, 1560}, {480, 960}, {840, 360}},
    {{3360, 240}, {4920, 360}, {4920, 960}, {4800, 1560}, {4800, 2160}, {4560, 2760}, {4200, 3360}, {2520, 3480},
     {840, 3360}, {480, 2760}, {240, 2160}, {240, 1560}, {120, 960}, {120, 360}, {1800, 240}},
};

// Each value is rounded to whole pixels on its own.
int px(double twips) { return vb::TwipsToPixelsX(twips); }
int py(double twips) { return vb::TwipsToPixelsY(twips); }
QRect twipsRect(int left, int top, int width, int height) { return QRect(px(left), py(top), px(width), py(height)); }

QLabel* label(QWidget* parent, QRect at, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter) {
  auto* l = new QLabel(parent);
  // Plain text keeps guest names from being read as markup.
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(at);
  l->setAlignment(align | Qt::AlignAbsolute);
  return l;
}

}  // namespace

ChairBox::ChairBox(QWidget* parent) : QTextEdit(parent) {
  setReadOnly(true);  // typed keys are refused by the window; this also keeps out paste and drop
  // Text can be selected and copied but not edited.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Wrapping at the box width lets the family name and first name sit on separate lines.
  setLineWrapMode(QTextEdit::WidgetWidth);
  setFrameShape(QFrame::Box);
  setContextMenuPolicy(Qt::NoContextMenu);
  document()->setDocumentMargin(1);
  setViewportMargins(0, 0, 0, 0);
}

void ChairBox::SetText(const QString& text) {
  // text_ keeps the text as given; only the shown copy has "\r\n" turned into "\n".
  text_ = text;
  QString shown = text;
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(shown);
  // setPlainText replaces the paragraphs, so the centring is applied again on every call.
  QTextCursor c(document());
  c.select(QTextCursor::Document);
  QTextBlockFormat f;
  f.setAlignment(Qt::AlignHCenter);
  c.mergeBlockFormat(f);
}

void ChairBox::SetBackColor(const QColor& colour) {
  back_ = colour;
  platform::SetBackColour(this, colour);
}

frmTable::frmTable() {
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
  setLayoutDirection(Qt::RightToLeft);
  setWindowTitle(QStringLiteral("סידור הושבה בשולחן"));
  setFixedSize(px(6615), py(4800));
  // The high bit sends OleColor to palette index 9, HighlightedText.
  platform::SetBackColour(this, vb::OleColor(0x80000009));  // caption text

  Shape2 = new platform::Shape(this, platform::Shape::Circle, 2160, 1200, 2175, 1695);
  // The value is 0x00BBGGRR, so this is red C0, green C0, blue FF: a light blue.
  Shape2->SetFillColor(vb::OleColor(0xFFC0C0));

  lblTableNum = label(this, twipsRect(2760, 1800, 975, 495), Qt::AlignHCenter | Qt::AlignVCenter);
  QFont tableFont(QStringLiteral("MS Sans Serif"));
  tableFont.setPointSizeF(9.75);
  tableFont.setBold(true);
  lblTableNum->setFont(tableFont);
  lblTableNum->setWordWrap(true);
  lblTableNum->setText(kTableNumCaption);
  platform::SetTextOver(lblTableNum, Shape2->FillColor());

  // The first chair always exists and is the model whose size, place and colour newChair copies.
  ChairBox* first = new ChairBox(this);
  first->setGeometry(twipsRect(2520, 360, kChairWidth, kChairHeight));
  first->SetBackColor(vb::OleColor(kComingColour));
  first->SetText(kFree);
  txtChair.append(first);
  first->installEventFilter(this);

  // The legend: each text ends just before its colour box.
  Label1 = label(this, twipsRect(480, 3960, 1815, 255));
  // The label spans 480 to 2295 twips and the colour box starts at 2160. A right margin of 195
  // twips ends the text at 2100, 60 twips before the box; Label2 also ends at 2295 and gets the
  // same margin.
  Label1->setContentsMargins(0, 0, px(2295 - 2160 + 60), 0);
  platform::SetForeColour(Label1, vb::OleColor(0x404040));
  Label1->setText(QStringLiteral("אורח שאישר כי יגיע"));
  Shape1 = new platform::Shape(this, platform::Shape::Rectangle, 2160, 4000, 255, 135);
  Shape1->SetFillColor(vb::OleColor(kComingColour));
  Label2 = label(this, twipsRect(240, 4200, 2055, 255));
  Label2->setContentsMargins(0, 0, px(2295 - 2160 + 60), 0);
  platform::SetForeColour(Label2, vb::OleColor(0x404040));
  Label2->setText(QStringLiteral("אורח שלא ידוע אם יגיע"));
  Shape3 = new platform::Shape(this, platform::Shape::Rectangle, 2160, 4230, 255, 135);
  Shape3->SetFillColor(vb::OleColor(kUnansweredColour));

  imgLogo = new QLabel(this);
  imgLogo->setGeometry(twipsRect(4080, 3960, 1800, 405));
  imgLogo->setScaledContents(true);
  // The logo is made at the label's pixel size, so scaling it does not stretch it.
  imgLogo->setPixmap(resources::WindowLogo(imgLogo->size()));

  // Over the logo's clear lower part.
  lblNumOfPpl = label(this, twipsRect(3120, 4200, 2775, 255));

  imgPrint = new platform::PictureControl(this, resources::PrintIcon(),
                                          QStringLiteral("לחץ פעמיים להדפסת סידור ההושבה לשולחן זה"),
                                          QStringLiteral("הדפסת סידור ההושבה לשולחן זה"));
  imgPrint->setGeometry(twipsRect(6000, 3840, 480, 480));
  connect(imgPrint, &platform::PictureControl::DblClick, this,
          [this] { platform::RunHandler([this] { imgPrint_DblClick(); }); });

  Line1 = new platform::LineControl(this, 0, 4560, 6600, 4560);
  lblFooterTitle = label(this, twipsRect(120, 4560, 2655, 255), Qt::AlignLeft | Qt::AlignVCenter);
  lblFooterTitle->setText(platform::AppTitle());
  lblFooterWeb = label(this, twipsRect(3840, 4560, 2655, 255));
  lblFooterWeb->setText(kMakerWebAddress);
  for (QLabel* l : {lblFooterTitle, lblFooterWeb}) platform::SetForeColour(l, vb::OleColor(0x808080));
}

ChairBox* frmTable::newChair() {
  ChairBox* model = txtChair.first();
  auto* box = new ChairBox(this);
  // The new box starts on top of the first chair and hidden; SeatInvitation shows it and
  // PlaceChairs moves it.
  box->setGeometry(model->geometry());
  box->SetBackColor(model->BackColor());
  box->hide();
  box->installEventFilter(this);
  txtChair.append(box);
  // Each new box is put just before imgPrint in the tab order.
  setTabOrder(box, imgPrint);  // the print icon stays the last stop
  return box;
}

ChairBox* frmTable::chair(int index) const {
  if (index < 0 || index >= txtChair.size())
    platform::Raise(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
  return txtChair[index];
}

void frmTable::Form_Load() {
  platform::ErrorState err;
  // The first chair is reset to free so the first guest found takes it.
  txtChair[0]->SetText(kFree);

  // err returns whether the block ran without error; if the open fails, the walk is skipped.
  bool opened = err([] {
    g_DB = dao::DBEngine::instance().OpenDatabase(DatabaseFile());
    g_SQL = QStringLiteral("select * from PELMORA");
    g_RS = g_DB->OpenRecordset(g_SQL);
  });
  if (opened) {
    bool empty = false;
    // Bof and Eof together mean the recordset has no records.
    err([&] { empty = g_RS->Bof() && g_RS->Eof(); });
    if (empty) {
      MsgBox(QStringLiteral("רשימת המוזמנים ריקה."));
      err([] { g_DB->Close(); });
      return;
    }
    err([] { g_RS->MoveFirst(); });
    bool more = true;
    while (more) {
      err([&] {
        if (g_RS->Eof()) {
          more = false;
          return;
        }
        const QVariant table = g_RS->Fields(QStringLiteral("TABLE_NO")).Value();
        // A record with no table number is never seated.
        if (!table.isNull() && table.isValid() && table.toInt() == g_SelTable) {
          // Family name, a line break, then first name, shown on two lines in the chair.
          const QString name = g_RS->Fields(QStringLiteral("FAMILY_NAME")).Value().toString() + g_NewLine +
                               g_RS->Fields(QStringLiteral("FIRST_NAME")).Value().toString();
          // The conversions run inside err, so a field that fails only skips this record.
          const int count = vb::CByte(g_RS->Fields(QStringLiteral("INV_NUM")).Value());
          const int confirm = vb::CByte(g_RS->Fields(QStringLiteral("CONFIRM")).Value());
          SeatInvitation(name, static_cast<quint8>(count), static_cast<quint8>(confirm));
        }
      });
      // A record that cannot be passed ends the walk rather than repeat it.
      if (more && !err([] { g_RS->MoveNext(); })) more = false;
    }
  }
  // A guest table that cannot be read seats nobody; the chairs asked for are
  // still placed, and the missing ones reported, as for a stale count.
  PlaceChairs(g_SelTablePeople);
  lblTableNum->setText(QStringLiteral("שולחן מס' ") + QString::number(g_SelTable));
  lblNumOfPpl->setText(QStringLiteral("שולחן של ") + QString::number(g_SelTablePeople) +
                       QStringLiteral(" מוזמנים"));
  // Runs whether or not the walk had errors.
  err([] { g_DB->Close(); });
}

void frmTable::SeatInvitation(const QString& name, quint8 count, quint8 confirm) {
  platform::ErrorState err;
  for (int person = 0; person < count; ++person) {
    err([&] {
      // The first person takes chair 0 while it still reads free; each later person gets a new
      // box. An invitation for 3 at an empty table fills box 0, then adds boxes 1 and 2.
      if (vb::Trim(txtChair[0]->Text()) != kFree) newChair();
      ChairBox* box = txtChair.last();
      box->show();
      box->SetText(name);
      // Any other confirm value leaves the box's colour unchanged; a new box has the colour chair
      // 0 had when it was copied.
      if (confirm == 1)
        box->SetBackColor(vb::OleColor(kComingColour));
      else if (confirm == 0 || confirm == 3)
        box->SetBackColor(vb::OleColor(kUnansweredColour));
    });
  }
  // One message covers all the people of the invitation.
  if (err.failed()) MsgBox(QStringLiteral("ארעה שגיאה בנסיון סידור השולחן"));
}

void frmTable::PlaceChairs(quint8 seats) {
  platform::ErrorState err;
  // With zero seats, nothing is moved and no message is shown.
  if (seats == 0) return;
  if (seats > 15) {
    MsgBox(QStringLiteral("מספר המושבים לשולחן גבוה מהמותר"));
    return;
  }
  // In the 15-seat layout, chairs 0 and 14 both sit at top 240 and are made 120 twips narrower; if
  // fewer than 15 boxes exist, the failure is only reported.
  if (seats == 15) {
    const int narrow = px(kChairWidth - 120);
    err([&] { chair(0)->resize(narrow, chair(0)->height()); });
    err([&] { chair(14)->resize(narrow, chair(14)->height()); });
  }
  // Indexed by seat count, with entry 0 empty for zero seats.
  const QVector<Pos>& row = kChairLayout[seats];
  // If there are fewer boxes than seats, as with 6 seats and 4 guests, chair() raises for k = 4
  // and 5 and one message follows. Boxes beyond the seat count stay where newChair put them.
  for (int k = 0; k < seats; ++k) {
    err([&] {
      ChairBox* box = chair(k);
      box->move(px(row[k].left), py(row[k].top));
    });
  }
  if (err.failed()) MsgBox(QStringLiteral("ארעה שגיאה ביצירת השולחן"));
}

void frmTable::txtChair_KeyPress(int Index, int& KeyAscii) {
  (void)Index;
  // A zeroed key code makes eventFilter swallow the key.
  KeyAscii = 0;
  platform::Beep();
}

bool frmTable::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    // Only the chair boxes are in txtChair, so any other watched object gives -1 and is passed on.
    const int index = txtChair.indexOf(static_cast<ChairBox*>(watched));
    if (index >= 0) {
      auto* key = static_cast<QKeyEvent*>(event);
      // Arrows, Tab and the like move as usual.
      if (key->text().isEmpty() || key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) return false;
      int keyAscii = key->text().at(0).unicode();
      platform::RunHandler([&] { txtChair_KeyPress(index, keyAscii); });
      // The key is swallowed only when the handler zeroed it.
      return keyAscii == 0;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void frmTable::imgPrint_DblClick() {
  platform::PrintWindowImage(frmTableMap::Default().cdlPrinter, this, imgPrint,
                             QStringLiteral("סידור ההושבה לשולחן הודפס"));
}
