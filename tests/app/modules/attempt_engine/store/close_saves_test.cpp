#include <QCoroTimer>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/modules/attempt_engine/store/close_saves.h"
#include "tests/support/test_registry.h"

namespace {

// A save that takes `ms` and then notes its name.
CloseSaves::Save after(int ms, QStringList* done, QString name) {
    return [ms, done, name]() -> QCoro::Task<void> {
        QTimer wait;
        wait.setSingleShot(true);
        wait.start(ms);
        co_await qCoro(wait).waitForTimeout();
        *done << name;
    };
}

// Runs every held save as a closing window does; how long it took.
qint64 runAll(CloseSaves& saves, int limitMs) {
    bool finished = false;
    QElapsedTimer took;
    took.start();
    auto run = [](CloseSaves& s, int limit, bool& out) -> QCoro::Task<void> {
        auto all = s.runAll(limit);
        co_await std::move(all);
        out = true;
    }(saves, limitMs, finished);
    if (!QTest::qWaitFor([&] { return finished; }, limitMs + 2000)) return -1;
    return took.elapsed();
}

}  // namespace

// What a closing window waits for: every save held by a live owner, all at once, and never
// longer than the limit (a server that does not answer must not keep the window open).
class CloseSavesTest : public QObject {
    Q_OBJECT
private slots:
    void waitsForEveryLiveSave() {
        CloseSaves saves;
        QStringList done;
        QObject first, second;
        auto gone = std::make_unique<QObject>();
        saves.hold(&first, after(120, &done, QStringLiteral("first")));
        saves.hold(&second, after(60, &done, QStringLiteral("second")));
        saves.hold(gone.get(), after(10, &done, QStringLiteral("gone")));
        gone.reset();
        QVERIFY(saves.holding());
        const qint64 took = runAll(saves, 3000);
        QVERIFY(took >= 0);
        // Side by side, not one after the other.
        QVERIFY2(took < 170, qPrintable(QString::number(took)));
        QCOMPARE(done, (QStringList{"second", "first"}));
    }

    void closesAfterTheLimit() {
        CloseSaves saves;
        QStringList done;
        QObject owner;
        saves.hold(&owner, after(5000, &done, QStringLiteral("slow")));
        const qint64 took = runAll(saves, 200);
        QVERIFY(took >= 190 && took < 1500);
        QVERIFY(done.isEmpty());
    }

    void nothingHeldNothingWaited() {
        CloseSaves saves;
        QStringList done;
        {
            QObject owner;
            saves.hold(&owner, after(10, &done, QStringLiteral("gone")));
        }
        QVERIFY(!saves.holding());
        const qint64 took = runAll(saves, 3000);
        QVERIFY(took >= 0 && took < 100);
        QTest::qWait(30);
        QVERIFY(done.isEmpty());
    }
};

REGISTER_TEST(CloseSavesTest);
#include "close_saves_test.moc"
