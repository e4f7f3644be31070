/*
 * Drives the practice insight getters against a fake transport and a fake clock, and reads their
 * models straight from JSON. A table in kinds() reduces getters with different result types to one
 * call shape, so a single test can walk the caching rules for each entry, with the request count
 * telling a remembered answer from a new one. The model tests call fromJson directly and need no
 * reply from the transport. The last tests cover invalidation and calls that overlap in time.
 * World, overview service and surfaces are rebuilt before each test function and data row, so
 * neither cache nor count carries over.
 */
#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "app/services/practice/practice_ai_surfaces.h"
#include "tests/app/study_services/study_world.h"
#include "tests/support/test_registry.h"

using namespace study_testing;
using namespace practice_insights;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
// Calls one getter and says whether its answer is worth showing.
using Probe = std::function<bool(PracticeAiSurfaces&, const QString& id, bool force)>;

// Hides the model type behind Probe, which lets getters with different results share one table.
// Callers must name Model explicitly: it cannot be deduced from a lambda passed as the
// std::function argument.
template <typename Model>
Probe probe(QCoro::Task<Model> (PracticeAiSurfaces::*getter)(QString, bool), std::function<bool(const Model&)> showable) {
    return [getter, showable](PracticeAiSurfaces& s, const QString& id, bool force) {
        // The getter returns a task, so awaitTask runs it to its end first and the rule then
        // judges a finished model.
        return showable(awaitTask((s.*getter)(id, force)));
    };
}

// One row of the table: where the request goes, how to make it, and a reply that must pass the
// rule inside call. A goodReply that fails that rule would break eachKind at its first forced
// call.
struct Kind {
    QString path;  // API path without the query
    Probe call;
    const char* goodReply;
};

// The list is built anew on every call, and eachKind_data and eachKind meet only through the
// index, so the order must not depend on anything that changes between calls. Some replies sit
// right on their limit: a sample_size of 10 is shown, while worthACard expects 9 to be hidden.
QList<std::pair<const char*, Kind>> kinds() {
    return {
        {"prediction",
         {"/student/exam/e1/prediction", probe<ExamPrediction>(&PracticeAiSurfaces::getPrediction, &ExamPrediction::isShowable),
          R"({"success":true,"available":true,"predicted_score":{"low":410.5,"high":455}})"}},
        {"related modules",
         {"/practice/related-modules",
          probe<RelatedModulesResult>(&PracticeAiSurfaces::getRelatedModules, [](const auto& r) { return !r.isEmpty(); }),
          R"({"success":true,"modules":[{"exam_id":"e2","exam_name":"Cardiology"}]})"}},
        {"test gap",
         {"/practice/test-gap", probe<TestGap>(&PracticeAiSurfaces::getTestGap, &TestGap::isShowable),
          R"({"success":true,"gap":12,"signal":"practice_ahead"})"}},
        {"time pattern",
         {"/practice/time-pattern", probe<TimePattern>(&PracticeAiSurfaces::getTimePattern, &TimePattern::isShowable),
          R"({"success":true,"sample_size":10})"}},
        {"difficulty",
         {"/practice/difficulty", probe<DifficultyBreakdown>(&PracticeAiSurfaces::getDifficulty, &DifficultyBreakdown::hasAnyData),
          R"({"success":true,"buckets":[{"label":"easy","total":3}]})"}},
        {"weak concepts",
         {"/practice/weak-concepts",
          probe<WeakConceptsResult>(&PracticeAiSurfaces::getWeakConcepts, [](const auto& r) { return !r.isEmpty(); }),
          R"({"success":true,"clusters":[{"concept":"Preload"}]})"}},
        {"recommendation",
         {"/practice/recommendation",
          probe<PracticeRecommendation>(&PracticeAiSurfaces::getRecommendation, [](const auto& r) { return !r.isEmpty(); }),
          R"({"success":true,"headline":"Revise your wrong answers"})"}},
        {"topic accuracy",
         {"/practice/topic-accuracy",
          probe<TopicAccuracyMap>(&PracticeAiSurfaces::getTopicAccuracy, [](const auto& m) { return !m.topics.isEmpty(); }),
          R"({"success":true,"topics":{"t1":{"answered":4}}})"}},
    };
}
}  // namespace

