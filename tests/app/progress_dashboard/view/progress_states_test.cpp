#include <QAbstractButton>
#include <QDir>
#include <QStackedWidget>
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/progress/store/progress_store.h"
#include "app/modules/progress/view/progress_screen.h"
#include "app/widgets/kit_text.h"
#include "tests/support/build_paths.h"
#include "tests/support/test_registry.h"
#include "tests/support/save_shot.h"

using progress_records::ActivitySummary;
using progress_records::PeerSnapshot;
using progress_records::UserStats;
using progress_records::WeeklySummary;

namespace {

template <typename R>
QCoro::Task<R> statesAfter(qint64 ms, R value) {
    co_await Clock::sleep(ms);
    co_return value;
}

QCoro::Task<void> statesDetails(int* calls) {
    // The first load fails outside the home store's own handling; the retry succeeds.
    if (++*calls == 1) throw std::runtime_error("the offline page could not open");
    co_return;
}

QCoro::Task<void> statesSlowDetails(qint64 ms) { co_await Clock::sleep(ms); }

constexpr qint64 kStatesNever = 1'000'000'000;

ProgressSources statesSources(int* calls) {
    ProgressSources s;
    s.details = [calls] { return statesDetails(calls); };
    s.stats = [] { return statesAfter<UserStats>(kStatesNever, {}); };
    s.activity = [] { return statesAfter<ActivitySummary>(kStatesNever, {}); };
    s.weeklySummary = [] { return statesAfter<WeeklySummary>(kStatesNever, {}); };
    return s;
}

void statesShot(QWidget& w, const QString& name) {
    const QString dir = build_paths::built(QStringLiteral("screenshots/progress"));
    QDir().mkpath(dir);
    testing_support::saveShot(w.grab(), dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace

// The screen's loading and error views with sources the test controls.
class ProgressStatesTest : public QObject {
    Q_OBJECT
private slots:
    void errorViewThenRetry() {
        VirtualClock clock;
        Clock::setSource(&clock);
        int calls = 0;
        {
            ProgressScreen screen(statesSources(&calls));
            screen.resize(900, 800);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            QVERIFY(QTest::qWaitFor([&] { return screen.store() && screen.store()->body() == ProgressStore::Body::error; }, 3000));
            auto* message = screen.findChild<KitText*>(QStringLiteral("errorMessage"));
            QVERIFY(message && message->isVisible());
            QCOMPARE(message->text(), ProgressStore::kErrorMessage);
            statesShot(screen, QStringLiteral("progress_error"));
            auto* retry = screen.findChild<QAbstractButton*>(QStringLiteral("retry"));
            QVERIFY(retry);
            QTest::mouseClick(retry, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return screen.store()->body() == ProgressStore::Body::sections; }, 3000));
            QCOMPARE(calls, 2);
            QVERIFY(screen.cardNames().contains(QStringLiteral("heroReadiness")));
            QTest::qWait(50);  // the new column is laid out before the window closes
        }
        Clock::setSource(nullptr);
    }

    // A section that arrives remakes its own card only; the others stay as they are.
    void aSectionRemakesOnlyItsCard() {
        VirtualClock clock;
        Clock::setSource(&clock);
        {
            ProgressSources s;
            s.peers = [] { return statesAfter<PeerSnapshot>(1'000, PeerSnapshot{QStringLiteral("NEET SS"), 40, {50, 90, 0, 0}}); };
            ProgressScreen screen(s);
            screen.resize(900, 800);
            screen.show();
            QVERIFY(QTest::qWaitFor([&] { return screen.store() && screen.store()->body() == ProgressStore::Body::sections; }, 2000));
            const auto visible = [&](const char* name) -> QWidget* {
                for (QWidget* w : screen.findChildren<QWidget*>(QLatin1String(name)))
                    if (w->isVisibleTo(&screen)) return w;
                return nullptr;
            };
            QWidget* hero = visible("heroReadiness");
            QWidget* weekly = visible("weeklySummary");
            QVERIFY(hero && weekly);
            clock.advance(1'000);
            QVERIFY(QTest::qWaitFor([&] { return screen.store()->peers().cohortSize == 40; }, 2000));
            QVERIFY(visible("heroReadiness") != hero);
            QCOMPARE(visible("weeklySummary"), weekly);
            QTest::qWait(50);
        }
        Clock::setSource(nullptr);
    }

    void skeletonWhileTheDetailsLoad() {
        VirtualClock clock;
        Clock::setSource(&clock);
        {
            ProgressSources s;
            s.details = [] { return statesSlowDetails(5'000); };
            ProgressScreen screen(s);
            screen.resize(900, 800);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            QVERIFY(QTest::qWaitFor([&] { return screen.store() != nullptr; }, 2000));
            QCOMPARE(screen.store()->body(), ProgressStore::Body::skeleton);
            QVERIFY(screen.findChild<QWidget*>(QStringLiteral("progressSkeleton"))->isVisible());
            statesShot(screen, QStringLiteral("progress_skeleton"));
            clock.advance(5'000);
            QVERIFY(QTest::qWaitFor([&] { return screen.store()->body() == ProgressStore::Body::sections; }, 2000));
            QTest::qWait(50);
        }
        Clock::setSource(nullptr);
    }
};

REGISTER_TEST(ProgressStatesTest);
#include "progress_states_test.moc"
