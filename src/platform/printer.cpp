// The printer object on QPrinter + QPainter. A document is drawn in twips: the
// painter's transform maps one unit to one twip from the printable area's top
// left. Fonts are sized in twips as well (pixel size = points * 20), so text
// measures the same whether or not a real printer is behind it.
#include "printer.h"

#include <QDir>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QWidget>
#include <functional>
#include <memory>

#include "msgbox.h"
#include "printjob.h"
#include "vb.h"
#include "vberror.h"

namespace platform {
namespace {

constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

QFont twipFont(const QString& name, double size, bool bold) {
  QFont f(name);
  f.setPixelSize(qMax(1, qRound(size * kTwipsPerPoint)));
  f.setBold(bold);
  return f;
}

[[noreturn]] void printerError() { Raise(482, QStringLiteral("Printer error")); }

// One document on its way out. Each item is recorded (what tests read back)
// and kept as a drawing step of its page; nothing is drawn before the
// document ends. Then its pages go whole to the printer, or, in tests that
// ask for one, into a PDF file; a document that did not get there fails.
class Canvas {
 public:
  using Step = std::function<void(QPainter&)>;

  // Begins the document if it has not begun; the printer is asked for only
  // when the document ends.
  void begin(const QString& name, std::function<QPrinter*()> printer) {
    if (started_) return;
    started_ = true;
    doc_ = PrintedDocument{};
    doc_.name = name;
    pages_ = {QVector<Step>()};
    printer_ = std::move(printer);
  }

  void record(PrintedItem item, Step step) {
    item.page = int(pages_.size());
    doc_.items.append(std::move(item));
    pages_.last().append(std::move(step));
  }

  void newPage() { pages_.append(QVector<Step>()); }

  // Ends the document; a recorded one is handed to the recorder. Raises 482
  // when the pages did not reach the printer (or the recorder's PDF) whole.
  void finish() {
    if (!started_) return;
    PrintedDocument doc = std::move(doc_);
    const QVector<QVector<Step>> pages = std::move(pages_);
    const auto printer = std::move(printer_);
    abandon();
    doc.pages = int(pages.size());
    const DrawPage play = [&](QPainter& p, int page) {
      p.scale(p.device()->logicalDpiX() / kTwipsPerInch, p.device()->logicalDpiY() / kTwipsPerInch);
      p.setLayoutDirection(Qt::LeftToRight);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      for (const Step& step : pages[page]) step(p);
    };
    auto& rec = PrintRecorder::instance();
    bool ok = true;
    if (!rec.active()) {
      QPrinter* target = printer();
      target->setDocName(doc.name);
      ok = PrintPages(*target, doc.pages, play);
    } else if (!rec.pdfFolder().isEmpty()) {
      ok = WritePdf(doc.pdfFile = rec.nextPdfFile(doc.name), rec.paper(), doc.name, doc.pages, play);
    }
    if (!ok) printerError();
    if (rec.active()) rec.documents.append(doc);
  }

  // Drops a document that was never ended (nothing reaches the recorder).
  void abandon() {
    started_ = false;
    doc_ = PrintedDocument{};
    pages_.clear();
    printer_ = nullptr;
  }

