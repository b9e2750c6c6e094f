// The amounts the budget accepts: numbers only, within the money range alone
// and in total, read, shown and totalled in the user's locale.
#include "budget_fixture.h"
#include "support/files.h"
#include "support/userlocale.h"

using namespace budgettest;

class BudgetAmountsTest : public QObject {
  Q_OBJECT
 private slots:
  void refusedInputStoresNothing() {
    testsupport::ProgramFolder folder;
    frmBudget& w = openBudget();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    type(w, 3, QStringLiteral("abc"));
    type(w, 20, QStringLiteral("xyz"));
    type(w, 0, QStringLiteral("100"));
    prompts().answer(platform::vbOK);
    update(w);
    QCOMPARE(prompts().messages(), QStringList{kNotNumeric});
    QCOMPARE(prompts().shown().first().style, int(platform::vbOKOnly));
    QVERIFY(w.txtBudgetBranch[3]->hasFocus());
    QVERIFY(storedRows().isEmpty());
    QVERIFY(w.m_bNew);

    // The largest whole amount is stored; one more, or half more, is refused.
    type(w, 3, QStringLiteral("922337203685477"));
    type(w, 20, QString());
    type(w, 0, QString());  // the total stays within range
    prompts().clearShown();
    update(w);
    QVERIFY(prompts().shown().isEmpty());
    QCOMPARE(storedRows().value(0).value(QStringLiteral("B_JEWEL")), QStringLiteral("922337203685477"));

    for (const QString& tooLarge : {QStringLiteral("922337203685478"), QStringLiteral("922337203685477.5"),
                                    QStringLiteral("1e300"), QStringLiteral("-922337203685478")}) {
      prompts().clearShown();
      type(w, 3, QStringLiteral("5"));
      type(w, 10, tooLarge);
      prompts().answer(platform::vbOK);
      update(w);
      QCOMPARE(prompts().messages(), QStringList{kAmountTooLarge});
      const auto rows = storedRows();
      QCOMPARE(rows.size(), 1);
      QCOMPARE(rows[0][QStringLiteral("B_JEWEL")], QStringLiteral("922337203685477"));
      QCOMPARE(rows[0][QStringLiteral("B_RABBI")], QStringLiteral("0"));
    }
  }

