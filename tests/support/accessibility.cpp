/*
 * Lets tests see what a screen reader would get and check drawn colours. FocusEvents turns the
 * platform's accessibility on, installs a handler that records each focus event's object and
 * trimmed name in one file-wide list, and undoes both when destroyed. Its constructor clears the
 * list, so any earlier recording is lost. DarkDesktop sets a dark application palette and puts the
 * saved one back on destruction. DrawnContrast grabs a widget area and measures each drawn colour
 * against the colour it holds most.
 */
#include "accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include "platform/colourpairs.h"

// Qt sends accessibility events once a screen reader asks for them; on the
// offscreen platform nothing asks, so the tests switch them on as Qt's own
// tests do, through the platform integration (its headers are not installed).
QT_BEGIN_NAMESPACE
struct QPlatformAccessibility {
  // Only declared: the calls link to the definitions inside Qt.
  void setActive(bool active);
};
struct QPlatformIntegration {
  QPlatformAccessibility* accessibility() const;
};
struct QGuiApplicationPrivate {
  static QPlatformIntegration* platform_integration;
};
QT_END_NAMESPACE

namespace testsupport {
namespace {

struct Focus {
  // A QPointer reads as null once its object is deleted, so from() then counts nothing for that
  // event.
  QPointer<QObject> object;
  QString name;
};
QVector<Focus> focusEvents;

void record(QAccessibleEvent* e) {
  if (e->type() == QAccessible::Focus)
    focusEvents.append({e->object(), e->accessibleInterface()->text(QAccessible::Name).trimmed()});
}

void setActive(bool on) { QGuiApplicationPrivate::platform_integration->accessibility()->setActive(on); }

}  // namespace

QString AccessibleName(QObject* object) {
  return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name).trimmed();
}

FocusEvents::FocusEvents() {
  focusEvents.clear();
  setActive(true);
  QAccessible::installUpdateHandler(record);
}

FocusEvents::~FocusEvents() {
  QAccessible::installUpdateHandler(nullptr);
  setActive(false);
}

void FocusEvents::clear() { focusEvents.clear(); }
int FocusEvents::count() const { return focusEvents.size(); }
// With no events recorded this is a null string.
QString FocusEvents::lastName() const { return focusEvents.isEmpty() ? QString() : focusEvents.last().name; }

int FocusEvents::from(const QWidget* widget) const {
  int n = 0;
  for (const Focus& e : focusEvents)
    if (auto* w = qobject_cast<QWidget*>(e.object.data())) n += w == widget || widget->isAncestorOf(w);
  return n;
}

DarkDesktop::DarkDesktop() : light_(QApplication::palette()) {
  const QColor window(53, 53, 53), text(240, 240, 240);
  QPalette dark(text, window, window.lighter(150), window.darker(150), window.darker(120), text, Qt::white,
                QColor(35, 35, 35), window);
  dark.setColor(QPalette::ToolTipBase, window);
  dark.setColor(QPalette::ToolTipText, text);
  dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
  dark.setColor(QPalette::HighlightedText, Qt::white);
  QApplication::setPalette(dark);
}

DarkDesktop::~DarkDesktop() { QApplication::setPalette(light_); }

double DrawnContrast(QWidget* widget, const QRect& area) {
  const QImage img = widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> count;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ++count[img.pixel(x, y)];
  // Starts from the top-left pixel and ends on the most frequent colour; on a tie the earlier one
  // stays.
  QRgb back = img.pixel(0, 0);
  // A single-colour area gives 1.
  double best = 1;
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    if (it.value() > count.value(back)) back = it.key();
  for (auto it = count.cbegin(); it != count.cend(); ++it)
    best = std::max(best, platform::ContrastRatio(QColor(it.key()), QColor(back)));
  return best;
}

}  // namespace testsupport
