#pragma once
// Colours that come in pairs: a text and what it is drawn on. Where the design
// fixes one of the two (a light band, a navy text), the other is fixed with it
// as the standard light scheme has it whenever the desktop's own colour would
// not read as well, so a dark palette never puts its light text on a light
// band. On a light desktop the desktop's colours stay.
#include <QColor>
#include <QPalette>

class QWidget;

namespace platform {

// Contrast of two colours as accessibility guidelines measure it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// The standard light colour scheme, on which the design's colours were chosen.
const QPalette& LightScheme();

// The partner of a fixed colour: the desktop's when the pair reads at least
// as well as it does on the light scheme (4.5:1 is enough), else the light
// scheme's.
QColor Partner(const QColor& fixed, const QColor& desktop, const QColor& light);

// A background the design fixes, filled behind the widget, with its text
// paired to it.
void SetBackColour(QWidget* w, const QColor& back);
// A text colour the design fixes; the widget fills its background with the
// light scheme's window colour where the desktop's would not read.
void SetForeColour(QWidget* w, const QColor& fore);
// Text drawn over a colour that something else fixes beneath it (a shape, a
// picture): the text is paired to that colour.
void SetTextOver(QWidget* w, const QColor& beneath);

}  // namespace platform
