// What the user types in the options window is what is stored: the wedding
// date typed whole into its box, and the limits read in the user's locale.
#include <QApplication>

#include "options_fixture.h"
#include "support/userlocale.h"

using namespace optionstest;

namespace {
// pelmora.ini with this wedding date, read as start-up reads it.
void startWith(const QString& weddingDate) {
  if (!frmPelmora::IsLoaded()) testsupport::makeWeddingDb();
  testsupport::writeOptions(20, 10);
  mdlFileINI::WriteINI(IniFile(), "Options", "Wedding Date", weddingDate);
  mdlFileINI::ReadWeddingDate();
}

// The options opened by the main window's command: `edit` works there, Apply
// is clicked, the window cancelled. The messages, and the date box's text.
QStringList inOptions(const std::function<void(frmOptions&)>& edit, int answers = 0, QString* date = nullptr) {
  prompts().clearShown();
  for (int i = 0; i < answers; ++i) prompts().answer(platform::vbOK);
  prompts().onModal([&](QWidget* shown) {
    auto* w = qobject_cast<frmOptions*>(shown);
    QVERIFY(QTest::qWaitForWindowActive(w));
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
  // Tab or click into the box holding 01/06/2030 and type a date as it shows
  // dates: that date is stored and shown; one that cannot be is refused.
  void weddingDateAsTyped() {
    const char* rows[][2] = {{"15/08/2027", "15/08/2027"}, {"01/02/2027", "01/02/2027"}, {"29/2/2028", "29/02/2028"},
                             {"31/2/2027", nullptr},       {"1/2/27", "01/02/2027"},     {"15/8/2027", "15/08/2027"},
                             {"2027-02-01", nullptr},      {"15/08/202", nullptr}};
    for (const char* locale : {"he_IL", "en_US", "de_DE"}) {
      testsupport::ProgramFolder folder;
      testsupport::UserLocale user(locale);
      for (bool byTab : {true, false}) {
        for (const auto& [typed, stored] : rows) {
          startWith("01/06/2030");
          QString shown;
          const QStringList messages = inOptions(
              [&, typed = typed](frmOptions& w) {
                auto* edit = w.DTPickWedding->findChild<QLineEdit*>();
                w.txtHerFamily->setFocus();
                if (byTab) QTest::keyClick(w.txtHerFamily, Qt::Key_Tab);
                else QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
                QTest::keyClicks(QApplication::focusWidget(), typed);
              },
              stored ? 0 : 1, &shown);
          const QString seen = QStringList{locale, typed, option("Wedding Date"), shown, messages.join('|')}.join(' ');
          const QStringList refusal{"השדה תאריך החתונה אינו תאריך חוקי"};
          QVERIFY2(stored ? option("Wedding Date") == stored && shown == stored && messages.isEmpty()
                          : option("Wedding Date") == "01/06/2030" && messages == refusal,
                   qPrintable(seen));
        }
      }
      // The arrow keys step the part of the date they are on, as before.
      QVERIFY(inOptions([](frmOptions& w) {
                w.txtHerFamily->setFocus();
                QTest::keyClick(w.txtHerFamily, Qt::Key_Tab);
                QTest::keyClick(w.DTPickWedding, Qt::Key_Up);
              }).isEmpty());
      QCOMPARE(option("Wedding Date"), "02/06/2030");
    }
  }

  // A date before the box's usual range, stored by hand: an Apply that
  // changed only a name stores it back as it was read, and it is shown so.
  void untouchedDateStaysAsRead() {
    testsupport::ProgramFolder folder;
    startWith("15/03/1500");
    QString shown;
    QVERIFY(inOptions([](frmOptions& w) { QTest::keyClicks(w.txtCouple, "x"); }, 0, &shown).isEmpty());
    QCOMPARE(option("Wedding Date"), "15/03/1500");
    QCOMPARE(shown, "15/03/1500");
  }

  // The limits are read as money is, the narrow no-break space grouping
  // where the locale groups with a space.
  void limitsReadInTheUsersLocale() {
    for (const char* locale : {"de_DE", "ru_RU"}) {
      testsupport::ProgramFolder folder;
      testsupport::UserLocale user(locale);
      startWith("01/06/2030");
      auto limits = [](const QString& tables, int answers) {
        return inOptions([&](frmOptions& w) {
          w.SSTab1->setCurrentIndex(2);
          for (auto [box, text] : {std::pair{w.txtMaxTable, tables}, std::pair{w.txtMaxChairs, QString("12,0")}}) {
            box->selectAll();
            testsupport::typeText(box, text);
          }
        }, answers);
      };
      QCOMPARE(limits("40,5", 0), QStringList{});
      QCOMPARE(option("Max Tables") + ' ' + option("Max Chairs"), "40 12");
      QCOMPARE(limits("40.0", 1), QStringList{"הערך אינו מספר חוקי"});
      if (QLatin1String(locale) == "ru_RU")
        QCOMPARE(limits("1\u202F000", 1), QStringList{"לא ניתן להגדיר יותר מ-100 שולחנות"});
    }
  }
};

PELMORA_TEST(OptionsTypedTest)
#include "tst_options_typed.moc"
