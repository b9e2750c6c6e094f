/*
 * Pairs a colour the design fixes with a partner chosen by contrast: the desktop palette's colour
 * for that role when it contrasts with the fixed one at least as well as the light scheme's colour
 * does (4.5:1 being enough), else the light scheme's. Each of the three setters copies the
 * widget's palette, sets the fixed role and the roles paired with it, then sets the palette back.
 * Text boxes use Base and Text, and other widgets use Window and WindowText.
 */
#include "colourpairs.h"

#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// Relative luminance of sRGB, from 0 for black to 1 for white; each channel is linearised before
// weighting.
double luminance(const QColor& colour) {
  auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  const QColor c = colour.toRgb();
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

QColor desktop(QPalette::ColorRole role) { return QGuiApplication::palette().color(QPalette::Active, role); }

// A text box draws on its Base in Text, anything else on its Window in
// WindowText; only those roles are set, so the children of a window keep
// their own pairs.
bool isTextBox(const QWidget* w) { return qobject_cast<const QAbstractScrollArea*>(w) != nullptr; }

// WindowText is always paired, and Text only for text boxes; each is matched against its own
// desktop and light-scheme role.
void setText(QWidget* w, QPalette& pal, const QColor& beneath) {
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text})
    if (role == QPalette::WindowText || isTextBox(w))
      pal.setColor(role, Partner(beneath, desktop(role), LightScheme().color(QPalette::Active, role)));
}

}  // namespace

// Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and a colour against itself gives 1.
double ContrastRatio(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

const QPalette& LightScheme() {
  // Qt's own light colours: black text on white boxes and light grey windows.
  static const QPalette light(QColor(239, 239, 239));
  return light;
}

QColor Partner(const QColor& fixed, const QColor& desktop, const QColor& light) {
  // If the fixed colour reads at 3:1 on the light scheme, the desktop only has to reach 3. If it
  // reads at 8:1, the desktop needs 4.5.
  const double wanted = std::min(4.5, ContrastRatio(fixed, light));
  return ContrastRatio(fixed, desktop) >= wanted ? desktop : light;
}

void SetBackColour(QWidget* w, const QColor& back) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, back);
  if (isTextBox(w)) pal.setColor(QPalette::Base, back);
  setText(w, pal, back);
  w->setPalette(pal);
}

void SetForeColour(QWidget* w, const QColor& fore) {
  QPalette pal = w->palette();
  pal.setColor(isTextBox(w) ? QPalette::Text : QPalette::WindowText, fore);
  const QWidget* under = w->parentWidget();
  // With no parent, the desktop window colour stands in as what lies beneath.
  const QColor beneath = under ? under->palette().color(under->backgroundRole()) : desktop(QPalette::Window);
  const QColor back = Partner(fore, beneath, LightScheme().color(QPalette::Active, QPalette::Window));
  // Filling only when the partner differs lets the parent's own background show through otherwise.
  w->setAutoFillBackground(back != beneath);
  pal.setColor(QPalette::Window, back);
  w->setPalette(pal);
}

void SetTextOver(QWidget* w, const QColor& beneath) {
  QPalette pal = w->palette();
  setText(w, pal, beneath);
  w->setPalette(pal);
}

}  // namespace platform