// Members are declared in the order they depend on each other: surfaces_ is constructed from
// *overview_, and the services run against the world.
class PracticeAiSurfacesTest : public QObject {
    Q_OBJECT
private slots:
    // The surfaces take the overview service by dereferencing its pointer, so overview_ has to be
    // filled first.
    void init() {
        world_ = std::make_unique<StudyWorld>();
        overview_ = std::make_unique<PracticeOverviewService>();
        surfaces_ = std::make_unique<PracticeAiSurfaces>(*overview_);
    }
    // Torn down in reverse order, so that nothing is destroyed while an object built on top of it
    // still exists.
    void cleanup() {
        surfaces_.reset();
        overview_.reset();
        world_.reset();
    }

    // Every kind: the envelope, failures never remembered, the 300 s lifetime, force.
    void eachKind_data() {
        QTest::addColumn<int>("kind");
        // Reading first from a temporary list is fine here, because the names are string literals
        // and outlive it.
        for (int i = 0; i < kinds().size(); ++i) QTest::newRow(kinds()[i].first) << i;
    }
    void eachKind() {
        QFETCH(int, kind);
        const Kind k = kinds()[kind].second;
        const QString path = StudyWorld::path(k.path);
        // Counts requests to this kind's path since init; the numbers compared below are running
        // totals, not differences.
        const auto sent = [&] { return world_->net().count("GET", path); };
        // Replies are handed out in this order, one per request, and the last one goes on
        // answering: requests 5 and 6 below still have to show a good reply.
        world_->net().on("GET", path,
                         {Answer::json(500, k.goodReply), Answer::json(200, R"({"success":false})"),
                          Answer::json(200, R"({"success":true,"data":{"headline":"x"}})"),
                          Answer::json(200, k.goodReply)});
        // A 5xx body, a refusal and fields inside "data" show nothing and are not remembered.
        QVERIFY(!k.call(*surfaces_, "e1", false));
        // Had the 500 been remembered, this call would send nothing and the total would stay at 1
        // instead of reaching 2.
        QVERIFY(!k.call(*surfaces_, "e1", false));
        QCOMPARE(sent(), 2);
        k.call(*surfaces_, "e1", false);
        // Forced, so the fourth request goes out whatever the third reply left behind; its good
        // answer is the one whose age is measured next.
        QVERIFY(k.call(*surfaces_, "e1", true));
        QCOMPARE(sent(), 4);
        // Fresh for 300 s, stale at exactly 300 s; force asks at once.
        world_->clock().advance(299'999);
        QVERIFY(k.call(*surfaces_, "e1", false));
        QCOMPARE(sent(), 4);
        // 299 999 ms plus this 1 ms makes exactly 300 000 ms since request 4, the first age that
        // counts as stale.
        world_->clock().advance(1);
        QVERIFY(k.call(*surfaces_, "e1", false));
        QCOMPARE(sent(), 5);
        // Request 5 was answered with no time passed since, so only force can explain a sixth
        // request.
        QVERIFY(k.call(*surfaces_, "e1", true));
        QCOMPARE(sent(), 6);
        // Signed out: nothing is asked and nothing shown, also not from another account's cache.
        world_->signIn(QStringLiteral("Bearer "));
        QVERIFY(!k.call(*surfaces_, "e1", false));
        // Request 6 is still fresh, yet the new token leads to one more request, because an answer
        // belongs to the account that asked. The total of 7 also proves that the call with the
        // empty bearer token sent nothing.
        world_->signIn(QStringLiteral("tok-2"));
        k.call(*surfaces_, "e1", false);
        QCOMPARE(sent(), 7);
    }

    // Which replies are worth a card: each kind on both sides of its rule.
    void worthACard_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("shown");
        // The limit is inclusive: 9 samples hide the card, 10 show it.
        QTest::newRow("time pattern of 9") << "time" << R"({"sample_size":9})" << false;
        QTest::newRow("time pattern of 10") << "time" << R"({"sample_size":10})" << true;
        QTest::newRow("gap without signal") << "gap" << R"({"gap":12})" << false;
        QTest::newRow("signal without gap") << "gap" << R"({"signal":"practice_ahead"})" << false;
        // A gap of 0 still counts as a gap; what matters is that both fields are there, not that
        // the number is large.
        QTest::newRow("gap and signal") << "gap" << R"({"gap":0,"signal":"even"})" << true;
        QTest::newRow("prediction, not available") << "prediction" << R"({"available":false,"predicted_score":{"low":1,"high":2}})" << false;
        QTest::newRow("prediction, too little data")
            << "prediction" << R"({"available":true,"insufficient_data":true,"predicted_score":{"low":1,"high":2}})" << false;
        QTest::newRow("prediction without a high end") << "prediction" << R"({"available":true,"predicted_score":{"low":1}})" << false;
        QTest::newRow("prediction with both ends") << "prediction" << R"({"available":true,"predicted_score":{"low":1,"high":2}})" << true;
        // A bucket in the list is not enough, at least one needs a total above zero.
        QTest::newRow("difficulty all empty") << "difficulty" << R"({"buckets":[{"label":"easy","total":0}]})" << false;
        QTest::newRow("blank headline") << "recommendation" << R"({"headline":"   "})" << false;
    }
    // The replies carry no "success" field, since fromJson is called without the service; only the
    // model's own rule decides here.
    void worthACard() {
        QFETCH(QString, kind);
        QFETCH(QString, reply);
        QFETCH(bool, shown);
        const Json j = Json::parse(reply.toStdString());
        bool got = false;
        if (kind == QLatin1String("time")) got = TimePattern::fromJson(j).isShowable();
        else if (kind == QLatin1String("gap")) got = TestGap::fromJson(j).isShowable();
        else if (kind == QLatin1String("prediction")) got = ExamPrediction::fromJson(j).isShowable();
        else if (kind == QLatin1String("difficulty")) got = DifficultyBreakdown::fromJson(j).hasAnyData();
        else got = !PracticeRecommendation::fromJson(j).isEmpty();
        QCOMPARE(got, shown);
    }

