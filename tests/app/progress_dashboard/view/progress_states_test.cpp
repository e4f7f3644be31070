/*
 * Puts the progress screen through its skeleton, error, loaded, failed-section and stale states by
 * handing it sources made of small coroutines. The coroutines sleep on `Clock`, which each test
 * points at its own `VirtualClock`, so an answer arrives when the test advances the time. Tests
 * then poll the store with `qWaitFor`, whose timeouts run in real time, and check the widgets once
 * the store has reached the expected state. Some states are also saved as screenshots.
 */
#include <QAbstractButton>
#include <QDir>
#include <QStackedWidget>
#include <QTest>

#include "app/core/task_starter.h"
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

// `value` is taken by value so that it lives in the coroutine frame across the sleep; a reference
// to a caller's temporary would dangle by the time it is returned.
template <typename R>
QCoro::Task<R> statesAfter(qint64 ms, R value) {
    co_await Clock::sleep(ms);
    co_return value;
}

// `calls` points at the test's counter, which must outlive the screen that holds this source.
QCoro::Task<void> statesDetails(int* calls) {
    // The first load fails outside the home store's own handling; the retry succeeds.
    if (++*calls == 1) throw std::runtime_error("the offline page could not open");
    // Makes the function a coroutine, so the throw above is kept in the task and reaches whoever
    // awaits it, instead of escaping from the plain call.
    co_return;
}

QCoro::Task<void> statesSlowDetails(qint64 ms) { co_await Clock::sleep(ms); }

// Milliseconds, far beyond the 5'000 that is the largest step a test advances, so a source
// sleeping this long stays pending.
constexpr qint64 kStatesNever = 1'000'000'000;

// `R` appears only in the return type, so callers must name it, as in `statesFails<UserStats>()`.
// The failure comes after a 1 ms sleep, hence only once the clock has moved.
template <typename R>
QCoro::Task<R> statesFails() {
    co_await Clock::sleep(1);
    throw std::runtime_error("gateway 503");
}

// The texts of the visible KitTexts under `w`.
QStringList statesTexts(QWidget* w) {
    QStringList out;
    // The search is recursive but leaves out `w` itself, and `isVisibleTo(w)` ignores whether the
    // parents above `w` are shown.
    for (KitText* t : w->findChildren<KitText*>())
        if (t->isVisibleTo(w)) out << t->text();
    return out;
}

