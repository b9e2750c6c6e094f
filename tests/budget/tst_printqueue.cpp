// The budget printed to real CUPS queues: a refused job is a printing error,
// a taken one is titled as the window.
#include <QLabel>
#include <QtTest>

#include "budget_fixture.h"
#include "support/printqueuetest.h"

using budgettest::openBudget;
using testsupport::printTo;

class BudgetPrintQueueTest : public testsupport::PrintQueueTest {
  Q_OBJECT
 public:
  // Sets up two A4 queues: "office" takes jobs and "refusing" refuses them.
  BudgetPrintQueueTest() : PrintQueueTest({{"office", "A4", Queue::Taking, true}, {"refusing", "A4", Queue::Refusing}}) {}

 private slots:
  void refusedAndTakenJobs() {
    testsupport::QueueFolder folder;
    frmBudget& w = openBudget();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QStringList failed{QStringLiteral("ארעה שגיאת הדפסה")};
    // printTo returns the messages shown while the action runs. Both the double-click and
    // PrintBudget must report the printing error.
    QCOMPARE(printTo(QStringLiteral("refusing"), [&] { QTest::mouseDClick(w.imgPrint, Qt::LeftButton); }), failed);
    QCOMPARE(printTo(QStringLiteral("refusing"), [&] { w.PrintBudget(); }), failed);
    // The refused prints leave no job queued.
    QCOMPARE(cups_.jobsQueued(QStringLiteral("refusing")), 0);

    QCOMPARE(printTo(QStringLiteral("office"), [&] { QTest::mouseDClick(w.imgPrint, Qt::LeftButton); }),
             QStringList{QStringLiteral("המאזן התקציבי הודפס")});
    // Waits up to 120 seconds for the accepted job to come out, then checks that it is titled with
    // the window's title.
    QTRY_COMPARE_WITH_TIMEOUT(cups_.printed().size(), 1, 120000);
    QCOMPARE(cups_.printed()[0].title, w.windowTitle());
  }
};

PELMORA_TEST(BudgetPrintQueueTest)
#include "tst_printqueue.moc"
