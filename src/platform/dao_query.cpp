// The query texts the engine takes, turned into SQLite:
//   select * from T [where C] [order by F [ASC|DESC]] [;]
//   C: (C) | C and C | F = v | F <> v | F > v | F between v and v
// v: a number or a text in single quotes (an apostrophe inside doubled).
// Keywords in any letter case. Values are bound, never pasted into the SQL,
// and converted to the field's stored form (Currency scaled, Boolean -1/0).
// Anything else is refused with a syntax error.
#include <cmath>

#include "dao_internal.h"

namespace dao::detail {
namespace {

// A String token holds the text between the quotes with each doubled apostrophe already made one;
// End is also what peek hands back once the tokens run out.
struct Token {
  enum Kind { Name, Number, String, Symbol, End };
  Kind kind = End;
  QString text;
};

class Parser {
 public:
  // The whole text is tokenized before parsing, so a character the grammar has no place for raises
  // 3075 before any table is looked up.
  Parser(Connection& conn, const QString& text) : conn_(conn), text_(text) { tokenize(); }

  // Parses in one fixed order and builds the SQL as it goes, e.g. "select * from t where a = 1
  // order by b desc" gives SELECT with the row id name, then a and b quoted, FROM t, WHERE a = ?,
  // ORDER BY b DESC, then the row id, with one bind.
  Query parse() {
    Query q;
    if (!keyword("select") || !symbol("*") || !keyword("from"))
      fail(3131, QStringLiteral("Syntax error in FROM clause. Only \"select * from <table>\" is supported"));
    if (peek().kind != Token::Name) fail(3131, QStringLiteral("Syntax error in FROM clause"));
    const QString wanted = next().text;
    // The loop does not stop at a match, so of stored names that differ only in letter case the
    // last one is taken; the SQL uses the stored spelling.
    for (const QString& name : readTableNames(conn_))
      if (name.compare(wanted, Qt::CaseInsensitive) == 0) q.table = name;
    if (q.table.isEmpty())
      platform::Raise(3078, QStringLiteral("The Microsoft Jet database engine cannot find the input table or query "
                                           "'%1'.").arg(wanted));
    columns_ = readColumns(conn_, q.table);
    q.columns = columns_;
    // rowidName raises when every row id name is hidden by a column, so such a table cannot be
    // opened here.
    q.rowid = rowidName(conn_, q.table);
    QStringList select{q.rowid};
    for (const auto& c : columns_) select << quoteName(c.name);
    q.sql = QStringLiteral("SELECT %1 FROM %2").arg(select.join(QStringLiteral(", ")), quoteName(q.table));
    if (keyword("where")) q.sql += QStringLiteral(" WHERE ") + condition(q.binds);
    // Every query ends its ORDER BY with the row id: alone when there is no order by, as the
    // tie-breaker after the field when there is.
    QString order = QStringLiteral(" ORDER BY ");
    if (keyword("order")) {
      if (!keyword("by") || peek().kind != Token::Name) fail(3138, QStringLiteral("Syntax error in ORDER BY clause"));
      const ColumnInfo& c = column(next().text);
      order += quoteName(c.name);
      // Text sorts in dictionary order; numbers and Booleans by value.
      if (c.type == dbText) order += QStringLiteral(" COLLATE ") + QLatin1String(kHebrewCollation);
      if (keyword("desc")) {
        order += QStringLiteral(" DESC");
      } else {
        keyword("asc");
        order += QStringLiteral(" ASC");
      }
      order += QStringLiteral(", ");
    }
    q.sql += order + q.rowid;  // ties, and no sort at all, in the order rows were added
    // The semicolon is optional; any token left after it, such as the "e5" of an unquoted 1e5,
    // raises 3075.
    symbol(";");
    if (peek().kind != Token::End) fail(3075, QStringLiteral("Syntax error (missing operator) in query expression"));
    return q;
  }

 private:
  // The message ends with the whole query text in quotes, e.g. "Syntax error in ORDER BY clause
  // 'select * from t order x'."
  [[noreturn]] void fail(long number, const QString& what) {
    platform::Raise(number, QStringLiteral("%1 '%2'.").arg(what, text_));
  }

  // Numbers take digits and any dots, so "1.2.3" is one token that numeric later refuses; an
  // exponent is not part of a number token, though a quoted one is read by parseNumber.
  void tokenize() {
    const QString& s = text_;
    int i = 0;
    const int n = int(s.size());
    while (i < n) {
      const QChar c = s[i];
      if (c.isSpace()) {
        ++i;
      } else if (c.isLetter() || c == QLatin1Char('_')) {
        const int start = i;
        while (i < n && (s[i].isLetterOrNumber() || s[i] == QLatin1Char('_'))) ++i;
        tokens_.append({Token::Name, s.mid(start, i - start)});
      } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s[i + 1].isDigit())) {
        const int start = i;
        while (i < n && (s[i].isDigit() || s[i] == QLatin1Char('.'))) ++i;
        tokens_.append({Token::Number, s.mid(start, i - start)});
      } else if (c == QLatin1Char('\'')) {
        QString value;
        ++i;
        for (;;) {
          if (i >= n) fail(3075, QStringLiteral("Syntax error in string in query expression"));
          if (s[i] == QLatin1Char('\'')) {
            if (i + 1 < n && s[i + 1] == QLatin1Char('\'')) {
              value += QLatin1Char('\'');
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          value += s[i++];
        }
        tokens_.append({Token::String, value});
      } else if (c == QLatin1Char('<') && i + 1 < n && s[i + 1] == QLatin1Char('>')) {
        tokens_.append({Token::Symbol, QStringLiteral("<>")});
        i += 2;
      } else if (QStringLiteral("=>()*;-+").contains(c)) {
        tokens_.append({Token::Symbol, QString(c)});
        ++i;
      } else {
        fail(3075, QStringLiteral("Syntax error (missing operator) in query expression"));
      }
    }
  }

