#include <QTest>

#include "app/modules/mock_report/store/rank_insight_figures.h"
#include "tests/support/test_registry.h"

using namespace rank_insight_figures;

Q_DECLARE_METATYPE(rank_insight_figures::Tone)

// The rank-prediction insights' rules: inputs from the student's own report, the zone and tier
// colours, the impacts shown and the milestone badge.
class RankInsightFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void inputs_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("score");
        QTest::addColumn<int>("attempted");
        QTest::addColumn<int>("correct");
        QTest::newRow("answered count sent") << R"({"mymark":412,"Attemptquetion":120,"correctAnswers":100,"incorrectAnswers":20})" << true
                                             << 412 << 120 << 100;
        QTest::newRow("no answered count: right + wrong") << R"({"mymark":40.5,"Attemptquetion":0,"correctAnswers":12,"incorrectAnswers":8})"
                                                          << true << 41 << 20 << 12;
        QTest::newRow("marks below 1") << R"({"mymark":0.5,"correctAnswers":1})" << false << 0 << 0 << 0;
        QTest::newRow("negative marks") << R"({"mymark":-4})" << false << 0 << 0 << 0;
        QTest::newRow("no marks") << R"({"correctAnswers":3})" << false << 0 << 0 << 0;
    }
    void inputs() {
        QFETCH(QString, json);
        QFETCH(bool, shown);
        QFETCH(int, score);
        QFETCH(int, attempted);
        QFETCH(int, correct);
        const auto in = inputsOf(ReportByCategoryModel::fromJson(Json::parse(json.toStdString())));
        QCOMPARE(in.has_value(), shown);
        if (in) QCOMPARE(*in, (Inputs{score, attempted, correct}));
        QVERIFY(!inputsOf(std::nullopt));
    }

    void tones_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("word");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("safe, any case") << "zone" << "safe" << Tone::success;
        QTest::newRow("moderate") << "zone" << "MODERATE" << Tone::accent;
        QTest::newRow("competitive") << "zone" << "Competitive" << Tone::warning;
        QTest::newRow("missing zone") << "zone" << "—" << Tone::danger;
        QTest::newRow("achieved") << "status" << "ACHIEVED" << Tone::success;
        QTest::newRow("achieved in lower case is not") << "status" << "achieved" << Tone::warning;
        QTest::newRow("reachable") << "status" << "REACHABLE" << Tone::accent;
    }
    void tones() {
        QFETCH(QString, kind);
        QFETCH(QString, word);
        QFETCH(Tone, tone);
        QCOMPARE(kind == QLatin1String("zone") ? zoneTone(word) : statusTone(word), tone);
    }

    void impacts() {
        QList<DensityImpact> all;
        for (int extra : {15, 10, 5, 25, 20}) all << DensityImpact{extra, 1.0, QString()};
        QList<qint64> shown;
        for (const auto& i : shownImpacts(all)) shown << i.extraMarks;
        QCOMPARE(shown, (QList<qint64>{10, 5, 20}));
        QVERIFY(shownImpacts({DensityImpact{15, 1, {}}, DensityImpact{25, 1, {}}}).isEmpty());
    }

    void badgesAndNumbers() {
        QCOMPARE(milestoneBadge(QStringLiteral("Top 1000")), QStringLiteral("1000"));
        QCOMPARE(milestoneBadge(QStringLiteral("AIIMS cut-off")), QStringLiteral("AIIMS cut-off"));
        QCOMPARE(numberText(12), QStringLiteral("12"));
        QCOMPARE(numberText(12.5), QStringLiteral("12.5"));
    }
};

REGISTER_TEST(RankInsightFiguresTest);
#include "rank_insight_figures_test.moc"
