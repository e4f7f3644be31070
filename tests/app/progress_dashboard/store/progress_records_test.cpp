/*
 * Feeds small JSON texts to the fromJson readers of the progress records and checks what comes
 * out: a coerced value, a fallback or a std::runtime_error. A slot with a twin ending in _data is
 * run once per row of the table that twin fills, and each QFETCH must match a column in name and
 * type. The other slots check values derived from a record, such as labels, time hints and flags.
 * No state is kept between slots, so each can be run alone.
 */
#include <QTest>

#include "app/services/progress/progress_records.h"
#include "tests/support/test_registry.h"

using progress_records::ActionPlan;
using progress_records::ActionPlanStep;
using progress_records::ActivityBucket;
using progress_records::ActivitySummary;
using progress_records::MockPrediction;
using progress_records::MockTrajectory;
using progress_records::NotesCorrelation;
using progress_records::PeerPercentiles;
using progress_records::PredictionTone;
using progress_records::TopicMasteryRow;
using progress_records::TopicStatus;
using progress_records::UserStats;
using progress_records::WeeklySummary;
using progress_records::WeeklySummaryStatus;
using progress_records::WhatHelpsResult;
using progress_records::toText;

namespace {
Json parsed(const char* text) { return json_kit::parse(QByteArray(text)); }
}  // namespace

