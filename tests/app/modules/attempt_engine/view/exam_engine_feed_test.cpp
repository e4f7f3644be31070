/*
 * Checks that the feed follows the engine through one attempt: nothing before the start, signals
 * and section counts while it runs, nothing again after detach(). The test drives the engine
 * directly and only reads the feed.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/modules/attempt_engine/view/exam_engine_feed.h"
#include "app/widgets/attempt/save_indicator.h"
#include "tests/app/modules/attempt_engine/view/attempt_views_world.h"
#include "tests/support/test_registry.h"

using attempt_views_testing::AttemptViewsWorld;

// The engine as the shared attempt views see it: its record, and its events passed on.
class ExamEngineFeedTest : public QObject {
    Q_OBJECT

private slots:
    void feedFollowsTheEngine() {
        AttemptViewsWorld world;
        ExamEngine& engine = world.services().engine();
        std::unique_ptr<AttemptFeed> feed(attempt_engine::createAttemptFeed(engine));
        QVERIFY(!feed->attempt());
        QSignalSpy changes(feed.get(), &AttemptFeed::stateChanged);
        QSignalSpy ticks(feed.get(), &AttemptFeed::timerTick);
        engine.startNewAttempt("ue-1", "ue-1", "Grand Mock", true,
                               {SectionSeed{"s1", "Cardiology", {"q1", "q2", "q3"}, 600}, SectionSeed{"s2", "Renal", {"q4"}, 300}});
        // This call and the next fall in the first section of three questions, hence one answered
        // and one marked there.
        engine.selectAnswer(1, "b");
        engine.toggleReview(2);
        // Longer than a second, so a clock that ticks each second is heard at least once. The
        // counts below are lower bounds, as extra signals do no harm.
        AttemptViewsWorld::settle(1200);
        QVERIFY(changes.count() >= 2);
        QVERIFY(ticks.count() >= 1);
        const AttemptView view = *feed->attempt();
        QCOMPARE(view.sections.size(), 2);
        QCOMPARE(view.sections.first().name, QStringLiteral("Cardiology"));
        QCOMPARE(view.sections.first().answeredCount(), 1);
        QCOMPARE(view.sections.first().markedCount(), 1);
        QVERIFY(view.lastSavedAt);
        // A shared view works on it as it is.
        SaveIndicator indicator(feed.get());
        engine.detach();
        QVERIFY(!feed->attempt());
    }
};

REGISTER_TEST(ExamEngineFeedTest);
#include "exam_engine_feed_test.moc"
