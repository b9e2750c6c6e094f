// Printing the tables map on one page: the title, the garden picture, every
// table's picture and text where it stands on the screen (on the map, or at
// its row of the detailed list), a rule and a footer. A map larger than the
// room the page has above the rule is shrunk evenly to fit.
#include "app/mdlWedding.h"
#include "app/wedding_schema.h"
#include "frmTableMap.h"
#include "platform/msgbox.h"
#include "platform/printer.h"
#include "platform/vberror.h"
#include "platform/windowprint.h"

using namespace mdlWedding;

namespace {

// Where the screen map's origin lands on the page (twips).
constexpr double kMapOffsetX = 600;
constexpr double kMapOffsetY = 1700;
// A table's picture and text relative to its place, beyond the offset.
constexpr double kTablePictureX = 300;
constexpr int kPrintedTablePicture = 32;  // pixels
constexpr double kTableTextY = 500;

constexpr double kTitleX = 3700;
constexpr double kTitleY = 500;
constexpr double kTitleFontSize = 14;
constexpr double kMapFontSize = 8.28;
constexpr double kRuleY = 14000;

// A picture or a text of the map, where it prints on a page large enough.
struct MapPart {
  QPixmap picture;
  QString text;
  QPointF at;
};

// The share of its size the map prints at: 1 when the map fits the printable
// width and the room above the rule, else the largest share that fits. Its
// top left corner stays where it is.
double fitScale(const QRectF& map, double right, double bottom) {
  double scale = 1;
  if (map.right() > right) scale = qMin(scale, (right - kMapOffsetX) / (map.right() - kMapOffsetX));
  if (map.bottom() > bottom) scale = qMin(scale, (bottom - kMapOffsetY) / (map.bottom() - kMapOffsetY));
  return qMax(scale, 0.01);
}

}  // namespace

void frmTableMap::PrintTablesMap() {
  if (!platform::ChoosePrinter(cdlPrinter)) return;

  // From here every statement runs on its own: a failing one is skipped.
  platform::Printer& pr = platform::Printer::instance();
  platform::ErrorState err;
  err([&] { pr.DocumentName = windowTitle(); });

  // The map as it prints at full size: the garden and every table.
  const QPointF corner(kMapOffsetX, kMapOffsetY);
  QVector<MapPart> parts(1, {QPixmap(), QString(), corner});
  err([&] { parts[0].picture = lvwTable->Picture(); });
  int items = 0;
  err([&] { items = lvwTable->ItemCount(); });
  for (int i = 1; i <= items; ++i) {
    // Where the table stands in the view showing: on the map or at its row.
    QPointF place;
    err([&] { place = lvwTable->ItemPlaceInView(i); });
    MapPart picture{QPixmap(), QString(), place + corner + QPointF(kTablePictureX, 0)};
    // The page leaves 500 twips between a picture and its text: room for a
    // 32-pixel picture, so the map's larger pictures are printed at that size.
    err([&] {
      const QPixmap icon = imlIcons.Picture(lvwTable->ItemIcon(i));
      if (!icon.isNull())
        picture.picture = icon.scaled(kPrintedTablePicture, kPrintedTablePicture, Qt::KeepAspectRatio,
                                      Qt::SmoothTransformation);
    });
    MapPart text{QPixmap(), QString(), place + corner + QPointF(0, kTableTextY)};
    err([&] { text.text = lvwTable->ItemText(i); });
    parts << picture << text;
  }

  // Shrunk to `scale` of its size about its top left corner; at full size
  // exactly where the screen has it.
  double scale = 1;
  const auto onPage = [&](QPointF at) { return scale < 1 ? corner + (at - corner) * scale : at; };
  const auto reach = [&] {  // the texts measured in the font they print in
    pr.FontSize = kMapFontSize * scale;
    pr.FontBold = false;
    QRectF box;
    for (const MapPart& part : parts)
      box |= QRectF(onPage(part.at), part.text.isNull() ? platform::NaturalSize(part.picture) * scale
                                                        : QSizeF(pr.TextWidth(part.text), pr.TextHeight(part.text)));
    return box;
  };
  err([&] {
    const double right = pr.ScaleWidth(), bottom = qMin(kRuleY, pr.ScaleHeight());
    // Font sizes round to whole twips: another look makes sure the shrunk map fits.
    for (int look = 0; look < 3; ++look) {
      const double more = fitScale(reach(), right, bottom);
      if (more >= 1) break;
      scale *= more;
    }
  });

  err([&] {
    pr.CurrentX = kTitleX;
    pr.CurrentY = kTitleY;
    pr.FontSize = kTitleFontSize;
    pr.FontBold = true;
  });
  err([&] { pr.Print(QStringLiteral("מפת השולחנות של ") + g_GroupName); });
  err([&] {
    pr.FontSize = kMapFontSize * scale;
    pr.FontBold = false;
  });
  for (const MapPart& part : parts) {
    const QPointF at = onPage(part.at);
    if (!part.text.isNull()) {
      err([&] {
        pr.CurrentX = at.x();
        pr.CurrentY = at.y();
        pr.Print(part.text);
      });
    } else {
      const QSizeF size = platform::NaturalSize(part.picture) * scale;
      err([&] { pr.PaintPicture(part.picture, at.x(), at.y(), size.width(), size.height()); });
    }
  }

  err([&] {
    pr.FontSize = kMapFontSize;  // the rule and the footer are never shrunk
    pr.CurrentY = kRuleY;
  });
  err([&] { pr.Print(QString(14, QLatin1Char(' ')) + QString(100, QLatin1Char('_'))); });
  err([&] {
    pr.Print(QString(15, QLatin1Char(' ')) + platform::AppTitle() + QString(103, QLatin1Char(' ')) +
             kMakerWebAddress);
  });
  // Failures of single items are skipped, but a page that did not reach the
  // printer is not reported as printed.
  platform::ErrorState ending;
  ending([&] { pr.EndDoc(); });
  platform::MsgBox(ending.failed() ? platform::PrintFailedMessage() : QStringLiteral("הודפסה מפת השולחנות."));
}
