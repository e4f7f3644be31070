/*
 * Feeds small JSON reports through the same fromJson parsing the app uses and checks the texts,
 * counts, colours and orders that the report's content builders make from them. Each builder is a
 * plain from() function returning a struct, so no widget, network or shared state is involved and
 * the tests can run in any order. Most tests are tables whose rows come from the slot with the
 * same name plus _data, with empty text in a column often standing for an absent value. The
 * question review tests share one set of six questions and one cohort reply.
 */
#include <QTest>
#include <cmath>

#include "app/modules/exam_report/store/cohort_averages_content.h"
#include "app/modules/exam_report/store/outcome_content.h"
#include "app/modules/exam_report/store/questions_review_content.h"
#include "app/modules/exam_report/store/mock_comparison_content.h"
#include "app/modules/exam_report/store/rank_one_content.h"
#include "app/modules/exam_report/store/section_view_content.h"
#include "app/modules/exam_report/store/series_view_content.h"
#include "app/widgets/report_cards/spark_line.h"
#include "app/modules/exam_report/store/reattempt_options.h"
#include "app/modules/exam_report/store/overview_content.h"
#include "app/modules/exam_report/store/rank_zone.h"
#include "app/modules/exam_report/store/score_hero_content.h"
#include "app/modules/exam_report/store/time_behaviour_content.h"
#include "app/modules/exam_report/store/topic_insights_content.h"
#include "tests/support/test_registry.h"

namespace {

// Tests state just the keys they care about. A key left out of the JSON reaches the builders as
// missing, which many rows rely on to test the fallbacks, and "{}" is the report with nothing in
// it.
ExamReport reportFrom(const char* json) { return ExamReport::fromJson(Json::parse(json)); }

// An empty argument leaves the field untouched instead of setting it to empty text, so a test can
// tell a paper without a type from one whose type is given.
TestExamPaperListModel paperOf(const char* type, const char* name) {
    TestExamPaperListModel p;
    if (*type) p.examType = QString::fromUtf8(type);
    if (*name) p.examName = QString::fromUtf8(name);
    return p;
}

// Six questions: wrong, correct, skipped, one with no result, one without a number and one
// numbered past the cohort's trap list.
const char* kQuestions = R"({"timeAnalytics":[
    {"question_number":1,"topicName":"renal","timePerQuestion":"00:00:45","incorrect":true,"question_text":"  Why?  ","mcq_display_id":"MCQ-1"},
    {"question_number":2,"topicName":"Cardio","timePerQuestion":"00:03:10","correct":true,"question_text":"   "},
    {"question_number":3,"timePerQuestion":"","skipped":true},
    {"question_number":4,"topicName":"Renal","correct":false,"incorrect":false,"skipped":false},
    {"topicName":"Neuro","timePerQuestion":"1:5","incorrect":true,"question_text":"x"},
    {"question_number":41,"topicName":"Cardio","incorrect":true}]})";

// Trap rows are tied to questions by position: question 1 takes the first row (q1), question 4 the
// fourth. There are five rows, so question 41 and the question without a number find none.
// Reordering or removing a row here shifts the badges and ids of every later question.
cohort_insights::CohortInsights questionsCohort() {
    return cohort_insights::CohortInsights::fromJson(Json::parse(R"({"trap_distribution":[
        {"question_id":"q1","your_picked_trap":true,"top_trap_option":"C","top_trap_pct":37.6,"total_attempts":812},
        {"question_id":"q2","your_picked_trap":true,"top_trap_option":"B","top_trap_pct":10,"total_attempts":5},
        {"question_id":"q3","top_trap_pct":"37.5","total_attempts":0},
        {"question_id":"q4","top_trap_pct":"NaN","total_attempts":3},
        {"question_id":"q5"}]})"));
}

// Reduces the rows to their labels, so that one comparison covers both which rows passed the
// filter and the order they came in.
QStringList labelsOf(const QuestionsReviewContent& c) {
    QStringList out;
    for (const auto& r : c.rows) out << r.label;
    return out;
}

}  // namespace

