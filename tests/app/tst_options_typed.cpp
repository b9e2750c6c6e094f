// What the user types in the options window is what is stored: the wedding
// date typed whole into its box, and the limits read in the user's locale.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app/frmOptions.h"
#include "app/mdlFileINI.h"
#include "app/mdlWedding.h"
#include "guestlist/frmPelmora.h"
#include "support/testsupport.h"
#include "support/userlocale.h"
#include "support/weddingdb.h"

using namespace mdlWedding;
using testsupport::prompts;

namespace {
const QString kDateMsg = QStringLiteral("השדה תאריך החתונה אינו תאריך חוקי");

QString option(const char* key) {
  return mdlFileINI::ReadINI(IniFile(), "Options", QString::fromLatin1(key), QStringLiteral("<none>"));
}

// Start-up over pelmora.ini holding this wedding date.
void startWith(const QString& weddingDate) {
  testsupport::makeWeddingDb();
  testsupport::writeOptions(20, 10);
  mdlFileINI::WriteINI(IniFile(), "Options", "Wedding Date", weddingDate);
  mdlFileINI::ReadWeddingDate();
  frmPelmora& main = frmPelmora::Default();
  main.show();
  QVERIFY(QTest::qWaitForWindowActive(&main));
}

// Opens the options by the main window's command, lets `edit` work in the
// shown window, presses Apply and closes with Cancel; the messages shown,
// and in `date` what the date box showed after Apply.
QStringList inOptions(const std::function<void(frmOptions&)>& edit, int answers = 0, QString* date = nullptr) {
  prompts().clearShown();
  for (int i = 0; i < answers; ++i) prompts().answer(platform::vbOK);
  prompts().onModal([&](QWidget* shown) {
    auto* w = qobject_cast<frmOptions*>(shown);
    QVERIFY(w && QTest::qWaitForWindowActive(w));
    edit(*w);
    QTest::mouseClick(w->cmdApply, Qt::LeftButton);
    if (date) *date = w->DTPickWedding->text();
    QTest::mouseClick(w->cmdCancel, Qt::LeftButton);
  });
  frmPelmora::Default().popOptions->trigger();
  return prompts().messages();
}
}  // namespace

class OptionsTypedTest : public QObject {
  Q_OBJECT
 private slots:
  void weddingDateAsTyped();
  void untouchedDateStaysAsRead();
  void limitsReadInTheUsersLocale();
};

// Tab or click into the box holding 01/06/2030 and type a date as the box
// shows dates: that date is stored, and the box shows it; a date that cannot
// be is refused with nothing stored.
void OptionsTypedTest::weddingDateAsTyped() {
  const struct {
    const char* typed;
    const char* stored;  // nullptr: refused
  } rows[] = {{"15/08/2027", "15/08/2027"}, {"01/02/2027", "01/02/2027"}, {"29/2/2028", "29/02/2028"},
              {"31/2/2027", nullptr},       {"1/2/27", "01/02/2027"},     {"15/8/2027", "15/08/2027"},
              {"2027-02-01", nullptr},      {"15/08/202", nullptr}};
  for (const char* locale : {"he_IL", "en_US", "de_DE"}) {
    testsupport::ProgramFolder folder;
    testsupport::UserLocale user(QString::fromLatin1(locale));
    startWith(QStringLiteral("01/06/2030"));
    for (bool byTab : {true, false}) {
      for (const auto& row : rows) {
        const QString context = QStringLiteral("%1 %2 %3").arg(locale, byTab ? "tab" : "click", row.typed);
        mdlFileINI::WriteINI(IniFile(), "Options", "Wedding Date", QStringLiteral("01/06/2030"));
        mdlFileINI::ReadWeddingDate();
        QString shown;
        const QStringList messages = inOptions(
            [&](frmOptions& w) {
              if (byTab) {
                w.txtHerFamily->setFocus();
                QTest::keyClick(w.txtHerFamily, Qt::Key_Tab);
              } else {
                auto* edit = w.DTPickWedding->findChild<QLineEdit*>();
                QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
              }
              QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.DTPickWedding));
              QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(row.typed));
            },
            row.stored ? 0 : 1, &shown);
        if (row.stored) {
          QVERIFY2(messages.isEmpty(), qPrintable(context + ": " + messages.join('|')));
          QVERIFY2(option("Wedding Date") == QString::fromLatin1(row.stored), qPrintable(context + ": " + option("Wedding Date")));
          QVERIFY2(shown == QString::fromLatin1(row.stored), qPrintable(context + ": " + shown));
        } else {
          QVERIFY2(messages == QStringList{kDateMsg}, qPrintable(context + ": " + messages.join('|')));
          QVERIFY2(option("Wedding Date") == QStringLiteral("01/06/2030"), qPrintable(context));
        }
      }
    }
    // The arrow keys step the part of the date they are on, as before.
    QVERIFY(inOptions([](frmOptions& w) {
              w.txtHerFamily->setFocus();
              QTest::keyClick(w.txtHerFamily, Qt::Key_Tab);
              QTest::keyClick(w.DTPickWedding, Qt::Key_Up);
            }).isEmpty());
    QCOMPARE(option("Wedding Date"), QStringLiteral("02/06/2030"));
  }
}