    void modelsReadTheWire() {
        const Json prediction = Json::parse(R"({"success":true,"available":true,"predicted_score":{"low":410.5,"high":455},
            "predicted_rank":{"low":1200.7,"high":2400},"cohort":{"total_attempters":90}})");
        const ExamPrediction p = ExamPrediction::fromJson(prediction);
        QCOMPARE(p.predictedScoreLow, std::optional<double>(410.5));
        // Ranks are whole numbers, so 1200.7 loses its fraction and becomes 1200, while the score
        // above keeps its 410.5.
        QCOMPARE(p.predictedRankLow, std::optional<int>(1200));
        QCOMPARE(p.cohortTotalAttempters, std::optional<int>(90));
        // With "available" sent as text, the 5 in readiness_pct is left unread.
        QVERIFY(!ExamPrediction::fromJson(Json::parse(R"({"available":"true","readiness_pct":5})")).readinessPct);

        // The bare 3 is skipped, which makes the object the first module. In its topics null and
        // the empty string drop out and the number 12 becomes text. value(0) gives a default
        // module if the list is empty, so a failure shows up in the comparison.
        const RelatedModule module =
            RelatedModulesResult::fromJson(Json::parse(R"({"modules":[3,{"shared_topics":["Heart",null,"",12]}]})")).modules.value(0);
        QCOMPARE(module.sharedTopics, (QStringList{"Heart", "12"}));

        const auto buckets = DifficultyBreakdown::fromJson(Json::parse(R"({"buckets":[{"total":0},"x",{"total":3}]})"));
        // Only the "x" is dropped; the bucket with total 0 stays in the list, and the one with 3
        // is what gives hasAnyData its yes.
        QCOMPARE(buckets.buckets.size(), 2);
        QVERIFY(buckets.hasAnyData());

        // The gap is the fourth value minus the third, capped at an hour: 5000 - 30 = 4970 becomes
        // 3600. Below, 20 - 50 stays -30, so the sign survives.
        QCOMPARE((TimePattern{20, 0, 30, 5000, {}}.gapSeconds()), 3600);
        QCOMPARE((TimePattern{20, 0, 50, 20, {}}.gapSeconds()), -30);
        QVERIFY(PracticeRecommendation::fromJson(Json::parse(R"({"headline":"   "})")).isEmpty());
        QCOMPARE(PracticeRecommendation::fromJson(Json::object()).tone, QStringLiteral("info"));

        const TopicAccuracyMap map = TopicAccuracyMap::fromJson(Json::parse(R"({"topics":{"Ab":{"answered":4},"c":7}})"));
        QCOMPARE(map.topics.size(), 1);
        QCOMPARE(map.lookup("Ab").answered, 4);
        // A missing accuracy stays empty instead of turning into 0, which would read as all
        // answers wrong.
        QVERIFY(!map.lookup("Ab").accuracy);
        // Lookup respects case, and an unknown topic gives a default value. The entry "c" held a
        // number instead of an object and was never taken in, so it looks just as unknown.
        QCOMPARE(map.lookup("ab"), TopicAccuracy{});
        QCOMPARE(map.lookup("c"), TopicAccuracy{});

