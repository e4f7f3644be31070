/*
 * Checks the exam insight calls and the reading of their replies at three depths. Some tests talk
 * to a sandbox server with one shared token, some put a scripted fake transport under the service
 * to inspect requests and deliver chosen replies, and the rest hand JSON straight to the models'
 * fromJson. The tests keep three outcomes apart: an empty optional for a failure, a placeholder
 * whose available is false, and a filled model. The sandbox and its token are set up once, before
 * the first test, and the sandbox tests depend on both.
 */
#include <QTest>
#include <QUrl>

#include "app/helpers/clock.h"

#include "app/helpers/http/resilient_http_shim.h"
#include "app/services/insights/exam_insights_service.h"
#include "tests/app/support/sandbox_api_root.h"
#include "tests/support/await_task.h"
#include "app/helpers/service_roots.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using exam_insights::LeaderboardPreview;
using testing_support::awaitTask;

// The leaderboard preview against the sandbox: the cohort's figures agree with each other, the
// student's own figures appear once they have a ranked attempt, and every failure is nothing.
class ExamInsightsServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::SandboxApiRoot> sandbox_;
    // Fetched once in initTestCase and then read by the sandbox tests; the tests on the fake
    // transport use made-up tokens instead.
    QString token_;

    // Arms one fault for paths under the student exam prefix by posting to the sandbox's control
    // path, which lies outside that prefix. With a count of 1 it has to be called again before
    // each fetch that should fail. It returns whether the sandbox accepted the order, so a test
    // can tell a fault that was not armed from one that had no effect.
    bool fault(const QString& mode) {
        const Json body{{"path_prefix", "/api/student/exam/"}, {"mode", mode.toStdString()}, {"count", 1}};
        const HttpReply reply = awaitTask(resilient_http_shim::send(
            "POST", QUrl(sandbox_->baseUrl().toString() + QStringLiteral("/__sandbox/faults")),
            HttpHeaders{{"Content-Type", "application/json"}}, QByteArray::fromStdString(body.dump())));
        // Callers wrap this in QVERIFY, so a refused order stops the test before it draws a
        // conclusion from a normal reply.
        return reply.statusCode == 200;
    }