// The readers of the dashboard's records: how values are coerced, what fails a whole record.
class ProgressRecordsTest : public QObject {
    Q_OBJECT
private slots:
    // A JSON text where a number belongs fails the record; reals truncate; null is the default.
    void userStatsReading_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("fails");
        QTest::addColumn<int>("questions");
        // The cut is toward zero, not down: 12.9 gives 12 and -2.7 gives -2, where rounding down
        // would give -3.
        QTest::newRow("real truncates") << QByteArray(R"({"questions_attempted": 12.9})") << false << 12;
        QTest::newRow("negative truncates toward zero") << QByteArray(R"({"questions_attempted": -2.7})") << false << -2;
        QTest::newRow("null is zero") << QByteArray(R"({"questions_attempted": null})") << false << 0;
        QTest::newRow("absent is zero") << QByteArray(R"({})") << false << 0;
        QTest::newRow("numeric text fails") << QByteArray(R"({"questions_attempted": "12"})") << true << 0;
        // The count of 3 is readable here, yet the text in the other field fails the record as a
        // whole; no half-filled UserStats comes back. The 0 in the failing rows is a filler that
        // is never compared.
        QTest::newRow("text elsewhere fails too") << QByteArray(R"({"questions_attempted": 3, "accuracy_percent": "80"})") << true << 0;
    }
    void userStatsReading() {
        QFETCH(QByteArray, data);
        QFETCH(bool, fails);
        QFETCH(int, questions);
        // Parsed before the throw check, so the exception expected below can come only from
        // fromJson and not from the JSON parser.
        const Json d = json_kit::parse(data);
        if (fails) {
            QVERIFY_THROWS_EXCEPTION(std::runtime_error, UserStats::fromJson(d));
            return;
        }
        QCOMPARE(UserStats::fromJson(d).questionsAttempted, questions);
    }

    void activityShapes() {
        // An array where the bucket object belongs is an error, while null counts as no activity
        // and gives the empty bucket.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, ActivitySummary::fromJson(parsed(R"({"week": []})")));
        QCOMPARE(ActivitySummary::fromJson(parsed(R"({"week": null})")).week, ActivityBucket::empty());
        // A list is read more leniently than a field: the entry 3 is not an object and is dropped,
        // so one day remains, and its missing count reads as 0.
        const ActivitySummary s = ActivitySummary::fromJson(parsed(R"({"daily_series": [3, {"date": "2025-06-02"}]})"));
        QCOMPARE(s.dailySeries.size(), 1);
        QCOMPARE(s.dailySeries[0].date, QStringLiteral("2025-06-02"));
        QCOMPARE(s.dailySeries[0].questionsAnswered, 0);
    }

    // Enumerations are lower-cased before the match; unknown text falls back; a number fails.
    void enumerationWireValues_data() {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("status");
        // "queued" has no state of its own and is shown as generating. The enumerators are cast to
        // int, so a mismatch is printed as two numbers.
        QTest::newRow("queued in capitals") << QByteArray(R"({"status": "QUEUED"})") << int(WeeklySummaryStatus::generating);
        QTest::newRow("Ready mixed case") << QByteArray(R"({"status": "Ready"})") << int(WeeklySummaryStatus::ready);
        QTest::newRow("unknown text") << QByteArray(R"({"status": "done"})") << int(WeeklySummaryStatus::notLoaded);
        QTest::newRow("null") << QByteArray(R"({"status": null})") << int(WeeklySummaryStatus::notLoaded);
    }
    void enumerationWireValues() {
        QFETCH(QByteArray, data);
        QFETCH(int, status);
        QCOMPARE(int(WeeklySummary::fromJson(json_kit::parse(data)).status), status);
    }

    void enumerationOfAnotherTypeFails() {
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, WeeklySummary::fromJson(parsed(R"({"status": 3})")));
        QCOMPARE(int(TopicMasteryRow::fromJson(parsed(R"({"status": "WEAK"})")).status), int(TopicStatus::weak));
        QCOMPARE(toText(TopicStatus::weak), QStringLiteral("TopicStatus.weak"));
    }

    void kindsAndNames() {
        // The default "other" stands in for an absent kind only; a kind that is present but empty
        // stays empty. A date that cannot be read leaves generatedAt unset and the steps intact.
        const ActionPlan plan = ActionPlan::fromJson(parsed(R"({"steps": [{"kind": "MoCk"}, {}, {"kind": ""}], "generated_at": "not a date"})"));
        QCOMPARE(plan.steps.size(), 3);
        QCOMPARE(plan.steps[0].kind, QStringLiteral("mock"));
        QCOMPARE(plan.steps[1].kind, QStringLiteral("other"));
        QCOMPARE(plan.steps[2].kind, QString());
        QVERIFY(!plan.generatedAt);
        QVERIFY(ActionPlan::fromJson(parsed(R"({"generated_at": "2025-06-02T10:00:00Z"})")).generatedAt);
        // A number in place of the date is tolerated like bad text, unlike a number in place of a
        // status, which fails its record.
        QVERIFY(!ActionPlan::fromJson(parsed(R"({"generated_at": 17})")).generatedAt);
        QCOMPARE(TopicMasteryRow::fromJson(parsed("{}")).topicName, QStringLiteral("Unknown"));
    }

    // Ties go to the earlier measure of accuracy, volume, streak, mocks.
    void headlineLabel_data() {
        QTest::addColumn<QList<int>>("percentiles");  // questions, accuracy, streak, mocks
        QTest::addColumn<int>("headline");
        QTest::addColumn<QString>("label");
        QTest::newRow("accuracy wins a tie") << QList<int>{40, 90, 90, 10} << 90 << "accuracy";
        QTest::newRow("volume leads") << QList<int>{95, 90, 20, 10} << 95 << "volume";
        QTest::newRow("all zero") << QList<int>{0, 0, 0, 0} << 0 << "accuracy";
        QTest::newRow("streak over mocks") << QList<int>{10, 20, 70, 70} << 70 << "streak";
        QTest::newRow("mocks alone") << QList<int>{1, 2, 3, 4} << 4 << "mocks";
    }
    void headlineLabel() {
        QFETCH(QList<int>, percentiles);
        QFETCH(int, headline);
        QFETCH(QString, label);
        // The entries are passed by position, with questions first, whereas ties are settled with
        // accuracy first. The two orders are easy to confuse when a row is added.
        const PeerPercentiles p{percentiles[0], percentiles[1], percentiles[2], percentiles[3]};
        QCOMPARE(p.headlinePercentile(), headline);
        QCOMPARE(p.headlineLabel(), label);
    }

    void estimatedHint_data() {
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QString>("hint");
        // No estimate, or a negative one, gives no hint at all. From 60 minutes on the hint
        // switches to hours and leaves out a zero remainder: 60 is "1h", and 125 is 2 * 60 + 5, so
        // "2h 5m".
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("negative") << -5 << QString();
        QTest::newRow("1") << 1 << "≈ 1 min";
        QTest::newRow("59") << 59 << "≈ 59 min";
        QTest::newRow("60") << 60 << "≈ 1h";
        QTest::newRow("61") << 61 << "≈ 1h 1m";
        QTest::newRow("125") << 125 << "≈ 2h 5m";
    }
    void estimatedHint() {
        QFETCH(int, minutes);
        QFETCH(QString, hint);
        ActionPlanStep step;
        step.estimatedMinutes = minutes;
        QCOMPARE(step.estimatedHint(), hint);
    }

    void derivedFlags() {
        // Topics with 2 and 1 attempts are too little to be useful; raising the second from 1 to 3
        // turns the flag on.
        QVERIFY(!NotesCorrelation::fromJson(parsed(R"({"topics": [{"mcq_attempted": 2}, {"mcq_attempted": 1}]})")).hasUsefulData());
        QVERIFY(NotesCorrelation::fromJson(parsed(R"({"topics": [{"mcq_attempted": 2}, {"mcq_attempted": 3}]})")).hasUsefulData());
        // Text in place of the prediction only leaves it unset, while text in place of the
        // trajectory list fails the record.
        const MockTrajectory noPrediction = MockTrajectory::fromJson(parsed(R"({"prediction": "AIR 200"})"));
        QVERIFY(!noPrediction.prediction);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, MockTrajectory::fromJson(parsed(R"({"trajectory": "up"})")));
        // The extra parentheses keep the commas inside the braces from being taken as separate
        // macro arguments. With no value in the first field, the display is the range text alone.
        QCOMPARE((MockPrediction{{}, QStringLiteral("1k-2k"), PredictionTone::encourage, 0}).display(), QStringLiteral("1k-2k"));
    }

    void whatHelpsReading() {
        // Entries that are not text are skipped and the order of the rest is kept, so "a", 3,
        // null, "b" becomes "a", "b".
        const WhatHelpsResult mixed = WhatHelpsResult::fromJson(parsed(R"({"insight_strings": ["a", 3, null, "b"]})"));
        QCOMPARE(mixed.insightStrings, (QStringList{"a", "b"}));
        QVERIFY(mixed.hasData());
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, WhatHelpsResult::fromJson(parsed(R"({"insight_strings": "a"})")));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, WhatHelpsResult::fromJson(parsed(R"({"my_stats": 4})")));
        QVERIFY(!WhatHelpsResult::fromJson(parsed("{}")).hasData());
        // Global insights alone are enough for hasData; the user need not have figures or insight
        // strings of their own.
        QVERIFY(WhatHelpsResult::fromJson(parsed(R"({"global_insights": {"best_combination": "mcq_notes"}})")).hasData());
    }
};

// The class is declared in a .cpp file, so moc's output has to be included here, after the full
// declaration.
REGISTER_TEST(ProgressRecordsTest);
#include "progress_records_test.moc"
