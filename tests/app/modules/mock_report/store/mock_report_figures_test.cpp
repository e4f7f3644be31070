/*
 * Covers the functions that turn a report's loosely filled fields into display texts, and the
 * argument objects passed between pages. Much of the data is about absence: a missing row, name,
 * count or reply each has its own expected result, and these differ from one function to the next.
 * Topic tests build their input with the row helper, whose result fits directly into TopicRows.
 */
#include <QTest>

#include "app/modules/mock_report/store/challenge_source.h"
#include "app/modules/mock_report/store/mock_details_figures.h"
#include "app/modules/mock_report/store/mock_report_args.h"
#include "app/modules/mock_report/store/mock_report_figures.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using namespace mock_report_figures;

namespace {

// A null name leaves topicName absent, while "" sets it to an empty text. The result is optional
// because a list of topic rows may also hold empty entries.
std::optional<ReportByTopicNameModel> row(const char* name, std::optional<qint64> correct, std::optional<qint64> total) {
    ReportByTopicNameModel r;
    if (name) r.topicName = QString::fromUtf8(name);
    r.correctAnswers = correct;
    r.totalQuestions = total;
    return r;
}

}  // namespace

// Needed for the weakest_data column, since QTest stores column values as Qt metatypes.
Q_DECLARE_METATYPE(mock_report_figures::TopicRows)
// The mock report's figures: the attempt line's date, the coaching scores' rounding, the weakest
// topic and when the topic challenge is offered, and the arguments handed on.
class MockReportFiguresTest : public QObject {
    Q_OBJECT
private slots:
    void attemptDate_data() {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("shown");
        // An evening in UTC keeps its calendar day, whatever the local zone.
        QTest::newRow("utc evening") << "2025-03-05T20:30:00.000Z" << "05 Mar, 2025";
        // 00:15 at +05:30 is still 6 March in UTC, so the day is taken as written in the text and
        // not converted.
        QTest::newRow("offset") << "2025-03-07T00:15:00+05:30" << "07 Mar, 2025";
        QTest::newRow("date only") << "2025-12-31" << "31 Dec, 2025";
        // The date comes from the "today" that attemptDate() passes in, which keeps the result
        // independent of the clock.
        QTest::newRow("empty is today") << "" << "14 Feb, 2026";
        // A text that can't be read as a date is shown unchanged.
        QTest::newRow("not a date") << "yesterday" << "yesterday";
    }
    void attemptDate() {
        QFETCH(QString, date);
        // In this zone 20:30 UTC is already 02:00 on the next day, so a conversion to local time
        // would show 06 Mar and fail the first row.
        const QByteArray zone = qgetenv("TZ");
        qputenv("TZ", "Asia/Kolkata");
        const QString shown = mock_report_figures::attemptDate(date, QDate(2026, 2, 14));
        // The zone is put back before QTEST, because a failing QTEST returns at once and would
        // leave the changed zone to the tests that follow.
        if (zone.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", zone);
        QTEST(shown, "shown");
    }

    void attemptLine() {
        ReportByCategoryModel report;
        report.isAttemptcount = 2;
        report.Date = QStringLiteral("2025-03-05T20:30:00Z");
        QCOMPARE(mock_report_figures::attemptLine(report, QDate(2026, 1, 1)), QStringLiteral("Attempt 2 | 05 Mar, 2025"));
        // Without a report the number is blank but its surrounding spaces stay, hence two spaces
        // before the bar. The date falls back to the day passed in.
        QCOMPARE(mock_report_figures::attemptLine(std::nullopt, QDate(2026, 1, 1)), QStringLiteral("Attempt  | 01 Jan, 2026"));
    }

    // The report page shows a reply only when it is this attempt's numbered report: an empty
    // reply, an unnumbered one or another attempt's (what a store kept from earlier) is none.
    void whichRepliesAreTheAttemptsReport_data() {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("shown");
        QTest::newRow("this attempt's") << R"({"isAttemptcount": 1, "userExamId": "ue-7", "mymark": 27, "mark": 160})" << true;
        // A reply that names no attempt is accepted as long as it is numbered; only a different
        // userExamId rules it out.
        QTest::newRow("numbered, no attempt named") << R"({"isAttemptcount": 2, "mymark": 27})" << true;
        QTest::newRow("empty object") << "{}" << false;
        QTest::newRow("not numbered") << R"({"userExamId": "ue-7", "mymark": 27, "mark": 160})" << false;
        // The number 0 counts as unnumbered, even though the attempt's id matches.
        QTest::newRow("numbered 0") << R"({"isAttemptcount": 0, "userExamId": "ue-7"})" << false;
        QTest::newRow("another attempt's") << R"({"isAttemptcount": 1, "userExamId": "ue-6", "mymark": 12})" << false;
        QTest::newRow("no reply") << "" << false;
    }
    void whichRepliesAreTheAttemptsReport() {
        QFETCH(QString, reply);
        std::optional<ReportByCategoryModel> report;
        // An empty text in the data stands for no reply at all: it is not parsed, and the optional
        // stays empty.
        if (!reply.isEmpty()) report = ReportByCategoryModel::fromJson(json_kit::parse(reply.toUtf8()));
        QTEST(mock_report_figures::isReportOf(report, QStringLiteral("ue-7")), "shown");
    }

    void rounding_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("rounded");
        QTest::newRow("12.5 up") << 12.5 << qint64(13);
        QTest::newRow("66.67") << 200.0 / 3 << qint64(67);
        QTest::newRow("44.49") << 44.49 << qint64(44);
        // Halves go away from zero on both sides, so -12.5 gives -13 and not -12.
        QTest::newRow("-12.5 away") << -12.5 << qint64(-13);
        // NaN and infinity have no integer value, so both are expected to give 0.
        QTest::newRow("nan") << std::nan("") << qint64(0);
        QTest::newRow("inf") << HUGE_VAL << qint64(0);
    }
    void rounding() {
        QFETCH(double, value);
        QTEST(roundHalfAway(value), "rounded");
    }