  const Token& peek() const {
    static const Token end;
    return pos_ < tokens_.size() ? tokens_[pos_] : end;
  }
  Token next() {
    Token t = peek();
    if (pos_ < tokens_.size()) ++pos_;
    return t;
  }
  bool keyword(const char* word) {
    if (peek().kind == Token::Name && peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool symbol(const char* s) {
    if (peek().kind == Token::Symbol && peek().text == QLatin1String(s)) {
      ++pos_;
      return true;
    }
    return false;
  }

  // Matched in any letter case; the returned ColumnInfo carries the stored spelling used in the
  // SQL.
  const ColumnInfo& column(const QString& name) {
    for (const auto& c : columns_)
      if (c.name.compare(name, Qt::CaseInsensitive) == 0) return c;
    // What Jet says of a name it does not know: it takes it for a parameter.
    platform::Raise(3061, QStringLiteral("Too few parameters. Expected 1."));
  }

  // conditions joined by "and"
  QString condition(QVector<QVariant>& binds) {
    QString sql = term(binds);
    while (keyword("and")) sql += QStringLiteral(" AND ") + term(binds);
    return sql;
  }

  // A parenthesis starts a whole nested condition, so "(a = 1 and (b > 2))" recurses; between
  // appends its two binds in the order of the two ? marks.
  QString term(QVector<QVariant>& binds) {
    if (symbol("(")) {
      const QString inner = condition(binds);
      if (!symbol(")")) fail(3075, QStringLiteral("Syntax error (missing operator) in query expression"));
      return QLatin1Char('(') + inner + QLatin1Char(')');
    }
    if (peek().kind != Token::Name) fail(3075, QStringLiteral("Syntax error (missing operator) in query expression"));
    const ColumnInfo& c = column(next().text);
    const QString field = quoteName(c.name);
    if (keyword("between")) {
      binds.append(value(c));
      if (!keyword("and")) fail(3075, QStringLiteral("Syntax error (missing operator) in query expression"));
      binds.append(value(c));
      return field + QStringLiteral(" BETWEEN ? AND ?");
    }
    QString op;
    if (symbol("=")) op = QStringLiteral(" = ?");
    else if (symbol("<>")) op = QStringLiteral(" <> ?");
    else if (symbol(">")) op = QStringLiteral(" > ?");
    else fail(3075, QStringLiteral("Syntax error (missing operator) in query expression"));
    binds.append(value(c));
    return field + op;
  }

  // A literal in the stored form of the field it is compared with.
  QVariant value(const ColumnInfo& c) {
    // A sign is taken only before an unquoted number: "-'5'" falls through to the final fail.
    bool negative = false;
    if (symbol("-")) negative = true;
    else symbol("+");
    const Token t = next();
    // A quoted value on a non-Text field must read as a number, else 3464; a Long field = '42'
    // binds 42.
    if (t.kind == Token::String && !negative) {
      if (c.type == dbText) return t.text;
      double d = 0;
      if (!parseNumber(t.text, d)) mismatch();
      return numeric(c, t.text);
    }
    if (t.kind == Token::Number) {
      if (c.type == dbText) mismatch();
      return numeric(c, (negative ? QStringLiteral("-") : QString()) + t.text);
    }
    fail(3075, QStringLiteral("Syntax error (missing operator) in query expression"));
  }

  [[noreturn]] static void mismatch() {
    platform::Raise(3464, QStringLiteral("Data type mismatch in criteria expression."));
  }

  // Currency binds exact ten-thousandths, e.g. "1.5" gives 15000, to match its stored form.
  QVariant numeric(const ColumnInfo& c, const QString& number) {
    if (c.type == dbCurrency) {
      qint64 raw = 0;
      if (parseCurrency(number, raw) != Parsed::Ok) mismatch();
      return qlonglong(raw);
    }
    double d = 0;
    if (!parseNumber(number, d)) fail(3075, QStringLiteral("Syntax error in number in query expression"));
    // A whole number below 9e18 in magnitude fits a 64-bit integer and binds as one, so "-1"
    // compares exactly with a stored True; "2.5" stays a double.
    if (std::abs(d) < 9e18 && d == std::trunc(d)) return qlonglong(d);
    return d;  // a fraction, compared by value
  }

  Connection& conn_;
  QString text_;
  QVector<Token> tokens_;
  int pos_ = 0;
  QVector<ColumnInfo> columns_;
};

}  // namespace

// Each call reads the table names and columns from the connection anew, so a query sees tables
// appended since the last one.
Query translateQuery(Connection& conn, const QString& text) { return Parser(conn, text).parse(); }

}  // namespace dao::detail
