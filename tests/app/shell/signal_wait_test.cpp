#include <QTest>
#include <memory>

#include "app/core/signal_wait.h"
#include "app/core/task_starter.h"
#include "tests/support/test_registry.h"

namespace {

class Sender : public QObject {
    Q_OBJECT
signals:
    void changed(int value);
};

enum class Act { emitOnce, emitInABurst, deleteSender, nothing };

// Awaits one `changed` of `sender` in a frame of its own, then records how the wait ended.
QCoro::Task<void> awaitChange(QPointer<Sender> sender, int timeoutMs, std::shared_ptr<std::optional<SignalWait::Outcome>> seen) {
    SignalWait changed(sender.data(), &Sender::changed, std::chrono::milliseconds(timeoutMs));
    *seen = co_await changed;
}

}  // namespace

// A wait for a signal ends once, by the signal, its time-out or its sender's end; a sender that
// goes on emitting after the wait (and its frame) are gone reaches nothing.
class SignalWaitTest : public QObject {
    Q_OBJECT
private slots:
    void endsOnceAndOnlyOnce_data() {
        QTest::addColumn<int>("act");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<int>("outcome");
        QTest::newRow("the signal") << int(Act::emitOnce) << 5000 << int(SignalWait::Outcome::fired);
        QTest::newRow("a burst of signals") << int(Act::emitInABurst) << 5000 << int(SignalWait::Outcome::fired);
        QTest::newRow("no time-out") << int(Act::emitInABurst) << -1 << int(SignalWait::Outcome::fired);
        QTest::newRow("the sender deleted") << int(Act::deleteSender) << 5000 << int(SignalWait::Outcome::senderGone);
        QTest::newRow("the time-out") << int(Act::nothing) << 30 << int(SignalWait::Outcome::timedOut);
    }
    void endsOnceAndOnlyOnce() {
        QFETCH(int, act);
        QFETCH(int, timeoutMs);
        QFETCH(int, outcome);
        auto sender = std::make_unique<Sender>();
        auto seen = std::make_shared<std::optional<SignalWait::Outcome>>();
        startTask(QStringLiteral("signal wait test"), awaitChange(QPointer<Sender>(sender.get()), timeoutMs, seen));
        QVERIFY(!seen->has_value());
        switch (Act(act)) {
        case Act::emitOnce: emit sender->changed(1); break;
        case Act::emitInABurst:
            for (int i = 0; i < 20; ++i) emit sender->changed(i);
            break;
        case Act::deleteSender: sender.reset(); break;
        case Act::nothing: break;
        }
        // The coroutine resumes from the event loop, not inside the emit.
        if (Act(act) != Act::nothing) QVERIFY(!seen->has_value());
        QTRY_VERIFY(seen->has_value());
        QCOMPARE(int(**seen), outcome);
        // The wait's frame is gone: what the sender does now reaches nothing.
        if (sender)
            for (int i = 0; i < 20; ++i) emit sender->changed(i);
        QTest::qWait(timeoutMs > 0 ? qMin(timeoutMs, 100) + 20 : 20);
        QCOMPARE(int(**seen), outcome);
    }

    // A sender that is already gone ends the wait at once.
    void aMissingSenderEndsAtOnce() {
        SignalWait wait(static_cast<Sender*>(nullptr), &Sender::changed, std::chrono::milliseconds(100));
        QCOMPARE(wait.outcome(), std::optional<SignalWait::Outcome>(SignalWait::Outcome::senderGone));
    }
};

REGISTER_TEST(SignalWaitTest);
#include "signal_wait_test.moc"
