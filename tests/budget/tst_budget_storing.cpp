// Storing the budget: the one WED_BUDGET row added, then edited; a store that
// fails, no database, and the question on closing with amounts not stored.
#include <sqlite3.h>

#include "budget_fixture.h"

using namespace budgettest;

class BudgetStoringTest : public QObject {
  Q_OBJECT
 private slots:
  void firstUpdateAddsTheRowLaterOnesEditIt() {
    testsupport::ProgramFolder folder;
    vb::SetTodayForTests(QDate(2024, 3, 15));
    frmBudget& w = openBudget();
    for (int i = 0; i < 30; ++i) QCOMPARE(box(w, i), QStringLiteral("0"));
    QCOMPARE(w.lblSum->text(), QStringLiteral("0"));
    QCOMPARE(w.lblDate->text(), QStringLiteral("15/03/2024"));
    QVERIFY(w.m_bNew);
    QVERIFY(storedRows().isEmpty());

    type(w, 0, QStringLiteral("1500.5"));
    type(w, 5, QString());             // blank: stored as 0
    type(w, 6, QStringLiteral("   "));  // only spaces: 0 as well
    type(w, 7, QStringLiteral(" 12 "));
    type(w, 29, QStringLiteral("-200"));
    QCOMPARE(w.lblSum->text(), QStringLiteral("0"));  // the total follows the stored amounts only
    update(w);
    QVERIFY(prompts().shown().isEmpty());
    auto rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][QStringLiteral("B_DRESS")], QStringLiteral("1500.5"));
    QCOMPARE(rows[0][QStringLiteral("B_MAKEUP")], QStringLiteral("0"));
    QCOMPARE(rows[0][QStringLiteral("B_RINGS")], QStringLiteral("0"));
    QCOMPARE(rows[0][QStringLiteral("B_FLOWERS")], QStringLiteral("12"));
    QCOMPARE(rows[0][QStringLiteral("B_EXTRA")], QStringLiteral("-200"));
    QCOMPARE(rows[0][QStringLiteral("B_TIPS")], QStringLiteral("0"));
    QVERIFY(!rows[0].values().contains(QStringLiteral("<null>")));
    QCOMPARE(box(w, 0), QStringLiteral("1500.5"));
    QCOMPARE(box(w, 5), QStringLiteral("0"));
    QCOMPARE(box(w, 6), QStringLiteral("0"));
    QCOMPARE(box(w, 7), QStringLiteral("12"));
    QCOMPARE(w.lblSum->text(), QStringLiteral("1312.5"));
    QVERIFY(!w.m_bNew);

    // Later updates edit the one row.
    type(w, 1, QStringLiteral("300"));
    type(w, 0, QStringLiteral("1500"));
    update(w);
    rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][QStringLiteral("B_SUIT")], QStringLiteral("300"));
    QCOMPARE(rows[0][QStringLiteral("B_DRESS")], QStringLiteral("1500"));
    QCOMPARE(w.lblSum->text(), QStringLiteral("1612"));

    // A window opened again shows the stored row; typed amounts the user chose
    // not to store are gone.
    type(w, 2, QStringLiteral("999"));
    prompts().answer(platform::vbNo);
    frmBudget::Unload();
    testsupport::processEvents();
    QVERIFY(!frmBudget::IsLoaded());
    frmPelmora::Default().Toolbar1_ButtonClick(6);
    frmBudget& again = frmBudget::Default();
    QCOMPARE(box(again, 1), QStringLiteral("300"));
    QCOMPARE(box(again, 2), QStringLiteral("0"));
    QCOMPARE(box(again, 29), QStringLiteral("-200"));
    QVERIFY(!again.m_bNew);
  }

  void failedStoreKeepsWhatWasTyped() {
    testsupport::ProgramFolder folder;
    frmBudget& w = openBudget();
    type(w, 0, QStringLiteral("100"));
    update(w);
    QCOMPARE(storedRows().size(), 1);

    // Another program holds the database locked for writing.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(QFile::encodeName(DatabaseFile()).constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    type(w, 0, QStringLiteral("250"));
    type(w, 8, QStringLiteral("40"));
    prompts().answer(platform::vbOK);
    update(w);
    QCOMPARE(prompts().shown().size(), 1);
    QCOMPARE(prompts().shown().first().style, int(platform::vbExclamation));
    QVERIFY(!prompts().shown().first().text.isEmpty());
    QCOMPARE(box(w, 0), QStringLiteral("250"));  // still there to store again
    QCOMPARE(box(w, 8), QStringLiteral("40"));
    QCOMPARE(w.lblSum->text(), QStringLiteral("100"));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    QCOMPARE(storedRows()[0][QStringLiteral("B_DRESS")], QStringLiteral("100"));

    // Once the lock is gone the same amounts are stored, still in the one row.
    prompts().clearShown();
    update(w);
    QVERIFY(prompts().shown().isEmpty());
    const auto rows = storedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][QStringLiteral("B_DRESS")], QStringLiteral("250"));
    QCOMPARE(rows[0][QStringLiteral("B_INV")], QStringLiteral("40"));
    QCOMPARE(w.lblSum->text(), QStringLiteral("290"));
  }

  void noDatabase() {
    testsupport::ProgramFolder folder;
    loadMainWindow();
    QVERIFY(QFile::remove(DatabaseFile()));
    // Reported when the window opens and at an update; nothing is created.
    prompts().answer(platform::vbOK);
    frmPelmora::Default().Toolbar1_ButtonClick(6);
    frmBudget& w = frmBudget::Default();
    QCOMPARE(prompts().shown().size(), 1);
    QCOMPARE(prompts().shown().first().style, int(platform::vbExclamation));
    type(w, 0, QStringLiteral("10"));
    prompts().answer(platform::vbOK);
    update(w);
    QCOMPARE(prompts().shown().size(), 2);
    QCOMPARE(prompts().shown().last().style, int(platform::vbExclamation));
    QCOMPARE(box(w, 0), QStringLiteral("10"));
    QVERIFY(!QFile::exists(DatabaseFile()));
    prompts().answer(platform::vbNo);  // the typed amount is not stored
    QVERIFY(frmBudget::Unload());
  }

  void closingWithUnstoredAmountsAsks() {
    testsupport::ProgramFolder folder;
    frmBudget* w = &openBudget();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    closeWindow(*w);  // nothing typed: no question
    QVERIFY(!frmBudget::IsLoaded());
    QVERIFY(prompts().shown().isEmpty());

    // Cancel keeps the window open with what was typed.
    w = &reopenBudget();
    typeKeys(*w, 7, QStringLiteral("3000"));
    prompts().answer(platform::vbCancel);
    closeWindow(*w);
    QVERIFY(frmBudget::IsLoaded());
    QVERIFY(w->isVisible());
    QCOMPARE(box(*w, 7), QStringLiteral("3000"));
    QCOMPARE(prompts().messages(), QStringList{kStoreQuestion});
    QCOMPARE(prompts().shown().last().style, int(platform::vbYesNoCancel | platform::vbQuestion));
    QCOMPARE(prompts().shown().last().title, QStringLiteral("Pelmora"));
    QVERIFY(storedRows().isEmpty());

    // No closes without storing.
    prompts().answer(platform::vbNo);
    closeWindow(*w);
    QVERIFY(!frmBudget::IsLoaded());
    QVERIFY(storedRows().isEmpty());

    // Yes stores through the update and closes.
    w = &reopenBudget();
    typeKeys(*w, 7, QStringLiteral("3000"));
    prompts().clearShown();
    prompts().answer(platform::vbYes);
    closeWindow(*w);
    QVERIFY(!frmBudget::IsLoaded());
    QCOMPARE(prompts().messages(), QStringList{kStoreQuestion});
    QCOMPARE(storedRows().value(0).value(QStringLiteral("B_FLOWERS")), QStringLiteral("3000"));

    // The stored amount, written another way, is no change: no question.
    w = &reopenBudget();
    typeKeys(*w, 7, QStringLiteral(" 3000.00 "));
    prompts().clearShown();
    closeWindow(*w);
    QVERIFY(!frmBudget::IsLoaded());
    QVERIFY(prompts().shown().isEmpty());

    // Yes with a refused amount: the update's message, the window stays on that box.
    w = &reopenBudget();
    struct Refused {
      int box;
      QString text, message;
    };
    for (const Refused& r : {Refused{3, QStringLiteral("abc"), kNotNumeric},
                             Refused{12, QStringLiteral("922337203685478"), kAmountTooLarge}}) {
      typeKeys(*w, 3, QStringLiteral("5"));
      typeKeys(*w, r.box, r.text);
      prompts().clearShown();
      prompts().answer(platform::vbYes);
      prompts().answer(platform::vbOK);
      closeWindow(*w);
      QVERIFY(frmBudget::IsLoaded());
      QCOMPARE(prompts().messages(), (QStringList{kStoreQuestion, r.message}));
      QVERIFY(w->txtBudgetBranch[r.box]->hasFocus());
      QCOMPARE(storedRows().value(0).value(QStringLiteral("B_JEWEL")), QStringLiteral("0"));
    }

    // Closing the program asks too; Cancel keeps the program and the amounts.
    prompts().clearShown();
    prompts().answer(platform::vbCancel);
    closeWindow(frmPelmora::Default());
    QVERIFY(!platform::ProgramHasEnded());
    QVERIFY(frmPelmora::IsLoaded());
    QVERIFY(frmBudget::IsLoaded());
    QCOMPARE(prompts().messages(), QStringList{kStoreQuestion});
    QCOMPARE(box(*w, 12), QStringLiteral("922337203685478"));
  }

  // An amount no money can hold is typed and not stored: closing asks too.
  void closingWithAnAmountBeyondTheMoneyRangeAsks() {
    testsupport::ProgramFolder folder;
    frmBudget* w = &openBudget();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    for (const QString& huge : {QStringLiteral("99999999999999999999"), QStringLiteral("-1E+30")}) {
      w = &reopenBudget();
      typeKeys(*w, 4, huge);
      prompts().clearShown();
      prompts().answer(platform::vbNo);
      closeWindow(*w);
      QVERIFY(!frmBudget::IsLoaded());
      QCOMPARE(prompts().messages(), QStringList{kStoreQuestion});
      QVERIFY(storedRows().isEmpty());
    }
  }
};

PELMORA_TEST(BudgetStoringTest)
#include "tst_budget_storing.moc"
