/*
 * Checks the trajectory figures worked out from a candidate's mock results, and the card that
 * shows them. Rows come from a fixture file or inline JSON, go through series_trajectory::of, and
 * the resulting value feeds the text helpers and the chart geometry. The same rows also build a
 * SeriesTrajectoryCard, whose labels are found by object name and must agree with the helper
 * output. Chart scaling has its own data-driven test, so its numbers do not depend on any fixture.
 */
#include <QFile>
#include <QPointF>
#include <QTest>

#include "app/models/trend_analysis_model.h"
#include "app/modules/rank_list/store/series_trajectory.h"
#include "app/modules/rank_list/view/series_trajectory_card.h"
#include "app/widgets/kit_text.h"
#include "tests/support/test_registry.h"

namespace {

// Rows with only the keys the trajectory reads (the trend model itself needs many more).
QList<TrendAnalysisModel> trajectoryRows(const Json& list) {
    QList<TrendAnalysisModel> rows;
    for (const Json& j : list) {
        TrendAnalysisModel r;
        // A key missing from the JSON leaves the model's default in place, which lets the inline
        // rows further down omit rank or candidate count.
        if (j.contains("mymark")) r.mymark = j["mymark"];
        if (j.contains("userRank")) r.userRank = j["userRank"].get<qint64>();
        if (j.contains("candidate")) r.candidate = j["candidate"].get<qint64>();
        rows << r;
    }
    return rows;
}

QList<TrendAnalysisModel> trajectoryFixture(const char* name) {
    // QFINDTESTDATA looks the file up relative to this source or the build tree. If it cannot be
    // opened the list is empty, so a lost fixture shows up as a row count mismatch (0 against 2),
    // not a crash.
    QFile f(QFINDTESTDATA(QStringLiteral("fixtures/") + QString::fromLatin1(name)));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return trajectoryRows(Json::parse(f.readAll().toStdString()));
}

QStringList trajectoryTexts(QWidget* root, const char* name) {
    QStringList out;
    // Matches come in child order, so the expected lists below also pin that the score chart is
    // added before the rank chart.
    for (auto* t : root->findChildren<KitText*>(QString::fromLatin1(name))) out << t->text();
    return out;
}

}  // namespace

class SeriesTrajectoryTest : public QObject {
    Q_OBJECT
private slots:
    // Two mocks: 40 → 52 marks, rank 300 → 180, 100 candidates in the last row.
    void twoMocks() {
        const auto rows = trajectoryFixture("trend_two_mocks.json");
        QCOMPARE(rows.size(), 2);
        const auto t = series_trajectory::of(rows);
        QVERIFY(t);
        QCOMPARE(series_trajectory::headerLine(*t), QStringLiteral("2 attempts · +12 marks overall"));
        QVERIFY(t->improving);
        QCOMPARE(series_trajectory::pillText(t->change, QString(), QString()), QStringLiteral("+12"));
        QCOMPARE(series_trajectory::pillText(t->ranksGained, QStringLiteral("+"), QStringLiteral(" ranks gained")), QStringLiteral("+120 ranks gained"));
        // One step between two exams, so the average is 12 / 1. The projection adds that to the
        // last mark: 52 + 12 = 64.
        QCOMPARE(series_trajectory::averageText(*t), QStringLiteral("+12.0 marks/exam"));
        QCOMPARE(series_trajectory::ranksGainedText(*t), QStringLiteral("120"));
        QCOMPARE(series_trajectory::projectedText(*t), QStringLiteral("~64 / 100"));
        // The rank axis is padded by 5 percent at each end: 180 × 0.95 = 171 and 300 × 1.05 = 315.
        QCOMPARE(t->rankBottom, 171.0);
        QCOMPARE(t->rankTop, 315.0);
        // Inverted: the better (smaller) rank sits near the top, the first near the bottom.
        const auto pts = series_trajectory::chartPoints(t->ranks, {t->rankTop, t->rankBottom, true}, 200, 120);
        // The axis spans 144 ranks. Rank 180 gives t = 9 / 144 = 0.0625 and y = 12 + 86 × 0.0625,
        // about 17.4; rank 300 gives t = 129 / 144 and y about 89.
        QVERIFY(pts[1].y() < 30);
        QVERIFY(pts[0].y() > 70);
        QCOMPARE(pts[0].x(), 0.0);
        QCOMPARE(pts[1].x(), 200.0);

        SeriesTrajectoryCard card(rows);
        card.resize(480, 600);
        QCOMPARE(trajectoryTexts(&card, "trajectoryHeader"), QStringList{"2 attempts · +12 marks overall"});
        QCOMPARE(trajectoryTexts(&card, "chartRange"), (QStringList{"40 → 52", "#300 → #180"}));
        QCOMPARE(trajectoryTexts(&card, "chartPill"), (QStringList{"+12", "+120 ranks gained"}));
    }

