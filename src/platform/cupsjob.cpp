/*
 * Submits a finished PDF to a CUPS queue over the default server connection. It builds name/value
 * job options from the QPrinter's page layout, copies, duplex and the queue options Qt's engine
 * stored, then creates the job, streams the document in pieces and finishes it. Any failure after
 * the job exists cancels it and reports the last CUPS error text.
 */
#include "cupsjob.h"

#include <cups/cups.h>

#include <QPrintEngine>
#include <QPrinter>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Where Qt's CUPS engine keeps the queue's own options the dialog chose
// (page set, pages per sheet, banners...), as name, value, name, value.
constexpr auto kCupsOptions = QPrintEngine::PrintEnginePropertyKey(0xfe00);

std::vector<std::pair<QByteArray, QByteArray>> jobOptions(const QPrinter& printer) {
  std::vector<std::pair<QByteArray, QByteArray>> options;
  const QPageLayout layout = printer.pageLayout();
  options.emplace_back("media", layout.pageSize().key().toLocal8Bit());
  // Copies and collation are sent only for more than one copy; collation never goes without a copy
  // count.
  if (printer.copyCount() > 1) {
    options.emplace_back("copies", QByteArray::number(printer.copyCount()));
    if (printer.collateCopies()) options.emplace_back("Collate", "True");
  }
  const bool portrait = layout.orientation() == QPageLayout::Portrait;
  switch (printer.duplex()) {
    case QPrinter::DuplexNone: options.emplace_back("sides", "one-sided"); break;
    // Auto duplex binds on the long edge in portrait and on the short edge in landscape.
    case QPrinter::DuplexAuto:
      options.emplace_back("sides", portrait ? "two-sided-long-edge" : "two-sided-short-edge");
      break;
    case QPrinter::DuplexLongSide: options.emplace_back("sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: options.emplace_back("sides", "two-sided-short-edge"); break;
  }
  // The landscape option is a bare flag and carries an empty value.
  if (!portrait) options.emplace_back("landscape", "");
  const QStringList own = printer.printEngine()->property(kCupsOptions).toStringList();
  // The engine's list is read in pairs; a trailing name without a value is dropped.
  for (int i = 0; i + 1 < own.size(); i += 2) options.emplace_back(own[i].toLocal8Bit(), own[i + 1].toLocal8Bit());
  return options;
}

}  // namespace

bool SendToQueue(const QPrinter& printer, const QByteArray& pdf, QString* reason) {
  auto failed = [&](const QString& why) {
    if (reason) *reason = why;
    return false;
  };
  // An instance ("office/draft") prints on its queue.
  const QByteArray queue = printer.printerName().section(QLatin1Char('/'), 0, 0).toLocal8Bit();
  if (queue.isEmpty()) return failed(QStringLiteral("No printer was chosen."));
  const QByteArray title = printer.docName().toLocal8Bit();
  auto options = jobOptions(printer);
  // These entries point into the byte arrays held by `options`, so `options` must stay alive and
  // unchanged until the CUPS calls are done.
  std::vector<cups_option_t> list;
  for (auto& [name, value] : options) list.push_back({name.data(), value.data()});

  const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), int(list.size()),
                                list.empty() ? nullptr : list.data());
  // A job id of 0 means the scheduler made no job, so there is nothing to cancel.
  if (job == 0) return failed(QString::fromUtf8(cupsLastErrorString()));
  http_status_t sent = cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job, title.constData(),
                                         CUPS_FORMAT_PDF, 1);
  constexpr qsizetype kChunk = 64 * 1024;
  // Writing stops at the first status other than continue. A 150 KiB PDF goes as 64, 64 and 22
  // KiB, while an empty one sends no data and is still finished.
  for (qsizetype at = 0; sent == HTTP_STATUS_CONTINUE && at < pdf.size(); at += kChunk)
    sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData() + at, size_t(qMin(kChunk, pdf.size() - at)));
  if (sent == HTTP_STATUS_CONTINUE && cupsFinishDocument(CUPS_HTTP_DEFAULT, queue.constData()) == IPP_STATUS_OK)
    return true;
  // The error is read before cancelling, because the cancel request would replace the last error
  // string.
  const QString why = QString::fromUtf8(cupsLastErrorString());
  cupsCancelJob2(CUPS_HTTP_DEFAULT, queue.constData(), job, 0);
  return failed(why);
}

}  // namespace platform
