// Dates as the program shows and stores them: dd/MM/yyyy, whatever the
// machine's locale, so that a stored date always reads back the same.
#include <QRegularExpression>

#include "vb.h"

namespace vb {
namespace {
// When valid, this date replaces the system date in Today(); a default-constructed QDate is
// invalid, so Today() keeps the real date until SetTodayForTests sets one.
QDate g_fixedToday;
}

QString DateText(const QDate& value) {
  return value.isValid() ? value.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString DateText(const QDateTime& value) {
  if (!value.isValid()) return QString();
  QString text = DateText(value.date());
  const QTime t = value.time();
  // The time is added only when it is not midnight: 05/03/2024 at 00:00:00 gives "05/03/2024", and
  // at 14:30 gives "05/03/2024 14:30:00". Milliseconds are never shown.
  if (t.hour() != 0 || t.minute() != 0 || t.second() != 0)
    text += t.toString(QStringLiteral(" HH:mm:ss"));
  return text;
}

namespace {
// Day, month and year as matched; VB's dates start at year 100.
std::optional<QDate> dateOf(const QRegularExpressionMatch& m, int year) {
  // Group 1 is the day and group 2 the month, so 03/04 is the 3rd of April on every locale; an
  // impossible day such as 31/02 makes an invalid QDate.
  const QDate date(year, m.captured(2).toInt(), m.captured(1).toInt());
  if (year < 100 || !date.isValid()) return std::nullopt;
  return date;
}
}  // namespace

std::optional<QDateTime> ParseDate(const QString& text) {
  static const QRegularExpression form(QStringLiteral(
      "^ *([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})(?: +([0-9]{1,2}):([0-9]{2})(?::([0-9]{2}))?)? *$"));
  const auto m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  // The year is taken exactly as typed, so "1/2/0099" gives year 99 and is refused by dateOf.
  const std::optional<QDate> date = dateOf(m, m.captured(3).toInt());
  if (!date) return std::nullopt;
  QTime time(0, 0);
  // The time is optional. An out-of-range time such as 25:00 rejects the whole text rather than
  // falling back to midnight.
  if (m.hasCaptured(4)) {
    time = QTime(m.captured(4).toInt(), m.captured(5).toInt(),
                 m.hasCaptured(6) ? m.captured(6).toInt() : 0);
    if (!time.isValid()) return std::nullopt;
  }
  return QDateTime(*date, time);
}

std::optional<QDate> TypedDate(const QString& text) {
  static const QRegularExpression form(QStringLiteral("^ *([0-9]{1,2})/([0-9]{1,2})/([0-9]{4}|[0-9]{2}) *$"));
  const auto m = form.match(text);
  if (!m.hasMatch()) return std::nullopt;
  const int year = m.captured(3).toInt();
  // A two-digit year always goes into the 2000s: "3/4/25" gives 2025, and "3/4/99" gives 2099.
  return dateOf(m, m.captured(3).size() == 2 ? 2000 + year : year);
}

QDateTime CDateOrToday(const QString& text) {
  // Text that does not parse gives today at midnight, never an error.
  if (auto d = ParseDate(text)) return *d;
  return Today();
}

QDateTime Today() {
  return QDateTime(g_fixedToday.isValid() ? g_fixedToday : QDate::currentDate(), QTime(0, 0));
}

// Passing an invalid QDate makes Today() follow the system date again.
void SetTodayForTests(const QDate& date) { g_fixedToday = date; }

}  // namespace vb
