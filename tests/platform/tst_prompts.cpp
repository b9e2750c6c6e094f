// Message boxes, input boxes and modal windows: the test script, and the real
// dialogs answered by a timer so that nothing blocks.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "platform/msgbox.h"
#include "support/testsupport.h"

using namespace platform;

// A window of the program's kind: closes itself through its own button.
class TestModalWindow : public QWidget {
  Q_OBJECT

 public:
  // The OK button is wired to close(), so a test ends a modal showing by clicking it, like a user
  // would.
  TestModalWindow() {
    setWindowTitle("חלון");
    ok = new QPushButton("OK", this);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);
  }
  // Public so scripted modal actions and timers can click it.
  QPushButton* ok;
};

class TestPrompts : public QObject {
  Q_OBJECT

 private slots:
  // Message answers are used in order by MsgBox, and the input answer goes to InputBox even though
  // it was queued after the second message answer.
  void scriptedAnswersInOrder() {
    testsupport::ProgramFolder folder;
    auto& script = testsupport::prompts();
    script.answer(vbYes);
    script.answer(vbCancel);
    script.answerInput("12");
    QCOMPARE(MsgBox("first?", vbYesNo + vbQuestion), int(vbYes));
    QCOMPARE(InputBox("how many?", "", "5"), QStringLiteral("12"));
    QCOMPARE(MsgBox("second?", vbOKCancel + vbExclamation + vbDefaultButton2, "כותרת"), int(vbCancel));
    // A beep is recorded as a prompt but takes no answer, so the queue is left empty.
    Beep();
    QCOMPARE(script.pendingAnswers(), 0);

    // messages holds only MsgBox texts, not the input box or the beep.
    QCOMPARE(script.messages(), (QStringList{"first?", "second?"}));
    const auto& shown = script.shown();
    QCOMPARE(shown.size(), 4);
    // With no title given, prompts take "Pelmora".
    QCOMPARE(shown[0].title, QStringLiteral("Pelmora"));
    QCOMPARE(shown[0].style, vbYesNo + vbQuestion);
    QCOMPARE(shown[1].kind, Prompt::Input);
    QCOMPARE(shown[1].title, QStringLiteral("Pelmora"));
    QCOMPARE(shown[2].title, QStringLiteral("כותרת"));
    QCOMPARE(shown[2].answer, int(vbCancel));
    QCOMPARE(shown[3].kind, Prompt::BeepSound);
  }

  void unscriptedPromptsGetTheSafeAnswer() {
    testsupport::ProgramFolder folder;
    auto& script = testsupport::prompts();
    QVector<Prompt> unscripted;
    script.setUnscriptedHandler([&](const Prompt& p) { unscripted.append(p); });

    // With no scripted answer, each box gets the answer that commits to nothing: No, Cancel,
    // Cancel, OK, and an empty string instead of the input's default.
    QCOMPARE(MsgBox("delete?", vbYesNo), int(vbNo));
    QCOMPARE(MsgBox("save?", vbYesNoCancel), int(vbCancel));
    QCOMPARE(MsgBox("print?", vbOKCancel), int(vbCancel));
    QCOMPARE(MsgBox("done"), int(vbOK));
    QCOMPARE(InputBox("name?", "", "default"), QString());
    Beep();  // a beep needs no answer
    // Five, not six: the beep is not reported as unscripted.
    QCOMPARE(unscripted.size(), 5);
    QCOMPARE(unscripted[0].text, QStringLiteral("delete?"));
    QCOMPARE(unscripted[4].kind, Prompt::Input);

    TestModalWindow window;
    // An unscripted modal window is reported and closed, so ShowModal returns without blocking.
    ShowModal(&window);
    QCOMPARE(unscripted.size(), 6);
    QCOMPARE(unscripted[5].kind, Prompt::Modal);
    QVERIFY(!window.isVisible());
    // The handler captures the local vector by reference; clearing it keeps later tests from
    // writing into a destroyed vector.
    script.setUnscriptedHandler({});
  }

