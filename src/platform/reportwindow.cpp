/*
 * A top-level window that previews the report layout `Layout` and offers printing, saving as PDF,
 * zooming and paging from a text-only toolbar. Callers size it in twips with SetPreviewSize and
 * then call Show, which refreshes the preview and fits it to the window's width. Printing takes
 * one of two paths. While the print recorder is active, the pages are copied into a recorded
 * document, plus an optional PDF, and no printing system is used. Otherwise the window uses a
 * QPrinter that it creates on first use and keeps for later prints.
 */
#include "reportwindow.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QPrinter>
#include <QShortcut>
#include <QVBoxLayout>

#include "commondialog.h"
#include "forms.h"
#include "msgbox.h"
#include "printer.h"
#include "toolbar.h"
#include "vb.h"
#include "windowprint.h"

namespace platform {
namespace {

// The pages as the print recorder keeps documents.
PrintedDocument recorded(const QString& name, const QVector<QVector<ReportItem>>& pages) {
  // Every page's items go into one flat list, and each item keeps its own page number; `pages`
  // counts the outer vector, empty pages included. The report kinds are renamed for the recorder:
  // Shape becomes Box and Image becomes Picture.
  PrintedDocument doc;
  doc.name = name;
  doc.pages = pages.size();
  for (const auto& page : pages)
    for (const ReportItem& it : page) {
      PrintedItem p;
      p.page = it.page;
      p.x = it.rect.x();
      p.y = it.rect.y();
      p.width = it.rect.width();
      p.height = it.rect.height();
      p.text = it.text;
      p.fontSize = it.font.pointSizeF();
      p.bold = it.font.bold();
      p.colour = it.colour;
      switch (it.kind) {
        case ReportItem::Text: p.kind = PrintedItem::Text; break;
        case ReportItem::Shape: p.kind = PrintedItem::Box; break;
        case ReportItem::Line: p.kind = PrintedItem::Line; break;
        case ReportItem::Image: p.kind = PrintedItem::Picture; break;
      }
      doc.items.append(p);
    }
  return doc;
}

}  // namespace

ReportWindow::ReportWindow() : QWidget(nullptr, Qt::Window) {
  setLayoutDirection(Qt::LeftToRight);  // the preview's pages and toolbar read left to right
  auto* bar = new Toolbar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  actPrint = bar->addAction(QStringLiteral("Print..."));
  actPDF = bar->addAction(QStringLiteral("Save as PDF..."));
  actPrint->setShortcut(QKeySequence::Print);
  actPDF->setShortcut(QKeySequence::Save);
  // Escape closes the window; the shortcut belongs to this window, so it only fires while the
  // window has focus.
  new QShortcut(QKeySequence(Qt::Key_Escape), this, this, &QWidget::close);
  bar->addSeparator();
  QAction* zoomIn = bar->addAction(QStringLiteral("Zoom +"));
  QAction* zoomOut = bar->addAction(QStringLiteral("Zoom -"));
  QAction* prev = bar->addAction(QStringLiteral("< Page"));
  QAction* next = bar->addAction(QStringLiteral("Page >"));

  preview = new ReportPreview(Layout, this);
  auto* box = new QVBoxLayout(this);
  box->setContentsMargins(0, 0, 0, 0);
  box->setSpacing(0);
  box->addWidget(bar);
  box->addWidget(preview, 1);

  connect(actPrint, &QAction::triggered, this, [this] { PrintReport(); });
  connect(actPDF, &QAction::triggered, this, [this] { ExportReport(); });
  connect(zoomIn, &QAction::triggered, preview, [this] { preview->zoomIn(); });
  connect(zoomOut, &QAction::triggered, preview, [this] { preview->zoomOut(); });
  // Going back never asks the preview for a page below 1.
  connect(prev, &QAction::triggered, preview,
          [this] { preview->setCurrentPage(qMax(1, preview->currentPage() - 1)); });
  connect(next, &QAction::triggered, preview, [this] { preview->setCurrentPage(preview->currentPage() + 1); });
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::SetPreviewSize(double widthTwips, double heightTwips) {
  // Twips become pixels at the screen's logical DPI; at 96 DPI, 9000 x 12000 twips gives a 600 x
  // 800 window.
  resize(vb::TwipsToPixelsX(widthTwips), vb::TwipsToPixelsY(heightTwips));
}

void ReportWindow::Show() {
  KeepOnScreen(this);  // the designed preview size may exceed a small or scaled screen
  preview->updatePreview();
  preview->fitToWidth();
  show();
  raise();
}

void ReportWindow::PrintReport() {
  auto& recorder = PrintRecorder::instance();
  if (recorder.active()) {
    // While recording, the caption names the document. For the PDF, each run of characters other
    // than ASCII letters and digits becomes one underscore, so "Sales report (final)" is saved as
    // Sales_report_final_.pdf in the recorder's folder.
    PrintedDocument doc = recorded(Caption(), Layout.Pages());
    if (!recorder.pdfFolder().isEmpty()) {
      QString safe = Caption();
      safe.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
      doc.pdfFile = QDir(recorder.pdfFolder()).filePath(safe + QStringLiteral(".pdf"));
      Layout.ExportPDF(doc.pdfFile);
    }
    recorder.documents.append(doc);
    return;
  }
  // Made at the first real print: a preview alone asks no printing system.
  if (!printer_) {
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setFullPage(true);
  }
  // The job is named in the queue as the preview is titled.
  printer_->setDocName(Caption());
  // The dialog is given the page count for the printer's current paper. A cancelled dialog returns
  // without printing, and a failed print shows a message.
  if (!RunPrintDialog(printer_.get(), this, Layout.PagesOn(ReportLayout::PaperOf(*printer_)).size())) return;
  if (!Layout.Print(*printer_)) MsgBox(PrintFailedMessage());
}

void ReportWindow::ExportReport() {
  CommonDialog dialog(this);
  dialog.DialogTitle = QStringLiteral("Save as PDF");
  dialog.Filter = QStringLiteral("PDF (*.pdf)|*.pdf");
  dialog.Flags = CommonDialog::cdlOFNOverwritePrompt | CommonDialog::cdlOFNHideReadOnly;
  dialog.ShowSave();
  // An empty file name means the save dialog was cancelled.
  if (dialog.FileName.isEmpty()) return;
  QString file = dialog.FileName;
  // The dialog asked about the name as typed; a name completed here is asked about here.
  if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
    file += QStringLiteral(".pdf");
    if (QFileInfo::exists(file) &&
        MsgBox(QStringLiteral("הקובץ %1 כבר קיים.\nהאם להחליף אותו?").arg(QFileInfo(file).fileName()),
               vbYesNo | vbExclamation | vbDefaultButton2) != vbYes)
      return;
  }
  QString reason;
  // ExportPDF fills `reason` when it fails, and the message shows that reason with the file's
  // name.
  if (!Layout.ExportPDF(file, &reason))
    MsgBox(QStringLiteral("לא ניתן לשמור את הקובץ %1:\n%2").arg(QFileInfo(file).fileName(), reason), vbExclamation);
}

}  // namespace platform
