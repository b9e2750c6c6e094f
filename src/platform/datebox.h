#pragma once
// A date box: a QDateEdit (calendar, arrow keys) that also takes a date typed
// whole in the form it shows, vb::TypedDate's. The first digit or "/" typed
// replaces the text; typing ends with the focus leaving or a key that is not
// editing (Enter, Up, Down...), and the box then holds the date typed. A text
// that is no date stays shown, so that its owner refuses it instead of
// taking the last date the box held.
#include <QDateEdit>
#include <optional>

namespace platform {

class DateBox : public QDateEdit {
  Q_OBJECT
 public:
  explicit DateBox(QWidget* parent = nullptr);
  // The date the box shows, typed or picked; nothing when its text is no
  // date within the box's range.
  std::optional<QDate> shownDate() const;

 signals:
  // The user typed into the box.
  void typed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  QValidator::State validate(QString& input, int& pos) const override;
  void fixup(QString& input) const override;

 private:
  std::optional<QDate> dateIn(const QString& text) const;
  bool ownText(const QString& text) const;
  void endTyping();
  void showText(const QString& text);

  bool typing_ = false;
  QString typedText_;  // the text as typing left it
  std::optional<QString> refused_;  // a typed text that is no date, left shown
};

}  // namespace platform
