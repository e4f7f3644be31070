/*
 * Checks the rules that choose and order questions in review mode, and the saver that sends
 * reading positions to the server. The rule tests call review_mode_rules directly on questions
 * built in memory and compare ids. The saver test needs more around it: temporary storage, a
 * current messenger, a virtual clock, a token and a fake transport are set up before the first
 * save. It then reads the recorded requests to see which positions were sent and in what order.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/error_book/store/review_mode_rules.h"
#include "app/modules/error_book/store/review_position_saver.h"
#include "app/services/storage/preferences.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;

namespace {
// Topic and times default to nullopt, which stands for unknown and is not the same as an empty
// topic or a time of 0.
SolutionQuestion reviewQuestion(const QString& id, AttemptStatus status, std::optional<QString> topic = {}, std::optional<qint64> spent = {},
                                std::optional<qint64> cohort = {}) {
    SolutionQuestion q;
    q.questionId = id;
    q.status = status;
    q.topicName = std::move(topic);
    q.timeSpentMs = spent;
    q.cohortAvgTimeMs = cohort;
    return q;
}
// Reduces questions to their ids, so a comparison checks which ones were kept and in what order,
// and a failure prints readable names.
QStringList reviewIds(const QList<SolutionQuestion>& qs) {
    QStringList out;
    for (const SolutionQuestion& q : qs) out << q.questionId;
    return out;
}
}  // namespace

// Review mode's filters, its smart shuffle, the reading index, and the order in which reading
// positions reach the server.
class ReviewModeRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The enums travel as int and are cast back in the test, so they need no metatype declaration
    // of their own.
    void filters_data() {
        QTest::addColumn<int>("filter");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("spent");   // -1: unknown
        QTest::addColumn<qint64>("cohort");  // -1: unknown
        QTest::addColumn<bool>("kept");
        // The limit is strict: 39 / 100 = 0.39 counts as guessed, while 40 / 100 = 0.40 in the
        // next row does not. A correct answer is required as well.
        QTest::newRow("guessed under 0.4") << int(ReviewFilter::guessed) << int(AttemptStatus::correct) << qint64(39) << qint64(100) << true;
        QTest::newRow("guessed at 0.4") << int(ReviewFilter::guessed) << int(AttemptStatus::correct) << qint64(40) << qint64(100) << false;
        QTest::newRow("guessed but wrong") << int(ReviewFilter::guessed) << int(AttemptStatus::incorrect) << qint64(10) << qint64(100) << false;
        QTest::newRow("guessed no cohort") << int(ReviewFilter::guessed) << int(AttemptStatus::correct) << qint64(10) << qint64(-1) << false;
        // Strict again: 200 / 100 is exactly 2.0 and is left out, 201 / 100 = 2.01 is kept. Unlike
        // guessed, slow does not ask for a correct answer; the skipped question below is kept.
        QTest::newRow("slow at 2.0") << int(ReviewFilter::slow) << int(AttemptStatus::incorrect) << qint64(200) << qint64(100) << false;
        QTest::newRow("slow over 2.0") << int(ReviewFilter::slow) << int(AttemptStatus::skipped) << qint64(201) << qint64(100) << true;
        // A cohort time of 0 has to count as no ratio. Dividing by it in floating point would give
        // infinity, which is over 2.0 and would keep the question.
        QTest::newRow("slow zero cohort") << int(ReviewFilter::slow) << int(AttemptStatus::skipped) << qint64(201) << qint64(0) << false;
        QTest::newRow("wrong only") << int(ReviewFilter::wrongOnly) << int(AttemptStatus::incorrect) << qint64(-1) << qint64(-1) << true;
        QTest::newRow("changed keeps none") << int(ReviewFilter::changed) << int(AttemptStatus::incorrect) << qint64(-1) << qint64(-1) << false;
    }
    void filters() {
        QFETCH(int, filter);
        QFETCH(int, status);
        QFETCH(qint64, spent);
        QFETCH(qint64, cohort);
        QFETCH(bool, kept);
        // Turns the table's -1 back into nullopt; a spent or cohort time of 0 remains a known
        // value.
        const SolutionQuestion q = reviewQuestion("q", AttemptStatus(status), {}, spent < 0 ? std::nullopt : std::optional<qint64>(spent),
                                                  cohort < 0 ? std::nullopt : std::optional<qint64>(cohort));
        QCOMPARE(review_mode_rules::matches(q, ReviewFilter(filter)), kept);
    }

    // Topics take turns in order of first appearance; the same input gives the same order.
    void smartShuffle() {
        const QList<SolutionQuestion> qs{reviewQuestion("a1", AttemptStatus::correct, QStringLiteral("A")),
                                         reviewQuestion("a2", AttemptStatus::correct, QStringLiteral("A")),
                                         reviewQuestion("a3", AttemptStatus::correct, QStringLiteral("A")),
                                         reviewQuestion("b1", AttemptStatus::correct, QStringLiteral("B")),
                                         reviewQuestion("n1", AttemptStatus::correct),
                                         reviewQuestion("b2", AttemptStatus::correct, QStringLiteral("B"))};
        // The groups are A (a1, a2, a3), B (b1, b2) and the question without a topic (n1). The
        // first round takes a1, b1, n1, the second a2, b2, the third a3. So n1 has a turn of its
        // own, although topics() below does not list it.
        QCOMPARE(reviewIds(review_mode_rules::smartShuffle(qs)), (QStringList{"a1", "b1", "n1", "a2", "b2", "a3"}));
        QCOMPARE(reviewIds(review_mode_rules::apply(qs, ReviewFilter::all, ReviewMode::sequential)), reviewIds(qs));
        QCOMPARE(review_mode_rules::topics(qs), (QStringList{"A", "B"}));
        QCOMPARE(reviewIds(review_mode_rules::focused(qs, QStringLiteral("B"))), (QStringList{"b1", "b2"}));
    }

    void readingIndex() {
        QCOMPARE(review_mode_rules::indexFor(0.0, 10), 0);
        QCOMPARE(review_mode_rules::indexFor(0.5, 10), 5);
        // 1.7 of 10 would be 17, so the result is held at the last index, 9. With no questions
        // there is no last index, and the answer is 0 rather than -1.
        QCOMPARE(review_mode_rules::indexFor(1.7, 10), 9);
        QCOMPARE(review_mode_rules::indexFor(0.5, 0), 0);
    }

    // Positions reach the server one at a time in the order taken; of those taken while one was
    // on its way, only the newest follows it.
    void positionsInOrderLatestWins() {
        // Locals are destroyed in reverse order, so the saver goes first, while the transport,
        // clock, messenger and storage declared before it still exist.
        testing_support::TempStorage dirs;
        engine::Messenger messenger;
        messenger.makeCurrent();
        VirtualClock clock;
        Clock::setSource(&clock);
        clock.setAutoAdvance(true);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        FakeTransport fake;
        // The fake is keyed by method and path, so the host part of the API root is stripped here.
        const QString path = QUrl(ServiceRoots::apiRoot() + QStringLiteral("/student/review-progress")).path();
        // The delayed reply keeps the first request on its way while the loop below hands over the
        // other positions.
        fake.on("PATCH", path, FakeTransport::Answer::json(200, R"({"success": true})").after(500));
        ReviewPositionSaver saver;
        // Position 1 is sent at once. 2, 3 and 4 arrive while it is under way, each replacing the
        // one waiting, so only 4 follows: the requests carry 1, then 4.
        for (int i = 1; i <= 4; ++i) saver.save({QStringLiteral("ue-1"), QStringLiteral("all"), QStringLiteral("sequential"), i, std::nullopt, 10});
        QVERIFY(QTest::qWaitFor([&] { return !saver.busy(); }, 5000));
        QList<int> sent;
        // A body without the index shows up as -1 in the list and fails the comparison, instead of
        // passing for a real position.
        for (const HttpRequest& r : fake.requests) sent << json_kit::parse(r.body).value("last_question_index", -1);
        QCOMPARE(sent, (QList<int>{1, 4}));
        Clock::setSource(nullptr);
    }
};

REGISTER_TEST(ReviewModeRulesTest);
#include "review_mode_rules_test.moc"