        // A count of the wrong type fails the whole reply.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, TimePattern::fromJson(Json::parse(R"({"sample_size":"12"})")));
        // An element that is no object is skipped, but an object with a badly typed count throws
        // and takes the whole list with it.
        QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError,
                                 RelatedModulesResult::fromJson(Json::parse(R"({"modules":[{"shared_topic_count":"2"}]})")));
    }

    void invalidationIsPerExam() {
        world_->net().on("GET", StudyWorld::path("/practice/difficulty"),
                         Answer::json(200, R"({"success":true,"buckets":[{"total":1}]})"));
        awaitTask(surfaces_->getDifficulty("e1"));
        awaitTask(surfaces_->getDifficulty("e2"));
        // Four reads give three requests: one each for e1 and e2, then a second one for e1. The
        // last read of e2 comes from the cache, which is why the newest request still names e1.
        surfaces_->invalidateAi("e1");
        awaitTask(surfaces_->getDifficulty("e1"));
        awaitTask(surfaces_->getDifficulty("e2"));
        QCOMPARE(world_->sent("GET", "/practice/difficulty"), 3);
        QCOMPARE(world_->net().requests.last().url.query(), QStringLiteral("exam_id=e1"));
    }

    // Answers saved make every chapter's accuracy stale: the cache is emptied, listeners are
    // told, and an answer that was already on its way is not kept as the fresh one.
    void topicAccuracyGoesStale() {
        const QString path = StudyWorld::path("/practice/topic-accuracy");
        world_->net().on("GET", path,
                         {Answer::json(200, R"({"success":true,"topics":{"t":{"answered":1}}})").after(300),
                          Answer::json(200, R"({"success":true,"topics":{"t":{"answered":2}}})")});
        // The signal comes from the overview service although the test calls the surfaces, so both
        // must work on the same object.
        QSignalSpy spy(overview_.get(), &PracticeOverviewService::topicAccuracyVersionChanged);
        // The coroutine reaches this through the lambda object, so the lambda is kept in a named
        // variable that lives until awaitBoth is done. The empty map it returns is ignored.
        auto invalidateSoon = [this]() -> QCoro::Task<TopicAccuracyMap> {
            auto pause = Clock::sleep(10);
            co_await pause;
            surfaces_->invalidateAllTopicAccuracy();
            co_return TopicAccuracyMap{};
        };
        // The reply takes 300 ms and the invalidation comes after 10 ms, so it lands while the
        // request is under way. That caller still gets its answer of 1; the next read must ask
        // again and sees 2.
        const auto [inFlight, unused] = awaitBoth(surfaces_->getTopicAccuracy("ch 1"), invalidateSoon());
        QCOMPARE(inFlight.lookup("t").answered, 1);
        QCOMPARE(spy.size(), 1);
        QCOMPARE(awaitTask(surfaces_->getTopicAccuracy("ch 1")).lookup("t").answered, 2);
        QCOMPARE(world_->net().requests.last().url.query(QUrl::FullyEncoded), QStringLiteral("subcategory_id=ch%201"));
    }

    void hubLoadSharesRequestsWithCard() {
        world_->net().on("GET", StudyWorld::path("/practice/time-pattern"),
                         Answer::json(200, R"({"success":true,"sample_size":12})").after(100));
        // The forced and the plain call overlap during the 100 ms delay, so the second joins the
        // first one's request and both see 12.
        const auto [hub, card] = awaitBoth(surfaces_->getTimePattern("e1", true), surfaces_->getTimePattern("e1"));
        QCOMPARE(hub.sampleSize, 12);
        QCOMPARE(card.sampleSize, 12);
        QCOMPARE(world_->sent("GET", "/practice/time-pattern"), 1);
    }

private:
    std::unique_ptr<StudyWorld> world_;
    std::unique_ptr<PracticeOverviewService> overview_;
    std::unique_ptr<PracticeAiSurfaces> surfaces_;
};

// The class with Q_OBJECT is declared in a .cpp file, so the generated .moc has to be included
// after it.
REGISTER_TEST(PracticeAiSurfacesTest);
#include "practice_ai_surfaces_test.moc"

