// Whether a table of a file someone else made takes the engine's writes as
// the engine means them: each write changes the one row it names, and no
// clause of the file's own changes other rows instead.
#include "dao_internal.h"

namespace dao {
namespace {

// The words of an SQL text, upper-cased, with strings, quoted names and
// comments left out; a punctuation mark ends a run of words.
QStringList sqlWords(const QString& sql) {
  QStringList words;
  const int n = int(sql.size());
  for (int i = 0; i < n;) {
    const QChar c = sql[i];
    const QString rest = sql.mid(i, 2);
    if (c.isSpace()) {
      ++i;
    } else if (rest == QLatin1String("--")) {
      while (i < n && sql[i] != QLatin1Char('\n')) ++i;
    } else if (rest == QLatin1String("/*")) {
      const int end = sql.indexOf(QLatin1String("*/"), i + 2);
      i = end < 0 ? n : end + 2;
    } else if (QStringLiteral("'\"`[").contains(c)) {
      const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
      const int end = sql.indexOf(close, i + 1);
      i = end < 0 ? n : end + 1;
      words << QString();  // a quoted name is no keyword
    } else if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')) {
      const int start = i;
      while (i < n && (sql[i].isLetterOrNumber() || sql[i] == QLatin1Char('_') || sql[i] == QLatin1Char('$'))) ++i;
      words << sql.mid(start, i - start).toUpper();
    } else {
      words << QString();
      ++i;
    }
  }
  return words;
}

QString firstText(detail::Connection& conn, const QString& sql, const QString& bound, int column = 0) {
  detail::Statement st(conn, sql, detail::Doing::Reading);
  sqlite3_bind_text16(st.get(), 1, bound.utf16(), int(bound.size() * 2), SQLITE_TRANSIENT);
  if (!st.step()) return QString();
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), column)));
}

}  // namespace

void Database::CheckPlainTable(const QString& table) {
  if (!IsOpen()) detail::raiseClosed();
  auto& conn = *impl_->conn;
  const auto refuse = [&](const QString& why) {
    platform::Raise(3000, QStringLiteral("Table '%1' cannot be used: %2.").arg(table, why));
  };
  const QString list = QStringLiteral("SELECT type, wr FROM pragma_table_list WHERE schema = 'main' AND name = ?1");
  if (firstText(conn, list, table) != QLatin1String("table")) refuse(QStringLiteral("it is no ordinary table"));
  if (firstText(conn, list, table, 1) != QLatin1String("0")) refuse(QStringLiteral("it has no row ids"));
  for (const QString& column : detail::allColumnNames(conn, table))
    for (const char* rowid : detail::kRowidNames)
      if (column.compare(QLatin1String(rowid), Qt::CaseInsensitive) == 0)
        refuse(QStringLiteral("its column '%1' hides the row id").arg(column));
  {
    detail::Statement st(conn, QStringLiteral("SELECT on_update, on_delete FROM pragma_foreign_key_list(?1)"),
                         detail::Doing::Reading);
    sqlite3_bind_text16(st.get(), 1, table.utf16(), int(table.size() * 2), SQLITE_TRANSIENT);
    while (st.step())
      for (int i = 0; i < 2; ++i) {
        const QString action = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st.get(), i)));
        if (action != QLatin1String("NO ACTION") && action != QLatin1String("RESTRICT"))
          refuse(QStringLiteral("a foreign key changes other rows"));
      }
  }
  const QStringList words = sqlWords(
      firstText(conn, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1"), table));
  for (int i = 0; i + 2 < words.size(); ++i)
    if (words[i] == QLatin1String("ON") && words[i + 1] == QLatin1String("CONFLICT") &&
        words[i + 2] == QLatin1String("REPLACE"))
      refuse(QStringLiteral("a conflict clause replaces rows"));
}

}  // namespace dao