    // The scale of the score chart and the plot's edges on a fixed canvas.
    void scaling_data() {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("top");
        QTest::addColumn<double>("bottom");
        QTest::addColumn<bool>("invert");
        QTest::addColumn<QList<double>>("ys");
        // Plot from y 12 (top) to 120 − 22 = 98 (bottom).
        QTest::newRow("top and bottom") << QList<double>{0, 100} << 100.0 << 0.0 << false << QList<double>{98, 12};
        QTest::newRow("inverted") << QList<double>{0, 100} << 100.0 << 0.0 << true << QList<double>{12, 98};
        // Values are not clamped to the axis: 150 gives t = 1.5 and y = 98 − 129 = −31, while −50
        // gives y = 98 + 43 = 141.
        QTest::newRow("above the top, below 0") << QList<double>{150, -50} << 100.0 << 0.0 << false << QList<double>{-31, 141};
        // All ranks 1: 0.95 to 1.05 widens to a range of 1, so t = 0.05 everywhere.
        QTest::newRow("flat ranks") << QList<double>{1, 1} << 1.05 << 0.95 << true << QList<double>{12 + 86 * 0.05, 12 + 86 * 0.05};
    }
    void scaling() {
        QFETCH(QList<double>, values);
        QFETCH(double, top);
        QFETCH(double, bottom);
        QFETCH(bool, invert);
        QFETCH(QList<double>, ys);
        const auto pts = series_trajectory::chartPoints(values, {top, bottom, invert}, 300, 120);
        QCOMPARE(pts.size(), ys.size());
        for (int i = 0; i < ys.size(); ++i) QVERIFY2(qAbs(pts[i].y() - ys[i]) < 1e-9, qPrintable(QString::number(pts[i].y())));
        // A lone value has no span to spread over, so it sits in the middle of the width: 300 / 2.
        QCOMPARE(series_trajectory::chartPoints({5}, {10, 0, false}, 300, 120).first().x(), 150.0);
    }

    // Falling and flat marks, no candidates, a single row.
    void otherSeries() {
        auto falling = series_trajectory::of(trajectoryRows(Json::parse(R"([{"mymark": 60, "userRank": 10}, {"mymark": 45, "userRank": 20, "candidate": 0}])")));
        QVERIFY(falling && !falling->improving);
        QCOMPARE(series_trajectory::headerLine(*falling), QStringLiteral("2 attempts · -15 marks overall"));
        QCOMPARE(series_trajectory::pillText(falling->change, QString(), QString()), QStringLiteral("-15"));
        QCOMPARE(series_trajectory::averageText(*falling), QStringLiteral("-15.0 marks/exam"));
        // A tenth above the highest mark: 60 × 1.1. The projection is 45 − 15 = 30, and a
        // candidate count of 0 is printed as it is.
        QCOMPARE(falling->scoreTop, 66.0);
        QCOMPARE(series_trajectory::projectedText(*falling), QStringLiteral("~30 / 0"));
        auto flat = series_trajectory::of(trajectoryRows(Json::parse(R"([{"mymark": 50.5}, {"mymark": 50.5}])")));
        // No change does not count as improving, though the header still shows it with a plus
        // sign.
        QVERIFY(flat && !flat->improving);
        QCOMPARE(series_trajectory::headerLine(*flat), QStringLiteral("2 attempts · +0 marks overall"));
        // A change needs two points, so one row yields no trajectory and the card built from it
        // hides itself.
        QVERIFY(!series_trajectory::of(trajectoryRows(Json::parse(R"([{"mymark": 50}])"))));
        SeriesTrajectoryCard single(trajectoryRows(Json::parse(R"([{"mymark": 50}])")));
        QVERIFY(single.isHidden());
    }
};

REGISTER_TEST(SeriesTrajectoryTest);
#include "series_trajectory_test.moc"