// The figures the report's first cards show, worked out from a report without widgets.
class ReportFiguresTest : public QObject {
    Q_OBJECT
private slots:
    // Each zone includes its upper bound, and the rows test both sides of every edge: 100 is still
    // TOPPER and 101 is SAFE, 10000 is BELOW AVG and 10001 is RISKY. A rank below 1 has no zone.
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
        // A missing rank behaves like a rank of 0. The check does not depend on the row, so it
        // repeats with each one.
        QVERIFY(rank_zone::labelFor(std::nullopt).isEmpty());
    }

    // The marking used to derive a score is 4 for a right answer and -1 for a wrong one. In the
    // typical row 30 × 4 - 4 = 116 equals the given marks, so there is no note; the share is 30 of
    // 150, or 20%, and the progress is 116 of 600.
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
        // The rank of 157 is known but withheld by isDeclaration, so a dash shows. The other
        // figures stay, and 8 × 4 - 1 = 31 agrees with the marks.
        QTest::newRow("results not yet declared") << R"({"correctAnswers":8,"incorrectAnswers":1,"skippedAnswers":1,"Question":10,
                                        "mymark":31,"mark":40,"totalTime":"00:01:49","userRank":157,"isDeclaration":true})"
                                 << "" << QStringList{"80%", "0%", "00:01:49", "—", "", ""} << QList<qint64>{8, 1, 1} << 31.0 / 40.0;
        // Without a question count the share is taken over the counted answers: 30 of 34 is 88%.
        // The marks of 118 are 2 above the derived 116, which the note reports. A skipped count
        // that is missing gives no segment.
        QTest::newRow("score above the marking") << R"({"correctAnswers":30,"incorrectAnswers":4,"mymark":118,"mark":600})" << ""
                                                 << QStringList{"88%", "0%", "0:00", "—", "(+2 vs derived)", ""}
                                                 << QList<qint64>{30, 4} << 118.0 / 600.0;
        // The time falls back to the "Time" key when "totalTime" is missing. The rank-1 report is
        // present but has no marks, so its line stays empty, and with no total of one's own the
        // progress is 0.
        QTest::newRow("score below the marking") << R"({"correctAnswers":30,"incorrectAnswers":4,"mymark":114,"Time":"00:40:00"})"
                                                 << R"({"mark":600})"
                                                 << QStringList{"88%", "0%", "00:40:00", "—", "(-2 vs derived)", ""}
                                                 << QList<qint64>{30, 4} << 0.0;
        // Shows the opposite case for rank 1: marks without a total still give a line, with 0 as
        // the total.
        QTest::newRow("empty report") << "{}" << R"({"mymark":400})" << QStringList{"0%", "0%", "0:00", "—", "", "Rank 1: 400/0"}
                                      << QList<qint64>{} << 0.0;
        // Segments with a count of 0 are left out, so the skipped 150 are the one segment.
        QTest::newRow("correct 0 of 150") << R"({"Question":150,"skippedAnswers":150,"mark":600})" << ""
                                          << QStringList{"0%", "0%", "0:00", "—", "", ""} << QList<qint64>{150} << 0.0;
        // Negative counts give no segments and a share of 0%, but the derived score still uses
        // them as they are: -5 × 4 + 2 = -18, and -40 is 22 below that. Progress stops at 0 and a
        // rank below 1 shows as a dash.
        QTest::newRow("negative counts and marks") << R"({"correctAnswers":-5,"incorrectAnswers":-2,"mymark":-40,"mark":600,"userRank":-1})"
                                                   << "" << QStringList{"0%", "0%", "0:00", "—", "(-22 vs derived)", ""}
                                                   << QList<qint64>{} << 0.0;
        // 200 right of 150 questions would be 133% and 800 of 600 marks would overfill the bar, so
        // both are capped, at 100% and 1.0. The segment keeps the raw count of 200.
        QTest::newRow("score above the total") << R"({"correctAnswers":200,"Question":150,"mymark":800,"mark":600})" << ""
                                               << QStringList{"100%", "0%", "0:00", "—", "", ""} << QList<qint64>{200} << 1.0;
        // Text that parses to NaN reads as 0% accuracy. The total of 0 must not be divided by, so
        // the progress is 0 although there are 12 marks.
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
        // An empty column means that there is no rank-1 report at all, which is different from a
        // rank-1 report without marks.
        const std::optional<ExamReport> first = rankOne.isEmpty() ? std::nullopt : std::optional(reportFrom(rankOne.toUtf8()));
        const auto c = ScoreHeroContent::from(reportFrom(report.toUtf8()), first, QString());
        QCOMPARE((QStringList{c.correctShare, c.accuracy, c.time, c.rank, c.markingNote, c.rankOneLine}), expected);
        QList<qint64> counts;
        for (const auto& s : c.segments) counts.append(s.count);
        QCOMPARE(counts, segments);
        // qFuzzyCompare does not work against 0, and several rows expect exactly that, so both
        // sides are moved up by 1.
        QVERIFY(qFuzzyCompare(1 + c.progress, 1 + progress));
        // No zone name was passed in, so none may show even in the rows that have a valid rank.
        QVERIFY(c.zone.isEmpty());
    }

    // The caller supplies the zone name and the builder puts it in capitals; it is not worked out
    // from the rank here. The marking line is traced from 30 right and 4 wrong: 120 earned, 4
    // lost, 116 in total.
    void heroChipsAndZone() {
        const auto c = ScoreHeroContent::from(reportFrom(R"({"correctAnswers":30,"incorrectAnswers":4,"skippedAnswers":6,"mymark":116,"userRank":2400})"),
                                              std::nullopt, QStringLiteral("competitive"));
        QCOMPARE(c.zone, QStringLiteral("COMPETITIVE"));
        // The zone goes with the rank the card shows: a withheld or missing rank has none.
        for (const char* withheld : {R"({"userRank":40,"isDeclaration":true})", R"({"userRank":0})", R"({})"}) {
            const auto hidden = ScoreHeroContent::from(reportFrom(withheld), std::nullopt, QStringLiteral("topper"));
            QCOMPARE(hidden.rank, QStringLiteral("—"));
            QVERIFY2(hidden.zone.isEmpty(), withheld);
        }
        // COMPETITIVE has a lighter green than TOPPER and SAFE, which share one colour.
        QCOMPARE(c.zoneColor, QColor::fromRgba(0xFF8BC34A));
        const auto first = ScoreHeroContent::from(reportFrom(R"({"userRank":1})"), std::nullopt, QStringLiteral("topper"));
        QCOMPARE((QStringList{first.rank, first.zone}), (QStringList{"#1", "TOPPER"}));
        QCOMPARE(first.zoneColor, QColor::fromRgba(0xFF4CAF50));
        // All three counts are above 0 here, and the chips come in the fixed order correct, wrong,
        // skipped, which the index checks below depend on.
        QCOMPARE(c.chips.size(), 3);
        QCOMPARE((QStringList{c.chips[0].text, c.chips[1].text, c.chips[2].text}), (QStringList{"30 correct", "4 wrong", "6 skip"}));
        QCOMPARE(c.chips[1].color, QColor::fromRgba(ScoreHeroContent::kWrong));
        QCOMPARE(c.earned, QStringLiteral("+120 earned"));
        QCOMPARE(c.lost, QStringLiteral("-4 lost"));
        QCOMPARE(c.markingTotal, QStringLiteral("= 116"));
        // Nothing lost takes no minus sign.
        const auto none = ScoreHeroContent::from(reportFrom(R"({"correctAnswers":1,"incorrectAnswers":0,"skippedAnswers":9,"mymark":4})"),
                                                 std::nullopt, QString());
        QCOMPARE(none.earned + QStringLiteral(" · ") + none.lost, QStringLiteral("+4 earned · 0 lost"));
        QCOMPARE(ScoreHeroContent::zoneColorFor("SAFE"), QColor::fromRgba(0xFF4CAF50));
        QCOMPARE(ScoreHeroContent::zoneColorFor("BELOW AVG"), QColor::fromRgba(0xFFFF9800));
        QCOMPARE(ScoreHeroContent::zoneColorFor("RISKY"), QColor::fromRgba(0xFFF44336));
    }

    // Several separate signs each put an exam in the family: a flag, a real predicted range, a
    // keyword in the category, the paper's type, or the paper's name. A row sets one sign and
    // leaves the rest empty, so a failure points at one rule.
    void neetSsFamily_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("family");
        QTest::newRow("plain grand test") << R"({"is_neet_ss":false,"is_inisset":false,"predicted_rank_2024":"0000 - 0000"})"
                                          << "MOCK" << "Grand Test" << false;
        QTest::newRow("flag") << R"({"is_inisset":true})" << "" << "" << true;
        QTest::newRow("meaningful 2026 range") << R"({"predicted_rank_2026":"120 - 300"})" << "" << "" << true;
        // A range made of zeros, whatever their number, or of blanks counts as no range. Without
        // this, a report that carries placeholders would join the family.
        QTest::newRow("placeholder ranges") << R"({"predicted_rank_2022":"00000 - 00000","predicted_rank_2023":"  "})" << "" << "" << false;
        QTest::newRow("category keyword") << R"({"category_name":"Velmarune Surgical"})" << "" << "" << true;
        QTest::newRow("type NEET_SS") << "{}" << "NEET_SS" << "" << true;
        // The type is compared after its case, spaces and dashes are evened out, so a loosely
        // written type is still recognised.
        QTest::newRow("type with spaces and dashes") << "{}" << " vova-du neet - ss " << "" << true;
        // The name is taken into account for a paper of type "Mock" but not for one of type
        // "test", as the next row shows with the same name.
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
        // Zones come from the first number of each range: 1800 and 2400 are COMPETITIVE and 950 is
        // SAFE. The lowest of the three is the best and the highest the worst. The total is
        // already 600, so nothing is scaled and there is no banner.
        const auto c = OverviewContent::from(reportFrom(R"({"predicted_rank_2022":"1800 - 2100","predicted_rank_2023":"950 - 1200",
            "predicted_rank_2024":"2400 - 2800","mark":600,"mymark":300,"is_neet_ss":true})"), {});
        QCOMPARE(c.years.size(), 3);
        QCOMPARE(c.years[1].label, QStringLiteral("As per NEET SS '23"));
        QCOMPARE(c.years[1].range, QStringLiteral("#950 – 1200"));
        QCOMPARE((QStringList{c.years[0].zone, c.years[1].zone, c.years[2].zone}), (QStringList{"COMPETITIVE", "SAFE", "COMPETITIVE"}));
        QCOMPARE(c.summary.size(), 2);
        QCOMPARE(c.summary[0].label, QStringLiteral("Best (NEET SS '23)"));
        QCOMPARE(c.summary[0].value, QStringLiteral("#950"));
        // These colours are the overview's own. A rank of 950 is light green here, while the score
        // card gives its SAFE zone the stronger green 0xFF4CAF50, so the two colour functions are
        // not interchangeable.
        QCOMPARE(*c.summary[0].color, QColor::fromRgba(0xFF8BC34A));
        QCOMPARE(c.summary[1].label, QStringLiteral("Worst (NEET SS '24)"));
        QCOMPARE(*c.summary[1].color, QColor::fromRgba(0xFFFF9800));
        QVERIFY(!c.banner);

        // A single number is repeated as both ends of the range. The zone reads the digits alone,
        // so "1,250" counts as 1250 and is COMPETITIVE, but the summary skips a number with a
        // comma. That leaves 1200 as both best and worst. The third range is a placeholder and
        // gets no place in the grid.
        const auto odd = OverviewContent::from(reportFrom(R"({"predicted_rank_2022":"1200","predicted_rank_2023":"1,250 - 1,600",
            "predicted_rank_2024":"0000 - 0000"})"), paperOf("NEET_SS", ""));
        QCOMPARE(odd.years.size(), 2);
        QCOMPARE(odd.years[0].range, QStringLiteral("#1200 – 1200"));
        QCOMPARE(odd.years[1].zone, QStringLiteral("COMPETITIVE"));
        QCOMPARE(odd.summary[0].value, QStringLiteral("#1200"));
        QCOMPARE(odd.summary[1].value, QStringLiteral("#1200"));

        // Text that is neither a placeholder nor a number keeps its place in the grid, with a dash
        // for the zone. The summary then has no rank to pick, so its value is a dash, its colour
        // is unset and the year in its label is empty.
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
        // A paper of 400 is scaled to 600 by a factor of 1.5: 300 becomes 450, 80 attempted become
        // 120 and 70 correct become 105. The banner shows the same score before and after.
        QTest::newRow("shorter mock") << R"({"mymark":300,"mark":400,"Attemptquetion":80,"correctAnswers":70,"predicted_rank_2024":"900 - 1000","is_neet_ss":true})"
                                      << "300/400 → 450/600" << QList<qint64>{450, 120, 105};
        // A paper already on the 600 scale needs no banner, and the counts go to the prediction as
        // they are.
        QTest::newRow("full mock") << R"({"mymark":300,"mark":600,"Attemptquetion":80,"correctAnswers":70,"predicted_rank_2024":"900 - 1000"})"
                                   << "" << QList<qint64>{300, 80, 70};
        // The score sent by the server wins over the computed one, 470 instead of 450. The counts
        // are still scaled by 1.5, and as no attempted count is given it is 70 + 10 = 80, which
        // becomes 120.
        QTest::newRow("server's scaled score") << R"({"mymark":300,"mark":400,"extrapolated_mark":470,"correctAnswers":70,"incorrectAnswers":10,"predicted_rank_2024":"900 - 1000"})"
                                               << "300/400 → 470/600" << QList<qint64>{470, 120, 105};
        // The flag asks for a banner, but a total of 0 gives no factor to scale by. Score and
        // counts therefore stay as they were, and the attempted count falls back to the 70 correct
        // answers.
        QTest::newRow("flag with no total") << R"({"mymark":300,"mark":0,"extrapolated":true,"correctAnswers":70,"predicted_rank_2024":"900 - 1000"})"
                                            << "300/0 → 300/600" << QList<qint64>{300, 70, 70};
        // The factor is 6, so 150 attempted would become 900 and 140 correct would become 840.
        // Both stop at the basis of 600.
        QTest::newRow("counts clamped to the basis") << R"({"mymark":100,"mark":100,"extrapolation_basis":600,"Attemptquetion":150,"correctAnswers":140,"predicted_rank_2024":"900 - 1000"})"
                                                     << "100/100 → 600/600" << QList<qint64>{600, 600, 600};
        // The banner and the prediction are decided separately. A score of 0 or less still gets
        // its banner, with -8 scaled to -12 in the next row, but no prediction is asked for.
        QTest::newRow("score of 0") << R"({"mymark":0,"mark":400,"predicted_rank_2024":"900 - 1000"})" << "0/400 → 0/600" << QList<qint64>{};
        QTest::newRow("negative score") << R"({"mymark":-8,"mark":400,"predicted_rank_2024":"900 - 1000"})" << "-8/400 → -12/600" << QList<qint64>{};
    }
    void extrapolation() {
        QFETCH(QString, report);
        QFETCH(QString, banner);
        QFETCH(QList<qint64>, prediction);
        const auto c = OverviewContent::from(reportFrom(report.toUtf8()), {});
        QCOMPARE(c.banner ? c.banner->raw + QStringLiteral(" → ") + c.banner->scaled : QString(), banner);
        // The list stays empty when there is no prediction, which is how the rows that expect none
        // are matched.
        QList<qint64> asked;
        if (c.prediction) asked = {c.prediction->score, c.prediction->attempted, c.prediction->correct};
        QCOMPARE(asked, prediction);
    }

    // The rank plan's steps are bounded by the paper: its questions not yet right (unscaled) and
    // the full marks of the scale the asked score is on.
    void predictionReach_data() {
        // Open questions are counted on the real paper and never scaled: 5 questions with 3 right
        // leave 2, even though the score is moved from a scale of 20 to one of 600. Full marks
        // follow the scale of the score, so a paper of 800 that is not scaled keeps 800.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QList<qint64>>("reach");  // open questions, full marks
        QTest::newRow("five-question paper") << R"({"mymark":12,"mark":20,"Question":5,"correctAnswers":3,"predicted_rank_2024":"900 - 1000"})" << QList<qint64>{2, 600};
        QTest::newRow("full mock") << R"({"mymark":300,"mark":600,"Question":150,"correctAnswers":70,"predicted_rank_2024":"900 - 1000"})" << QList<qint64>{80, 600};
        QTest::newRow("longer paper, not scaled") << R"({"mymark":300,"mark":800,"Question":200,"correctAnswers":80,"predicted_rank_2024":"900 - 1000"})" << QList<qint64>{120, 800};
        // Without a question count or a total both limits are -1, meaning not known, which differs
        // from 0, where no question would be open.
        QTest::newRow("nothing known") << R"({"mymark":300,"mark":0,"correctAnswers":70,"predicted_rank_2024":"900 - 1000"})" << QList<qint64>{-1, -1};
    }
    void predictionReach() {
        QFETCH(QString, report);
        QFETCH(QList<qint64>, reach);
        const auto c = OverviewContent::from(reportFrom(report.toUtf8()), {});
        // This check has to come first. On failure QVERIFY leaves the function, so the next line
        // does not read through an empty prediction.
        QVERIFY(c.prediction);
        QCOMPARE((QList<qint64>{c.prediction->reach.openQuestions, c.prediction->reach.fullMarks}), reach);
    }

    // The bands for the colour are green from 70%, orange from 50% and red below. A topic that was
    // judged and lies under 70% also gets a drill chip, so its message column is filled exactly in
    // those rows.
    void topicRows_data() {
        QTest::addColumn<QString>("topic");
        QTest::addColumn<QStringList>("shown");  // name, score, accuracy, counts
        QTest::addColumn<QRgb>("color");
        QTest::addColumn<QString>("drill");  // the drill chip's message; empty: no chip
        // The base is 7 + 3 = 10 answered questions and not the topic's 12, so the result is 70%
        // and lies right on the green bound.
        QTest::newRow("70% is green") << R"({"topicName":"Renal","correctAnswers":7,"incorrectAnswers":3,"skippedAnswers":2,"totalQuestions":12})"
                                      << QStringList{"Renal", "7/10", "70%", "✓ 7 · ✗ 3 · — 2"} << QRgb(0xFF4CAF50) << "";
        // The count beside the accuracy is on the accuracy's base: right of answered, not of the
        // topic's questions.
        QTest::newRow("skips leave the base") << R"({"topicName":"Heart failure","correctAnswers":1,"skippedAnswers":2,"totalQuestions":3})"
                                              << QStringList{"Heart failure", "1/1", "100%", "✓ 1 · ✗ 0 · — 2"} << QRgb(0xFF4CAF50) << "";
        // A topic without a name is listed as "Untagged", but its drill message says "topic"
        // instead of using that label.
        QTest::newRow("60% is orange with a drill") << R"({"correctAnswers":6,"incorrectAnswers":4,"totalQuestions":10})"
                                                    << QStringList{"Untagged", "6/10", "60%", "✓ 6 · ✗ 4 · — 0"} << QRgb(0xFFFF9800) << "Drill topic — wiring in Wave cw";
        QTest::newRow("50% is orange") << R"({"topicName":"F","correctAnswers":1,"incorrectAnswers":1})"
                                       << QStringList{"F", "1/2", "50%", "✓ 1 · ✗ 1 · — 0"} << QRgb(0xFFFF9800) << "Drill F — wiring in Wave cw";
        // Nothing answered is not judged: a grey dash, no red 0 %.
        QTest::newRow("nothing attempted") << R"({"topicName":"ACS","skippedAnswers":5,"totalQuestions":5})"
                                           << QStringList{"ACS", "0/0", "—", "✓ 0 · ✗ 0 · — 5"} << QRgb(0xFF9E9E9E) << "";
        QTest::newRow("all zero, no total") << R"({"topicName":"X"})" << QStringList{"X", "0/0", "—", "✓ 0 · ✗ 0 · — 0"}
                                            << QRgb(0xFF9E9E9E) << "";
        // This is the counterpart of the topic with nothing attempted: two wrong answers are a
        // real 0%, so it is red and gets a drill chip.
        QTest::newRow("all wrong is 0 %") << R"({"topicName":"W","incorrectAnswers":2,"totalQuestions":2})"
                                          << QStringList{"W", "0/2", "0%", "✓ 0 · ✗ 2 · — 0"} << QRgb(0xFFF44336) << "Drill W — wiring in Wave cw";
        // The answered count is -2 + 1 = -1, which is not above 0, so no accuracy is worked out
        // and the topic stays grey. The raw counts still show.
        QTest::newRow("negative counts") << R"({"topicName":"N","correctAnswers":-2,"incorrectAnswers":1,"totalQuestions":-1})"
                                         << QStringList{"N", "-2/-1", "—", "✓ -2 · ✗ 1 · — 0"} << QRgb(0xFF9E9E9E) << "";
        // 1 of 8 is 12.5%, which shows as 13%.
        QTest::newRow("half rounds away from zero") << R"({"topicName":"H","correctAnswers":1,"incorrectAnswers":7,"totalQuestions":8})"
                                                    << QStringList{"H", "1/8", "13%", "✓ 1 · ✗ 7 · — 0"} << QRgb(0xFFF44336) << "Drill H — wiring in Wave cw";
    }
    void topicRows() {
        QFETCH(QString, topic);
        QFETCH(QStringList, shown);
        QFETCH(QRgb, color);
        QFETCH(QString, drill);
        const auto row = TopicInsightsContent::topicRow(TopicReport::fromJson(Json::parse(topic.toStdString())));
        QCOMPARE((QStringList{row.name, row.score, row.accuracy, row.counts}), shown);
        QCOMPARE(row.color, QColor::fromRgba(color));
        QCOMPARE(row.needsDrill, !drill.isEmpty());
        QCOMPARE(row.drillMessage, drill);
    }

    // Twelve rows at most, largest topics first (ties keep the server's order); spotlights of
    // three with the marks at stake summed over the whole list.
    void topicsAndSpotlights() {
        Json topics = Json::array();
        // The sizes run 0 to 4 and repeat, so T4, T9 and T14 tie for the largest with 4 questions
        // each. Their order proves that ties keep the order of the input.
        for (int i = 0; i < 15; ++i) topics.push_back({{"topicName", "T" + std::to_string(i)}, {"totalQuestions", i % 5}});
        Json report{{"topicNameReport", topics},
                    {"topThreeCorrect", Json::array({{{"topicName", "A"}, {"correctAnswers", 6}, {"incorrectAnswers", 3}, {"accuracyPercentage", "66.67"}},
                                                     {{"correctAnswers", 2}}})},
                    {"lastThreeIncorrect", Json::array({{{"incorrectAnswers", 2}}, {{"topicName", "B"}, {"incorrectAnswers", 3}},
                                                        {{"topicName", "C"}, {"incorrectAnswers", 1}}, {{"topicName", "D"}, {"incorrectAnswers", 4}}})}};
        const auto c = TopicInsightsContent::from(ExamReport::fromJson(report));
        QCOMPARE(c.topics.size(), 12);
        // The subtitle counts all 15 topics although the list is cut to 12.
        QCOMPARE(c.topicsSubtitle, QStringLiteral("15 topic(s) covered"));
        QCOMPARE((QStringList{c.topics[0].name, c.topics[1].name, c.topics[2].name}), (QStringList{"T4", "T9", "T14"}));
        QCOMPARE(c.strengths.size(), 2);
        // The fraction is worked out from the counts, 6 of 6 + 3, but the percentage is the one
        // sent in the report. That is why the second strength reads "2/2 · 0%": its accuracy is
        // missing and is not computed from the counts.
        QCOMPARE(c.strengths[0].figure, QStringLiteral("6/9 · 66.67%"));
        QCOMPARE(c.strengths[1].name, QStringLiteral("Untagged"));
        QCOMPARE(c.strengths[1].figure, QStringLiteral("2/2 · 0%"));
        QCOMPARE(c.weaknesses.size(), 3);
        // The subtitle adds up all four topics, 2 + 3 + 1 + 4 = 10 wrong, although three are
        // listed. Each is worth 5 marks, the 4 for a right answer plus the 1 no longer lost, which
        // makes 50.
        QCOMPARE(c.weaknessSubtitle, QStringLiteral("10 wrong here → up to +50 marks"));
        QCOMPARE(c.weaknessTip, QStringLiteral("Drill the weakest before the next mock — fastest mark gain."));

        // With no topic data the texts must be empty too, not a count of 0.
        const auto empty = TopicInsightsContent::from(ExamReport::fromJson(Json::object()));
        QVERIFY(empty.topics.isEmpty() && empty.topicsSubtitle.isEmpty() && empty.strengths.isEmpty() && empty.weaknesses.isEmpty());
    }

    // Without marks in the report the net is derived: 10 × 4 - 4 = 36. The hint gives back 1 mark
    // for each wrong answer left blank, for up to 3 of them, so 36 becomes 39.
    void negativeMarking_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("hint");
        QTest::newRow("marks absent") << R"({"correctAnswers":10,"incorrectAnswers":4,"skippedAnswers":6})" << "Net: 36"
                                      << "Skip 3 unsure wrongs → +3 net = 39";
        // There is a single wrong answer to skip, so the gain is 1 and not 3, though the sentence
        // keeps its fixed wording.
        QTest::newRow("one wrong") << R"({"correctAnswers":10,"incorrectAnswers":1})" << "Net: 39" << "Skip 3 unsure wrongs → +1 net = 40";
        // Marks of 0 are treated like missing marks and derived from the counts, here 5 wrong and
        // so -5. Marks below 0 are taken as given, as the next row shows.
        QTest::newRow("zero marks") << R"({"mymark":0,"incorrectAnswers":5})" << "Net: -5" << "Skip 3 unsure wrongs → +3 net = -2";
        QTest::newRow("negative marks") << R"({"mymark":-3,"correctAnswers":1,"incorrectAnswers":7})" << "Net: -3"
                                        << "Skip 3 unsure wrongs → +3 net = 0";
        QTest::newRow("marks given") << R"({"mymark":116,"correctAnswers":30})" << "Net: 116" << "";
        // The derived net uses the count as it is, 2 × 4 + 4 = 12, while the hint needs a wrong
        // count above 0 and is left out.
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

    // Guessing is valued at even odds with the odd question counted as wrong: 7 skips give 3 right
    // and 4 wrong, so 12 - 4 = 8 marks. A wrong answer turned into a right one is worth 5 marks.
    void whatIfs_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("rows");  // "title | delta | note"
        // Five wrong answers in the topic promise 10 marks, not the full 25, and a single one
        // promises 5.
        QTest::newRow("weak topic with 5 wrong") << R"({"lastThreeIncorrect":[{"topicName":"Renal","incorrectAnswers":5}]})"
                                                 << QStringList{"Fix Renal | +10 marks | Drill this set before the next mock"};
        QTest::newRow("weak topic unnamed, 1 wrong") << R"({"lastThreeIncorrect":[{"incorrectAnswers":1}]})"
                                                     << QStringList{"Fix weakest topic | +5 marks | Drill this set before the next mock"};
        QTest::newRow("two skips") << R"({"skippedAnswers":2})" << QStringList{"Educated-guess every skip | +3 marks | 1 right · 1 wrong (50/50 odds)"};
        QTest::newRow("seven skips") << R"({"skippedAnswers":7})" << QStringList{"Educated-guess every skip | +8 marks | 3 right · 4 wrong (50/50 odds)"};
        // Each scenario has a lower limit that this row stays under: two wrong answers, one skip
        // and a weak topic with nothing wrong give none. The list then holds one placeholder row
        // instead of being empty. The rows around it show that two skips or three wrong answers
        // are enough.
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

    // The three projections add 7, 24 and 38 points to the current accuracy and stop at 100. From
    // 80% that is 87, then 104 and 118, both cut to 100; from 0% it is 7, 24 and 38.
    void rankAndProjections_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("rank");  // empty: no card
        QTest::addColumn<QStringList>("projections");
        QTest::newRow("accuracy 80") << R"({"userRank":12,"Question":10,"correctAnswers":8,"incorrectAnswers":2})" << "#12"
                                     << QStringList{"87%", "100%", "100%"};
        // Withholding the rank removes the rank card but leaves the projections, which rest on the
        // counts and not on the rank.
        QTest::newRow("results not yet declared") << R"({"userRank":157,"isDeclaration":true,"Question":10,"correctAnswers":8,"incorrectAnswers":2})"
                                                  << "" << QStringList{"87%", "100%", "100%"};
        QTest::newRow("nothing answered") << R"({"userRank":0,"Question":10})" << "" << QStringList{"7%", "24%", "38%"};
        // Without a question count there are no projections, even though some answers are right.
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

    // The high-yield split cuts the timing rows by position into thirds; the verdict reads the
    // first third against 0.7.
    void highYield_data() {
        // The cuts are at n/3 and 2n/3 in whole numbers. Ten rows are cut after 3 and 6, giving 3,
        // 3 and 4; two rows are cut after 0 and 1, so the first band is empty. An empty band has
        // no line, and with no first band there is no verdict.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("rightInFirst10");  // right answers among the first rows
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("verdict");  // "strong", "lags", ""
        QTest::newRow("no rows") << 0 << 0 << QStringList{} << "";
        QTest::newRow("one row") << 1 << 1 << QStringList{"⭐ Low Yield|1 / 1"} << "";
        QTest::newRow("two rows") << 2 << 0 << QStringList{"⭐⭐ Medium|0 / 1", "⭐ Low Yield|0 / 1"} << "";
        QTest::newRow("ten rows") << 10 << 10 << QStringList{"⭐⭐⭐ High Yield|3 / 3", "⭐⭐ Medium|3 / 3", "⭐ Low Yield|4 / 4"} << "strong";
        // 7 of 10 is exactly the bound and still counts as strong; 6 of 10 in the next row does
        // not.
        QTest::newRow("thirty, exactly 0.7") << 30 << 7 << QStringList{"⭐⭐⭐ High Yield|7 / 10", "⭐⭐ Medium|0 / 10", "⭐ Low Yield|0 / 10"}
                                            << "strong";
        QTest::newRow("thirty, 0.6") << 30 << 6 << QStringList{"⭐⭐⭐ High Yield|6 / 10", "⭐⭐ Medium|0 / 10", "⭐ Low Yield|0 / 10"}
                                     << "lags";
    }
    void highYield() {
        QFETCH(int, rows);
        QFETCH(int, rightInFirst10);
        QFETCH(QStringList, lines);
        QFETCH(QString, verdict);
        Json timing = Json::array();
        for (int i = 0; i < rows; ++i) {
            Json row = {{"question_number", i + 1}};
            if (i < rightInFirst10) row["correct"] = true;
            else if (i % 2) row["correct"] = false;  // absent and false both count as not right
            timing.push_back(row);
        }
        Json report = {{"incorrectAnswers", 0}};
        // With no rows the key is left out altogether, so the first table row tests a report
        // without timing and not one with an empty list.
        if (rows > 0) report["timeAnalytics"] = timing;
        const auto c = OutcomeContent::from(ExamReport::fromJson(report));
        QStringList shown;
        for (const auto& y : c.yieldLines) shown << y.label + "|" + y.value;
        QCOMPARE(shown, lines);
        // Reduces the sentence to a keyword so that its wording can change. Any verdict that does
        // not contain "strong" is taken as "lags", so a third kind of verdict would need a change
        // here.
        const QString kind = c.yieldVerdict.isEmpty() ? QString()
                             : c.yieldVerdict.contains(QStringLiteral("strong")) ? QStringLiteral("strong") : QStringLiteral("lags");
        QCOMPARE(kind, verdict);
    }

    // The challenge: the link carries the paper id (escaped) or is the bare site; a paper
    // without questions reads "m/?".
    void challenge_data() {
        // The id is percent-encoded before it joins the link: the slash in "a/b?c" becomes %2F and
        // the question mark %3F. Left as they are, they would split the path and start a query,
        // and the link would carry a different id.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("paperId");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("with id") << R"({"mymark":36,"Question":40,"accuracyPercentage":"41.67"})" << "gm-1"
                                 << "I scored 36/40 on this Morventa ZQD mock — think you can beat it? https://x.test/challenge/gm-1"
                                 << "You: 36 marks · 41.67%";
        // With no id the link is the site alone, without the challenge path. The missing question
        // count shows as a question mark, while the missing accuracy shows as 0%.
        QTest::newRow("no id, no questions") << R"({"mymark":-3})" << ""
                                             << "I scored -3/? on this Morventa ZQD mock — think you can beat it? https://x.test"
                                             << "You: -3 marks · 0%";
        QTest::newRow("id escaped") << R"({"mymark":0,"Question":1})" << "a/b?c"
                                    << "I scored 0/1 on this Morventa ZQD mock — think you can beat it? https://x.test/challenge/a%2Fb%3Fc"
                                    << "You: 0 marks · 0%";
    }
    void challenge() {
        QFETCH(QString, report);
        QFETCH(QString, paperId);
        QFETCH(QString, text);
        QFETCH(QString, subtitle);
        const ExamReport r = reportFrom(report.toUtf8());
        // The link is built first and then handed to the text, so the site's address is a
        // parameter and the test can use one of its own.
        QCOMPARE(OutcomeContent::challengeText(r, OutcomeContent::challengeLink(QStringLiteral("https://x.test"), paperId)), text);
        QCOMPARE(OutcomeContent::from(r).challengeSubtitle, subtitle);
    }

    // Texts put together around a count keep the noun form the report writes, for one as well
    // ("1 section(s)", "1 shared misses"); none reads the same way, or nothing where the card
    // says nothing then.
    void countedTextsKeepTheReportsNoun_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("shown");
        // Adds three table rows for a text, for the counts 0, 1 and 2. The name is both the row's
        // label and the key that the test uses to choose a builder, so the two must be spelled
        // alike.
        const auto rows = [](const char* name, const QString& zero, const QString& one, const QString& two) {
            QTest::addRow("%s, 0", name) << QString::fromLatin1(name) << 0 << zero;
            QTest::addRow("%s, 1", name) << QString::fromLatin1(name) << 1 << one;
            QTest::addRow("%s, 2", name) << QString::fromLatin1(name) << 2 << two;
        };
        rows("topics covered", "", "1 topic(s) covered", "2 topic(s) covered");
        rows("discussions", "Browse 0 discussion(s)", "Browse 1 discussion(s)", "Browse 2 discussion(s)");
        // A right answer changed to a wrong one costs 5 marks, the 4 not earned plus the 1 lost,
        // so two changes make -10.
        rows("answer changes", "No changes — confident-first approach", "1 change(s) · net -5 marks", "2 change(s) · net -10 marks");
        rows("rushed tip", "", "💡 1 rushed answer(s). Spending 15s more on each might have saved 1-2 of them.",
             "💡 2 rushed answer(s). Spending 15s more on each might have saved 1-2 of them.");
        rows("sections", "", "1 section(s)", "2 section(s)");
        rows("rank 1 saved marks", "",
             "💡 Rank 1 saved 1 mark(s) by changing wrong answers to right. Smart metacognition — review questions you flagged before submitting.",
             "💡 Rank 1 saved 2 mark(s) by changing wrong answers to right. Smart metacognition — review questions you flagged before submitting.");
        // The other side is an empty report in this text, which is why rank 1's part of the line
        // stays at 0 for each count.
        rows("your rushed answers", "", "You had 1 rushed answer(s) · #1 had 0", "You had 2 rushed answer(s) · #1 had 0");
        rows("shared misses", "", "0 / 1 match · 1 shared misses", "0 / 2 match · 2 shared misses");
        rows("rank 1 missed", "",
             "💡 Even rank 1 missed 1 question(s). Those are genuinely hard — focus on the 0 where only you went wrong.",
             "💡 Even rank 1 missed 2 question(s). Those are genuinely hard — focus on the 0 where only you went wrong.");
    }
    void countedTextsKeepTheReportsNoun() {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, shown);
        // `count` rows of `row`, the question number set where the row carries one.
        const auto list = [count](const std::string& row) {
            Json out = Json::array();
            for (int i = 0; i < count; ++i) {
                Json r = Json::parse(row);
                if (r.contains("question_number")) r["question_number"] = i + 1;
                out.push_back(r);
            }
            return out;
        };
        const auto report = [](const Json& j) { return ExamReport::fromJson(j); };
        // At 30 seconds these wrong answers are not rushed. The same list is given to both sides,
        // so each question is a shared miss.
        const Json wrongRows = list(R"({"question_number":0,"incorrect":true,"timePerQuestion":"0:0:30"})");
        // A text without a branch below leaves this empty, so a new name in the table needs its
        // own branch here as well.
        QString got;
        if (text == "topics covered") {
            got = TopicInsightsContent::from(report(Json{{"topicNameReport", list(R"({"topicName":"T","totalQuestions":2})")}})).topicsSubtitle;
        } else if (text == "discussions") {
            got = OutcomeContent::from(report(Json{{"incorrectAnswers", count}})).discussionButton;
        } else if (text == "answer changes") {
            // The key names the change from right to wrong, so the net of this text is below 0
            // whenever the count is above 0.
            got = TimeBehaviourContent::from(report(Json{{"correct_incorrect", count}}), std::nullopt).changeSubtitle;
        } else if (text == "rushed tip") {
            got = TimeBehaviourContent::from(report(Json{{"timeAnalytics", list(R"({"incorrect":true,"timePerQuestion":"5"})")}}), std::nullopt).rushedTip;
        } else if (text == "sections") {
            using section_analytics::SectionAnalyticsPayload;
            got = SectionViewContent::from(SectionAnalyticsPayload::fromJson(Json{{"sections", list(R"({"section_id":"s","section_name":"S"})")}}), {})
                      .glanceSubtitle;
        } else if (text == "rank 1 saved marks") {
            got = RankOneContent::from(ExamReport(), report(Json{{"incorrect_correct", count}})).behaviourTip;
        } else if (text == "your rushed answers") {
            const Json rushed = list(R"({"question_number":0,"incorrect":true,"timePerQuestion":"0:0:5"})");
            // The comparison may list other differences as well, so the rushed line is picked out
            // by how it starts and not by its position.
            for (const auto& d : RankOneContent::from(report(Json{{"timeAnalytics", rushed}}), ExamReport()).diffs)
                if (d.title.startsWith(QStringLiteral("You had"))) got = d.title;
        } else if (text == "shared misses") {
            got = RankOneContent::from(report(Json{{"timeAnalytics", wrongRows}}), report(Json{{"timeAnalytics", wrongRows}})).questionsSubtitle;
        } else if (text == "rank 1 missed") {
            got = RankOneContent::from(report(Json{{"timeAnalytics", wrongRows}}), report(Json{{"timeAnalytics", wrongRows}})).questionsTip;
        }
        QCOMPARE(got, shown);
    }

    // The discussion card's button counts the wrong answers.
    void discussionButton() {
        QCOMPARE(OutcomeContent::from(reportFrom(R"({"incorrectAnswers":4})")).discussionButton, QStringLiteral("Browse 4 discussion(s)"));
        // A missing count reads as 0.
        QCOMPARE(OutcomeContent::from(reportFrom("{}")).wrong, qint64(0));
    }

    // Parts are read from the right as seconds, minutes and hours, and one to three parts are
    // accepted. Four parts give 0 for the whole text, while a single unreadable part counts as 0
    // on its own: "ab:10" is 10 seconds.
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
        // The text has no hours: 3600 + 120 + 5 = 3725 seconds is 62 minutes and 5 seconds. In the
        // next row a whole number of minutes drops its seconds.
        QTest::newRow("hours stay minutes") << "01:02:05" << qint64(3725) << "62m 5s";
        QTest::newRow("whole hour") << "1:00:00" << qint64(3600) << "60m";
        // The sign belongs to the minutes alone, so the result is -60 + 30 = -30. The seconds are
        // returned as negative, but the text shows "0s".
        QTest::newRow("negative") << "-1:30" << qint64(-30) << "0s";
    }
    void durations() {
        QFETCH(QString, text);
        QFETCH(qint64, seconds);
        QFETCH(QString, shown);
        // The dash in the table stands for an absent time, so that it can be told apart from a
        // time that is present but empty.
        const auto s = TimeBehaviourContent::hmsToSeconds(text == QLatin1String("-") ? std::nullopt : std::optional(text));
        QCOMPARE(s, seconds);
        QCOMPARE(TimeBehaviourContent::formatSeconds(s), shown);
    }

    // Averages truncate and leave 0-second rows out; the average per question is that of the
    // answered questions, so it agrees with the correct / wrong tiles (time on a blank question
    // counts in the total only); the pace comparison needs a rank-1 average above 0.
    void timeSummary_data() {
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("rankOne");  // empty: none
        QTest::addColumn<QStringList>("shown");  // subtitle, correct avg, wrong avg, tip
        QTest::newRow("no rows") << "[]" << "" << QStringList{"Total 0s · avg 0s/Q", "0s", "0s", ""};
        // 31 seconds over three right answers is 10.33, cut to 10. The wrong answer has 0 seconds
        // and leaves its average at 0 instead of pulling the overall one down to 7. The rank-1
        // report has no rows, so its average is 0 and there is no tip.
        QTest::newRow("truncated averages") << R"([{"correct":true,"timePerQuestion":"00:00:10"},{"correct":true,"timePerQuestion":"00:00:10"},
                                                   {"correct":true,"timePerQuestion":"00:00:11"},{"incorrect":true,"timePerQuestion":"00:00:00"}])"
                                            << R"({"timeAnalytics":[]})" << QStringList{"Total 31s · avg 10s/Q", "10s", "0s", ""};
        // The four answered questions take 32 seconds, 8 each. The 19 seconds on the blank one
        // raise the total to 51 but stay out of the average, which would otherwise be 10.
        QTest::newRow("time on a blank question") << R"([{"correct":true,"timePerQuestion":"00:00:08"},{"incorrect":true,"timePerQuestion":"00:00:08"},
                                                        {"correct":true,"timePerQuestion":"00:00:08"},{"incorrect":true,"timePerQuestion":"00:00:08"},
                                                        {"skipped":true,"timePerQuestion":"00:00:19"}])"
                                                  << "" << QStringList{"Total 51s · avg 8s/Q", "8s", "8s", ""};
        // The student's average is 0, so the factor cannot be a plain division. It is worked out
        // as if that average were 1 second, which turns rank 1's 45 seconds into 45.0.
        QTest::newRow("rank 1 slower, student at 0 s") << R"([{"skipped":true}])" << R"({"timeAnalytics":[{"correct":true,"timePerQuestion":"45"}]})"
                                                       << QStringList{"Total 0s · avg 0s/Q", "0s", "0s",
                                                                      "💡 Rank 1 spent 45.0× more time per Q. Slow down — accuracy needs careful reading."};
        QTest::newRow("student slower") << R"([{"incorrect":true,"timePerQuestion":"00:01:30"}])" << R"({"timeAnalytics":[{"incorrect":true,"timePerQuestion":"30"}]})"
                                        << QStringList{"Total 1m 30s · avg 1m 30s/Q", "0s", "1m 30s",
                                                       "💡 You spent more time per Q than rank 1 — focus on confidence not speed."};
        // 25 over 20 is 1.25, which shows as 1.3.
        QTest::newRow("factor rounds half up") << R"([{"correct":true,"timePerQuestion":"20"},{"correct":true,"timePerQuestion":"20"}])"
                                               << R"({"timeAnalytics":[{"incorrect":true,"timePerQuestion":"25"}]})"
                                               << QStringList{"Total 40s · avg 20s/Q", "20s", "0s",
                                                              "💡 Rank 1 spent 1.3× more time per Q. Slow down — accuracy needs careful reading."};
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

    // The student at rank 1 (a field of one included) is compared with nobody: the rank-1
    // attempt is their own, so no bars and no tip; at rank 2 the same times compare.
    void rankOneIsComparedWithNobody() {
        const Json rows = Json::parse(R"([{"correct":true,"timePerQuestion":"10"}])");
        // Both sides have the same 10-second average, so the student's rank is the one thing that
        // differs between the two runs. At rank 2 the equal times still give a tip.
        const std::optional<ExamReport> first = reportFrom(R"({"timeAnalytics":[{"correct":true,"timePerQuestion":"10"}]})");
        for (const int rank : {1, 2}) {
            const auto c = TimeBehaviourContent::from(ExamReport::fromJson(Json{{"timeAnalytics", rows}, {"userRank", rank}}), first);
            QCOMPARE(c.rankOneAverage, qint64(rank == 1 ? 0 : 10));
            QCOMPARE(c.paceTip.isEmpty(), rank == 1);
        }
    }

    // The tag bounds: confident up to 45 s, rushed below 10 s, slow and gap above 90 s.
    void behaviourTags() {
        // The rows sit on and just past each bound. The right answers at 45 and 91 seconds are
        // confident and slow, the wrong ones at 9 and 91 are rushed and a gap. Those at 46 and 10
        // seconds fall between the tags and must not be counted, which is why every tag has
        // exactly 1.
        const auto rows = Json::parse(R"([{"correct":true,"timePerQuestion":"45"},{"correct":true,"timePerQuestion":"46"},
            {"correct":true,"timePerQuestion":"91"},{"incorrect":true,"timePerQuestion":"9"},{"incorrect":true,"timePerQuestion":"10"},
            {"incorrect":true,"timePerQuestion":"91"},{"skipped":true},{"question_number":7,"topicName":""}])");
        const auto c = TimeBehaviourContent::from(ExamReport::fromJson(Json{{"timeAnalytics", rows}}), std::nullopt);
        QList<qint64> counts;
        for (const auto& t : c.tags) counts << t.count;
        QCOMPARE(counts, (QList<qint64>{1, 1, 1, 1, 1}));
        QCOMPARE(c.rushedTip, QStringLiteral("💡 1 rushed answer(s). Spending 15s more on each might have saved 1-2 of them."));
        QCOMPARE(c.questions.size(), 8);
        // Most rows carry no number and so read "Q?"; the last one has a number but an empty
        // topic, which falls back to "Untagged".
        QCOMPARE(c.questions[0].number, QStringLiteral("Q?"));
        QCOMPARE(c.questions[7].number, QStringLiteral("Q7"));
        QCOMPARE(c.questions[7].topic, QStringLiteral("Untagged"));
        QCOMPARE(c.questions[7].icon, QStringLiteral("close"));  // no flag reads as wrong
        QCOMPARE(c.questions[6].icon, QStringLiteral("remove"));
        QVERIFY(c.questions[6].time.isEmpty());
        // 45 + 46 + 91 + 9 + 10 + 91 = 292 seconds, or 4 minutes 52. The count takes in all 8
        // rows, including the two without a time.
        QCOMPARE(c.breakdownSubtitle, QStringLiteral("Total 4m 52s · 8 questions"));
        QVERIFY(!TimeBehaviourContent::from(ExamReport(), std::nullopt).hasTiming);
    }

    void guessesAndChanges_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("shown");  // verdict, change subtitle, change note start
        QTest::newRow("no guesses, no changes") << "{}" << QStringList{"Below break-even (0%)", "No changes — confident-first approach", "✅ You didn't"};
        // One right guess in five is 20%. With 4 marks for a right answer and 1 off for a wrong
        // one, 4 - 4 = 0, so this is the break-even point, and it counts as above.
        QTest::newRow("one in five") << R"({"guessedAnswersCount":5,"correctGuessCount":1,"wrongGuessCount":4})"
                                     << QStringList{"Above break-even (20%)", "No changes — confident-first approach", "✅ You didn't"};
        // One change each way cancels out. A net of 0 takes the cautious note, and the praise
        // needs a gain.
        QTest::newRow("even changes") << R"({"incorrect_correct":1,"correct_incorrect":1})"
                                      << QStringList{"Below break-even (0%)", "2 change(s) · net +0 marks", "⚠️ Caution"};
        QTest::newRow("two lost") << R"({"correct_incorrect":2})" << QStringList{"Below break-even (0%)", "2 change(s) · net -10 marks", "⚠️ Caution"};
        // A change from wrong to wrong counts as a change but moves no marks: 3 + 2 = 5 changes,
        // and 3 × 5 = 15 marks. A guess count below 0 gives a share of 0% in spite of the one
        // right guess.
        QTest::newRow("gained") << R"({"incorrect_correct":3,"incorrect_incorres":2,"guessedAnswersCount":-2,"correctGuessCount":1})"
                                << QStringList{"Below break-even (0%)", "5 change(s) · net +15 marks", "💡 Smart"};
    }
    void guessesAndChanges() {
        QFETCH(QString, report);
        QFETCH(QStringList, shown);
        const auto c = TimeBehaviourContent::from(reportFrom(report.toUtf8()), std::nullopt);
        QCOMPARE(c.guessVerdict, shown[0]);
        QCOMPARE(c.changeSubtitle, shown[1]);
        QVERIFY2(c.changeNote.startsWith(shown[2]), qPrintable(c.changeNote));
        // The expected start of the note also tells whether tiles are due: the "You didn't" note
        // belongs to a report with no changes, and that one has no tiles.
        QCOMPARE(c.changeTiles.isEmpty(), shown[2].endsWith(QStringLiteral("You didn't")));
    }

    // The first number of the range chooses a fixed step: 0.8 up to 50, 0.6 up to 5000 and 0.3
    // above, with each bound inside its step. Spaces around the number do not matter, and a range
    // that does not start with a number gives 0.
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

    // The chips count over the whole attempt whatever the filter; the rows pass the filter and
    // come in the chosen order (equal keys keep the paper's order).
    void questionsReview_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("sort");
        QTest::addColumn<QStringList>("labels");
        // The question without a number sorts as 0 and so comes first, although it is fifth in the
        // report.
        QTest::newRow("all by number: no number counts 0") << "all" << "q" << QStringList{"Q?", "Q1", "Q2", "Q3", "Q4", "Q41"};
        QTest::newRow("wrong leaves out the one without result") << "wrong" << "q" << QStringList{"Q?", "Q1", "Q41"};
        QTest::newRow("correct") << "correct" << "q" << QStringList{"Q2"};
        QTest::newRow("skipped") << "skipped" << "q" << QStringList{"Q3"};
        QTest::newRow("unknown filter is all") << "bogus" << "q" << QStringList{"Q?", "Q1", "Q2", "Q3", "Q4", "Q41"};
        // The longest time comes first: 190 seconds for question 2, then 65 for the unnumbered one
        // ("1:5") and 45 for question 1. The last three have no time and keep the order of the
        // report.
        QTest::newRow("by time, no time last") << "all" << "time" << QStringList{"Q2", "Q?", "Q1", "Q3", "Q4", "Q41"};
        // The order is by character code: no topic, then "Cardio" twice, "Neuro", "Renal" and last
        // "renal". Question 3 shows "Untagged" on its card but is sorted by its empty topic.
        QTest::newRow("by topic: empty first, capitals before lower case") << "all" << "topic" << QStringList{"Q3", "Q2", "Q41", "Q?", "Q4", "Q1"};
    }
    void questionsReview() {
        QFETCH(QString, filter);
        QFETCH(QString, sort);
        QFETCH(QStringList, labels);
        const QuestionsReviewContent c = QuestionsReviewContent::from(reportFrom(kQuestions), filter, sort, questionsCohort(), {}, {});
        QCOMPARE(labelsOf(c), labels);
        // These four counts are the same in every row of the table, whatever the filter. They add
        // up to 5 of 6 because question 4 has no result.
        QCOMPARE((QList<qint64>{c.total, c.correct, c.wrong, c.skipped}), (QList<qint64>{6, 1, 3, 1}));
        QCOMPARE(c.subtitle, QStringLiteral("6 questions"));
    }

    // What each row shows: outcome, time, fallbacks, unfolding, the cohort's badges and actions.
    // "% got it right" is the share that chose the key, the figure the solution view shows for
    // the same question; 100 minus the trap's share only when the row names no key's share
    // (two wrong options chosen make the two differ).
    void theRightShareIsTheKeysShare_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("text");
        // Option A drew 39% and the key 35%. Taking 100 - 39 = 61 would count those who chose C or
        // D as right.
        QTest::newRow("key's share") << R"({"correct_option":"B","top_trap_option":"A","top_trap_pct":39,"pct_by_option":{"A":39,"B":35,"C":16,"D":10}})"
                                     << "35% got it right";
        QTest::newRow("key's share rounds") << R"({"correct_option":"B","top_trap_pct":20,"pct_by_option":{"B":40.5}})" << "41% got it right";
        // The key has no share in the list, or in the next row one that is not a number, so the
        // text falls back to 100 - 39 = 61.
        QTest::newRow("no share for the key") << R"({"correct_option":"B","top_trap_pct":39,"pct_by_option":{"A":39}})" << "61% got it right";
        QTest::newRow("share not a number") << R"({"correct_option":"B","top_trap_pct":39,"pct_by_option":{"B":"x"}})" << "61% got it right";
        // With no key named, the share stored under an empty option name must not be picked up, or
        // this row would read 35%.
        QTest::newRow("no key") << R"({"top_trap_pct":39,"pct_by_option":{"":35}})" << "61% got it right";
    }
    void theRightShareIsTheKeysShare() {
        QFETCH(QString, row);
        QFETCH(QString, text);
        QCOMPARE(QuestionsReviewContent::rightShareText(cohort_insights::TrapRow::fromJson(Json::parse(row.toStdString()))), text);
    }

    // The notes are keyed by the cohort's question id and the unfolded questions by their number.
    // In that last set, -1 stands for the question without a number, and 2 asks to unfold a
    // question whose text is blank.
    void questionsReviewRows() {
        const QuestionsReviewContent c = QuestionsReviewContent::from(reportFrom(kQuestions), "all", "q", questionsCohort(),
                                                                      {{"q1", "Recall the loop"}}, {-1, 2});
        const auto& noNumber = c.rows[0];
        QCOMPARE(noNumber.topic, QStringLiteral("Neuro"));
        QCOMPARE(noNumber.time, QStringLiteral("1m 5s"));
        // The question without a number can be unfolded but cannot be tied to a cohort row, so it
        // has neither badges nor actions.
        QVERIFY(noNumber.expanded && !noNumber.hasActions && noNumber.badges.isEmpty());
        const auto& q1 = c.rows[1];
        QCOMPARE(q1.outcomeText, QStringLiteral("Wrong"));
        QCOMPARE(q1.time, QStringLiteral("45s"));
        QCOMPARE(q1.text, QStringLiteral("Why?"));
        QVERIFY(q1.expandable && !q1.expanded);
        QCOMPARE(q1.badges.size(), 3);
        QCOMPARE(q1.badges[0].text, QStringLiteral("🚨 Trap C"));
        // No option shares are given, so this is 100 - 37.6 = 62.4, shown as 62.
        QCOMPARE(q1.badges[1].text, QStringLiteral("62% got it right"));
        QCOMPARE(q1.badges[2].text, QStringLiteral("n=812"));
        QCOMPARE(q1.note, QStringLiteral("Recall the loop"));
        const auto& q2 = c.rows[2];
        QCOMPARE(q2.outcomeText, QStringLiteral("Correct"));
        // Its cohort row has a picked trap and 5 attempts, but the question was answered right and
        // carries no badge. The actions need just the id and stay.
        QVERIFY(q2.hasActions && q2.badges.isEmpty() && q2.questionId == "q2");
        QVERIFY(!q2.expandable && !q2.expanded);  // blank text never unfolds, even when asked
        QCOMPARE(q2.time, QStringLiteral("3m 10s"));
        const auto& q3 = c.rows[3];
        QCOMPARE(q3.topic, QStringLiteral("Untagged"));
        QVERIFY(q3.time.isEmpty());
        QCOMPARE(q3.outcomeText, QStringLiteral("Skipped"));
        QCOMPARE(q3.badges.size(), 1);  // no picked trap, no attempts
        // The share arrives as the text "37.5" and is read as a number: 100 - 37.5 = 62.5, shown
        // as 63.
        QCOMPARE(q3.badges[0].text, QStringLiteral("63% got it right"));
        const auto& q4 = c.rows[4];
        QCOMPARE(q4.label, QStringLiteral("Q4"));
        QCOMPARE(q4.outcomeText, QStringLiteral("No result"));
        QCOMPARE(q4.badges.size(), 1);  // the share is not a number: only the count
        QCOMPARE(q4.badges[0].text, QStringLiteral("n=3"));
        QVERIFY(!c.rows[5].hasActions);  // past the trap list

        // The question ids come from the cohort reply, so without it the actions disappear along
        // with the badges.
        const QuestionsReviewContent noCohort = QuestionsReviewContent::from(reportFrom(kQuestions), "all", "q", std::nullopt, {}, {});
        for (const auto& r : noCohort.rows) QVERIFY(!r.hasActions && r.badges.isEmpty());
        QVERIFY(QuestionsReviewContent::from(reportFrom("{}"), "all", "q", questionsCohort(), {}, {}).empty);
        QVERIFY(QuestionsReviewContent::from(reportFrom(R"({"timeAnalytics":[]})"), "all", "q", std::nullopt, {}, {}).empty);
        // Empty means that the report has no timing rows, whether the key is missing or its list
        // has nothing in it. A filter that matches nothing is a different state: the rows are gone
        // but the total stays 1.
        const auto none = QuestionsReviewContent::from(reportFrom(R"({"timeAnalytics":[{"correct":true}]})"), "skipped", "q", std::nullopt, {}, {});
        QVERIFY(!none.empty && none.rows.isEmpty() && none.total == 1);
    }

    // The texts round and the bars do not: 62.5 prints as 63% but its bar is cut to 62. The
    // difference is taken before rounding, 75 - 62.5 = 12.5, shown as +13. A bar stays between 1
    // and 100, so a value of 0 is still visible.
    void cohortAverageRow_data() {
        QTest::addColumn<double>("yours");
        QTest::addColumn<double>("cohort");
        QTest::addColumn<QStringList>("texts");  // yours, cohort, delta
        QTest::addColumn<bool>("ahead");
        QTest::addColumn<QList<int>>("bars");
        QTest::newRow("ahead, halves away from zero") << 75.0 << 62.5 << QStringList{"75%", "63%", "+13"} << true << QList<int>{75, 62};
        QTest::newRow("behind") << 75.0 << 80.0 << QStringList{"75%", "80%", "-5"} << false << QList<int>{75, 80};
        QTest::newRow("all answers wrong") << 0.0 << 40.0 << QStringList{"0%", "40%", "-40"} << false << QList<int>{1, 40};
        // Equal values count as ahead and take a plus sign.
        QTest::newRow("both zero") << 0.0 << 0.0 << QStringList{"0%", "0%", "+0"} << true << QList<int>{1, 1};
        QTest::newRow("cohort NaN counts 0") << 75.0 << qQNaN() << QStringList{"75%", "0%", "+75"} << true << QList<int>{75, 1};
        QTest::newRow("cohort infinite counts 0") << 50.0 << qInf() << QStringList{"50%", "0%", "+50"} << true << QList<int>{50, 1};
        // The limit applies to the bar alone. The text keeps 150% and the difference is 100 - 150
        // = -50.
        QTest::newRow("above 100 is a full bar") << 100.0 << 150.0 << QStringList{"100%", "150%", "-50"} << false << QList<int>{100, 100};
        QTest::newRow("negative") << -20.0 << 10.0 << QStringList{"-20%", "10%", "-30"} << false << QList<int>{1, 10};
    }
    void cohortAverageRow() {
        QFETCH(double, yours);
        QFETCH(double, cohort);
        QFETCH(QStringList, texts);
        QFETCH(bool, ahead);
        QFETCH(QList<int>, bars);
        // Every row passes an empty topic name, so the fallback to "Untagged" is checked each
        // time.
        const auto r = CohortAveragesContent::row(QString(), yours, cohort);
        QCOMPARE(r.topic, QStringLiteral("Untagged"));
        QCOMPARE((QStringList{r.yours, r.cohort, r.delta}), texts);
        QCOMPARE(r.ahead, ahead);
        QCOMPARE((QList<int>{r.yourBar, r.cohortBar}), bars);
    }

    // The student's accuracy comes from the report's topics by exact name; twelve topics at most.
    void cohortAverages() {
        // These fourteen topics follow "Renal" and "renal" in the reply, which makes sixteen. The
        // limit of twelve leaves room for T0 to T9, so the last row is T9.
        QString topics;
        for (int i = 0; i < 14; ++i) topics += QStringLiteral(R"(%1{"topic":"T%2","avg_accuracy_pct":50})").arg(i ? "," : "").arg(i);
        const auto cohort = cohort_insights::CohortInsights::fromJson(Json::parse(
            QStringLiteral(R"({"cohort_total_attempts":812,"cohort_topic_averages":[{"topic":"Renal","avg_accuracy_pct":62.5},
                               {"topic":"renal","avg_accuracy_pct":10},%1]})").arg(topics).toStdString()));
        const auto c = CohortAveragesContent::from(
            reportFrom(R"({"topicNameReport":[{"topicName":"Renal","correctAnswers":1,"incorrectAnswers":1},
                                              {"topicName":"Renal","correctAnswers":3,"incorrectAnswers":1},
                                              {"topicName":"T0","skippedAnswers":4}]})"), cohort);
        QVERIFY(!c.hidden);
        QCOMPARE(c.subtitle, QStringLiteral("n=812 students"));
        QCOMPARE(c.rows.size(), 12);
        // "Renal" occurs twice in the report, with 1 of 2 and then 3 of 4 right. The later one
        // replaces the earlier instead of being added to it, which would give 4 of 6.
        QCOMPARE(c.rows[0].yours, QStringLiteral("75%"));  // the later row of a topic wins
        // Names match case included; a topic not in the report, or only skipped, is not judged.
        for (int i : {1, 2}) {
            QCOMPARE(c.rows[i].yours, QStringLiteral("—"));
            QVERIFY(c.rows[i].delta.isEmpty() && !c.rows[i].answered);
        }
        // The cohort's own figure still shows for a topic the student was not judged on.
        QCOMPARE(c.rows[2].cohort, QStringLiteral("50%"));
        QCOMPARE(c.rows.last().topic, QStringLiteral("T9"));
        QVERIFY(CohortAveragesContent::from(reportFrom("{}"), std::nullopt).hidden);
        // A reply that arrived but has no topic averages hides the card just like a missing reply.
        QVERIFY(CohortAveragesContent::from(reportFrom("{}"), cohort_insights::CohortInsights{}).hidden);
    }

    void reattemptOptions_data() {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("options");  // "filter count"
        // The whole mock is offered even with a count of 0, while the other buckets need a count
        // above 0 to appear.
        QTest::newRow("nothing to retry but the mock; no question count") << "{}" << QStringList{"all 0"};
        // Rushed means a wrong answer below 10 seconds. The one at 9 seconds counts, and so do the
        // missing time and the four-part time, which both read as 0. The ones at 10 and 65 seconds
        // do not, nor does the right answer at 1 second, which leaves 3.
        QTest::newRow("every bucket") << R"({"Question":150,"incorrectAnswers":4,"skippedAnswers":116,"guessedAnswersCount":6,
                                             "timeAnalytics":[{"incorrect":true,"timePerQuestion":"0:00:09"},
                                                              {"incorrect":true,"timePerQuestion":"0:00:10"},
                                                              {"incorrect":true},{"incorrect":true,"timePerQuestion":"1:2:3:4"},
                                                              {"incorrect":true,"timePerQuestion":"1:05"},
                                                              {"correct":true,"timePerQuestion":"0:00:01"},{"skipped":true}]})"
                                      << QStringList{"all 150", "wrong 4", "skipped 116", "guessed 6", "rushed 3"};
        QTest::newRow("negative counts are hidden") << R"({"Question":5,"incorrectAnswers":-1})" << QStringList{"all 5"};
    }
    void reattemptOptions() {
        QFETCH(QString, report);
        QFETCH(QStringList, options);
        QStringList shown;
        for (const auto& o : reattempt::optionsFor(reportFrom(report.toUtf8().constData()))) shown << QStringLiteral("%1 %2").arg(o.filter).arg(o.count);
        QCOMPARE(shown, options);
    }

    void reattemptResults_data() {
        QTest::addColumn<QString>("result");  // empty: no result
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("message");
        const QString later = "Couldn't start the retry. Try again in a moment.";
        // A numeric id is turned into text. The message of this row is not compared, since there
        // is no failure to explain.
        QTest::newRow("numeric id") << R"({"user_exam_id":42})" << "42" << later;
        QTest::newRow("empty bucket") << R"({"error":"no_questions_match_filter"})" << "" << "Nothing to re-attempt in this bucket.";
        QTest::newRow("not yours") << R"({"error":"not_your_attempt"})" << "" << "This attempt isn't yours.";
        // A reason that has no text of its own gets the general message, the same as no reply at
        // all in the next row.
        QTest::newRow("no reason") << R"({"error":"retry_failed"})" << "" << later;
        QTest::newRow("network") << "" << "" << later;
    }
    void reattemptResults() {
        QFETCH(QString, result);
        QFETCH(QString, id);
        QFETCH(QString, message);
        // Empty text stands for no reply, as after a failed request.
        const std::optional<Json> r = result.isEmpty() ? std::nullopt : std::optional<Json>(Json::parse(result.toStdString()));
        QCOMPARE(reattempt::newAttemptId(r), id);
        if (id.isEmpty()) QCOMPARE(reattempt::failureMessage(r), message);
    }

    // A section's accuracy colour: green from 70, orange from 50, red below.
    void sectionAccuracyColours_data() {
        // The colour is chosen from the exact value: 69.9 is orange and 49.9 is red although they
        // would print as 70% and 50%.
        QTest::addColumn<double>("accuracy");
        QTest::addColumn<uint>("rgb");
        QTest::newRow("70") << 70.0 << 0xFF4CAF50u;
        QTest::newRow("69.9") << 69.9 << 0xFFFF9800u;
        QTest::newRow("50") << 50.0 << 0xFFFF9800u;
        QTest::newRow("49.9") << 49.9 << 0xFFF44336u;
    }
    void sectionAccuracyColours() {
        QFETCH(double, accuracy);
        QFETCH(uint, rgb);
        QCOMPARE(SectionViewContent::accuracyColor(accuracy).rgba(), QRgb(rgb));
    }

    void rankOneTexts_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // This formatter shows a dash for 0, unlike the one for the time card, which prints "0s".
        // The two agree above 0: 3909 seconds is 65 minutes and 9 seconds, with no hours.
        QTest::newRow("0") << qint64(0) << "—";
        QTest::newRow("negative") << qint64(-5) << "—";
        QTest::newRow("59") << qint64(59) << "59s";
        QTest::newRow("60") << qint64(60) << "1m";
        QTest::newRow("61") << qint64(61) << "1m 1s";
        QTest::newRow("3909") << qint64(3909) << "65m 9s";
    }
    void rankOneTexts() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(RankOneContent::formatSeconds(seconds), text);
    }

    // The comparison's figures: the gap, topic chips, the time tip, question outcomes, strategy.
    void rankOneComparison_data() {
        // The last list holds the differences by title. Their order is part of the check, while
        // their other texts are not compared.
        QTest::addColumn<QString>("you");
        QTest::addColumn<QString>("rank1");
        QTest::addColumn<QString>("gap");
        QTest::addColumn<QStringList>("topicChips");  // "yours theirs diff colour"
        QTest::addColumn<QString>("timeTip");         // a piece of it; empty: none
        QTest::addColumn<QList<qint64>>("outcomes");  // both right, both wrong, only you, only #1
        QTest::addColumn<QStringList>("diffs");       // titles, in order
        QTest::newRow("tied, identical") << R"({"mymark":40})" << R"({"mymark":40})" << "Tied with rank 1" << QStringList{} << ""
                                         << QList<qint64>{0, 0, 0, 0} << QStringList{};
        QTest::newRow("ahead") << R"({"mymark":48,"totalTime":"bad"})" << R"({"mymark":40,"totalTime":"01:00:00"})"
                               << "🎉 You scored 8 more marks than rank 1!" << QStringList{} << "" << QList<qint64>{0, 0, 0, 0}
                               << QStringList{};  // no time of one's own: ratio 1
        // Topic A compares 3 of 5 with the later of rank 1's two rows, 4 of 5, so -20 and orange.
        // E is 75% against 100%, and -25 is already red. C has no answers on either side and
        // counts as level. D is missing from rank 1's report and reads as 0% there. The chips keep
        // the order of the student's topics.
        QTest::newRow("behind, topics") << R"({"mymark":20,"topicNameReport":[{"topicName":"A","correctAnswers":3,"incorrectAnswers":2},
                                              {"topicName":"B","correctAnswers":1,"incorrectAnswers":1},{"topicName":"C"},
                                              {"topicName":"D","correctAnswers":4},{"topicName":"E","correctAnswers":3,"incorrectAnswers":1}]})"
                                        << R"({"mymark":34,"topicNameReport":[{"topicName":"A","correctAnswers":1},
                                              {"topicName":"A","correctAnswers":4,"incorrectAnswers":1},
                                              {"topicName":"B","correctAnswers":4,"incorrectAnswers":1},{"topicName":"E","correctAnswers":4}]})"
                                        << "Gap: 14 marks behind rank 1"
                                        << QStringList{"60% 80% -20 orange", "50% 80% -30 red", "0% 0% 0 green", "100% 0% +100 green",
                                                       "75% 100% -25 red"} << ""
                                        << QList<qint64>{0, 0, 0, 0} << QStringList{};
        // The student's seven rows add up to 140 seconds, 20 each with the skipped one included,
        // against 32 for rank 1, so the tip names 1.6×. The first difference instead compares the
        // total times, 20 minutes with 10, and says 2.0×. Rank 1 attempted 4 + 1 = 5 questions
        // against 2 + 2 = 4.
        QTest::newRow("slower rank 1, questions, every difference")
            << R"({"totalTime":"00:10:00","correctAnswers":2,"incorrectAnswers":2,"guessedAnswersCount":3,"timeAnalytics":[
                    {"question_number":1,"correct":true,"timePerQuestion":"0:0:20"},{"question_number":2,"incorrect":true,"timePerQuestion":"0:0:5"},
                    {"question_number":3,"incorrect":true,"timePerQuestion":"0:0:30"},{"question_number":4,"skipped":true,"timePerQuestion":"0:0:25"},
                    {"correct":true,"timePerQuestion":"0:0:20"},{"question_number":5,"correct":true,"timePerQuestion":"0:0:20"},
                    {"question_number":6,"correct":true,"timePerQuestion":"0:0:20"}]})"
            << R"({"totalTime":"00:20:00","correctAnswers":4,"incorrectAnswers":1,"incorrect_correct":2,"timeAnalytics":[
                    {"question_number":1,"correct":true,"timePerQuestion":"0:0:32"},{"question_number":2,"correct":true,"timePerQuestion":"0:0:32"},
                    {"question_number":3,"incorrect":true,"timePerQuestion":"0:0:32"},{"question_number":4,"correct":true,"timePerQuestion":"0:0:32"},
                    {"incorrect":true,"timePerQuestion":"0:0:32"},{"question_number":5,"incorrect":true,"timePerQuestion":"0:0:32"},
                    {"question_number":6,"incorrect":true,"timePerQuestion":"0:0:32"}]})"
            << "Tied with rank 1" << QStringList{} << "1.6×" << QList<qint64>{1, 1, 3, 1}
            << QStringList{"Spent 2.0× more time per Q", "Attempted 1 more Qs", "Guessed fewer questions", "Smarter answer changes",
                           "You had 1 rushed answer(s) · #1 had 0"};
    }
    void rankOneComparison() {
        QFETCH(QString, you);
        QFETCH(QString, rank1);
        QFETCH(QString, gap);
        QFETCH(QStringList, topicChips);
        QFETCH(QString, timeTip);
        QFETCH(QList<qint64>, outcomes);
        QFETCH(QStringList, diffs);
        // The order of the arguments matters: the student comes first and rank 1 second, and the
        // signs of the gap and of the topic differences follow from it.
        const RankOneContent c = RankOneContent::from(reportFrom(you.toUtf8().constData()), reportFrom(rank1.toUtf8().constData()));
        QCOMPARE(c.gapLine, gap);
        QCOMPARE(c.rankOneColumn.rank, QStringLiteral("#1"));
        QStringList chips;
        // Translates the chip colours into words, so that a failed comparison can be read. A
        // colour that is not listed turns into empty text and fails the row.
        const QHash<QRgb, QString> colours{{0xFF4CAF50, "green"}, {0xFFFF9800, "orange"}, {0xFFF44336, "red"}};
        // Passing all four values in one call matters: arg() then replaces them in a single pass,
        // so a percent sign inside a value cannot be taken for a place marker.
        for (const auto& t : c.topics) chips << QStringLiteral("%1 %2 %3 %4").arg(t.yours, t.theirs, t.diff, colours.value(t.diffColor.rgba()));
        QCOMPARE(chips, topicChips);
        QCOMPARE(c.showTopics, !topicChips.isEmpty());
        QCOMPARE(c.timeTip.isEmpty(), timeTip.isEmpty());
        // The tip is checked by a piece of it, while the line before makes sure that no tip
        // appears where none is expected.
        if (!timeTip.isEmpty()) QVERIFY2(c.timeTip.contains(timeTip), qPrintable(c.timeTip));
        QCOMPARE((QList<qint64>{c.bothRight, c.bothWrong, c.onlyYou, c.onlyRankOne}), outcomes);
        QStringList titles;
        for (const auto& d : c.diffs) titles << d.title;
        QCOMPARE(titles, diffs);
    }

    void rankOneEdges() {
        // The sign comes from the value before rounding, so 0.04 is "+0" and -0.3 is "-0". An
        // exact 0 and a NaN have no sign.
        QCOMPARE(RankOneContent::diffText(0.04), QStringLiteral("+0"));
        QCOMPARE(RankOneContent::diffText(-0.3), QStringLiteral("-0"));
        QCOMPARE(RankOneContent::diffText(0.0), QStringLiteral("0"));
        QCOMPARE(RankOneContent::diffText(qQNaN()), QStringLiteral("0"));
        const RankOneContent c = RankOneContent::from(reportFrom(R"({"mymark":1,"timeAnalytics":[{"correct":true}]})"), reportFrom("{}"));
        // A missing rank leaves the student's column empty, while rank 1's column says "#1" even
        // for an empty report.
        QCOMPARE(c.youColumn.rank, QString());
        QCOMPARE(c.rankOneColumn.total, QStringLiteral("/—"));
        QCOMPARE(c.rankOneColumn.time, QStringLiteral("—"));
        // A question without a number is held as -1 here and labelled with it, where the review
        // and the time card write "Q?".
        QCOMPARE(c.questions.first().label, QStringLiteral("Q-1"));
        QCOMPARE(c.questions.first().topic, QStringLiteral("—"));
        QCOMPARE(c.questionsSubtitle, QStringLiteral("0 / 1 match · 0 shared misses"));
        // A matched topic within a tenth of a point.
        const RankOneContent m = RankOneContent::from(
            reportFrom(R"({"topicNameReport":[{"topicName":"A","correctAnswers":2001,"incorrectAnswers":499}]})"),
            reportFrom(R"({"topicNameReport":[{"topicName":"A","correctAnswers":4,"incorrectAnswers":1}]})"));
        QCOMPARE(m.topicsSubtitle, QStringLiteral("Matched #1 on 1 / 1 topics"));
        QCOMPARE(m.topics.first().diff, QStringLiteral("+0"));
    }

    // No payload means that loading failed. A payload with fewer than two attempts is a success
    // with too little to draw, and it gets a message of its own for no attempt and for one.
    void seriesStates_data() {
        QTest::addColumn<QString>("payload");  // empty: none
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("failed") << "" << int(SeriesViewContent::State::failed)
                                << "Could not load series analytics. Check your connection and try again.";
        QTest::newRow("no attempt") << R"({"series":{"total_mocks_available":12}})" << int(SeriesViewContent::State::tooFew)
                                    << "Take more mocks to see series trends.";
        QTest::newRow("one attempt") << R"({"series":{"total_mocks_available":12},"attempts":[{}]})" << int(SeriesViewContent::State::tooFew)
                                     << "Take 1 more mock to unlock trend analytics. You've taken 1 of 12.";
        QTest::newRow("two attempts") << R"({"attempts":[{},{}]})" << int(SeriesViewContent::State::ready) << "";
    }
    void seriesStates() {
        QFETCH(QString, payload);
        QFETCH(int, state);
        QFETCH(QString, text);
        const auto p = payload.isEmpty() ? std::nullopt
                                         : std::optional(series_analytics::SeriesAnalyticsPayload::fromJson(Json::parse(payload.toStdString())));
        const SeriesViewContent c = SeriesViewContent::from(p);
        QCOMPARE(int(c.state), state);
        QCOMPARE(c.emptyText, text);
        // Comparing two mocks is possible only in the ready state, since it needs two attempts.
        QCOMPARE(c.canCompare, state == int(SeriesViewContent::State::ready));
    }

    // The series' figures: captions, ranks, key stats, the matrix's bands and order, projections.
    void seriesFigures() {
        // The three attempts and the trend series are separate inputs and need not agree: the
        // score series here starts at 0 although the first attempt has 40. The captions follow the
        // series and the key stats follow the attempts.
        const auto c = SeriesViewContent::from(series_analytics::SeriesAnalyticsPayload::fromJson(Json::parse(R"({
            "series":{"total_mocks_available":12,"mocks_taken":3},
            "attempts":[{"score_pct":40,"rank":0,"counts":{"correct":0,"total":0},
                         "topic_breakdown":[{"topic":"anatomy","accuracy_pct":70},{"topic":"Biochem","accuracy_pct":69.9}]},
                        {"score_pct":58,"rank":57,"counts":{"correct":3,"total":4},"topic_breakdown":[{"topic":"anatomy","accuracy_pct":49.9}]},
                        {"score_pct":55,"rank":31,"counts":{"correct":2,"total":4},"topic_breakdown":[{"topic":"Biochem","accuracy_pct":50}]}],
            "trends":{"score_pct_series":[0,60,55],"rank_series":[120,80],"avg_time_series":[40,38],"improvement_pct_per_mock":-2.46},
            "topic_trends":{"declining":[{"topic":"Renal","series":[70,64.6],"delta_pct":-4.6}]},
            "section_trends":[{"section_name":"Part A","trend":"flat","delta_pct":0,"series":[50,50]}]})")));
        // The subtitle goes by the improvement per mock, -2.46, and the caption by the first and
        // last score, so a falling rate can stand beside a rise of 55 points.
        QCOMPARE(c.scoreSubtitle, QStringLiteral("No upward trend yet"));
        QCOMPARE(c.scoreCaption, QStringLiteral("M1: 0% → M3: 55% (+55%)"));
        QVERIFY(c.showRank && c.climbed);
        QCOMPARE(c.rankLine, QStringLiteral("📈 Climbed 40 ranks overall."));
        QCOMPARE(c.rankSubtitle, QStringLiteral("M1: #120 → M2: #80"));
        QStringList stats;
        for (const auto& s : c.stats) stats << s.value;
        // The best score is 58 and the best rank is 31, as a rank of 0 means none and must not
        // win. The last two are 0 + 4 + 4 = 8 questions and 3 + 2 = 5 of them right, 62.5%, shown
        // as 63%.
        QCOMPARE(stats, (QStringList{"3", "58%", "#31", "-2.5%", "8", "63%"}));
        QCOMPARE(c.stats.first().sub, QStringLiteral("of 12"));
        QCOMPARE(c.matrixColumns, (QStringList{"M1", "M2", "M3"}));
        QCOMPARE(c.matrix.size(), 2);
        QCOMPARE(c.matrix[0].topic, QStringLiteral("Biochem"));  // capitals sort first
        QCOMPARE(c.matrix[0].cells[0].text, QStringLiteral("70%"));
        QCOMPARE(c.matrix[0].cells[0].color, SeriesViewContent::band(50));  // 69.9 is orange though it prints 70%
        // The second attempt has no such topic, so its cell is a dash and not 0%, and the column
        // stays in place.
        QCOMPARE(c.matrix[0].cells[1].text, QStringLiteral("—"));
        QCOMPARE(c.matrix[1].cells[0].color, QColor::fromRgba(0xFF4CAF50));
        QCOMPARE(c.matrix[1].cells[1].color, QColor::fromRgba(0xFFF44336));
        // The third trend group holds the declining topics. Its numbers are rounded one by one,
        // -4.6 to -5 and 64.6 to 65.
        QCOMPARE(c.trends[2].rows.first().delta, QStringLiteral("-5%"));
        QCOMPARE(c.trends[2].rows.first().series, QStringLiteral("70% → 65%"));
        QVERIFY(c.trends[0].rows.isEmpty());
        QCOMPARE(c.sections.first().delta, QStringLiteral("+0%"));
        QCOMPARE(c.sections.first().color, QColor::fromRgba(0xFFFF9800));
        QCOMPARE(c.behaviour.size(), 3);
        QCOMPARE(c.behaviour[2].values, QStringLiteral("40 → 38"));
        QVERIFY(c.predictions.isEmpty());
        // A projection needs three scores above 0. The series 0, 60, 55 has two, so one more mock
        // is asked for although three were taken.
        QVERIFY(c.predictionNote.startsWith(QStringLiteral("Take 1 more mock to unlock")));

        const auto worse = SeriesViewContent::from(series_analytics::SeriesAnalyticsPayload::fromJson(
            Json::parse(R"({"attempts":[{"rank":0},{"rank":0}],"trends":{"score_pct_series":[55,40],"rank_series":[80,120]}})")));
        QCOMPARE(worse.scoreCaption, QStringLiteral("M1: 55% → M2: 40% (-15%)"));
        QCOMPARE(worse.rankLine, QStringLiteral("Rank held steady."));
        // Both attempts have a rank of 0, so there is no best rank to show. Without question
        // counts the overall share is 0%, not a division by 0.
        QCOMPARE(worse.stats[2].value, QStringLiteral("—"));
        QCOMPARE(worse.stats[5].value, QStringLiteral("0%"));
        QVERIFY(worse.matrix.isEmpty());
        QVERIFY(worse.predictionNote.startsWith(QStringLiteral("Take 1 more mock")));
        const auto held = SeriesViewContent::from(series_analytics::SeriesAnalyticsPayload::fromJson(
            Json::parse(R"({"attempts":[{},{}],"trends":{"rank_series":[80,80],"improvement_pct_per_mock":0.04}})")));
        QVERIFY(!held.climbed);
        QCOMPARE(held.rankLine, QStringLiteral("Rank held steady."));
        // The rate of 0.04 is above 0 and so reads as an improvement, even though it prints as
        // +0.0%. A series without scores has no caption.
        QCOMPARE(held.scoreSubtitle, QStringLiteral("+0.0%/mock improvement"));
        QVERIFY(held.scoreCaption.isEmpty());
        QStringList icons;
        for (const auto& t : held.trends) icons << t.icon + QLatin1Char(' ') + t.emptyText;
        QCOMPARE(icons, (QStringList{"trending_up No upward-trending topic yet.", "trending_flat No stagnant topic — every topic is moving.",
                                     "trending_down No declining topic — retention is solid."}));
        const auto none = SeriesViewContent::from(series_analytics::SeriesAnalyticsPayload::fromJson(
            Json::parse(R"({"attempts":[{},{}],"trends":{"score_pct_series":[0,0]}})")));
        // Two scores of 0 do not count towards the three needed, so the note asks for all three.
        QVERIFY(none.predictionNote.startsWith(QStringLiteral("Take 3 more mocks")));
        const auto three = SeriesViewContent::from(series_analytics::SeriesAnalyticsPayload::fromJson(
            Json::parse(R"({"attempts":[{},{},{}],"trends":{"score_pct_series":[40,50,60],"projected_next_score_pct":70.4,"projected_m10_score_pct":"99.5"}})")));
        QCOMPARE(three.predictions.size(), 2);
        // The second projection arrives as the text "99.5" and is read as a number, then rounded
        // to 100.
        QCOMPARE(three.predictions[1].values, QStringLiteral("~100%"));
        QCOMPARE(three.predictionsSubtitle, QStringLiteral("Linear projection from 3 mocks"));
    }

    // The line is drawn between y = 8 at the top and y = 72 at the bottom, and x runs from 0 to
    // the given width. Equal values have no spread to scale by, so they lie on the bottom line.
    void sparkPoints() {
        const auto flat = SparkLine::points({50, 50, 50}, 200, false);
        QCOMPARE(flat.size(), 3);
        for (const QPointF& p : flat) QCOMPARE(p.y(), 72.0);
        QCOMPARE(flat.last().x(), 200.0);
        // The last argument turns the scale over for ranks, where a smaller number is better. 80
        // goes to the top at 8, since y grows downwards.
        const auto ranks = SparkLine::points({120, 80}, 100, true);
        QCOMPARE(ranks[0].y(), 72.0);  // the worse rank lies low
        QCOMPARE(ranks[1].y(), 8.0);
        // One value makes no line, so there are no points at all.
        QVERIFY(SparkLine::points({1}, 100, false).isEmpty());
        const auto odd = SparkLine::points({qQNaN(), 10}, 100, false);
        // A NaN gets a usable place on the bottom line and does not spread into the coordinates.
        QCOMPARE(odd[0].y(), 72.0);
    }

    void comparisonContent() {
        // The reply mixes numbers, number texts, unreadable texts and empty objects. A value
        // missing on one side becomes a dash on that side alone, and a rank of 0 counts as
        // missing. Twelve topics are sent to check the limit of eight.
        const auto c = MockComparisonContent::from(Json::parse(R"({"a":{"score_pct":62.5,"score":118,"rank":0,"avg_time_per_q":40},
            "b":{"score_pct":70,"rank":14},"deltas":{"score_pct":-3.5,"avg_time_per_q":4},
            "topic_deltas":[{"topic":"A","delta_pct":7.5},{"topic":"B","delta_pct":-0.4},{"topic":"C","delta_pct":0},{"topic":"D","delta_pct":"3"},
                            {"delta_pct":"x"},{},{},{},{},{},{},{}]})"));
        QStringList rows;
        for (const auto& r : c.rows) rows << QStringLiteral("%1 %2 %3").arg(r.label, r.a, r.b);
        QCOMPARE(rows, (QStringList{"Score % 62.5 70", "Score 118 —", "Rank — #14", "Total time (s) — —", "Avg time/Q 40 —"}));
        QCOMPARE(c.topics.size(), 8);
        QStringList deltas;
        for (const auto& t : c.topics.mid(0, 5)) deltas << t.topic + QLatin1Char(' ') + t.delta;
        // The sign is taken before rounding: -0.4 prints "-0%" and 7.5 prints "+8%". The text "3"
        // is read as a number, while "x" counts as 0 and so has neither a sign nor a colour.
        QCOMPARE(deltas, (QStringList{"A +8%", "B -0%", "C 0%", "D +3%", "— 0%"}));
        QVERIFY(!c.topics[2].color.isValid() && !c.topics[4].color.isValid());
        // A gain is green and a loss red, however small.
        for (int i : {0, 3}) QCOMPARE(c.topics[i].color.rgba(), QRgb(0xFF4CAF50));
        QCOMPARE(c.topics[1].color.rgba(), QRgb(0xFFF44336));
        QCOMPARE(c.summary, QStringLiteral("-3.5% score · +4s avg/Q"));
        QVERIFY(MockComparisonContent::from(Json::parse(R"({"deltas":{}})")).summary.isEmpty());
        // Any key in the deltas is enough for a summary, with the missing figures as 0. An empty
        // object, as in the line before, gives none.
        QCOMPARE(MockComparisonContent::from(Json::parse(R"({"deltas":{"x":1}})")).summary, QStringLiteral("+0% score · +0s avg/Q"));

        series_analytics::SeriesAttempt named, bare, shortId;
        named.examName = QStringLiteral("GM 2");
        named.userExamId = QStringLiteral("u1");
        bare.userExamId = QStringLiteral("attemptxyz99");
        shortId.userExamId = QStringLiteral("12");
        // The exam's name is used when there is one, otherwise the first six characters of the
        // attempt's id: "attemptxyz99" is cut to "attemp", and a shorter id is used whole.
        QCOMPARE(MockComparisonContent::entryLabel(named), QStringLiteral("GM 2"));
        QCOMPARE(MockComparisonContent::entryLabel(bare), QStringLiteral("Mock attemp"));
        QCOMPARE(MockComparisonContent::entryLabel(shortId), QStringLiteral("Mock 12"));
        // The attempt without an id is left out, as a comparison has nothing to ask for it by.
        QCOMPARE(MockComparisonContent::selectable({named, series_analytics::SeriesAttempt{}, bare}).size(), 2);
    }

    // 750 seconds is 12 minutes 30. As in the rank-1 comparison, 0 shows as a dash and an hour
    // stays in minutes.
    void sectionTimes_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << "—";
        QTest::newRow("45") << qint64(45) << "45s";
        QTest::newRow("60") << qint64(60) << "1m";
        QTest::newRow("750") << qint64(750) << "12m 30s";
        QTest::newRow("no hours") << qint64(3725) << "62m 5s";
    }
    void sectionTimes() {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(SectionViewContent::formatSeconds(seconds), text);
    }

    // The sections' figures: states, bands, the selection, the summary lines and the bars.
    void sectionFigures() {
        using section_analytics::SectionAnalyticsPayload;
        // No payload means that loading failed, while a payload with an empty list is a valid
        // answer for a paper without sections. The two states must stay apart, because each has
        // its own text.
        QCOMPARE(int(SectionViewContent::from(std::nullopt, {}).state), int(SectionViewContent::State::failed));
        const auto none = SectionViewContent::from(SectionAnalyticsPayload::fromJson(Json::parse(R"({"sections":[]})")), {});
        QCOMPARE(int(none.state), int(SectionViewContent::State::noSections));
        QVERIFY(none.emptyText.contains(QStringLiteral("\"Your Analysis · Topics\"")));

        QString topics;
        for (int i = 0; i < 12; ++i) topics += QStringLiteral(R"(%1{"topic":"T%2","correct":"3","total":4,"accuracy_pct":75})").arg(i ? "," : "").arg(i);
        // Sections and topics here give some counts as text: "18" is read as 18, but "18.0" is not
        // a whole-number text and reads as 0. Two sections share an id to check the selection, and
        // one accuracy is above 100 to check the bar.
        const Json reply = Json::parse(QStringLiteral(R"({"sections":[
            {"section_id":"s1","section_name":"Cardiology","total_questions":25,"correct":"18","wrong":5,"skipped":2,"accuracy_pct":70,
             "time_seconds":750,"avg_time_per_q":38,"topic_breakdown":[%1]},
            {"section_id":"s2","section_name":"Renal","correct":"18.0","accuracy_pct":49.9,"avg_time_per_q":19},
            {"section_id":"s1","section_name":"Twin","accuracy_pct":120}],
            "summary":{"best_section":"Cardiology","best_accuracy_pct":72.5,"worst_section":"","costliest_section":"Renal","costliest_wrong":0}})")
                                          .arg(topics)
                                          .toStdString());
        const auto c = SectionViewContent::from(SectionAnalyticsPayload::fromJson(reply), QStringLiteral("s1"));
        QCOMPARE(int(c.state), int(SectionViewContent::State::ready));
        QCOMPARE(c.glanceSubtitle, QStringLiteral("3 section(s)"));
        QCOMPARE(c.rows[0].accuracy, QStringLiteral("70%"));
        QCOMPARE(c.rows[0].color, SectionViewContent::accuracyColor(70));
        QCOMPARE(c.rows[1].score, QStringLiteral("0/0"));  // "18.0" is not a count
        QCOMPARE(c.rows[1].color, QColor::fromRgba(0xFFF44336));
        // The bar stops at full width, while the text keeps the 120% that was sent.
        QCOMPARE(c.rows[2].fill, 1.0);
        QCOMPARE(c.rows[2].accuracy, QStringLiteral("120%"));
        // Each summary line needs its own data. The worst section has no name and the costliest
        // one has 0 wrong answers, so the best section is the one line left.
        QCOMPARE(c.summary.size(), 1);  // no worst name, no costly wrong answers
        QCOMPARE(c.summary.first().text, QStringLiteral("Cardiology (73%)"));
        QCOMPARE(c.selected, 0);  // the first of two sharing the id
        QCOMPARE(c.deepTitle, QStringLiteral("Cardiology · Deep Dive"));
        QCOMPARE(c.deepSubtitle, QStringLiteral("18/25 · 70% · 12m 30s"));
        // The selected section has twelve topics and the list is cut to eight.
        QCOMPARE(c.topics.size(), 8);
        QCOMPARE(c.topics.first().figure, QStringLiteral("3/4 · 75%"));
        QCOMPARE(c.deepFooter, QStringLiteral("⏱ Avg 38s/Q · Wrong 5 · Skipped 2"));
        // The time bars are measured against the slowest section: 38 of 38 is a full bar, 19 of 38
        // is half, and a section without a time is 0.
        QCOMPARE(c.timeBars[0].fill, 1.0);
        QCOMPARE(c.timeBars[1].fill, 0.5);
        QCOMPARE(c.timeBars[2].fill, 0.0);
        // 49.9 prints as 50% although its colour is red, because the band is chosen before
        // rounding. The section has no total time, hence the dash.
        QCOMPARE(SectionViewContent::from(SectionAnalyticsPayload::fromJson(reply), QStringLiteral("s2")).deepSubtitle, QStringLiteral("0/0 · 50% · —"));
        // An id that is no longer in the payload falls back to the first section, so the detail
        // view has something to show.
        QCOMPARE(SectionViewContent::from(SectionAnalyticsPayload::fromJson(reply), QStringLiteral("gone")).selected, 0);
        QCOMPARE(SectionViewContent::accuracyColor(50), QColor::fromRgba(0xFFFF9800));
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is declared in a .cpp file;
// without it the class has no meta-object code and the test does not link.
REGISTER_TEST(ReportFiguresTest);
#include "report_figures_test.moc"
