#include "accessnames.h"

#include <QAbstractButton>
#include <QLabel>

namespace platform {

void SetLabel(QLabel* label, QWidget* control) {
  label->setBuddy(control);
  // A screen reader names a box by its buddy label only when the two share
  // a parent, and a button always by its caption: name those directly.
  if (qobject_cast<QAbstractButton*>(control) || label->parentWidget() != control->parentWidget())
    control->setAccessibleName(label->text().trimmed());
}

}  // namespace platform