private slots:
    // Qt Test runs this before the first test function and skips the others if a check here fails,
    // so the sandbox tests can rely on a started server and a token that is not empty.
    void initTestCase() {
        sandbox_ = std::make_unique<testing_support::SandboxApiRoot>();
        QVERIFY(sandbox_->started());
        token_ = sandbox_->demoToken();
        QVERIFY(!token_.isEmpty());
    }
    // Runs after the last test function and takes the sandbox down then, rather than leaving it to
    // the destruction of the test object.
    void cleanupTestCase() { sandbox_.reset(); }

    // Compares the figures with one another more than with fixed numbers: the first of the top
    // three must equal the top score, and the top 10% threshold must lie between the median and
    // the top score.
    void cohortFiguresAgree() {
        const auto preview = awaitTask(ExamInsightsService().fetchLeaderboardPreview(token_, QStringLiteral("mock-grand-1")));
        // QVERIFY returns from the function when it fails, so the lines below dereference a
        // preview that is present.
        QVERIFY(preview && preview->available);
        // A lower bound, so further attempts on the board do not break the test.
        QVERIFY(preview->totalAttempters >= 24);
        QCOMPARE(preview->maxScore, qint64(160));
        // Must come before the indexing below: a shorter list ends the test here instead of being
        // read past its end.
        QCOMPARE(preview->top3.size(), 3);
        QCOMPARE(preview->top3.first().score, preview->topScore);
        QVERIFY(preview->top3[0].score >= preview->top3[1].score && preview->top3[1].score >= preview->top3[2].score);
        QVERIFY(preview->top10Threshold <= preview->topScore && preview->top10Threshold >= preview->medianScore);
        QVERIFY(!preview->top3.first().name.isEmpty());
    }

    // Nothing to show is the placeholder; a failure or a missing token or id is nothing at all.
    void unavailableAndFailures() {
        // One service object serves the whole sequence, so a failed call must not spoil the next
        // one.
        ExamInsightsService service;
        const auto unknown = awaitTask(service.fetchLeaderboardPreview(token_, QStringLiteral("no-such-exam")));
        // Both forms are accepted for an unknown exam: nothing at all, or a placeholder without
        // top rows or an own best score.
        QVERIFY(!unknown || (!unknown->available && unknown->top3.isEmpty() && !unknown->yourBest));
        QVERIFY(!awaitTask(service.fetchLeaderboardPreview(QString(), QStringLiteral("mock-grand-1"))));
        QVERIFY(!awaitTask(service.fetchLeaderboardPreview(token_, QString())));
        // Unlike the two calls above, this one has a token and an id, but the token belongs to no
        // session.
        QVERIFY(!awaitTask(service.fetchLeaderboardPreview(QStringLiteral("not-a-session"), QStringLiteral("mock-grand-1"))));
        for (const QString& mode : {QStringLiteral("html"), QStringLiteral("truncated_json"), QStringLiteral("empty")}) {
            // The fault is armed right before the fetch it should hit. The three modes spoil the
            // body in different ways, and each must end as an empty optional; the mode is printed
            // on failure to show which one did not.
            QVERIFY(fault(mode));
            QVERIFY2(!awaitTask(service.fetchLeaderboardPreview(token_, QStringLiteral("mock-grand-1"))), qPrintable(mode));
        }
        // An id with a slash stays one path segment: the server sees an unknown exam, not a route.
        const auto slashed = awaitTask(service.fetchLeaderboardPreview(token_, QStringLiteral("mock-grand-1/../x")));
        QVERIFY(!slashed || !slashed->available);
    }

    // The 30 s time-out bounds each try, not the call: a first try that never answers is tried
    // again, and the second try's reply is delivered.
    void aSlowTryIsTriedAgain() {
        // Virtual time lets the hanging first try run into its time-out without a real wait of 30
        // seconds. The clock source is global, so it must be put back before this local object
        // goes out of scope.
        VirtualClock clock;
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        using Answer = testing_support::FakeTransport::Answer;
        auto net = std::make_unique<testing_support::FakeTransport>();
        // The path is built from the configured API root, so the scripted answers still match if
        // that root changes.
        const QString path = QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/student/exam/E1/leaderboard-preview");
        // The answers are used in order: the first try hangs, the second gets a top score of 150.
        net->on("GET", path, {Answer::fail(testing_support::FakeTransport::Fault::Hang),
                              Answer::json(200, R"({"success":true,"available":true,"top_score":150})")});
        const auto preview = awaitTask(ExamInsightsService().fetchLeaderboardPreview(QStringLiteral("tok"), QStringLiteral("E1")));
        // Copied out because the transport that owns the list is destroyed on the next line.
        const QList<qint64> starts = net->startTimes;
        // The transport goes first, while the virtual clock is still in place, and then the clock
        // source is cleared. Both happen before the checks, since a failing check returns at once
        // and would leave the global source pointing at a dead clock.
        net.reset();
        Clock::setSource(nullptr);
        QVERIFY(preview && preview->available);
        QCOMPARE(preview->topScore, qint64(150));
        QCOMPARE(starts.size(), 2);
        // Two starts at least one full time-out apart show that the limit ran out on the first try
        // alone. A longer gap passes too, so a pause between tries is allowed.
        QVERIFY(starts[1] - starts[0] >= resilient_http_shim::kTimeoutMs);
    }

    // Every insight endpoint answers the demo student from the same board: a series lists its
    // papers in order with the focus marked; what needs an attempt or practice is the placeholder
    // until there is one.
    void everyInsightAnswers() {
        ExamInsightsService service;
        const auto series = awaitTask(service.fetchSeriesProgress(token_, QStringLiteral("cat-mocks"), QStringLiteral("mock-grand-2")));
        QVERIFY(series);
        // Checked before the entries are indexed; the size has to be 3 for index 2 to exist.
        QCOMPARE(series->exams.size(), 3);
        QCOMPARE(series->summary.totalCount, qint64(3));
        // The focus was asked for mock-grand-2, the second paper, hence index 1.
        QVERIFY(series->exams[1].isFocus && !series->exams[0].isFocus);
        // The series order counts from 1, so the paper at index 2 carries 3.
        QCOMPARE(series->exams[2].seriesOrder, qint64(3));
        const auto strategy = awaitTask(service.fetchStrategy(token_, QStringLiteral("mock-grand-1")));
        QVERIFY(strategy && strategy->available && strategy->strategyText.contains(QStringLiteral("seconds a question")));
        const auto prediction = awaitTask(service.fetchPrediction(token_, QStringLiteral("mock-grand-1")));
        QVERIFY(prediction);
        // Whether the student can get a prediction depends on the board's state, so either branch
        // passes: a model with a cohort of at least 24, or a placeholder that says the data is
        // insufficient.
        QVERIFY(prediction->available ? prediction->cohort.totalAttempters >= 24 : prediction->insufficientData);
        const auto narrative = awaitTask(service.fetchAttemptNarrative(token_, QStringLiteral("no-such-attempt")));
        // An unknown attempt must come back as the placeholder, not as the empty optional that
        // stands for a failure.
        QVERIFY(narrative && !narrative->available);
        const auto retake = awaitTask(service.fetchRetakeRecommendation(token_, QStringLiteral("mock-sectional-1")));
        QVERIFY(retake);
        // The recommendation is fixed only for the placeholder; an available one may hold another
        // value.
        if (!retake->available) QCOMPARE(retake->recommendation, QStringLiteral("unclear"));
        const auto improve = awaitTask(service.fetchRankImprovement(token_, QStringLiteral("mock-sectional-1")));
        QVERIFY(improve);
        // Reads as an implication: an available improvement must carry a current rank, and an
        // unavailable one need not.
        QVERIFY(!improve->available || improve->currentRank.has_value());
    }


    // What one availability-flagged reply delivers: the model only for "success" and
    // "available" both the literal true, the placeholder when "available" is anything else,
    // nothing for every failure.
    void replies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("delivered");  // "absent", "placeholder" or "model"
        // The score bounds double as a reading check in replies(): 71.6 is cut to 71, and "90" is
        // text rather than a number, so the upper bound becomes 0.
        QTest::newRow("available") << 200 << QByteArray(R"({"success":true,"available":true,"predicted_score":{"low":71.6,"high":"90"}})") << "model";
        QTest::newRow("not available") << 200 << QByteArray(R"({"success":true,"available":false})") << "placeholder";
        QTest::newRow("available as 1") << 200 << QByteArray(R"({"success":true,"available":1})") << "placeholder";
        QTest::newRow("success as text") << 200 << QByteArray(R"({"success":"true","available":true})") << "absent";
        QTest::newRow("no success") << 200 << QByteArray(R"({"available":true})") << "absent";
        QTest::newRow("500") << 500 << QByteArray(R"({"success":true,"available":true})") << "absent";
        // The body is a good one, so the status alone decides: 201 is a success code too, yet only
        // 200 delivers a model.
        QTest::newRow("201") << 201 << QByteArray(R"({"success":true,"available":true})") << "absent";
        QTest::newRow("a list") << 200 << QByteArray(R"([{"success":true}])") << "absent";
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "absent";
        // Both flags are true here, but a cohort that is not an object fails the whole reply
        // rather than leaving the cohort empty.
        QTest::newRow("cohort a number") << 200 << QByteArray(R"({"success":true,"available":true,"cohort":5})") << "absent";
    }
    void replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, delivered);
        // Declared before the service, which holds a pointer to it, so it is destroyed after the
        // service.
        testing_support::FakeTransport net;
        const QString root = QUrl(ServiceRoots::apiRoot()).path();
        // Both endpoints get the same body, so one row tests two models that share the flag rules.
        for (const char* tail : {"/prediction", "/retake-recommendation"})
            net.on("GET", root + QStringLiteral("/student/exam/e-1") + QLatin1String(tail), testing_support::FakeTransport::Answer::json(status, body));
        const ExamInsightsService service{PlatformHttp(&net)};
        const auto prediction = awaitTask(service.fetchPrediction(QStringLiteral("tok"), QStringLiteral("e-1")));
        const auto retake = awaitTask(service.fetchRetakeRecommendation(QStringLiteral("tok"), QStringLiteral("e-1")));
        // This also guards the branches below: in the "placeholder" and "model" rows the
        // prediction must be present before it is dereferenced.
        QCOMPARE(prediction.has_value(), delivered != QLatin1String("absent"));
        if (delivered == QLatin1String("placeholder")) {
            QVERIFY(!prediction->available && prediction->insufficientData && prediction->predictedScoreLow == 0);
            QVERIFY(retake && !retake->available && retake->recommendation == QStringLiteral("unclear"));
        } else if (delivered == QLatin1String("model")) {
            QVERIFY(prediction->available && !prediction->insufficientData);
            // 71.6 from the row's body, truncated and not rounded to 72.
            QCOMPARE(prediction->predictedScoreLow, qint64(71));
            QCOMPARE(prediction->predictedScoreHigh, qint64(0));
        }
    }

    // The request: a GET of the path with the id as given, the token itself as the
    // authorisation and a JSON content type; the series adds "focus_exam_id" only when one is
    // given; no token or id sends nothing.
    void requests() {
        testing_support::FakeTransport net;
        // Success without "available" makes each answered call a placeholder, which is enough here
        // because the test is about what gets sent.
        net.setFallback(testing_support::FakeTransport::Answer::json(200, R"({"success":true})"));
        const ExamInsightsService service{PlatformHttp(&net)};
        const QString root = QUrl(ServiceRoots::apiRoot()).path();
        QVERIFY(!awaitTask(service.fetchStrategy(QString(), QStringLiteral("e-1"))));
        QVERIFY(!awaitTask(service.fetchAttemptNarrative(QStringLiteral("tok"), QString())));
        QVERIFY(!awaitTask(service.fetchSeriesProgress(QStringLiteral("tok"), QString(), QStringLiteral("e-1"))));
        // Counted right after the three calls with a missing token, attempt id or series id, so it
        // proves that they were stopped before the transport.
        QCOMPARE(net.requests.size(), 0);
        const auto narrative = awaitTask(service.fetchAttemptNarrative(QStringLiteral("jwt-abc"), QStringLiteral("ue-9")));
        QVERIFY(narrative && !narrative->available && narrative->narrativeText.isEmpty() && !narrative->facts);
        QCOMPARE(net.requests.size(), 1);
        // A reference into the request list. It is used only up to the next fetch, because
        // appending to the list may move its elements.
        const HttpRequest& first = net.requests.first();
        QCOMPARE(first.method, QByteArray("GET"));
        QCOMPARE(first.url.path(), root + QStringLiteral("/student/attempt/ue-9/narrative"));
        QCOMPARE(first.headers.value("Authorization"), QByteArray("jwt-abc"));
        QCOMPARE(first.headers.value("Content-Type"), QByteArray("application/json"));
        // The focus id is left out here and passed as an empty string further down; both must give
        // a URL without a query.
        const auto whole = awaitTask(service.fetchSeriesProgress(QStringLiteral("tok"), QStringLiteral("s-1")));
        QVERIFY(whole && whole->exams.isEmpty() && whole->summary.trend == QStringLiteral("flat") && whole->summary.avgPct == 0);
        QCOMPARE(net.requests.last().url.path(), root + QStringLiteral("/student/exam-series/s-1/progress"));
        QVERIFY(!net.requests.last().url.hasQuery());
        awaitTask(service.fetchSeriesProgress(QStringLiteral("tok"), QStringLiteral("s-1"), QString()));
        QVERIFY(!net.requests.last().url.hasQuery());
        awaitTask(service.fetchSeriesProgress(QStringLiteral("tok"), QStringLiteral("s-1"), QStringLiteral("e-2")));
        QCOMPARE(net.requests.last().url.query(), QStringLiteral("focus_exam_id=e-2"));
        // The order matters: these paths must follow the order of the five calls below, as the
        // lists are compared element by element.
        const QStringList paths{"/student/exam/e-1/leaderboard-preview", "/student/exam/e-1/prediction", "/student/exam/e-1/rank-improvement",
                                "/student/exam/e-1/retake-recommendation", "/student/exam/e-1/strategy"};
        awaitTask(service.fetchLeaderboardPreview(QStringLiteral("tok"), QStringLiteral("e-1")));
        awaitTask(service.fetchPrediction(QStringLiteral("tok"), QStringLiteral("e-1")));
        awaitTask(service.fetchRankImprovement(QStringLiteral("tok"), QStringLiteral("e-1")));
        awaitTask(service.fetchRetakeRecommendation(QStringLiteral("tok"), QStringLiteral("e-1")));
        awaitTask(service.fetchStrategy(QStringLiteral("tok"), QStringLiteral("e-1")));
        QStringList sent;
        // Takes the last five requests and cuts the root off their paths. One narrative and three
        // series requests came before, so of nine entries the loop reads indexes 4 to 8.
        for (int i = int(net.requests.size()) - 5; i < net.requests.size(); ++i) sent << net.requests[i].url.path().mid(root.size());
        QCOMPARE(sent, paths);
    }

    // The reading rules: numbers truncate, flags need the literal true, a list of the wrong kind
    // fails the reply, stray list elements are skipped.
    void readingRules() {
        // One reply mixes good and odd values. 12.9 becomes 12 and -3.5 becomes -3, as truncation
        // goes towards zero; the text "70" gives 0 for a whole figure, while the text "40" leaves
        // the optional best score absent. Of the three top3 elements just the object survives, and
        // its numeric name 7 is read as text.
        const Json reply = json_kit::parse(QByteArray(R"({"available": true, "total_attempters": 12.9, "avg_score": "70",
            "max_score": -3.5, "top3": [{"rank": 1, "score": 99.9, "name": 7}, 5, null], "your_best": "40", "your_rank": 233})"));
        const LeaderboardPreview p = LeaderboardPreview::fromJson(reply);
        QCOMPARE(p.totalAttempters, qint64(12));
        QCOMPARE(p.avgScore, qint64(0));
        QCOMPARE(p.maxScore, qint64(-3));
        QCOMPARE(p.top3.size(), 1);
        QCOMPARE(p.top3[0].score, qint64(99));
        QCOMPARE(p.top3[0].name, QStringLiteral("7"));
        QVERIFY(!p.yourBest);
        QCOMPARE(p.yourRank, std::optional<qint64>(233));
        QVERIFY(!LeaderboardPreview::fromJson(json_kit::parse(QByteArray(R"({"available": "true"})"))).available);
        // Here top3 is an object instead of a list. That throws, unlike the stray elements inside
        // a proper list above.
        QVERIFY_THROWS_EXCEPTION(exam_insights::InsightReplyError,
                                 LeaderboardPreview::fromJson(json_kit::parse(QByteArray(R"({"top3": {"rank": 1}})"))));
    }

    // A number whose integer part has no 64-bit form reads as one that is not a number: 0 for
    // a whole figure, absent for an optional one (no wrapped or invented figure).
    void wholeNumbersOutOfRange_data() {
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<bool>("readable");  // false: 0 for a whole figure, absent for an optional one
        QTest::addColumn<qint64>("value");
        QTest::newRow("1e20") << QByteArray("1e20") << false << qint64(0);
        QTest::newRow("-1e20") << QByteArray("-1e20") << false << qint64(0);
        // 2^63 is one more than the largest signed 64-bit value, so it has no such form, while
        // -2^63 further down does.
        QTest::newRow("2^63 as a real") << QByteArray("9223372036854775808.0") << false << qint64(0);
        QTest::newRow("unsigned past the signed range") << QByteArray("18446744073709551615") << false << qint64(0);
        // This needs an integer path from parser to model: a double cannot hold 2^63-1 and would
        // round it up to 2^63, which is out of range.
        QTest::newRow("largest signed") << QByteArray("9223372036854775807") << true << qint64(INT64_MAX);
        QTest::newRow("smallest signed") << QByteArray("-9223372036854775808") << true << qint64(INT64_MIN);
        QTest::newRow("-2^63 as a real") << QByteArray("-9223372036854775808.0") << true << qint64(INT64_MIN);
        QTest::newRow("a large real") << QByteArray("1e15") << true << qint64(1000000000000000);
    }
    void wholeNumbersOutOfRange() {
        QFETCH(QByteArray, number);
        QFETCH(bool, readable);
        QFETCH(qint64, value);
        // The number is spliced in without quotes, so the parser sees a JSON number, and the same
        // figure tests both a whole field and an optional one.
        const Json reply = json_kit::parse("{\"available\": true, \"avg_score\": " + number + ", \"your_best\": " + number + "}");
        const LeaderboardPreview p = LeaderboardPreview::fromJson(reply);
        QCOMPARE(p.avgScore, value);
        // Tells absence from zero: an unreadable number gives no best score, though the whole
        // figure above falls back to 0.
        QCOMPARE(p.yourBest, readable ? std::optional<qint64>(value) : std::nullopt);
    }

    // The other replies' rules: objects that are not objects fail the reply, the summary's exam
    // names are laxer, defaults fill what is missing.
    void otherReplies() {
        using namespace exam_insights;
        auto parse = [](const char* text) { return json_kit::parse(QByteArray(text)); };
        QVERIFY_THROWS_EXCEPTION(InsightReplyError, RankImprovement::fromJson(parse(R"({"plan": {"topic_name": "x"}})")));
        QVERIFY_THROWS_EXCEPTION(InsightReplyError, ExamPrediction::fromJson(parse(R"({"cohort": 5})")));
        // A rank of 0 is kept as a value and not taken for a missing one, the gap of 12.7 is cut
        // to 12, and the text "x" in the plan is skipped.
        const RankImprovement r = RankImprovement::fromJson(parse(R"({"current_rank": 0, "target": {"label": "Top 100", "marks_gap": 12.7},
            "plan": [{"topic_name": "Valves", "marks_to_gain": 8}, "x"]})"));
        QCOMPARE(r.currentRank, std::optional<qint64>(0));
        QCOMPARE(r.targetLabel, QStringLiteral("Top 100"));
        QCOMPARE(r.targetMarksGap, qint64(12));
        QCOMPARE(r.plan.size(), 1);
        QCOMPARE(r.plan[0].marksToGain, qint64(8));
        // Neither "exams" nor "summary" is present, so the list is empty, the count 0 and the
        // trend "flat".
        const SeriesProgress empty = SeriesProgress::fromJson(parse(R"({"success": true})"));
        QVERIFY(empty.exams.isEmpty());
        QCOMPARE(empty.summary.trend, QStringLiteral("flat"));
        QCOMPARE(empty.summary.totalCount, qint64(0));
        // best_exam is text and weakest_exam an object without a name. Both leave an empty name,
        // and the rest of the reply is still read.
        const SeriesProgress named = SeriesProgress::fromJson(parse(R"({"summary": {"best_exam": "Mock 1", "weakest_exam": {"pct": 3},
            "trend": "improving"}, "exams": [{"exam_id": "m1", "best_score": 71.6, "is_focus": true}, {"exam_id": "m2"}]})"));
        QCOMPARE(named.summary.bestExamName, QString());
        QCOMPARE(named.summary.weakestExamName, QString());
        QCOMPARE(named.summary.trend, QStringLiteral("improving"));
        // The entry with a best score, 71.6 cut to 71, counts as attempted; the second entry has
        // none and does not.
        QVERIFY(named.exams[0].attempted() && named.exams[0].isFocus && *named.exams[0].bestScore == 71);
        QVERIFY(!named.exams[1].attempted());
        QVERIFY(ExamPrediction::unavailable().insufficientData && !ExamPrediction::unavailable().available);
        // "unclear" is also the default of an available reply that lacks the field, so it does not
        // by itself mark a placeholder.
        QCOMPARE(RetakeRecommendation::fromJson(parse(R"({"available": true})")).recommendation, QStringLiteral("unclear"));
        // Facts of the wrong kind are dropped without failing the reply, in contrast to the cohort
        // of a prediction, and the number 5 is read as the text "5".
        const AttemptNarrative story = AttemptNarrative::fromJson(parse(R"({"available": true, "facts": "none", "narrative_text": 5})"));
        QVERIFY(!story.facts);
        QCOMPARE(story.narrativeText, QStringLiteral("5"));
    }
};

// The class is defined in a source file, so the moc output has to be included below for its
// Q_OBJECT code to be built.
REGISTER_TEST(ExamInsightsServiceTest);
#include "exam_insights_service_test.moc"
