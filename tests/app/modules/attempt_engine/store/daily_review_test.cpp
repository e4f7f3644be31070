/*
 * Checks the daily review through a new AttemptWorld per test, with the virtual clock set to a
 * fixed morning so that ages and calendar days come out the same on each run. Questions enter the
 * three pools directly through the service or through the recorder, which converts practice
 * questions and report rows. The pools, seen times and streak live in preferences, so several
 * tests write a prepared state there and then call the service. Deck and streak results depend on
 * both that stored state and the clock.
 */
#include <QTest>

#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using storage_services_testing::LogCapture;

namespace {

// One day in milliseconds, the unit of the clock and of the ages below.
constexpr qint64 kDay = 86'400'000;

// Leaves addedAt unset, so a test that needs a particular time sets it itself.
ReviewQuestion question(const QString& id, const QString& text = QStringLiteral("Stem")) {
    ReviewQuestion q;
    q.id = id;
    q.text = text;
    q.options = {ReviewOption{"a", "Aspirin"}, ReviewOption{"b", "Heparin"}};
    q.correctValue = QStringLiteral("a");
    return q;
}

QStringList idsOf(const QList<ReviewQuestion>& list) {
    QStringList out;
    for (const ReviewQuestion& q : list) out << q.id;
    return out;
}

}  // namespace

// The daily review: pools with their caps, today's deck by weight and recency, the streak and
// its milestones; and the recorder that feeds the pools from the screens' question shapes.
class DailyReviewTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;

    DailyReviewService& review() { return world_->services().dailyReview(); }
    DailyReviewRecorder& recorder() { return world_->services().dailyReviewRecorder(); }
    // markSeen() takes no time argument, so the clock is moved back for the call and then
    // restored. The seen time is thereby written by the service itself, in its own format.
    void seenAgo(const QString& id, qint64 ms) {
        const qint64 now = world_->clock().nowMs();
        world_->clock().setNowMs(now - ms);
        review().markSeen(id);
        world_->clock().setNowMs(now);
    }

