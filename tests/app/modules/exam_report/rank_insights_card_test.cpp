#include <QTest>
#include <QUrl>

#include "app/helpers/service_roots.h"
#include "app/modules/exam_report/view/rank_prediction_insights_card.h"
#include "app/services/mock/rank_prediction_service.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using Answer = testing_support::FakeTransport::Answer;

namespace {
QString predictionPath(const char* path) { return QUrl(ServiceRoots::predictionRoot()).path() + QLatin1String(path); }
}  // namespace

// What the insights card shows when the rank-prediction service answers only in part: a part it
// did not answer is left out and the rest shows; a reply of the wrong shape hides the card.
class RankInsightsCardTest : public QObject {
    Q_OBJECT
private slots:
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
        auto* card = new RankPredictionInsightsCard(412, 0, 0, &service, &host);
        host.show();
        QVERIFY(QTest::qWaitFor([&] { return !card->loading(); }, 5000));
        QCOMPARE(card->isVisibleTo(&host), shown);
        QCOMPARE(card->findChild<QWidget*>(QStringLiteral("zoneSection")) != nullptr, shown);
        QVERIFY(!card->findChild<QWidget*>(QStringLiteral("densitySection")));
        QCOMPARE(net.requests.size(), 4);
    }
};

REGISTER_TEST(RankInsightsCardTest);
#include "rank_insights_card_test.moc"