// Only `details` ever finishes here; the three sections stay pending, so the screen's body depends
// on `details` alone.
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
        // The clock is a local passed by pointer. The inner block destroys the screen before the
        // source is reset and the clock goes out of scope.
        Clock::setSource(&clock);
        int calls = 0;
        {
            ProgressScreen screen(statesSources(&calls));
            screen.resize(900, 800);
            screen.show();
            QVERIFY(QTest::qWaitForWindowExposed(&screen));
            // The store can still be null at the first polls, so it is checked before its body is
            // read.
            QVERIFY(QTest::qWaitFor([&] { return screen.store() && screen.store()->body() == ProgressStore::Body::error; }, 3000));
            auto* message = screen.findChild<KitText*>(QStringLiteral("errorMessage"));
            QVERIFY(message && message->isVisible());
            QCOMPARE(message->text(), ProgressStore::kErrorMessage);
            statesShot(screen, QStringLiteral("progress_error"));
            auto* retry = screen.findChild<QAbstractButton*>(QStringLiteral("retry"));
            QVERIFY(retry);
            QTest::mouseClick(retry, Qt::LeftButton);
            QVERIFY(QTest::qWaitFor([&] { return screen.store()->body() == ProgressStore::Body::sections; }, 3000));
            // One failed load plus one retry; a higher count would mean that something loaded the
            // details again unasked.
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
            // Several children may carry the same name, so the first one not hidden within the
            // screen is taken.
            const auto visible = [&](const char* name) -> QWidget* {
                for (QWidget* w : screen.findChildren<QWidget*>(QLatin1String(name)))
                    if (w->isVisibleTo(&screen)) return w;
                return nullptr;
            };
            // Both pointers are taken while the peers are still pending, to compare card identity
            // after they arrive.
            QWidget* hero = visible("heroReadiness");
            QWidget* weekly = visible("weeklySummary");
            QVERIFY(hero && weekly);
            clock.advance(1'000);
            QVERIFY(QTest::qWaitFor([&] { return screen.store()->peers().cohortSize == 40; }, 2000));
            // Only the address is compared: the old card may already be deleted, so `hero` must
            // not be dereferenced from here on.
            QVERIFY(visible("heroReadiness") != hero);
            QCOMPARE(visible("weeklySummary"), weekly);
            QTest::qWait(50);
        }
        Clock::setSource(nullptr);
    }

    // Stats and topic mastery fail while the rest comes: their cards say so instead of a streak
    // of 0, an accuracy of 0 % or placeholder topics; after a good load, a failed refresh keeps
    // the figures under a stale note.
    void aFailedSectionIsNotShownAsZero() {
        VirtualClock clock;
        Clock::setSource(&clock);
        {
            // The sources read this flag when they are called, so flipping it changes the next
            // load, not one already under way.
            bool failing = true;
            ProgressSources s;
            s.stats = [&failing] { return failing ? statesFails<UserStats>() : statesAfter<UserStats>(1, UserStats{12, 67, 2, 0}); };
            s.topicMastery = [&failing] {
                return failing ? statesFails<progress_records::TopicMasterySummary>()
                               : statesAfter(1, progress_records::TopicMasterySummary{{}, 0, {}});
            };
            s.activity = [] { return statesAfter<ActivitySummary>(1, ActivitySummary{{5, 30, 0, 1}, {}, {}, {}, 2}); };
            ProgressScreen screen(s);
            screen.resize(900, 800);
            screen.show();
            QVERIFY(QTest::qWaitFor([&] { return screen.store() && screen.store()->body() == ProgressStore::Body::sections; }, 2000));
            // The failures and the activity answer all sleep 1 ms, so this single step makes them
            // due together.
            clock.advance(1);
            QVERIFY(QTest::qWaitFor([&] { return screen.store()->health(QStringLiteral("user-stats")) == ProgressStore::Health::failed; }, 2000));
            // The wait above watches `user-stats` alone; this gives the event loop time for the
            // other sections and their cards.
            QTest::qWait(20);
            const auto visible = [&](const char* name) -> QWidget* {
                for (QWidget* w : screen.findChildren<QWidget*>(QLatin1String(name)))
                    if (w->isVisibleTo(&screen)) return w;
                return nullptr;
            };
            for (const char* name : {"heroReadiness", "mcqBank", "mockExams", "weeklyChart"}) {
                QWidget* card = visible(name);
                QVERIFY2(card && card->property("notSent").toBool(), name);
            }
            QVERIFY(visible("studyActivity") && !visible("studyActivity")->property("notSent").toBool());
            const QStringList shown = statesTexts(&screen);
            QVERIFY2(!shown.contains(QStringLiteral("Shock")), qPrintable(shown.join(QLatin1Char('|'))));
            // The list is searched for a whole text equal to "0%", so a label such as "10%" does
            // not trip it.
            QVERIFY(!shown.contains(QStringLiteral("0%")));
            // The card names the desktop's way to try again, and that key does it.
            QVERIFY(shown.contains(QStringLiteral("These figures didn't come through. Press F5 to try again.")));
            statesShot(screen, QStringLiteral("progress_section_not_sent"));

            // Sent once, then a failed refresh: the figures stay, marked stale.
            failing = false;
            QTest::keyClick(screen.findChild<QWidget*>(QStringLiteral("progressRefresh")), Qt::Key_F5);
            // The clock steps 1 ms at each poll because the sleep counts from when the source is
            // called; a single step taken before that would leave it pending.
            QVERIFY(QTest::qWaitFor([&] {
                clock.advance(1);
                return screen.store()->health(QStringLiteral("user-stats")) == ProgressStore::Health::fresh;
            }, 2000));
            failing = true;
            // Starts the refresh directly on the store, this time with the two sources failing
            // again.
            startTask(QStringLiteral("refresh"), screen.store()->refresh());
            QVERIFY(QTest::qWaitFor([&] {
                clock.advance(1);
                return screen.store()->health(QStringLiteral("user-stats")) == ProgressStore::Health::stale;
            }, 2000));
            QTest::qWait(20);
            QWidget* hero = visible("heroReadiness");
            QVERIFY(hero && hero->property("stale").toBool() && !hero->property("notSent").toBool());
            QVERIFY(statesTexts(hero).contains(QStringLiteral("Couldn't refresh · showing your last figures")));
            // The 12 comes from the earlier good load, so the failed refresh has not overwritten
            // it with a default.
            QCOMPARE(screen.store()->stats().questionsAttempted, 12);
            QTest::qWait(50);
        }
        Clock::setSource(nullptr);
    }

    // The virtual time stands still until the test advances it, so the skeleton can be checked and
    // captured without racing the 5'000 ms load.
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

// The `.moc` include below is needed because the `Q_OBJECT` class is defined in this source file,
// not in a header.
REGISTER_TEST(ProgressStatesTest);
#include "progress_states_test.moc"
