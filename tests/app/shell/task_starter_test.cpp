/*
 * Starts coroutines through `startTask` without awaiting them and checks what the caller can still
 * observe: values written after a suspension, and warnings for failures before or after the first
 * one. The event loop has to run for a suspended task to go on, so the tests wait with QTRY macros
 * or `qWait`.
 */
#include <QCoroTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "app/core/task_starter.h"
#include "tests/support/test_registry.h"

// A fire-and-forget start must keep a coroutine lambda's captures alive across its suspensions:
// the lambda object handed in is a temporary of the caller.
class TaskStarterTest : public QObject {
    Q_OBJECT

private slots:
    void capturesOutliveTheCallersTemporary() {
        QStringList seen;
        {
            const QString word = QStringLiteral("after the wait");
            auto longText = QString(200, QLatin1Char('x'));
            // `seen` is captured by reference, so it is declared outside the block and outlives
            // the task; the other two captures are copies that must survive the block.
            startTask(QStringLiteral("capture test"), [word, longText, &seen]() -> QCoro::Task<void> {
                QTimer timer;
                timer.setSingleShot(true);
                timer.start(5);
                co_await timer;
                seen << word << QString::number(longText.size());
            });
        }
        // Scribble over the stack and heap the temporary used before the task resumes.
        QStringList noise;
        for (int i = 0; i < 64; ++i) noise << QString(64, QLatin1Char('n'));
        QTRY_COMPARE(seen, (QStringList{QStringLiteral("after the wait"), QStringLiteral("200")}));
    }

    void aThrowingStartIsLoggedNotPropagated() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bad start.*failed to start")));
        // With no `co_await` in its body this lambda is a plain function: it throws while being
        // called, before any task exists.
        startTask(QStringLiteral("bad start"), []() -> QCoro::Task<void> { throw std::runtime_error("no"); });
    }

    void aFailingTaskIsLogged() {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("bad task.*failed.*boom")));
        bool done = false;
        startTask(QStringLiteral("bad task"), [&done]() -> QCoro::Task<void> {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(1);
            co_await timer;
            done = true;
            throw std::runtime_error("boom");
        });
        QTRY_VERIFY(done);
        // `done` is set before the throw, so this leaves the event loop time for the warning
        // expected above.
        QTest::qWait(5);
    }
};

REGISTER_TEST(TaskStarterTest);
#include "task_starter_test.moc"