    void coaching() {
        // Three rows survive, in their given order: 2 of 3 is 67, 1 of 8 is 12.5 and rounds to 13,
        // and Lipids without a correct count is 0. The empty entry, the empty name, the total of 0
        // and the missing total are skipped.
        const TopicRows rows{row("Valves", 2, 3), std::nullopt, row("Arrhythmia", 1, 8), row("", 3, 4), row("Shock", 0, 0),
                             row("Lipids", std::nullopt, 5), row("Nameless", 1, std::nullopt)};
        QCOMPARE(coachingTopics(rows), (QList<CoachingTopic>{{"Valves", 67}, {"Arrhythmia", 13}, {"Lipids", 0}}));
    }

    void weakest_data() {
        QTest::addColumn<TopicRows>("rows");
        QTest::addColumn<QString>("weakest");  // "-": none
        QTest::addColumn<bool>("offered");
        // 4 of 10 and 2 of 5 are both 40%. A tie keeps the earlier row, so only a strictly lower
        // share replaces it.
        QTest::newRow("first of equals") << TopicRows{row("A", 4, 10), row("B", 2, 5), row("C", 9, 10)} << "A" << true;
        QTest::newRow("lower later wins") << TopicRows{row("A", 4, 10), row("B", 1, 5)} << "B" << true;
        // A total of 0 has no share, so the row can't be the weakest even when it is the only one,
        // and no challenge is offered.
        QTest::newRow("0 of 0 never") << TopicRows{row("Only", 0, 0), std::nullopt} << "-" << false;
        QTest::newRow("absent totals") << TopicRows{row("A", 3, std::nullopt)} << "-" << false;
        // Unlike the coaching list, a row without a name still takes part: 0 of 4 is lower than 3
        // of 4, and the challenge is offered.
        QTest::newRow("nameless weakest") << TopicRows{row(nullptr, 0, 4), row("B", 3, 4)} << "" << true;
        QTest::newRow("empty") << TopicRows{} << "-" << false;
    }
    void weakest() {
        QFETCH(TopicRows, rows);
        const auto found = weakestTopic(rows);
        // A weakest row without a name gives an empty text, which keeps it apart from "-" for no
        // row found.
        QTEST(found ? found->topicName.value_or(QString()) : QStringLiteral("-"), "weakest");
        QTEST(offersTopicChallenge(rows), "offered");
    }

    void challengeSources() {
        // The two factories fill different optional fields: the mock's id goes into the third and
        // leaves the fourth empty, while the topic does the reverse. The title gets its suffix
        // here too.
        QCOMPARE(ChallengeSource::mockWrong("mock-1", "Grand Mock 3"),
                 (ChallengeSource{"mock_wrong", "Grand Mock 3 — Wrong Answers", QStringLiteral("mock-1"), std::nullopt}));
        QCOMPARE(ChallengeSource::mcqTopic("Valves", "Valves"), (ChallengeSource{"topic", "Valves Challenge", std::nullopt, QStringLiteral("Valves")}));
    }

