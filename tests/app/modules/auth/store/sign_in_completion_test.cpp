#include <QCoroSignal>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "app/modules/auth/store/sign_in_completion.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

// The steps after an accepted code, in their order: the token first and awaited (the push
// connection reads the user from it), then the warm-up, the signed-in flag, the code screen's
// own socket, the push connection, the confirmation, the dashboard and the waiting deep link;
// a step that fails does not stop the ones after it.
class SignInCompletionTest : public QObject {
    Q_OBJECT

    static SignInCompletion recording(QStringList& done, const QString& failing = {}) {
        SignInCompletion c;
        c.writeToken = [&done](QString token) -> QCoro::Task<void> {
            // The write takes a turn of the event loop, as the secure store's does.
            QTimer wait;
            wait.setSingleShot(true);
            wait.start(5);
            auto written = qCoro(&wait, &QTimer::timeout);
            co_await std::move(written);
            done << QStringLiteral("token ") + token;
        };
        const auto step = [&done, failing](const QString& name) {
            return [&done, failing, name] {
                done << name;
                if (name == failing) throw std::runtime_error("step failed");
            };
        };
        c.startWarmUp = step(QStringLiteral("warm-up"));
        c.markSignedIn = step(QStringLiteral("flag"));
        c.connectOwnSocket = step(QStringLiteral("own socket"));
        c.connectPush = step(QStringLiteral("push"));
        c.confirm = step(QStringLiteral("confirm"));
        c.openHome = step(QStringLiteral("home"));
        c.drainPendingLink = step(QStringLiteral("link"));
        return c;
    }

private slots:
    void stepsRunInOrderAndPastAFailure_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("none fails") << QString();
        QTest::newRow("the own socket fails") << QStringLiteral("own socket");
        QTest::newRow("the push connection fails") << QStringLiteral("push");
    }
    void stepsRunInOrderAndPastAFailure() {
        QFETCH(QString, failing);
        QStringList done;
        const SignInCompletion steps = recording(done, failing);
        awaitTask(steps.run(QStringLiteral("t1")));
        QCOMPARE(done, (QStringList{QStringLiteral("token t1"), QStringLiteral("warm-up"), QStringLiteral("flag"), QStringLiteral("own socket"),
                                    QStringLiteral("push"), QStringLiteral("confirm"), QStringLiteral("home"), QStringLiteral("link")}));
    }

    // A road without a screen socket (the registration) or without a push service leaves the
    // step out.
    void missingStepsAreLeftOut() {
        QStringList done;
        SignInCompletion steps = recording(done);
        steps.connectOwnSocket = {};
        steps.connectPush = {};
        awaitTask(steps.run(QStringLiteral("t2")));
        QCOMPARE(done, (QStringList{QStringLiteral("token t2"), QStringLiteral("warm-up"), QStringLiteral("flag"), QStringLiteral("confirm"),
                                    QStringLiteral("home"), QStringLiteral("link")}));
    }
};

REGISTER_TEST(SignInCompletionTest);
#include "sign_in_completion_test.moc"
