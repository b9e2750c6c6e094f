// Twips and colours: the design's measures and 0x00BBGGRR colour values.
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "colourpairs.h"
#include "vb.h"

namespace vb {
namespace {

constexpr double kTwipsPerInch = 1440.0;

QScreen* screen() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                      : nullptr;
}

double dpiX() {
  QScreen* s = screen();
  return s && s->logicalDotsPerInchX() > 0 ? s->logicalDotsPerInchX() : 96.0;
}

double dpiY() {
  QScreen* s = screen();
  return s && s->logicalDotsPerInchY() > 0 ? s->logicalDotsPerInchY() : 96.0;
}

// The colour moved step by step, darker or else lighter, until text in it
// reads clearly (4.5:1) on each background: darker on light backgrounds,
// lighter on dark ones. Backgrounds that no grey suits get the better end.
QColor readableOn(const QColor& colour, std::initializer_list<QColor> backgrounds) {
  auto worst = [&](const QColor& c) {
    double w = 21;
    for (const QColor& b : backgrounds) w = std::min(w, platform::ContrastRatio(c, b));
    return w;
  };
  auto towardWhite = [](const QColor& c) {
    auto up = [](int v) { return std::min(255, v + std::max(1, (255 - v) / 20)); };
    return QColor(up(c.red()), up(c.green()), up(c.blue()));
  };
  QColor darker = colour.toRgb(), lighter = colour.toRgb();
  while (darker.value() > 0 || lighter != QColor(Qt::white)) {
    if (worst(darker) >= 4.5) return darker;
    if (worst(lighter) >= 4.5) return lighter;
    darker = darker.darker(105);
    lighter = towardWhite(lighter);
  }
  return worst(darker) >= worst(lighter) ? darker : lighter;
}

// VB's system colour indices (vbScrollBars = 0 ... vbInfoBackground = 24).
QColor systemColour(int index) {
  const QPalette pal = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                           ? QGuiApplication::palette()
                           : QPalette();
  using P = QPalette;
  switch (index) {
    case 0: return pal.color(P::Active, P::Button);            // scroll bars
    case 1: return pal.color(P::Active, P::Dark);              // desktop
    case 2: return pal.color(P::Active, P::Highlight);         // active title bar
    case 3:  // inactive title bar: a mid grey; programs write text in it on windows and tooltips
      return readableOn(pal.color(P::Active, P::Dark), {pal.color(P::Active, P::Base), pal.color(P::Active, P::ToolTipBase)});
    case 4: return pal.color(P::Active, P::Window);            // menu bar
    case 5: return pal.color(P::Active, P::Base);              // window background
    case 6: return pal.color(P::Active, P::Shadow);            // window frame
    case 7: return pal.color(P::Active, P::WindowText);        // menu text
    case 8: return pal.color(P::Active, P::Text);              // window text
    case 9: return pal.color(P::Active, P::HighlightedText);   // title bar text
    case 10: return pal.color(P::Active, P::Button);           // active border
    case 11: return pal.color(P::Active, P::Button);           // inactive border
    case 12: return pal.color(P::Active, P::Dark);             // application workspace
    case 13: return pal.color(P::Active, P::Highlight);        // highlight
    case 14: return pal.color(P::Active, P::HighlightedText);  // highlight text
    case 15: return pal.color(P::Active, P::Button);           // button face
    case 16: return pal.color(P::Active, P::Dark);             // button shadow
    case 17: return pal.color(P::Disabled, P::Text);           // grey text
    case 18: return pal.color(P::Active, P::ButtonText);       // button text
    case 19: return pal.color(P::Active, P::Midlight);         // inactive title bar text
    case 20: return pal.color(P::Active, P::Light);            // button highlight
    case 21: return pal.color(P::Active, P::Shadow);           // 3D dark shadow
    case 22: return pal.color(P::Active, P::Midlight);         // 3D light
    case 23: return pal.color(P::Active, P::ToolTipText);      // tooltip text
    case 24: return pal.color(P::Active, P::ToolTipBase);      // tooltip background
    default: return QColor(Qt::black);
  }
}

}  // namespace

int TwipsToPixelsX(double twips) { return static_cast<int>(std::lround(twips * dpiX() / kTwipsPerInch)); }
int TwipsToPixelsY(double twips) { return static_cast<int>(std::lround(twips * dpiY() / kTwipsPerInch)); }
double PixelsToTwipsX(int pixels) { return pixels * kTwipsPerInch / dpiX(); }
double PixelsToTwipsY(int pixels) { return pixels * kTwipsPerInch / dpiY(); }

QColor OleColor(quint32 value) {
  if (value & 0x80000000u) return systemColour(static_cast<int>(value & 0xFFu));
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

quint32 ToOleColor(const QColor& colour) {
  const QColor c = colour.toRgb();
  return static_cast<quint32>(c.red()) | (static_cast<quint32>(c.green()) << 8) |
         (static_cast<quint32>(c.blue()) << 16);
}

}  // namespace vb