private slots:
    void init() {
        world_ = std::make_unique<AttemptWorld>();
        // Ten in the morning local time leaves room within the day: the streak rows go back one
        // extra hour and still land on the intended date, at 09:00.
        world_->clock().setNowMs(QDateTime(QDate(2025, 11, 20), QTime(10, 0)).toMSecsSinceEpoch());
    }
    void cleanup() { world_.reset(); }

    void addingAgainMovesToTheEnd() {
        review().recordBookmark(question("q1", "first"));
        review().recordBookmark(question("q2"));
        // Moves time on so that the second add of q1 must show a new addedAt, not the one from the
        // first add.
        world_->clock().advance(5000);
        QVERIFY(review().recordBookmark(question("q1", "second")));
        const QList<ReviewQuestion> pool = review().loadPool(DailyReviewService::kBookmarkedKey);
        QCOMPARE(idsOf(pool), (QStringList{"q2", "q1"}));
        QCOMPARE(pool.last().text, QStringLiteral("second"));
        QCOMPARE(pool.last().addedAt->ms(), world_->clock().nowMs());
        review().recordIncorrect(question(""));  // no id: ignored
        QCOMPARE(review().getPoolSizes().incorrect, 0);
        review().unrecordBookmark("q2");
        QCOMPARE(review().getPoolSizes().bookmarked, 1);
    }

    // The pool starts exactly full with 2000 questions: q0 was added 2000 seconds ago, q1998 two
    // seconds ago, and q1999 has no time. Adding "new" makes 2001, so one must go, and that is q0.
    void poolCapDropsTheOldest() {
        Json list = Json::array();
        for (int i = 0; i < 2000; ++i) {
            ReviewQuestion q = question(QStringLiteral("q%1").arg(i));
            q.addedAt = i == 1999 ? std::nullopt : std::optional(IsoInstant::fromMs(world_->clock().nowMs() - (2000 - i) * 1000));
            list.push_back(q.toJson());
        }
        // Written straight to preferences, since adding through the service would stamp the
        // questions with the current time and lose the prepared ages.
        world_->prefs().setString(DailyReviewService::kReviewKey, QString::fromStdString(list.dump()));
        review().recordReview(question("new"));
        const QList<ReviewQuestion> pool = review().loadPool(DailyReviewService::kReviewKey);
        QCOMPARE(pool.size(), 2000);
        QVERIFY(!idsOf(pool).contains("q0"));
        QVERIFY(idsOf(pool).contains("q1999"));  // no time counts as newest
        QCOMPARE(pool.last().id, QStringLiteral("new"));
    }

    // The boost is a whole number of tenths, so comparisons are exact: 30 hours give 3 (0.3), two
    // days give 6, and a month gives 9, the same as never seen. A time in the future gives 0.
    void recencyBoost_data() {
        QTest::addColumn<qint64>("agoMs");
        QTest::addColumn<int>("tenths");
        QTest::newRow("never seen") << qint64(-1) << 9;
        QTest::newRow("a moment ago") << qint64(1000) << 0;
        QTest::newRow("30 hours ago") << qint64(30 * 3'600'000) << 3;
        QTest::newRow("two days") << 2 * kDay << 6;
        QTest::newRow("a month") << 30 * kDay << 9;
        QTest::newRow("in the future") << -kDay << 0;
    }
    void recencyBoost() {
        QFETCH(qint64, agoMs);
        QFETCH(int, tenths);
        // -1 marks the row without a time. Unreadable text must count the same as never seen, so
        // both are checked here.
        if (agoMs == -1) {
            QCOMPARE(DailyReviewService::decayBoostTenths(std::nullopt), tenths);
            QCOMPARE(DailyReviewService::decayBoostTenths(QStringLiteral("garbage")), 9);
            return;
        }
        const QString at = IsoInstant::fromMs(world_->clock().nowMs() - agoMs).toIso();
        QCOMPARE(DailyReviewService::decayBoostTenths(at), tenths);
    }

    // The deck: once per question with its highest pool, ordered by weight + recency, 20 at most.
    void todaysDeck() {
        review().recordReview(question("review-old"));
        // The same id in two pools with different texts shows which copy reaches the deck: the one
        // from the pool with the higher weight, here the bookmarked one.
        review().recordBookmark(question("both", "bookmarked copy"));
        review().recordIncorrect(question("both", "incorrect copy"));
        review().recordIncorrect(question("wrong-recent"));
        review().recordBookmark(question("bookmark-today"));
        review().recordReview(question("review-today"));
        seenAgo("bookmark-today", 1000);   // 1.0 + 0.0
        seenAgo("review-today", 1000);     // 0.4 + 0.0
        seenAgo("wrong-recent", kDay + 1); // 0.7 + 0.3 = 1.0, boost higher than bookmark-today
        seenAgo("both", 2 * kDay);         // 1.0 + 0.6
        // review-old never seen: 0.4 + 0.9 = 1.3
        const QList<ReviewQuestion> deck = review().composeToday();
        // Weights are 1.0 for bookmarked, 0.7 for incorrect and 0.4 for review. The sums are 1.6,
        // 1.3, 1.0, 1.0 and 0.4; the tie at 1.0 goes to wrong-recent, whose recency part is 0.3
        // against 0.0.
        QCOMPARE(idsOf(deck), (QStringList{"both", "review-old", "wrong-recent", "bookmark-today", "review-today"}));
        QCOMPARE(deck.first().text, QStringLiteral("bookmarked copy"));
        // With these 25 there are 30 different questions, so the limit of 20 takes effect.
        for (int i = 0; i < 25; ++i) review().recordIncorrect(question(QStringLiteral("x%1").arg(i)));
        QCOMPARE(review().composeToday().size(), 20);
        // The deck is composed from what preferences hold at that moment, so clearing them must
        // empty it at once.
        world_->prefs().clear();
        QVERIFY(review().composeToday().isEmpty());
    }

    // The map starts at its limit of 5000, with s0 the oldest at 5000 seconds. Marking "fresh"
    // makes 5001 entries, so s0 goes while s1, one second newer, stays.
    void seenMapCap() {
        Json seen = Json::object();
        for (int i = 0; i < 5000; ++i)
            seen["s" + std::to_string(i)] = IsoInstant::fromMs(world_->clock().nowMs() - (5000 - i) * 1000).toIso().toStdString();
        world_->prefs().setString(DailyReviewService::kSeenKey, QString::fromStdString(seen.dump()));
        review().markSeen("fresh");
        // Reads the stored text itself, which proves that the trimmed map was saved.
        const Json after = Json::parse(world_->prefs().getString(DailyReviewService::kSeenKey)->toStdString());
        QCOMPARE(after.size(), std::size_t(5000));
        QVERIFY(!after.contains("s0"));
        QVERIFY(after.contains("fresh") && after.contains("s1"));
    }

    void unreadablePoolReadsEmpty() {
        // Valid JSON of the wrong shape: an object where a list belongs.
        world_->prefs().setString(DailyReviewService::kIncorrectKey, "{\"not\":\"a list\"}");
        // The capture must exist before the call that logs. The message names the pool's key, so a
        // reader of the log can tell which pool failed.
        LogCapture log(QStringLiteral("DailyReviewService _loadPool("));
        QCOMPARE(review().getPoolSizes().incorrect, 0);
        QVERIFY(log.lines().first().startsWith(QStringLiteral("DailyReviewService _loadPool(dr_pool_incorrect_v1) failed: ")));
    }

    // Finishing a session the day after the last one adds one, a second session on the same day
    // changes nothing, and anything else starts again at 1. The milestone is reported when the
    // streak moves to 3 or 7, not when it already stood at 3.
    void streaks_data() {
        QTest::addColumn<qint64>("lastDaysAgo");  // -1: never; 99: unparsable
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("currentBefore");
        QTest::addColumn<int>("after");
        QTest::addColumn<bool>("milestone");
        QTest::newRow("first ever") << qint64(-1) << 0 << 0 << 1 << false;
        QTest::newRow("day after a streak of 2") << qint64(1) << 2 << 2 << 3 << true;
        QTest::newRow("second time today") << qint64(0) << 3 << 3 << 3 << false;
        QTest::newRow("missed a day") << qint64(2) << 6 << 0 << 1 << false;
        QTest::newRow("day after 6") << qint64(1) << 6 << 6 << 7 << true;
        // The one row where the shown streak and the next one disagree: 4 is still shown, yet
        // finishing a session starts again at 1.
        QTest::newRow("dated after today") << qint64(-2) << 4 << 4 << 1 << false;
        QTest::newRow("unparsable time") << qint64(99) << 5 << 0 << 1 << false;
    }
    void streaks() {
        QFETCH(qint64, lastDaysAgo);
        QFETCH(int, stored);
        QFETCH(int, currentBefore);
        QFETCH(int, after);
        QFETCH(bool, milestone);
        world_->prefs().setInt(DailyReviewService::kStreakKey, stored);
        // The total counts sessions and not days, so it goes from 4 to 5 in each row, even for a
        // second session on the same day.
        world_->prefs().setInt(DailyReviewService::kSessionsKey, 4);
        if (lastDaysAgo == 99) world_->prefs().setString(DailyReviewService::kLastSessionKey, "not a time");
        else if (lastDaysAgo != -1)
            world_->prefs().setString(DailyReviewService::kLastSessionKey,
                                      IsoInstant::fromMs(world_->clock().nowMs() - lastDaysAgo * kDay - 3'600'000).toIso());
        // Read before the session is recorded, because a streak broken by a missed day already
        // shows as 0 while the stored number is still 6.
        QCOMPARE(review().currentStreak(), currentBefore);
        QCOMPARE(review().isCompletedToday(), lastDaysAgo == 0);
        const SessionResult result = review().recordSessionCompleted();
        QCOMPARE(result.streakDays, after);
        QCOMPARE(result.milestoneReached, milestone);
        QCOMPARE(review().totalSessions(), 5);
        QVERIFY(review().isCompletedToday());
        QCOMPARE(review().currentStreak(), after);
    }

    void recorderFeedsThePools() {
        test_data::TestData q;
        q.sId = QStringLiteral("t1");
        q.questionText = QStringLiteral("Which drug?");
        q.correctOption = QStringLiteral("a");
        q.topicName = QStringLiteral("Cardio");
        // An option with a value but no title: its label in the pool must fall back to the value,
        // "c".
        test_data::Options untitled;
        untitled.value = QStringLiteral("c");
        q.options = QList<test_data::Options>{untitled};
        recorder().recordWrong(q, "exam-9", "c");
        ReviewQuestion stored = review().loadPool(DailyReviewService::kIncorrectKey).first();
        QCOMPARE(stored.userPickedValue, std::optional<QString>("c"));
        QCOMPARE(stored.examId, std::optional<QString>("exam-9"));
        QVERIFY(!stored.topicName);  // a practice question enters without its topic
        QCOMPARE(stored.options.first().label, QStringLiteral("c"));
        // A right answer takes the question out of the incorrect pool.
        recorder().recordCorrect(q);
        QCOMPARE(review().getPoolSizes().incorrect, 0);
        q.correctOption = QString();
        recorder().recordWrong(q, "exam-9", "c");  // no correct option known: nothing
        QCOMPARE(review().getPoolSizes().incorrect, 0);
        recorder().bookmarkToggle(q, "exam-9", true);
        QCOMPARE(review().getPoolSizes().bookmarked, 1);
        // An absent bookmark state counts as not bookmarked and removes the question.
        recorder().bookmarkToggle(q, "exam-9", std::nullopt);
        QCOMPARE(review().getPoolSizes().bookmarked, 0);
    }

    // What a practice screen's pick does to the mistakes: a wrong pick enters under the
    // question's own exam with the picked option, a right one takes an earlier mistake out, and
    // a question with no known answer is left alone either way.
    void practicePicks_data() {
        QTest::addColumn<QString>("correct");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<bool>("pooled");
        QTest::newRow("wrong pick") << "a" << "c" << true;
        QTest::newRow("right pick") << "a" << "a" << false;
        QTest::newRow("no known answer") << "" << "c" << true;  // the earlier mistake stays
    }
    void practicePicks() {
        QFETCH(QString, correct);
        QFETCH(QString, picked);
        QFETCH(bool, pooled);
        test_data::TestData q;
        q.sId = QStringLiteral("p1");
        q.examId = QStringLiteral("exam-own");
        q.correctOption = QStringLiteral("a");
        // The earlier mistake is recorded while the correct option is known, since recordWrong()
        // ignores a question without one. The row's own value is set after that.
        recorder().recordWrong(q, QStringLiteral("exam-earlier"), QStringLiteral("b"));  // an earlier mistake
        q.correctOption = correct;
        recorder().recordPick(q, picked);
        const QList<ReviewQuestion> pool = review().loadPool(DailyReviewService::kIncorrectKey);
        QCOMPARE(pool.size(), pooled ? 1 : 0);
        if (!pooled) return;
        // With a known answer the wrong pick "c" under "exam-own" replaces the earlier entry.
        // Without one the entry must still hold "b" and "exam-earlier".
        const bool judged = !correct.isEmpty();
        QCOMPARE(pool.first().userPickedValue, std::optional<QString>(judged ? picked : QStringLiteral("b")));
        QCOMPARE(pool.first().examId, std::optional<QString>(judged ? QStringLiteral("exam-own") : QStringLiteral("exam-earlier")));
    }

    // One row can enter several pools: r1 is wrong, marked for review and bookmarked, so it adds
    // one to each. The empty row is skipped, and r2 enters no pool although its pick differs from
    // the correct option.
    void reportIngestion() {
        solution_reports_model::SolutionReportsModel row;
        row.questionId = QStringLiteral("r1");
        row.isCorrect = false;
        row.selectedOption = QStringLiteral("b");
        row.correctOption = QStringLiteral("a");
        // The mark is text and not a bool, and the upper-case spelling must count as true.
        row.markedForReview = QStringLiteral("TRUE");
        row.bookmarks = true;
        solution_reports_model::SolutionReportsModel unknown;
        unknown.questionId = QStringLiteral("r2");
        unknown.selectedOption = QStringLiteral("b");
        unknown.correctOption = QStringLiteral("a");  // correctness absent: not wrong
        recorder().ingestSolutionReport({row, std::nullopt, unknown});
        const PoolSizes sizes = review().getPoolSizes();
        QCOMPARE(sizes.bookmarked, 1);
        QCOMPARE(sizes.incorrect, 1);
        QCOMPARE(sizes.review, 1);
        QCOMPARE(review().loadPool(DailyReviewService::kIncorrectKey).first().userPickedValue, std::optional<QString>("b"));

        QuizSolutionReportsModel quiz;
        quiz.questionId = QStringLiteral("z1");
        quiz.isCorrect = false;
        quiz.selectedOption = QStringLiteral("d");
        quiz.correctOption = QStringLiteral("a");
        recorder().ingestQuizSolutionReport({quiz});
        // z1 joins r1 from the report above, hence 2.
        QCOMPARE(review().getPoolSizes().incorrect, 2);
        QCOMPARE(review().getPoolSizes().review, 1);  // quiz rows have no review step
    }
};

REGISTER_TEST(DailyReviewTest);
#include "daily_review_test.moc"
