#pragma once
// A document printed whole or not at all. Qt's print engines report success at
// the end of the painting whatever their writes did, so the pages are drawn
// into a PDF in memory first and only the finished document leaves: written
// to the file the print dialog named through the whole-file writer (a file
// that was there stays as it was when the new one cannot be written), or
// handed to the print queue in one piece. A file holds the copies chosen,
// collated or not, as a queue prints them.
#include <QPageLayout>
#include <QString>
#include <functional>

class QPainter;
class QPrinter;

namespace platform {

// Draws page `page` (from 0) on a painter in the printer's device units, the
// origin at the top left of the printer's paint rectangle.
using DrawPage = std::function<void(QPainter& painter, int page)>;

// Prints the pages on the printer as the print dialog left it. False, with
// the reason, when the document did not reach its file or its queue whole.
bool PrintPages(const QPrinter& printer, int pages, const DrawPage& draw, QString* reason = nullptr);

// Writes the pages, once, as a PDF file on the paper `layout` describes,
// without asking any printing system. False, with the reason, as above.
bool WritePdf(const QString& file, const QPageLayout& layout, const QString& title, int pages, const DrawPage& draw,
              QString* reason = nullptr);

}  // namespace platform
