#pragma once
// A picture that acts on a double-click (a print icon). It also takes the focus
// in its window's Tab order, and Enter or Space on it acts as the double-click
// does, so the keyboard reaches it; a screen reader meets it as a button.
#include <QLabel>

namespace platform {

class PictureControl : public QLabel {
  Q_OBJECT
 public:
  // The picture centred, with its tip for the mouse, the hand cursor, and the
  // name a screen reader says.
  PictureControl(QWidget* parent, const QPixmap& picture, const QString& tip, const QString& name);
  // What a double-click does; the focus comes back here afterwards.
  void Activate();

 signals:
  void DblClick();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
};

}  // namespace platform
