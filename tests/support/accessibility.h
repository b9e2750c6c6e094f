#pragma once
// What a screen reader gets through Qt's accessibility interfaces, and a dark
// desktop with the contrast of what is drawn on it.
#include <QPalette>
#include <QRect>
#include <QString>

class QObject;
class QWidget;

namespace testsupport {

QString AccessibleName(QObject* object);  // blanks trimmed

// Counts the focus events a screen reader is sent, by the widget they name,
// while it lives.
class FocusEvents {
 public:
  FocusEvents();  // turns the platform's accessibility on
  ~FocusEvents();
  void clear();
  int count() const;
  int from(const QWidget* widget) const;  // from it or its children
  QString lastName() const;               // what the last one named
};

// A dark palette as dark desktop styles set it, while it lives.
class DarkDesktop {
 public:
  DarkDesktop();
  ~DarkDesktop();

 private:
  QPalette light_;
};

// The contrast of the text drawn in an area against the colour it holds most.
double DrawnContrast(QWidget* widget, const QRect& area);

}  // namespace testsupport
