#include <QTest>
#include <cmath>

#include "app/modules/exam_report/store/outcome_content.h"
#include "app/modules/exam_report/store/overview_content.h"
#include "app/modules/exam_report/store/rank_zone.h"
#include "app/modules/exam_report/store/score_hero_content.h"
#include "app/modules/exam_report/store/time_behaviour_content.h"
#include "app/modules/exam_report/store/topic_insights_content.h"
#include "tests/support/test_registry.h"

namespace {

ExamReport reportFrom(const char* json) { return ExamReport::fromJson(Json::parse(json)); }

TestExamPaperListModel paperOf(const char* type, const char* name) {
    TestExamPaperListModel p;
    if (*type) p.examType = QString::fromUtf8(type);
    if (*name) p.examName = QString::fromUtf8(name);
    return p;
}

}  // namespace

// The figures the report's first cards show, worked out from a report without widgets.
class ReportFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void rankZones_data() {
        QTest::addColumn<qint64>("rank");
        QTest::addColumn<QString>("zone");
        QTest::newRow("negative") << qint64(-3) << "";
        QTest::newRow("zero") << qint64(0) << "";
        QTest::newRow("first") << qint64(1) << "TOPPER";
        QTest::newRow("100") << qint64(100) << "TOPPER";
        QTest::newRow("101") << qint64(101) << "SAFE";
        QTest::newRow("1000") << qint64(1000) << "SAFE";
        QTest::newRow("1001") << qint64(1001) << "COMPETITIVE";
        QTest::newRow("5000") << qint64(5000) << "COMPETITIVE";
        QTest::newRow("5001") << qint64(5001) << "BELOW AVG";
        QTest::newRow("10000") << qint64(10000) << "BELOW AVG";
        QTest::newRow("10001") << qint64(10001) << "RISKY";
    }
    void rankZones() {
        QFETCH(qint64, rank);
        QFETCH(QString, zone);
        QCOMPARE(rank_zone::labelFor(rank), zone);
        QVERIFY(rank_zone::labelFor(std::nullopt).isEmpty());
    }

    void scoreHero_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("rankOne");  // empty: none
        QTest::addColumn<QStringList>("expected");  // share, accuracy, time, rank, note, rank-1 line
        QTest::addColumn<QList<qint64>>("segments");
        QTest::addColumn<double>("progress");
        QTest::newRow("typical") << R"({"correctAnswers":30,"incorrectAnswers":4,"skippedAnswers":116,"Question":150,
                                        "mymark":116,"mark":600,"accuracyPercentage":"88.24","totalTime":"01:02:10","userRank":12})"
                                 << R"({"mymark":560,"mark":600})"
                                 << QStringList{"20%", "88.24%", "01:02:10", "#12", "", "Rank 1: 560/600"}
                                 << QList<qint64>{30, 4, 116} << 116.0 / 600.0;
        QTest::newRow("score above the marking") << R"({"correctAnswers":30,"incorrectAnswers":4,"mymark":118,"mark":600})" << ""
                                                 << QStringList{"88%", "0%", "0:00", "—", "(+2 vs derived)", ""}
                                                 << QList<qint64>{30, 4} << 118.0 / 600.0;
        QTest::newRow("score below the marking") << R"({"correctAnswers":30,"incorrectAnswers":4,"mymark":114,"Time":"00:40:00"})"
                                                 << R"({"mark":600})"
                                                 << QStringList{"88%", "0%", "00:40:00", "—", "(-2 vs derived)", ""}
                                                 << QList<qint64>{30, 4} << 0.0;
        QTest::newRow("empty report") << "{}" << R"({"mymark":400})" << QStringList{"0%", "0%", "0:00", "—", "", "Rank 1: 400/0"}
                                      << QList<qint64>{} << 0.0;
        QTest::newRow("correct 0 of 150") << R"({"Question":150,"skippedAnswers":150,"mark":600})" << ""
                                          << QStringList{"0%", "0%", "0:00", "—", "", ""} << QList<qint64>{150} << 0.0;
        QTest::newRow("negative counts and marks") << R"({"correctAnswers":-5,"incorrectAnswers":-2,"mymark":-40,"mark":600,"userRank":-1})"
                                                   << "" << QStringList{"0%", "0%", "0:00", "—", "(-22 vs derived)", ""}
                                                   << QList<qint64>{} << 0.0;
        QTest::newRow("score above the total") << R"({"correctAnswers":200,"Question":150,"mymark":800,"mark":600})" << ""
                                               << QStringList{"100%", "0%", "0:00", "—", "", ""} << QList<qint64>{200} << 1.0;
        QTest::newRow("accuracy not a number") << R"({"accuracyPercentage":"NaN","mark":0,"mymark":12,"correctAnswers":3})" << ""
                                               << QStringList{"100%", "0%", "0:00", "—", "", ""} << QList<qint64>{3} << 0.0;
        QTest::newRow("accuracy infinite") << R"({"accuracyPercentage":"Infinity"})" << ""
                                           << QStringList{"0%", "0%", "0:00", "—", "", ""} << QList<qint64>{} << 0.0;
    }
    void scoreHero() {
        QFETCH(QString, report);
        QFETCH(QString, rankOne);
        QFETCH(QStringList, expected);
        QFETCH(QList<qint64>, segments);
        QFETCH(double, progress);
        const std::optional<ExamReport> first = rankOne.isEmpty() ? std::nullopt : std::optional(reportFrom(rankOne.toUtf8()));
        const auto c = ScoreHeroContent::from(reportFrom(report.toUtf8()), first, QString());
        QCOMPARE((QStringList{c.correctShare, c.accuracy, c.time, c.rank, c.markingNote, c.rankOneLine}), expected);
        QList<qint64> counts;
        for (const auto& s : c.segments) counts.append(s.count);
        QCOMPARE(counts, segments);
        QVERIFY(qFuzzyCompare(1 + c.progress, 1 + progress));
        QVERIFY(c.zone.isEmpty());
    }

    void heroChipsAndZone() {
        const auto c = ScoreHeroContent::from(reportFrom(R"({"correctAnswers":30,"incorrectAnswers":4,"skippedAnswers":6,"mymark":116})"),
                                              std::nullopt, QStringLiteral("competitive"));
        QCOMPARE(c.zone, QStringLiteral("COMPETITIVE"));
        QCOMPARE(c.zoneColor, QColor::fromRgba(0xFF8BC34A));
        QCOMPARE(c.chips.size(), 3);
        QCOMPARE((QStringList{c.chips[0].text, c.chips[1].text, c.chips[2].text}), (QStringList{"30 correct", "4 wrong", "6 skip"}));
        QCOMPARE(c.chips[1].color, QColor::fromRgba(ScoreHeroContent::kWrong));
        QCOMPARE(c.earned, QStringLiteral("+120 earned"));
        QCOMPARE(c.lost, QStringLiteral("-4 lost"));
        QCOMPARE(c.markingTotal, QStringLiteral("= 116"));
        QCOMPARE(ScoreHeroContent::zoneColorFor("SAFE"), QColor::fromRgba(0xFF4CAF50));
        QCOMPARE(ScoreHeroContent::zoneColorFor("BELOW AVG"), QColor::fromRgba(0xFFFF9800));
        QCOMPARE(ScoreHeroContent::zoneColorFor("RISKY"), QColor::fromRgba(0xFFF44336));
    }

    void neetSsFamily_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("family");
        QTest::newRow("plain grand test") << R"({"is_neet_ss":false,"is_inisset":false,"predicted_rank_2024":"0000 - 0000"})"
                                          << "MOCK" << "Grand Test" << false;
        QTest::newRow("flag") << R"({"is_inisset":true})" << "" << "" << true;
        QTest::newRow("meaningful 2026 range") << R"({"predicted_rank_2026":"120 - 300"})" << "" << "" << true;
        QTest::newRow("placeholder ranges") << R"({"predicted_rank_2022":"00000 - 00000","predicted_rank_2023":"  "})" << "" << "" << false;
        QTest::newRow("category keyword") << R"({"category_name":"Velmarune Surgical"})" << "" << "" << true;
        QTest::newRow("type NEET_SS") << "{}" << "NEET_SS" << "" << true;
        QTest::newRow("type with spaces and dashes") << "{}" << " vova-du neet - ss " << "" << true;
        QTest::newRow("mock named NEET") << "{}" << "Mock" << "NEET SS GT 3" << true;
        QTest::newRow("test named NEET") << "{}" << "test" << "NEET SS GT 3" << false;
    }
    void neetSsFamily() {
        QFETCH(QString, report);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, family);
        QCOMPARE(OverviewContent::isNeetSsExam(reportFrom(report.toUtf8()), paperOf(type.toUtf8(), name.toUtf8())), family);
    }

    // Years: placeholders dropped, a range without a dash, digits-only ranks in the grid, and
    // the best / worst summary that reads only a plain leading number.
    void yearGridAndSummary() {
        const auto c = OverviewContent::from(reportFrom(R"({"predicted_rank_2022":"1800 - 2100","predicted_rank_2023":"950 - 1200",
            "predicted_rank_2024":"2400 - 2800","mark":600,"mymark":300,"is_neet_ss":true})"), {});
        QCOMPARE(c.years.size(), 3);
        QCOMPARE(c.years[1].label, QStringLiteral("As per NEET SS '23"));
        QCOMPARE(c.years[1].range, QStringLiteral("#950 – 1200"));
        QCOMPARE((QStringList{c.years[0].zone, c.years[1].zone, c.years[2].zone}), (QStringList{"COMPETITIVE", "SAFE", "COMPETITIVE"}));
        QCOMPARE(c.summary.size(), 2);
        QCOMPARE(c.summary[0].label, QStringLiteral("Best (NEET SS '23)"));
        QCOMPARE(c.summary[0].value, QStringLiteral("#950"));
        QCOMPARE(*c.summary[0].color, QColor::fromRgba(0xFF8BC34A));
        QCOMPARE(c.summary[1].label, QStringLiteral("Worst (NEET SS '24)"));
        QCOMPARE(*c.summary[1].color, QColor::fromRgba(0xFFFF9800));
        QVERIFY(!c.banner);

        const auto odd = OverviewContent::from(reportFrom(R"({"predicted_rank_2022":"1200","predicted_rank_2023":"1,250 - 1,600",
            "predicted_rank_2024":"0000 - 0000"})"), paperOf("NEET_SS", ""));
        QCOMPARE(odd.years.size(), 2);
        QCOMPARE(odd.years[0].range, QStringLiteral("#1200 – 1200"));
        QCOMPARE(odd.years[1].zone, QStringLiteral("COMPETITIVE"));
        QCOMPARE(odd.summary[0].value, QStringLiteral("#1200"));
        QCOMPARE(odd.summary[1].value, QStringLiteral("#1200"));

        const auto none = OverviewContent::from(reportFrom(R"({"is_neet_ss":true,"predicted_rank_2022":"abc - def"})"), {});
        QCOMPARE(none.years.size(), 1);
        QCOMPARE(none.years[0].zone, QStringLiteral("—"));
        QCOMPARE(none.summary[0].value, QStringLiteral("—"));
        QVERIFY(!none.summary[0].color);
        QCOMPARE(none.summary[0].label, QStringLiteral("Best (NEET SS ')"));
    }

    void extrapolation_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("banner");       // "raw → scaled", empty: none
        QTest::addColumn<QList<qint64>>("prediction");  // score, attempted, correct; empty: none
        QTest::newRow("shorter mock") << R"({"mymark":300,"mark":400,"Attemptquetion":80,"correctAnswers":70,"predicted_rank_2024":"900 - 1000","is_neet_ss":true})"
                                      << "300/400 → 450/600" << QList<qint64>{450, 120, 105};
        QTest::newRow("full mock") << R"({"mymark":300,"mark":600,"Attemptquetion":80,"correctAnswers":70,"predicted_rank_2024":"900 - 1000"})"
                                   << "" << QList<qint64>{300, 80, 70};
        QTest::newRow("server's scaled score") << R"({"mymark":300,"mark":400,"extrapolated_mark":470,"correctAnswers":70,"incorrectAnswers":10,"predicted_rank_2024":"900 - 1000"})"
                                               << "300/400 → 470/600" << QList<qint64>{470, 120, 105};
        QTest::newRow("flag with no total") << R"({"mymark":300,"mark":0,"extrapolated":true,"correctAnswers":70,"predicted_rank_2024":"900 - 1000"})"
                                            << "300/0 → 300/600" << QList<qint64>{300, 70, 70};
        QTest::newRow("counts clamped to the basis") << R"({"mymark":100,"mark":100,"extrapolation_basis":600,"Attemptquetion":150,"correctAnswers":140,"predicted_rank_2024":"900 - 1000"})"
                                                     << "100/100 → 600/600" << QList<qint64>{600, 600, 600};
        QTest::newRow("score of 0") << R"({"mymark":0,"mark":400,"predicted_rank_2024":"900 - 1000"})" << "0/400 → 0/600" << QList<qint64>{};
        QTest::newRow("negative score") << R"({"mymark":-8,"mark":400,"predicted_rank_2024":"900 - 1000"})" << "-8/400 → -12/600" << QList<qint64>{};
    }
    void extrapolation() {
        QFETCH(QString, report);
        QFETCH(QString, banner);
        QFETCH(QList<qint64>, prediction);
        const auto c = OverviewContent::from(reportFrom(report.toUtf8()), {});
        QCOMPARE(c.banner ? c.banner->raw + QStringLiteral(" → ") + c.banner->scaled : QString(), banner);
        QList<qint64> asked;
        if (c.prediction) asked = {c.prediction->score, c.prediction->attempted, c.prediction->correct};
        QCOMPARE(asked, prediction);
    }

    void topicRows_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("shown");  // name, score, accuracy, counts
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<bool>("drill");
        QTest::newRow("70% is green") << R"({"topicName":"Renal","correctAnswers":7,"incorrectAnswers":3,"skippedAnswers":2,"totalQuestions":12})"
                                      << QStringList{"Renal", "7/12", "70%", "✓ 7 · ✗ 3 · — 2"} << QRgb(0xFF4CAF50) << false;
        QTest::newRow("60% is orange with a drill") << R"({"correctAnswers":6,"incorrectAnswers":4,"totalQuestions":10})"
                                                    << QStringList{"Untagged", "6/10", "60%", "✓ 6 · ✗ 4 · — 0"} << QRgb(0xFFFF9800) << true;
        QTest::newRow("nothing attempted") << R"({"topicName":"ACS","skippedAnswers":5,"totalQuestions":5})"
                                           << QStringList{"ACS", "0/5", "0%", "✓ 0 · ✗ 0 · — 5"} << QRgb(0xFFF44336) << false;
        QTest::newRow("all zero, no total") << R"({"topicName":"X"})" << QStringList{"X", "0/0", "0%", "✓ 0 · ✗ 0 · — 0"}
                                            << QRgb(0xFFF44336) << false;
        QTest::newRow("negative counts") << R"({"topicName":"N","correctAnswers":-2,"incorrectAnswers":1,"totalQuestions":-1})"
                                         << QStringList{"N", "-2/-1", "0%", "✓ -2 · ✗ 1 · — 0"} << QRgb(0xFFF44336) << false;
        QTest::newRow("half rounds away from zero") << R"({"topicName":"H","correctAnswers":1,"incorrectAnswers":7,"totalQuestions":8})"
                                                    << QStringList{"H", "1/8", "13%", "✓ 1 · ✗ 7 · — 0"} << QRgb(0xFFF44336) << true;
    }
    void topicRows() {
        QFETCH(QString, topic);
        QFETCH(QStringList, shown);
        QFETCH(QRgb, color);
        QFETCH(bool, drill);
        const auto row = TopicInsightsContent::topicRow(TopicReport::fromJson(Json::parse(topic.toStdString())));
        QCOMPARE((QStringList{row.name, row.score, row.accuracy, row.counts}), shown);
        QCOMPARE(row.color, QColor::fromRgba(color));
        QCOMPARE(row.needsDrill, drill);
    }

    // Twelve rows at most, largest topics first (ties keep the server's order); spotlights of
    // three with the marks at stake summed over the whole list.
    void topicsAndSpotlights() {
        Json topics = Json::array();
        for (int i = 0; i < 15; ++i) topics.push_back({{"topicName", "T" + std::to_string(i)}, {"totalQuestions", i % 5}});
        Json report{{"topicNameReport", topics},
                    {"topThreeCorrect", Json::array({{{"topicName", "A"}, {"correctAnswers", 6}, {"incorrectAnswers", 3}, {"accuracyPercentage", "66.67"}},
                                                     {{"correctAnswers", 2}}})},
                    {"lastThreeIncorrect", Json::array({{{"incorrectAnswers", 2}}, {{"topicName", "B"}, {"incorrectAnswers", 3}},
                                                        {{"topicName", "C"}, {"incorrectAnswers", 1}}, {{"topicName", "D"}, {"incorrectAnswers", 4}}})}};
        const auto c = TopicInsightsContent::from(ExamReport::fromJson(report));
        QCOMPARE(c.topics.size(), 12);
        QCOMPARE(c.topicsSubtitle, QStringLiteral("15 topic(s) covered"));
        QCOMPARE((QStringList{c.topics[0].name, c.topics[1].name, c.topics[2].name}), (QStringList{"T4", "T9", "T14"}));
        QCOMPARE(c.strengths.size(), 2);
        QCOMPARE(c.strengths[0].figure, QStringLiteral("6/9 · 66.67%"));
        QCOMPARE(c.strengths[1].name, QStringLiteral("Untagged"));
        QCOMPARE(c.strengths[1].figure, QStringLiteral("2/2 · 0%"));
        QCOMPARE(c.weaknesses.size(), 3);
        QCOMPARE(c.weaknessSubtitle, QStringLiteral("10 wrong here → up to +50 marks"));
        QCOMPARE(c.weaknessTip, QStringLiteral("Drill the weakest before the next mock — fastest mark gain."));

        const auto empty = TopicInsightsContent::from(ExamReport::fromJson(Json::object()));
        QVERIFY(empty.topics.isEmpty() && empty.topicsSubtitle.isEmpty() && empty.strengths.isEmpty() && empty.weaknesses.isEmpty());
    }

    void negativeMarking_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("hint");
        QTest::newRow("marks absent") << R"({"correctAnswers":10,"incorrectAnswers":4,"skippedAnswers":6})" << "Net: 36"
                                      << "Skip 3 unsure wrongs → +3 net = 39";
        QTest::newRow("one wrong") << R"({"correctAnswers":10,"incorrectAnswers":1})" << "Net: 39" << "Skip 3 unsure wrongs → +1 net = 40";
        QTest::newRow("zero marks") << R"({"mymark":0,"incorrectAnswers":5})" << "Net: -5" << "Skip 3 unsure wrongs → +3 net = -2";
        QTest::newRow("negative marks") << R"({"mymark":-3,"correctAnswers":1,"incorrectAnswers":7})" << "Net: -3"
                                        << "Skip 3 unsure wrongs → +3 net = 0";
        QTest::newRow("marks given") << R"({"mymark":116,"correctAnswers":30})" << "Net: 116" << "";
        QTest::newRow("negative wrong count") << R"({"correctAnswers":2,"incorrectAnswers":-4})" << "Net: 12" << "";
    }
    void negativeMarking() {
        QFETCH(QString, report);
        QFETCH(QString, net);
        QFETCH(QString, hint);
        const auto c = OutcomeContent::from(reportFrom(report.toUtf8()));
        QCOMPARE(c.net, net);
        QCOMPARE(c.skipHint, hint);
    }

    void whatIfs_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("rows");  // "title | delta | note"
        QTest::newRow("weak topic with 5 wrong") << R"({"lastThreeIncorrect":[{"topicName":"Renal","incorrectAnswers":5}]})"
                                                 << QStringList{"Fix Renal | +10 marks | Drill this set before the next mock"};
        QTest::newRow("weak topic unnamed, 1 wrong") << R"({"lastThreeIncorrect":[{"incorrectAnswers":1}]})"
                                                     << QStringList{"Fix weakest topic | +5 marks | Drill this set before the next mock"};
        QTest::newRow("seven skips") << R"({"skippedAnswers":7})" << QStringList{"Educated-guess every skip | +8 marks | 3 right · 4 wrong (50/50 odds)"};
        QTest::newRow("two wrong, one skip") << R"({"incorrectAnswers":2,"skippedAnswers":1,"lastThreeIncorrect":[{"incorrectAnswers":0}]})"
                                             << QStringList{"No actionable scenario | — | Numbers look stable. Try a tougher mock next."};
        QTest::newRow("three of each") << R"({"incorrectAnswers":3,"skippedAnswers":3})"
                                       << QStringList{"Convert 3 wrong → correct | +15 marks | Net swing: 3 wrong lost + 3 correct gained",
                                                      "Educated-guess every skip | +2 marks | 1 right · 2 wrong (50/50 odds)"};
    }
    void whatIfs() {
        QFETCH(QString, report);
        QFETCH(QStringList, rows);
        QStringList shown;
        for (const auto& w : OutcomeContent::from(reportFrom(report.toUtf8())).whatIfs) shown << w.title + " | " + w.delta + " | " + w.note;
        QCOMPARE(shown, rows);
    }

    void rankAndProjections_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("rank");  // empty: no card
        QTest::addColumn<QStringList>("projections");
        QTest::newRow("accuracy 80") << R"({"userRank":12,"Question":10,"correctAnswers":8,"incorrectAnswers":2})" << "#12"
                                     << QStringList{"87%", "100%", "100%"};
        QTest::newRow("nothing answered") << R"({"userRank":0,"Question":10})" << "" << QStringList{"7%", "24%", "38%"};
        QTest::newRow("no questions") << R"({"userRank":-4,"correctAnswers":3})" << "" << QStringList{};
        QTest::newRow("negative counts") << R"({"Question":5,"correctAnswers":-3,"incorrectAnswers":1})" << "" << QStringList{"7%", "24%", "38%"};
    }
    void rankAndProjections() {
        QFETCH(QString, report);
        QFETCH(QString, rank);
        QFETCH(QStringList, projections);
        const auto c = OutcomeContent::from(reportFrom(report.toUtf8()));
        QCOMPARE(c.rank.value_or(QString()), rank);
        QStringList values;
        for (const auto& p : c.projections) values << p.value;
        QCOMPARE(values, projections);
    }

    void durations_data() {
        QTest::addColumn<QString>("text");  // "-": absent
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("shown");  // formatSeconds of the seconds
        QTest::newRow("hms") << "00:01:05" << qint64(65) << "1m 5s";
        QTest::newRow("ms") << "1:05" << qint64(65) << "1m 5s";
        QTest::newRow("seconds only") << "45" << qint64(45) << "45s";
        QTest::newRow("four parts") << "1:2:3:4" << qint64(0) << "0s";
        QTest::newRow("unreadable part") << "ab:10" << qint64(10) << "10s";
        QTest::newRow("absent") << "-" << qint64(0) << "0s";
        QTest::newRow("empty") << "" << qint64(0) << "0s";
        QTest::newRow("hours stay minutes") << "01:02:05" << qint64(3725) << "62m 5s";
        QTest::newRow("whole hour") << "1:00:00" << qint64(3600) << "60m";
        QTest::newRow("negative") << "-1:30" << qint64(-30) << "0s";
    }
    void durations() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QFETCH(QString, shown);
        const auto s = TimeBehaviourContent::hmsToSeconds(text == QLatin1String("-") ? std::nullopt : std::optional(text));
        QCOMPARE(s, seconds);
        QCOMPARE(TimeBehaviourContent::formatSeconds(s), shown);
    }

    // Averages truncate and leave 0-second rows out of the correct / wrong averages; the pace
    // comparison needs a rank-1 average above 0.
    void timeSummary_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("rankOne");  // empty: none
        QTest::addColumn<QStringList>("shown");  // subtitle, correct avg, wrong avg, tip
        QTest::newRow("no rows") << "[]" << "" << QStringList{"Total 0s · avg 0s/Q", "0s", "0s", ""};
        QTest::newRow("truncated averages") << R"([{"correct":true,"timePerQuestion":"00:00:10"},{"correct":true,"timePerQuestion":"00:00:10"},
                                                   {"correct":true,"timePerQuestion":"00:00:11"},{"incorrect":true,"timePerQuestion":"00:00:00"}])"
                                            << R"({"timeAnalytics":[]})" << QStringList{"Total 31s · avg 7s/Q", "10s", "0s", ""};
        QTest::newRow("rank 1 slower, student at 0 s") << R"([{"skipped":true}])" << R"({"timeAnalytics":[{"timePerQuestion":"45"}]})"
                                                       << QStringList{"Total 0s · avg 0s/Q", "0s", "0s",
                                                                      "Rank 1 spent 45.0× more time per Q. Slow down — accuracy needs careful reading."};
        QTest::newRow("student slower") << R"([{"incorrect":true,"timePerQuestion":"00:01:30"}])" << R"({"timeAnalytics":[{"timePerQuestion":"30"}]})"
                                        << QStringList{"Total 1m 30s · avg 1m 30s/Q", "0s", "1m 30s",
                                                       "You spent more time per Q than rank 1 — focus on confidence not speed."};
        QTest::newRow("factor rounds half up") << R"([{"timePerQuestion":"20"},{"timePerQuestion":"20"}])" << R"({"timeAnalytics":[{"timePerQuestion":"25"}]})"
                                               << QStringList{"Total 40s · avg 20s/Q", "0s", "0s",
                                                              "Rank 1 spent 1.3× more time per Q. Slow down — accuracy needs careful reading."};
    }
    void timeSummary() {
        QFETCH(QString, rows);
        QFETCH(QString, rankOne);
        QFETCH(QStringList, shown);
        const auto report = ExamReport::fromJson(Json{{"timeAnalytics", Json::parse(rows.toStdString())}});
        const std::optional<ExamReport> first = rankOne.isEmpty() ? std::nullopt : std::optional(reportFrom(rankOne.toUtf8()));
        const auto c = TimeBehaviourContent::from(report, first);
        QCOMPARE((QStringList{c.summarySubtitle, c.averages[0].value, c.averages[1].value, c.paceTip}), shown);
    }

    // The tag bounds: confident up to 45 s, rushed below 10 s, slow and gap above 90 s.
    void behaviourTags() {
        const auto rows = Json::parse(R"([{"correct":true,"timePerQuestion":"45"},{"correct":true,"timePerQuestion":"46"},
            {"correct":true,"timePerQuestion":"91"},{"incorrect":true,"timePerQuestion":"9"},{"incorrect":true,"timePerQuestion":"10"},
            {"incorrect":true,"timePerQuestion":"91"},{"skipped":true},{"question_number":7,"topicName":""}])");
        const auto c = TimeBehaviourContent::from(ExamReport::fromJson(Json{{"timeAnalytics", rows}}), std::nullopt);
        QList<qint64> counts;
        for (const auto& t : c.tags) counts << t.count;
        QCOMPARE(counts, (QList<qint64>{1, 1, 1, 1, 1}));
        QCOMPARE(c.rushedTip, QStringLiteral("1 rushed answer(s). Spending 15s more on each might have saved 1-2 of them."));
        QCOMPARE(c.questions.size(), 8);
        QCOMPARE(c.questions[0].number, QStringLiteral("Q?"));
        QCOMPARE(c.questions[7].number, QStringLiteral("Q7"));
        QCOMPARE(c.questions[7].topic, QStringLiteral("Untagged"));
        QCOMPARE(c.questions[7].icon, QStringLiteral("close"));  // no flag reads as wrong
        QCOMPARE(c.questions[6].icon, QStringLiteral("remove"));
        QVERIFY(c.questions[6].time.isEmpty());
        QCOMPARE(c.breakdownSubtitle, QStringLiteral("Total 4m 52s · 8 questions"));
        QVERIFY(!TimeBehaviourContent::from(ExamReport(), std::nullopt).hasTiming);
    }

    void guessesAndChanges_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("shown");  // verdict, change subtitle, change note start
        QTest::newRow("no guesses, no changes") << "{}" << QStringList{"Below break-even (0%)", "No changes — confident-first approach", "You didn't"};
        QTest::newRow("one in five") << R"({"guessedAnswersCount":5,"correctGuessCount":1,"wrongGuessCount":4})"
                                     << QStringList{"Above break-even (20%)", "No changes — confident-first approach", "You didn't"};
        QTest::newRow("even changes") << R"({"incorrect_correct":1,"correct_incorrect":1})"
                                      << QStringList{"Below break-even (0%)", "2 change(s) · net +0 marks", "Caution"};
        QTest::newRow("two lost") << R"({"correct_incorrect":2})" << QStringList{"Below break-even (0%)", "2 change(s) · net -10 marks", "Caution"};
        QTest::newRow("gained") << R"({"incorrect_correct":3,"incorrect_incorres":2,"guessedAnswersCount":-2,"correctGuessCount":1})"
                                << QStringList{"Below break-even (0%)", "5 change(s) · net +15 marks", "Smart"};
    }
    void guessesAndChanges() {
        QFETCH(QString, report);
        QFETCH(QStringList, shown);
        const auto c = TimeBehaviourContent::from(reportFrom(report.toUtf8()), std::nullopt);
        QCOMPARE(c.guessVerdict, shown[0]);
        QCOMPARE(c.changeSubtitle, shown[1]);
        QVERIFY2(c.changeNote.startsWith(shown[2]), qPrintable(c.changeNote));
        QCOMPARE(c.changeTiles.isEmpty(), shown[2] == QLatin1String("You didn't"));
    }

    void progressOfARange_data() {
        QTest::addColumn<QString>("range");
        QTest::addColumn<double>("progress");
        QTest::newRow("50") << "50 - 80" << 0.8;
        QTest::newRow("dash only") << "-" << 0.0;
        QTest::newRow("51") << "51 - 90" << 0.6;
        QTest::newRow("5000") << " 5000 -6000" << 0.6;
        QTest::newRow("5001") << "5001 - 6000" << 0.3;
        QTest::newRow("no number") << "n/a" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }
    void progressOfARange() {
        QFETCH(QString, range);
        QFETCH(double, progress);
        QCOMPARE(OverviewContent::getProgress(range), progress);
    }
};

REGISTER_TEST(ReportFiguresTest);
#include "report_figures_test.moc"