 private:
  PrintedDocument doc_;
  QVector<QVector<Step>> pages_;
  std::function<QPrinter*()> printer_;
  bool started_ = false;
};


Canvas::Step drawPicture(const QPixmap& picture, const QRectF& target) {
  return [=](QPainter& p) { p.drawPixmap(target, picture, QRectF(picture.rect())); };
}

}  // namespace

// ---- NaturalSize

QSizeF NaturalSize(const QPixmap& picture) {
  const QSizeF px = picture.deviceIndependentSize();
  return {vb::PixelsToTwipsX(qRound(px.width())), vb::PixelsToTwipsY(qRound(px.height()))};
}

// ---- PrintedDocument

QVector<PrintedItem> PrintedDocument::texts() const {
  QVector<PrintedItem> out;
  for (const auto& i : items)
    if (i.kind == PrintedItem::Text) out.append(i);
  return out;
}

QVector<PrintedItem> PrintedDocument::pictures() const {
  QVector<PrintedItem> out;
  for (const auto& i : items)
    if (i.kind == PrintedItem::Picture) out.append(i);
  return out;
}

// ---- Printer

struct Printer::Impl {
  Canvas canvas;
  std::unique_ptr<QPrinter> printer;
};

Printer& Printer::instance() {
  static Printer p;
  return p;
}

Printer::Impl* Printer::impl() {
  if (!impl_) impl_ = new Impl;
  return impl_;
}

QPrinter* Printer::device() {
  Impl* d = impl();
  if (!d->printer) d->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  return d->printer.get();
}

QString Printer::documentName() const { return DocumentName.isEmpty() ? AppTitle() : DocumentName; }

void Printer::Print(const QString& text) {
  Canvas& canvas = impl()->canvas;
  canvas.begin(documentName(), [this] { return device(); });
  const QFont font = twipFont(FontName, FontSize, FontBold);
  const QFontMetricsF fm(font);
  // Line breaks inside the text start new lines at the left edge.
  const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (const QString& line : lines) {
    if (!line.isEmpty()) {
      PrintedItem item;
      item.kind = PrintedItem::Text;
      item.x = CurrentX;
      item.y = CurrentY;
      item.width = fm.horizontalAdvance(line);
      item.height = fm.height();
      item.text = line;
      item.fontSize = FontSize;
      item.bold = FontBold;
      item.colour = ForeColor;
      const QPointF at(CurrentX, CurrentY + fm.ascent());
      canvas.record(item, [font, colour = ForeColor, at, line](QPainter& p) {
        p.setFont(font);
        p.setPen(colour);
        p.drawText(at, line);
      });
    }
    CurrentX = 0;
    CurrentY += fm.height();
  }
}

void Printer::PaintPicture(const QPixmap& picture, double x, double y, double width, double height) {
  if (picture.isNull()) Raise(481, QStringLiteral("Invalid picture"));
  Canvas& canvas = impl()->canvas;
  canvas.begin(documentName(), [this] { return device(); });
  const QSizeF natural = NaturalSize(picture);
  const QSizeF size(width > 0 ? width : natural.width(), height > 0 ? height : natural.height());
  PrintedItem item;
  item.kind = PrintedItem::Picture;
  item.x = x;
  item.y = y;
  item.width = size.width();
  item.height = size.height();
  item.picture = picture;
  canvas.record(item, drawPicture(picture, QRectF(QPointF(x, y), size)));
}

void Printer::Line(double x1, double y1, double x2, double y2, const QColor& colour) {
  Canvas& canvas = impl()->canvas;
  canvas.begin(documentName(), [this] { return device(); });
  PrintedItem item;
  item.kind = PrintedItem::Line;
  item.x = x1;
  item.y = y1;
  item.width = x2 - x1;
  item.height = y2 - y1;
  item.colour = colour;
  canvas.record(item, [=](QPainter& p) {
    QPen pen(colour);
    pen.setCosmetic(true);
    p.setPen(pen);
    p.drawLine(QPointF(x1, y1), QPointF(x2, y2));
  });
  CurrentX = x2;
  CurrentY = y2;
}

void Printer::NewPage() {
  impl()->canvas.begin(documentName(), [this] { return device(); });
  impl()->canvas.newPage();
  CurrentX = 0;
  CurrentY = 0;
}

void Printer::EndDoc() {
  CurrentX = 0;
  CurrentY = 0;
  impl()->canvas.finish();
}

QPageLayout Printer::PageLayout() {
  const PrintRecorder& rec = PrintRecorder::instance();
  return rec.active() ? rec.paper() : device()->pageLayout();
}

QSizeF Printer::printableSize() { return PageLayout().paintRect(QPageLayout::Point).size() * kTwipsPerPoint; }

double Printer::ScaleWidth() { return printableSize().width(); }
double Printer::ScaleHeight() { return printableSize().height(); }

double Printer::TextWidth(const QString& text) const {
  const QFontMetricsF fm(twipFont(FontName, FontSize, FontBold));
  double widest = 0;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
    widest = qMax(widest, fm.horizontalAdvance(line));
  return widest;
}

double Printer::TextHeight(const QString& text) const {
  const QFontMetricsF fm(twipFont(FontName, FontSize, FontBold));
  const auto lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  return fm.height() * lines.size();
}

// ---- PrintForm

void PrintForm(QWidget* window) {
  if (!window) Raise(91, QStringLiteral("Object variable or With block variable not set"));
  const QPixmap image = window->grab();
  Canvas canvas;
  // Named in the print queue as the window is titled, also when its scrolling
  // page is what prints.
  canvas.begin(window->window()->windowTitle(), [] { return Printer::instance().device(); });
  const QSizeF size = NaturalSize(image);
  PrintedItem item;
  item.kind = PrintedItem::Picture;
  item.width = size.width();
  item.height = size.height();
  item.picture = image;
  canvas.record(item, drawPicture(image, QRectF(QPointF(0, 0), size)));
  canvas.finish();
}

// ---- PrintRecorder

PrintRecorder& PrintRecorder::instance() {
  static PrintRecorder r;
  return r;
}

void PrintRecorder::activate(const QString& pdfFolder) {
  Printer& printer = Printer::instance();
  printer.impl()->canvas.abandon();
  // A fresh printer object, as at program start.
  printer.CurrentX = printer.CurrentY = 0;
  printer.FontSize = Printer().FontSize;
  printer.FontBold = Printer().FontBold;
  printer.FontName = Printer().FontName;
  printer.ForeColor = Printer().ForeColor;
  printer.DocumentName.clear();
  active_ = true;
  pdf_ = pdfFolder;
  documents.clear();
}

void PrintRecorder::deactivate() {
  Printer::instance().impl()->canvas.abandon();
  active_ = false;
  pdf_.clear();
  documents.clear();
}

QPageLayout PrintRecorder::paper() const {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10), QPageLayout::Point);
}

QString PrintRecorder::nextPdfFile(const QString& documentName) {
  QString safe = documentName;
  safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
  return QDir(pdf_).filePath(QStringLiteral("%1-%2.pdf").arg(safe).arg(++pdfCount_));
}

}  // namespace platform