  // Actions queued with onModal run one per ShowModal, while the window is shown.
  void modalActionRunsWhileShown() {
    testsupport::ProgramFolder folder;
    auto& script = testsupport::prompts();
    QStringList steps;
    auto* window = new TestModalWindow;
    script.onModal([&](QWidget* w) {
      steps << "action";
      QCOMPARE(w, static_cast<QWidget*>(window));
      QVERIFY(w->isVisible());
      // The click closes the window, so ShowModal returns and "after" follows "action" in steps.
      static_cast<TestModalWindow*>(w)->ok->click();
    });
    // An action that leaves the window open: the window is closed for it.
    script.onModal([&](QWidget* w) {
      steps << "idle";
      QVERIFY(w->isVisible());
    });
    // The first call uses the closing action, and the second call uses the idle action, after
    // which the window is closed for it.
    ShowModal(window);
    steps << "after";
    QVERIFY(!window->isVisible());
    ShowModal(window);
    QVERIFY(!window->isVisible());
    QCOMPARE(steps, (QStringList{"action", "after", "idle"}));
    QCOMPARE(script.shown().size(), 2);
    QCOMPARE(script.shown()[0].kind, Prompt::Modal);
    // A modal prompt records the widget's class name as its text and its window title as its
    // title.
    QCOMPARE(script.shown()[0].text, QStringLiteral("TestModalWindow"));
    QCOMPARE(script.shown()[0].title, QStringLiteral("חלון"));
    QVERIFY(script.messages().isEmpty());

    // An action that destroys the window.
    script.onModal([](QWidget* w) { delete w; });
    // The action deletes the heap window, so it must not be used after this call; pendingAnswers
    // shows the action was consumed.
    ShowModal(window);
    QCOMPARE(script.pendingAnswers(), 0);
  }

  void realDialogs() {
    testsupport::ProgramFolder folder;
    auto& script = testsupport::prompts();
    // Deactivated, the calls below show real Qt dialogs.
    script.deactivate();

    // The default button is the one style asks for; the box is right to left.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    // A zero timer fires once the box's own event loop runs, so the active modal widget is the box
    // itself.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      icon = box->icon();
      title = box->windowTitle();
      direction = box->layoutDirection();
      // vbDefaultButton2 on Yes/No makes No the default, which is why MsgBox returns vbNo.
      box->defaultButton()->click();
    });
    QTimer watchdog;  // never hang the run, whatever goes wrong
    watchdog.callOnTimeout([] {
      if (auto* w = QApplication::activeModalWidget()) w->close();
    });
    // After 5 seconds any modal widget still open is closed.
    watchdog.start(5000);
    QCOMPARE(MsgBox("מחק?", vbYesNo + vbQuestion + vbDefaultButton2), int(vbNo));
    QCOMPARE(icon, QMessageBox::Question);
    QCOMPARE(title, QStringLiteral("Pelmora"));
    QCOMPARE(direction, Qt::RightToLeft);

    // Escape on a box with Cancel answers Cancel.
    QTimer::singleShot(0, [] {
      // Escape on a box with Retry and Cancel maps to Cancel.
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(MsgBox("retry?", vbRetryCancel + vbCritical, "t"), int(vbCancel));

    // A plain window shown modally returns once it is hidden.
    TestModalWindow window;
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
      // Checks that the window is visible and modal while ShowModal waits.
      wasModal = window.isVisible() && window.isModal();
      window.ok->click();
    });
    ShowModal(&window);
    QVERIFY(wasModal);
    QVERIFY(!window.isVisible());
    // Modality is taken off again once ShowModal returns.
    QVERIFY(!window.isModal());

    // A dialog runs its own loop.
    QDialog dialog;
    // accept ends the dialog's own exec loop, leaving Accepted as its result.
    QTimer::singleShot(0, &dialog, &QDialog::accept);
    ShowModal(&dialog);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Turned back on so later tests use the script again.
    script.activate();
  }

  // In the real box every line of a message shows whole, its lines split by
  // CR, LF or CR LF alike.
  void realBoxShowsEveryLine() {
    testsupport::ProgramFolder folder;
    testsupport::prompts().deactivate();
    for (const QString& text : {QStringLiteral("COM1 is not available.\rChange the CommPort property to another port."),
                                QStringLiteral("No modem detected\rCOM1 (/dev/ttyS0) could not be opened: permission "
                                               "denied.\rYou need access to /dev/ttyS0 (on Debian, membership in the "
                                               "group dialout)."),
                                QStringLiteral("שורה ראשונה\r\nשורה שנייה\nשורה שלישית")}) {
      // room starts at -1, so if the timer never runs, the check fails instead of passing with 0
      // needed.
      int needed = 0, room = -1;
      QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        // The label's height counts as room only when the label lies fully inside the box;
        // otherwise room is 0 and the check fails.
        room = box->rect().contains(label->geometry()) ? label->contentsRect().height() : 0;
        // Each line is measured on its own with word wrap at the label's width, and the heights
        // are summed; 9999 only leaves the height unbounded.
        for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
          needed += label->fontMetrics().boundingRect(0, 0, label->contentsRect().width(), 9999, Qt::TextWordWrap, line).height();
        box->defaultButton()->click();
      });
      MsgBox(text);
      // On failure the message shows the first 20 characters with both heights.
      QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: needs %2, has %3").arg(text.left(20)).arg(needed).arg(room)));
    }
    // The script answers prompts again for later tests.
    testsupport::prompts().activate();
  }
};

PELMORA_TEST(TestPrompts)
#include "tst_prompts.moc"
