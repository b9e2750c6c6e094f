#include "datebox.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

#include "vb.h"

namespace platform {
namespace {

// What may stand in the box while a date is typed: up to two digits of day
// and of month and four of the year, "/" between.
bool couldBecomeDate(const QString& text) {
  static const QRegularExpression partial(QStringLiteral("^[0-9]{0,2}(/[0-9]{0,2}(/[0-9]{0,4})?)?$"));
  return partial.match(text).hasMatch();
}

bool startsTyping(const QString& text) { return text.size() == 1 && ((text[0] >= u'0' && text[0] <= u'9') || text[0] == u'/'); }

// Keys that edit the typed text rather than end the typing.
bool editsText(const QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
      return true;
    default:
      return false;
  }
}

}  // namespace

DateBox::DateBox(QWidget* parent) : QDateEdit(parent) {
  // The date reads day/month/year from the left as it is written; set before
  // the format, which a right-to-left date box would show reversed.
  setLayoutDirection(Qt::LeftToRight);
  setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  // Every date the program reads (vb::ParseDate) can be shown as it is.
  setMinimumDate(QDate(100, 1, 1));
}

std::optional<QDate> DateBox::dateIn(const QString& text) const {
  const std::optional<QDate> date = vb::TypedDate(text);
  if (!date || *date < minimumDate() || *date > maximumDate()) return std::nullopt;
  return date;
}

std::optional<QDate> DateBox::shownDate() const { return dateIn(lineEdit()->text()); }

// A text being typed, or a refused one left shown: read by this box's rule,
// not by the section editor's.
bool DateBox::ownText(const QString& text) const { return typing_ || text == refused_; }

QValidator::State DateBox::validate(QString& input, int& pos) const {
  if (!ownText(input)) return QDateEdit::validate(input, pos);
  const std::optional<QDate> date = dateIn(input);
  if (date && input == textFromDateTime(date->startOfDay())) return QValidator::Acceptable;
  return couldBecomeDate(input) ? QValidator::Intermediate : QValidator::Invalid;
}

void DateBox::fixup(QString& input) const {
  if (!ownText(input)) return QDateEdit::fixup(input);
  if (const std::optional<QDate> date = dateIn(input)) input = textFromDateTime(date->startOfDay());
}

// The line edit's own signals would let the section editor rewrite the text.
void DateBox::showText(const QString& text) {
  const QSignalBlocker quiet(lineEdit());
  lineEdit()->setText(text);
}

void DateBox::endTyping() {
  if (!typing_) return;
  typing_ = false;
  if (const std::optional<QDate> date = shownDate()) setDate(*date);
  else refused_ = lineEdit()->text();
}

void DateBox::keyPressEvent(QKeyEvent* event) {
  QLineEdit* edit = lineEdit();
  if (typing_ && edit->text() != typedText_) typing_ = false;  // the text was set meanwhile
  const bool plain = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
  const bool printable = plain && !event->text().isEmpty() && event->text()[0].isPrint();
  if (printable && !typing_ && !startsTyping(event->text())) {
    event->accept();  // as the section editor, the box takes no letters
    return;
  }
  if (printable || (typing_ && editsText(event))) {
    const QString before = edit->text();
    {
      const QSignalBlocker quiet(edit);
      if (!typing_) {
        typing_ = true;
        refused_.reset();
        edit->selectAll();
      }
      QCoreApplication::sendEvent(edit, event);
    }
    typedText_ = edit->text();
    if (typedText_ != before) emit typed();
    event->accept();
    return;
  }

  endTyping();
  const bool refused = edit->text() == refused_;
  if (refused && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
    event->accept();  // left shown for the owner to refuse
    return;
  }
  if (refused) {
    // Any other key works on the date the box holds, shown again.
    refused_.reset();
    showText(textFromDateTime(dateTime()));
  }
  QDateEdit::keyPressEvent(event);
}

bool DateBox::focusNextPrevChild(bool next) {
  // Tab after a date typed whole goes on to the next control, not to the
  // next part of the date.
  if (typing_) return QWidget::focusNextPrevChild(next);
  return QDateEdit::focusNextPrevChild(next);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  endTyping();
  const QString shown = lineEdit()->text();
  QDateEdit::focusOutEvent(event);
  if (shown == refused_) showText(shown);
}

}  // namespace platform
