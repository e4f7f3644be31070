/*
 * Runs the real insights card and the real prediction service against a fake transport, so a test
 * controls each of the four endpoints and nothing reaches a network. The flow is the same in both
 * tests: register the answers, build the service, create the card inside a host widget, wait until
 * it stops loading, then look up its child widgets by object name. The answers must be registered
 * before the card is created, because the card sends its requests by itself.
 */
#include <QTest>
#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/modules/exam_report/view/rank_prediction_insights_card.h"
#include "app/services/mock/rank_prediction_service.h"
#include "app/widgets/kit_text.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using Answer = testing_support::FakeTransport::Answer;

namespace {
// Keeps the path of the service root and drops its scheme and host, since the fake transport is
// given paths to match.
QString predictionPath(const char* path) { return QUrl(ServiceRoots::predictionRoot()).path() + QLatin1String(path); }
}  // namespace

// What the insights card shows when the rank-prediction service answers only in part: a part it
// did not answer is left out and the rest shows; a reply of the wrong shape hides the card.
class RankInsightsCardTest : public QObject {
    Q_OBJECT
private slots:
    // An unavailable endpoint (503) costs the card one section, while a 200 whose figure is text
    // instead of an object or number it can use takes the whole card away.
    void partialAnswers_data() {
        QTest::addColumn<Answer>("density");
        QTest::addColumn<bool>("shown");
        QTest::newRow("density unavailable") << Answer::json(503, "{}") << true;
        QTest::newRow("density of the wrong shape") << Answer::json(200, R"({"students_per_mark":"12"})") << false;
    }
    void partialAnswers() {
        QFETCH(Answer, density);
        QFETCH(bool, shown);
        testing_support::FakeTransport net;
        net.on("POST", predictionPath("/zone_classifier"), Answer::json(200, R"({"current_zone":"SAFE"})"));
        net.on("POST", predictionPath("/topper_benchmark"), Answer::json(200, R"({"reference_year":2025,"key_insight":"Close"})"));
        net.on("POST", predictionPath("/competition_density"), density);
        net.on("POST", predictionPath("/improvement_planner"), Answer::json(200, R"({"predicted_rank":"1200"})"));
        RankPredictionService service;
        QWidget host;
        host.resize(800, 600);
        // The host owns the card. Locals are destroyed in reverse order, so the host and its card
        // go before the service and the transport they use.
        auto* card = new RankPredictionInsightsCard(412, 0, 0, PaperReach{}, &service, &host);
        host.show();
        QVERIFY(QTest::qWaitFor([&] { return !card->loading(); }, 5000));
        QCOMPARE(card->isVisibleTo(&host), shown);
        QCOMPARE(card->findChild<QWidget*>(QStringLiteral("zoneSection")) != nullptr, shown);
        QVERIFY(!card->findChild<QWidget*>(QStringLiteral("densitySection")));
        // One request for each endpoint: a 503 is not retried.
        QCOMPARE(net.requests.size(), 4);
    }

    // On a five-question paper with three right (scored 360 on the 600 scale), the card offers
    // no tier or milestone asking for more right answers than the two open questions, nor for
    // more than the scale's full marks; an achieved tier stays.
    void onlyStepsThePaperAllows() {
        testing_support::FakeTransport net;
        net.on("POST", predictionPath("/zone_classifier"), Answer::json(503, "{}"));
        net.on("POST", predictionPath("/competition_density"), Answer::json(503, "{}"));
        // With two open questions and a score of 360, "Top 1000" falls out for asking 8 more right
        // answers. "Top 1" asks just 1, but 360 + 250 = 610 is past 600.
        net.on("POST", predictionPath("/topper_benchmark"), Answer::json(200, R"({"reference_year":2025,"reachable_tiers":[
            {"tier":"Top 5000","status":"ACHIEVED","gap":0,"extra_correct":0},
            {"tier":"Top 2000","status":"REACHABLE","gap":8,"extra_correct":2},
            {"tier":"Top 1000","status":"REACHABLE","gap":40,"extra_correct":8},
            {"tier":"Top 1","status":"REACHABLE","gap":250,"extra_correct":1}]})"));
        net.on("POST", predictionPath("/improvement_planner"), Answer::json(200, R"({"milestones":[
            {"target":"Top 2000","score_needed":368,"marks_gap":8,"extra_correct_needed":2},
            {"target":"Top 1000","score_needed":400,"marks_gap":40,"extra_correct_needed":8},
            {"target":"Top 1","score_needed":610,"marks_gap":250,"extra_correct_needed":1}]})"));
        RankPredictionService service;
        QWidget host;
        host.resize(800, 900);
        auto* card = new RankPredictionInsightsCard(360, 0, 0, PaperReach{2, 600}, &service, &host);
        host.show();
        QVERIFY(QTest::qWaitFor([&] { return !card->loading(); }, 5000));
        QStringList gaps;
        for (auto* gap : card->findChildren<KitText*>(QStringLiteral("tierGap"))) gaps << gap->text();
        QCOMPARE(gaps, QStringList{QStringLiteral("+2 correct • +8 marks")});
        // Two tiers remain, yet there was one gap line above, as an achieved tier shows its status
        // without a gap.
        QCOMPARE(card->findChildren<QWidget*>(QStringLiteral("tierStatus")).size(), 2);
        QStringList badges;
        for (auto* badge : card->findChildren<KitText*>(QStringLiteral("milestoneBadge"))) badges << badge->text();
        QCOMPARE(badges, QStringList{QStringLiteral("2000")});
    }
};

REGISTER_TEST(RankInsightsCardTest);
#include "rank_insights_card_test.moc"
