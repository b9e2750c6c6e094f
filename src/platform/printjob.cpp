#include "printjob.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include "cupsjob.h"
#include "filereplace.h"

namespace platform {
namespace {

bool failed(QString* reason, const QString& why) {
  if (reason) *reason = why;
  return false;
}

// The dialog's "Print to File", or a file name given to a queue's engine:
// either way Qt would write the file instead of printing.
bool toFile(const QPrinter& printer) {
  return printer.outputFormat() == QPrinter::PdfFormat || !printer.outputFileName().isEmpty();
}

// The pages as they are laid down: each copy whole when collated, otherwise
// each page as many times as there are copies.
QVector<int> pageOrder(int pages, int copies, bool collate) {
  QVector<int> order;
  for (int i = 0; i < pages * copies; ++i) order.append(collate ? i % pages : i / copies);
  return order;
}

// What the PDF is drawn on: the printer's paper and resolution, or, for a
// file written without a printer, the paper given at QPdfWriter's resolution.
struct Paper {
  QPageLayout layout;
  int resolution = 1200;
  QString title, creator;
  QPagedPaintDevice::PdfVersion version = QPagedPaintDevice::PdfVersion_1_4;
};

Paper paperOf(const QPrinter& printer) {
  return {printer.pageLayout(), printer.resolution(), printer.docName(), printer.creator(), printer.pdfVersion()};
}

// The whole document as a PDF on that paper.
bool drawPdf(const Paper& paper, const QVector<int>& order, const DrawPage& draw, QByteArray* pdf) {
  QBuffer buffer(pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(paper.resolution);
  writer.setPageLayout(paper.layout);
  writer.setPdfVersion(paper.version);
  writer.setTitle(paper.title);
  writer.setCreator(paper.creator);
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  for (int i = 0; i < order.size(); ++i) {
    if (i > 0 && !writer.newPage()) {
      painter.end();
      return false;
    }
    painter.save();
    draw(painter, order[i]);
    painter.restore();
  }
  return painter.end();
}

bool unfinished(QString* reason) { return failed(reason, QStringLiteral("The document could not be finished.")); }

}  // namespace

bool PrintPages(const QPrinter& printer, int pages, const DrawPage& draw, QString* reason) {
  const bool file = toFile(printer);
  if (file && printer.outputFileName().isEmpty()) return failed(reason, QStringLiteral("No file was named."));
  // A queue makes the copies itself.
  const int copies = file ? qMax(1, printer.copyCount()) : 1;
  QByteArray pdf;
  if (!drawPdf(paperOf(printer), pageOrder(pages, copies, printer.collateCopies()), draw, &pdf))
    return unfinished(reason);
  return file ? ReplaceFile(printer.outputFileName(), pdf, reason) : SendToQueue(printer, pdf, reason);
}

bool WritePdf(const QString& file, const QPageLayout& layout, const QString& title, int pages, const DrawPage& draw,
              QString* reason) {
  Paper paper;
  paper.layout = layout;
  paper.title = title;
  QByteArray pdf;
  if (!drawPdf(paper, pageOrder(pages, 1, true), draw, &pdf)) return unfinished(reason);
  return ReplaceFile(file, pdf, reason);
}

}  // namespace platform
