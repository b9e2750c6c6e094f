#pragma once
// Printing to a PDF file as a user does it in the print dialog, and the
// file's words read back by poppler's pdftotext.
#include <QRectF>
#include <QVector>

namespace testsupport {

// The next print dialog chooses "Print to File (PDF)" with this file, copies
// and collation; it is answered as for a queue (printTo).
void answerPrintToFile(const QString& file, int copies = 1, bool collate = false);

struct PdfWord {
  QString text;
  QRectF box;  // points from the paper's top left
};
// The words of each page; no pages when the file cannot be read.
QVector<QVector<PdfWord>> pdfWords(const QString& file);

}  // namespace testsupport