    void marks_data() {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("text");
        QTest::newRow("integer") << QByteArray("412") << "412";
        QTest::newRow("half") << QByteArray("412.5") << "412.5";
        // 0.1 has no exact binary form, so this row catches a conversion that prints the extra
        // digits.
        QTest::newRow("tenth") << QByteArray("0.1") << "0.1";
        QTest::newRow("null") << QByteArray("null") << "";
    }
    void marks() {
        QFETCH(QByteArray, json);
        QTEST(marksText(json_kit::parse(json)), "text");
    }

    // "My Percentage" and the spotlights' whole-number shares from the same texts.
    void percentages_data() {
        QTest::addColumn<std::optional<QString>>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("rounded");
        QTest::newRow("72.5") << std::optional<QString>("72.5") << "72.5" << "73";
        // The first text keeps a decimal even for a whole number, while the rounded one has none.
        QTest::newRow("72") << std::optional<QString>("72") << "72.0" << "72";
        QTest::newRow("45.5") << std::optional<QString>("45.5") << "45.5" << "46";
        QTest::newRow("44.49") << std::optional<QString>("44.49") << "44.49" << "44";
        // A missing or unreadable text counts as zero and is shown as "0.0". The negative, NaN and
        // infinite rows below show a plain "0" instead.
        QTest::newRow("missing") << std::optional<QString>() << "0.0" << "0";
        QTest::newRow("unreadable") << std::optional<QString>("n/a") << "0.0" << "0";
        // The two functions part here: the shown percentage stops at 0, but the rounded one keeps
        // the minus.
        QTest::newRow("negative") << std::optional<QString>("-3") << "0" << "-3";
        QTest::newRow("nan") << std::optional<QString>("nan") << "0" << "0";
        QTest::newRow("inf") << std::optional<QString>("inf") << "0" << "0";
    }
    void percentages() {
        QFETCH(std::optional<QString>, text);
        QTEST(mock_details_figures::percentageText(text), "shown");
        QTEST(mock_details_figures::roundedPercentText(text), "rounded");
    }

    // The predicted ranks in their fixed order; missing, empty and "null" values give no row, 0
    // does.
    void predictedRanks() {
        using mock_details_figures::RankRow;
        // The keys are out of year order and mix texts with numbers, so the result shows both the
        // fixed order and the conversion. "1,210" is passed on with its comma.
        const Json map = json_kit::parse(QByteArray(R"({"predicted_rank_2026": "1,210", "predicted_rank_2024": 0,
            "predicted_rank_2022": 845.5, "predicted_rank_2023": "null", "predicted_rank_2025": ""})"));
        QCOMPARE(mock_details_figures::predictedRankRows(map),
                 (QList<RankRow>{{"As Per NEET SS '22", "845.5"}, {"Prediction - NEET SS '24", "0"}, {"Projected NEET SS '26", "1,210"}}));
        QVERIFY(mock_details_figures::predictedRankRows(Json::object()).isEmpty());
        // A default-constructed Json is null, not an object, and must give no rows just as the
        // empty object above does.
        QVERIFY(mock_details_figures::predictedRankRows(Json()).isEmpty());
    }

    // The attempt's block defaults skipped to "0"; rank 1's leaves a missing count empty and
    // shows its percentage as sent over this attempt's maximum.
    void marksBlocks() {
        ReportByCategoryModel report;
        report.mymark = Json(412.5);
        report.mark = Json(800);
        report.percentage = QStringLiteral("51.56");
        report.correctAnswers = 110;
        report.incorrectAnswers = 40;
        report.Question = 200;
        ExamReport rankOne;
        rankOne.mymark = 702;
        rankOne.percentage = QStringLiteral("87.75");
        rankOne.correctAnswers = 180;
        using mock_details_figures::MarksBlock;
        // The block's fields run marks, maximum, percentage, correct, skipped, incorrect,
        // questions. Skipped stands before incorrect, which is easy to swap in a list like this.
        QCOMPARE(mock_details_figures::attemptMarks(report), (MarksBlock{"412.5", "800", "51.56", "110", "0", "40", "200"}));
        // The 800 comes from this attempt's report, since rankOne is given no maximum here. Its
        // unset skipped count stays empty instead of becoming "0".
        QCOMPARE(mock_details_figures::rankOneMarks(rankOne, report), (MarksBlock{"702", "800", "87.75", "180", "", "", ""}));
        // With no report, the percentage and the skipped count still have defaults, and the other
        // fields are empty.
        QCOMPARE(mock_details_figures::attemptMarks(std::nullopt), (MarksBlock{"", "", "0.0", "", "0", "", ""}));
    }

