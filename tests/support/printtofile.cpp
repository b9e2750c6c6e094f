/*
 * Drives Qt's print dialog to print to a file, and reads a PDF's words back. answerPrintToFile
 * registers a viewer with the prompt script that fills in the first QPrintDialog shown. pdfWords
 * runs pdftotext -bbox and parses its markup page by page.
 */
#include "printtofile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QSpinBox>
#include <utility>

#include "testsupport.h"

namespace testsupport {

void answerPrintToFile(const QString& file, int copies, bool collate) {
  // pending is a mutable copy inside the lambda, so only the first print dialog is filled. Later
  // dialogs and other widgets pass through unchanged.
  prompts().view([=, pending = true](QWidget* shown) mutable {  // later dialogs open as they are
    auto* dialog = qobject_cast<QPrintDialog*>(shown);
    if (!dialog || !std::exchange(pending, false)) return;
    auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
    printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)", the last entry
    dialog->findChild<QLineEdit*>(QStringLiteral("filename"))->setText(file);
    dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(copies);
    dialog->findChild<QCheckBox*>(QStringLiteral("collate"))->setChecked(collate);
  });
}

QVector<QVector<PdfWord>> pdfWords(const QString& file) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
  p.waitForFinished(-1);
  static const QRegularExpression word(
      QStringLiteral(R"x(<word xMin="([\d.-]+)" yMin="([\d.-]+)" xMax="([\d.-]+)" yMax="([\d.-]+)">([^<]*)<)x"));
  QVector<QVector<PdfWord>> pages;
  // Splitting at "<page " and dropping the first piece leaves one piece per page, so a page
  // without words still gives an empty list. No output gives no pages.
  for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("<page ")).mid(1)) {
    pages.append(QVector<PdfWord>());
    for (auto it = word.globalMatch(page); it.hasNext();) {
      const auto w = it.next();
      pages.last().append({w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                                                 QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
    }
  }
  return pages;
}

}  // namespace testsupport