  void totalBeyondTheMoneyRange() {
    testsupport::ProgramFolder folder;
    frmBudget& w = openBudget();
    type(w, 4, QStringLiteral("500000000000000"));
    type(w, 25, QStringLiteral("500000000000000"));
    prompts().answer(platform::vbOK);
    update(w);
    QCOMPARE(prompts().messages(), QStringList{kTotalTooLarge});
    QCOMPARE(w.lblSum->text(), QStringLiteral("0"));
    const auto rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][QStringLiteral("B_HAIR_DESIGN")], QStringLiteral("500000000000000"));
    QCOMPARE(rows[0][QStringLiteral("B_CAR")], QStringLiteral("500000000000000"));
    prompts().answer(platform::vbOK);
    QCOMPARE(w.SumOfBudget(), vb::Currency());  // again the message, again 0
    QCOMPARE(prompts().messages().size(), 2);
    prompts().clearShown();

    // Negative amounts are subtracted; the total reads each box's leading number.
    type(w, 25, QStringLiteral("-499999999999999.25"));
    type(w, 0, QStringLiteral("7 ש\"ח"));
    QCOMPARE(w.SumOfBudget().toString(), QStringLiteral("7.75"));
    QVERIFY(prompts().shown().isEmpty());
  }

  // "1,000" and "12,500.50" are numbers in the user's locale: they pass the
  // check and are stored, limited and totalled by their full value.
  void thousandsSeparators() {
    testsupport::ProgramFolder folder;
    testsupport::UserLocale locale(QStringLiteral("he_IL"));
    frmBudget& w = openBudget();
    typeKeys(w, 0, QStringLiteral("1,000"));
    typeKeys(w, 1, QStringLiteral("12,500.50"));
    typeKeys(w, 2, QStringLiteral("-1,234,567"));
    update(w);
    QVERIFY2(prompts().shown().isEmpty(), qPrintable(prompts().messages().join('|')));
    const auto rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][QStringLiteral("B_DRESS")], QStringLiteral("1000"));
    QCOMPARE(rows[0][QStringLiteral("B_SUIT")], QStringLiteral("12500.5"));
    QCOMPARE(rows[0][QStringLiteral("B_SHOES")], QStringLiteral("-1234567"));
    QCOMPARE(w.lblSum->text(), QStringLiteral("-1221066.5"));
    // The total of typed amounts counts their full value too.
    type(w, 3, QStringLiteral("2,000"));
    QCOMPARE(w.SumOfBudget().toString(), QStringLiteral("-1219066.5"));

    // A separator that groups no digits is no number; the limit sees the full value.
    for (const QString& no : {QStringLiteral("1,00"), QStringLiteral("1,,000"), QStringLiteral(",100"),
                              QStringLiteral("1000,"), QStringLiteral("1.000,5")}) {
      prompts().clearShown();
      type(w, 3, no);
      prompts().answer(platform::vbOK);
      update(w);
      QVERIFY2(prompts().messages() == QStringList{kNotNumeric}, qPrintable(no));
    }
    prompts().clearShown();
    type(w, 3, QStringLiteral("922,337,203,685,478"));
    prompts().answer(platform::vbOK);
    update(w);
    QCOMPARE(prompts().messages(), QStringList{kAmountTooLarge});
    QCOMPARE(storedRows()[0][QStringLiteral("B_JEWEL")], QStringLiteral("0"));
  }

  // Amounts are read, shown and totalled in the user's locale and stored in one
  // form whatever it is; storing what the window shows changes nothing.
  void amountsInTheUsersLocale() {
    struct Typed {
      const char* locale;
      QString thousand, fraction, shownFraction, shownTotal, notNumber, tooLarge;
    };
    for (const Typed& t : {Typed{"de_DE", "1.500", "12,50", "12,5", "1512,5", "12.5", "922.337.203.685.477,5"},
                           Typed{"he_IL", "1,500", "12.50", "12.5", "1512.5", "12,5", "922,337,203,685,477.5"}}) {
      testsupport::ProgramFolder folder;
      testsupport::UserLocale locale(QString::fromLatin1(t.locale));
      frmBudget& w = openBudget();
      typeKeys(w, 0, t.thousand);
      typeKeys(w, 1, t.fraction);
      update(w);
      QVERIFY2(prompts().shown().isEmpty(), qPrintable(prompts().messages().join('|')));
      QCOMPARE(storedRows()[0][QStringLiteral("B_DRESS")], QStringLiteral("1500"));
      QCOMPARE(storedRows()[0][QStringLiteral("B_SUIT")], QStringLiteral("12.5"));
      QCOMPARE(box(w, 0), QStringLiteral("1500"));
      QCOMPARE(box(w, 1), t.shownFraction);
      QCOMPARE(w.lblSum->text(), t.shownTotal);

      const QByteArray file = testsupport::readFile(DatabaseFile());
      update(w);
      QVERIFY(prompts().shown().isEmpty());
      QCOMPARE(testsupport::readFile(DatabaseFile()), file);
      closeWindow(w);  // nothing unstored: no question
      QVERIFY(!frmBudget::IsLoaded());
      QCOMPARE(box(reopenBudget(), 1), t.shownFraction);

      for (const QString& refused : {t.notNumber, t.tooLarge}) {
        prompts().clearShown();
        typeKeys(frmBudget::Default(), 2, refused);
        prompts().answer(platform::vbOK);
        update(frmBudget::Default());
        QCOMPARE(prompts().messages(), QStringList{refused == t.notNumber ? kNotNumeric : kAmountTooLarge});
        QCOMPARE(testsupport::readFile(DatabaseFile()), file);
      }
    }
  }
};

PELMORA_TEST(BudgetAmountsTest)
#include "tst_budget_amounts.moc"