// A date before the box's usual range, stored by hand: an Apply that changed
// only a name stores it back as it was read.
void OptionsTypedTest::untouchedDateStaysAsRead() {
  testsupport::ProgramFolder folder;
  startWith(QStringLiteral("15/03/1500"));
  QString shown;
  QVERIFY(inOptions(
              [&](frmOptions& w) {
                QTest::keyClick(w.txtCouple, Qt::Key_End);
                QTest::keyClicks(w.txtCouple, QStringLiteral("x"));
              },
              0, &shown)
              .isEmpty());
  QCOMPARE(option("Wedding Date"), QStringLiteral("15/03/1500"));
  QCOMPARE(shown, QStringLiteral("15/03/1500"));
  QCOMPARE(option("Couple"), QStringLiteral("יוסי ומיכלx"));
}

// The limits are read as money is: the locale's decimal mark and its group
// separator, the narrow no-break space too where the locale groups with a space.
void OptionsTypedTest::limitsReadInTheUsersLocale() {
  const QString kNumberMsg = QStringLiteral("הערך אינו מספר חוקי");
  const QString kTablesMsg = QStringLiteral("לא ניתן להגדיר יותר מ-100 שולחנות");
  for (const char* locale : {"de_DE", "ru_RU"}) {
    testsupport::ProgramFolder folder;
    testsupport::UserLocale user(QString::fromLatin1(locale));
    startWith(QStringLiteral("01/06/2030"));
    auto limits = [](const QString& tables, const QString& chairs, int answers) {
      return inOptions(
          [&](frmOptions& w) {
            w.SSTab1->setCurrentIndex(2);
            for (auto [box, text] : {std::pair{w.txtMaxTable, tables}, std::pair{w.txtMaxChairs, chairs}}) {
              box->setFocus();
              box->selectAll();
              testsupport::typeText(box, text);
            }
          },
          answers);
    };
    QCOMPARE(limits(QStringLiteral("40,5"), QStringLiteral("12,0"), 0), QStringList{});
    QCOMPARE(option("Max Tables"), QStringLiteral("40"));
    QCOMPARE(option("Max Chairs"), QStringLiteral("12"));
    QCOMPARE(limits(QStringLiteral("40.0"), QStringLiteral("12"), 1), QStringList{kNumberMsg});
    QCOMPARE(option("Max Tables"), QStringLiteral("40"));
    if (QLocale().groupSeparator() != QLatin1String(".")) {
      QCOMPARE(limits(QStringLiteral("1\u202F000"), QStringLiteral("12"), 1), QStringList{kTablesMsg});
      QCOMPARE(limits(QStringLiteral("3\u00A0000"), QStringLiteral("12"), 1), QStringList{kTablesMsg});
    }
  }
}

PELMORA_TEST(OptionsTypedTest)
#include "tst_options_typed.moc"
