/*
 * Makes a QLabel act as a focusable picture button. Double-click, Enter and unmodified Space all
 * run Activate, which emits DblClick and gives the focus back if the picture is still shown. A
 * focus frame is drawn over the label while it has the focus. An accessibility factory, installed
 * once, presents each PictureControl to screen readers as a button whose press action also runs
 * Activate.
 */
#include "picturecontrol.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPointer>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

#include "enterkey.h"

namespace platform {
namespace {

class PictureAccessible : public QAccessibleWidget {
 public:
  explicit PictureAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Button) {}
  QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
  void doAction(const QString& name) override {
    if (name == pressAction())
      static_cast<PictureControl*>(widget())->Activate();
    else
      QAccessibleWidget::doAction(name);
  }
};

QAccessibleInterface* pictureAccessible(const QString& className, QObject* object) {
  // The name matches the class as its meta-object gives it, namespace included; any other object
  // gets nullptr, so Qt's other factories handle it.
  if (className == QLatin1String("platform::PictureControl") && object->isWidgetType())
    return new PictureAccessible(static_cast<QWidget*>(object));
  return nullptr;
}

}  // namespace

PictureControl::PictureControl(QWidget* parent, const QPixmap& picture, const QString& tip, const QString& name)
    : QLabel(parent) {
  // The function-local static runs the installation only when the first PictureControl is built,
  // once per process.
  static const bool factory = (QAccessible::installFactory(pictureAccessible), true);
  (void)factory;
  setFocusPolicy(Qt::StrongFocus);
  setAlignment(Qt::AlignCenter);
  setPixmap(picture);
  setToolTip(tip);
  setCursor(Qt::PointingHandCursor);
  setAccessibleName(name);
}

void PictureControl::Activate() {
  // The action may hide this picture (a window printed without its icon),
  // which sends the focus on; it comes back when the picture shows again.
  const bool hadFocus = hasFocus();
  // A slot on DblClick may delete this control; the QPointer shows whether it still exists before
  // the focus is touched.
  QPointer<PictureControl> self(this);
  emit DblClick();
  if (self && hadFocus && isVisible()) setFocus(Qt::OtherFocusReason);
}

void PictureControl::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    Activate();
    return;
  }
  QLabel::mouseDoubleClickEvent(e);
}

void PictureControl::keyPressEvent(QKeyEvent* e) {
  if (IsEnterKey(e) || (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier)) {
    e->accept();
    Activate();
    return;
  }
  QLabel::keyPressEvent(e);
}

void PictureControl::paintEvent(QPaintEvent* e) {
  QLabel::paintEvent(e);
  // The focus frame is painted over the picture only while the control holds the focus.
  if (!hasFocus()) return;
  QStylePainter p(this);
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
}

}  // namespace platform