    void timeText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("mins and secs") << "00:12:30" << "12 mins 30 secs";
        // Hours are folded into minutes: 1 × 60 + 2 = 62.
        QTest::newRow("hours fold") << "01:02:03" << "62 mins 3 secs";
        QTest::newRow("under a minute") << "00:00:45" << "45 secs";
        QTest::newRow("zero") << "00:00:00" << "0 secs";
        // 75 seconds carry over into 1 minute and 15 seconds, so the parts are not limited to 59.
        QTest::newRow("over 59 kept") << "00:00:75" << "1 mins 15 secs";
        // The text needs three parts. This means the "00:00" used as a topic's missing time is
        // shown as "-".
        QTest::newRow("two parts") << "00:00" << "-";
        QTest::newRow("empty") << "" << "-";
        QTest::newRow("no colon") << "90" << "-";
        QTest::newRow("negative") << "00:-1:10" << "-";
        // A part that isn't a number gets its own message, while a negative part or the wrong
        // number of parts gives "-".
        QTest::newRow("not a number") << "00:1a:10" << "Error parsing time";
    }
    void timeText() {
        QFETCH(QString, text);
        QTEST(mock_details_figures::formatTimeString(text), "shown");
    }

    // The chooser takes the first row of a name; rank 1's row likewise; a missing time is "00:00"
    // and a missing skipped count 0.
    void topicChoice() {
        // The empty entry must be passed over, and the second Valves row with 9 correct must not
        // replace the first.
        TopicRows rows{std::nullopt, row("Valves", 3, 5), row("Valves", 9, 9)};
        rows[1]->totalTime = QStringLiteral("00:12:30");
        const auto mine = mock_details_figures::topicFigures(rows, "Valves");
        QVERIFY(mine);
        QCOMPARE(mine->correct, qint64(3));
        QCOMPARE(mine->skipped, qint64(0));
        QCOMPARE(mine->time, QStringLiteral("00:12:30"));
        QVERIFY(!mock_details_figures::topicFigures(rows, "Shock"));
        ExamReport rankOne;
        TopicReport t;
        t.topicName = QStringLiteral("Valves");
        t.correctAnswers = 5;
        rankOne.topicNameReport = QList<TopicReport>{t};
        const auto theirs = mock_details_figures::rankOneTopicFigures(rankOne, "Valves");
        QVERIFY(theirs);
        QCOMPARE(theirs->time, QStringLiteral("00:00"));
        QCOMPARE(theirs->correct, qint64(5));
        // No rank 1 report at all gives no figures, the same result as an unknown topic.
        QVERIFY(!mock_details_figures::rankOneTopicFigures(std::nullopt, "Valves"));
    }

    void guesses() {
        QVERIFY(mock_details_figures::noGuesses(0, 0));
        // A missing count is not taken as 0: with one count unknown, it can't be said that there
        // were no guesses.
        QVERIFY(!mock_details_figures::noGuesses(0, std::nullopt));
        QVERIFY(!mock_details_figures::noGuesses(1, 0));
    }

    // The details page gets every key as received, the report row unchanged or absent.
    void arguments() {
        ReportByCategoryModel report;
        report.mymark = Json(412.5);
        // The report travels inside a QVariant, so it has to be wrapped here and read back below
        // with the same type.
        const MockReportArgs args = MockReportArgs::from({{"title", "Grand Mock 3"}, {"report", QVariant::fromValue(report)},
                                                          {"userexamId", "ue-9"}, {"examId", "mock-1"}, {"isTrend", true}});
        QVERIFY(args.report && args.isTrend && !args.showPredictive);
        const QVariantMap out = args.detailsArguments();
        QCOMPARE(out.value("category_id").toString(), QString());
        QCOMPARE(out.value("showPredictive").toBool(), false);
        QCOMPARE(out.value("report").value<ReportByCategoryModel>().mymark, report.mymark);
        QCOMPARE(out.value("userexamId").toString(), QStringLiteral("ue-9"));
        // isTrend is a text here and must read as false. QVariant's own toBool would turn "yes"
        // into true, so the value has to be a real bool.
        const MockReportArgs bare = MockReportArgs::from({{"title", "T"}, {"userexamId", "u"}, {"examId", "e"}, {"isTrend", "yes"}});
        QVERIFY(!bare.report && !bare.isTrend);
        // An absent report comes out as an invalid QVariant, so the receiver can tell it from an
        // empty report.
        QVERIFY(!bare.detailsArguments().value("report").isValid());
    }
};

REGISTER_TEST(MockReportFiguresTest);
#include "mock_report_figures_test.moc"
