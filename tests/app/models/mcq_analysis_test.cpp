/*
 * Checks that the McqAnalysis reader tolerates wrongly typed input and that its writer gives a
 * stable set of keys. Most slots build a small JSON text, pass it through fromJson and compare
 * fields or the text written by toJson. Where a data table is used, its value column is pasted
 * into the JSON unquoted, so text rows bring their own quotes. The blocks nested in the analysis
 * are also read directly through their own fromJson.
 */
#include <QTest>

#include "app/models/mcq_analysis.h"
#include "tests/app/models/round_trip_cases.h"
#include "tests/support/test_registry.h"

using namespace model_tests;
using namespace mcq_analysis_blocks;

namespace {

// Zero counts, empty texts and empty lists. Optional blocks such as peer_comparison do not appear
// here; emptyObjectWritesAll39Keys shows that one being written as null.
const char* const kEmptyAnalysis =
    R"({"mymark":0,"totalQuestions":0,"mark":0,"totalTime":"","percentage":"","correctAnswers":0,)"
    R"("incorrectAnswers":0,"skippedAnswers":0,"correctAnswersPercentage":"","incorrectAnswersPercentage":"",)"
    R"("skippedAnswersPercentage":"","accuracyPercentage":"","guessedAnswersCount":0,"correctGuessCount":0,)"
    R"("correctGuessPercentage":"","wrongGuessCount":0,"wrongGuessPercentage":"","incorrect_correct":0,)"
    R"("correct_incorrect":0,"incorrect_incorres":0,"topic_breakdown":[],"weak_topics_top":[],)"
    R"("question_review":[],"re_attempt_options":[],"what_to_do_next":[],"strength_recap":[]})";

McqAnalysis read(const char* json) { return McqAnalysis::fromJson(Json::parse(json)); }

}  // namespace

class McqAnalysisTest : public QObject {
    Q_OBJECT
private slots:
    void roundTrip() { checkRoundTrip({"mcq_analysis", &writeBack<McqAnalysis>, kEmptyAnalysis}); }

    void emptyObjectWritesAll39Keys() {
        const Json written = McqAnalysis::fromJson(Json::object()).toJson();
        // Absent optional values are written as null rather than left out, so the key count does
        // not depend on the input. A key added to or removed from toJson() changes this number.
        QCOMPARE(written.size(), std::size_t(39));
        // Looking up a missing key with operator[] on a const Json is undefined, so these lookups
        // rely on the keys having been written.
        QVERIFY(written["peer_comparison"].is_null());
        QVERIFY(written["ai_quick_summary"].is_null());
        QCOMPARE(dump(written["topic_breakdown"]), QString("[]"));
    }

    // An integer field accepts what it can and otherwise falls back to 0 instead of throwing.
    // Reals are cut toward zero, so -12.7 gives -12 and not -13.
    void integersNeverFail_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("real truncated") << "12.7" << qint64(12);
        QTest::newRow("negative real") << "-12.7" << qint64(-12);
        QTest::newRow("numeric text") << R"("15")" << qint64(15);
        // Text must be a whole integer to count: "12.5" gives 0, although the bare number 12.5
        // would be cut to 12.
        QTest::newRow("text with a point") << R"("12.5")" << qint64(0);
        // The 0x prefix selects base 16, so 1 * 16 + 15 gives 31.
        QTest::newRow("hex text") << R"("0x1F")" << qint64(31);
        // A boolean is not taken as a number, so true gives 0 rather than 1.
        QTest::newRow("boolean") << "true" << qint64(0);
        QTest::newRow("list") << "[1]" << qint64(0);
        QTest::newRow("null") << "null" << qint64(0);
    }
    void integersNeverFail() {
        QFETCH(QString, value);
        QFETCH(qint64, expected);
        const Json json = Json::parse("{\"mymark\": " + value.toStdString() + "}");
        QCOMPARE(McqAnalysis::fromJson(json).mymark, expected);
    }

    void textsTakeTheTextForm_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << "45" << "45";
        // Text fields keep the JSON spelling of a number, so 45.0 and 45 stay different texts.
        QTest::newRow("whole real keeps its point") << "45.0" << "45.0";
        QTest::newRow("real") << "45.5" << "45.5";
        QTest::newRow("negative") << "-7" << "-7";
        QTest::newRow("boolean") << "true" << "true";
        QTest::newRow("null") << "null" << "";
        QTest::newRow("text") << R"("62.5")" << "62.5";
    }
    void textsTakeTheTextForm() {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const Json json = Json::parse("{\"percentage\": " + value.toStdString() + "}");
        QCOMPARE(McqAnalysis::fromJson(json).percentage, expected);
    }

    // Unlike the percentage text, the summary is not converted from other kinds: 5 leaves it
    // absent instead of giving "5". Empty text counts as present, which keeps it distinct from no
    // summary.
    void aiSummaryOnlyFromText_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("summary");
        QTest::newRow("number") << "5" << false << "";
        QTest::newRow("map") << R"({"a": 1})" << false << "";
        QTest::newRow("empty text stays") << R"("")" << true << "";
        QTest::newRow("text") << R"("Good pace")" << true << "Good pace";
    }
    void aiSummaryOnlyFromText() {
        QFETCH(QString, value);
        QFETCH(bool, present);
        QFETCH(QString, summary);
        const auto a = McqAnalysis::fromJson(Json::parse("{\"ai_quick_summary\": " + value.toStdString() + "}"));
        QCOMPARE(a.aiQuickSummary.has_value(), present);
        // An absent optional must not be dereferenced, so the text is compared for the present
        // rows alone.
        if (present) QCOMPARE(*a.aiQuickSummary, summary);
    }

    void rowsKeepEveryElement() {
        // A value that is not a list gives no rows, even when it is an object that looks like a
        // row.
        QCOMPARE(read(R"({"topic_breakdown": {"correct": 2}})").topicBreakdown.size(), 0);
        // Inside a list, an element of the wrong kind still takes its place as a default row. The
        // 7 becomes row 0, so the real row stays at index 1.
        const auto a = read(R"({"topic_breakdown": [7, {"correct": 2}]})");
        QCOMPARE(a.topicBreakdown.size(), 2);
        QCOMPARE(a.topicBreakdown[0].total, qint64(0));
        // The default row has zero counts and no not_attempted flag, so the flag is derived as
        // true; the 2 correct answers in the next row make it false.
        QVERIFY(a.topicBreakdown[0].notAttempted);
        QCOMPARE(a.topicBreakdown[1].correct, qint64(2));
        QVERIFY(!a.topicBreakdown[1].notAttempted);
    }

    // A JSON boolean wins even when it contradicts the counts. With any other kind, or no key, the
    // flag comes from the counts: the text "true" beside 3 incorrect answers gives false, and
    // beside 0 correct gives true.
    void notAttemptedIsDerivedUnlessBoolean_data() {
        QTest::addColumn<QString>("row");
        QTest::addColumn<bool>("expected");
        QTest::newRow("false kept over zero counts") << R"({"not_attempted": false})" << false;
        QTest::newRow("true kept over answers") << R"({"not_attempted": true, "correct": 1})" << true;
        QTest::newRow("text ignored, zero counts") << R"({"not_attempted": "true", "correct": 0})" << true;
        QTest::newRow("text ignored, answers") << R"({"not_attempted": "true", "incorrect": 3})" << false;
        QTest::newRow("missing, answers") << R"({"correct": 1, "incorrect": 1})" << false;
    }
    void notAttemptedIsDerivedUnlessBoolean() {
        QFETCH(QString, row);
        QFETCH(bool, expected);
        QCOMPARE(TopicBreakdownRow::fromJson(Json::parse(row.toStdString())).notAttempted, expected);
    }

    // No conversion to boolean takes place: 1 and the text "true" both read as false. Two block
    // types are checked against the same rows so that their rules stay alike.
    void flagsAreOnlyJsonTrue_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("expected");
        QTest::newRow("true") << "true" << true;
        QTest::newRow("number 1") << "1" << false;
        QTest::newRow("text true") << R"("true")" << false;
        QTest::newRow("null") << "null" << false;
    }
    void flagsAreOnlyJsonTrue() {
        QFETCH(QString, value);
        QFETCH(bool, expected);
        const std::string v = value.toStdString();
        QCOMPARE(QuestionReviewItem::fromJson(Json::parse("{\"is_correct\": " + v + "}")).isCorrect, expected);
        QCOMPARE(SkipAnalysis::fromJson(Json::parse("{\"ran_out_of_time\": " + v + "}")).ranOutOfTime, expected);
    }

    // The kind of the value decides whether the optional block exists, not its contents: {} gives
    // a block filled with zeros, while [] and a text give none.
    void blocksOnlyFromObjects() {
        QVERIFY(!read(R"({"peer_comparison": []})").peerComparison);
        QVERIFY(!read(R"({"peer_comparison": "x"})").peerComparison);
        const auto a = read(R"({"peer_comparison": {}})");
        // QVERIFY leaves the slot on failure, so the dereferences below are not reached with an
        // empty optional.
        QVERIFY(a.peerComparison);
        QCOMPARE(a.peerComparison->percentile, qint64(0));
        QCOMPARE(a.peerComparison->yourScorePct, 0.0);
    }

    // The three score records are plain members rather than optionals, so a missing or wrongly
    // typed one reads as score 0.0 with an empty label and is still written.
    void negativeMarkingRecordsAlwaysPresent() {
        const auto impact = NegativeMarkingImpact::fromJson(Json::object());
        QCOMPARE(impact.noNegative.score, 0.0);
        QCOMPARE(impact.strict.label, QString());
        // Comparing text fixes the key order and the number kinds too: lost_to_wrong_neet is a
        // real, written 0.0, while lost_to_wrong_strict is an integer, written 0.
        QCOMPARE(dump(impact.toJson()),
                 QString(R"({"no_negative":{"score":0.0,"label":""},"neet_style":{"score":0.0,"label":""},)"
                         R"("strict":{"score":0.0,"label":""},"lost_to_wrong_neet":0.0,"lost_to_wrong_strict":0,"message":""})"));
        // One reply mixes three conversions: 2.5 is cut to 2 for the integer field, the text "1.5"
        // is read as a real, and the list given for strict leaves that record at its defaults. The
        // local name read hides the helper function in this slot.
        const auto read = NegativeMarkingImpact::fromJson(
            Json::parse(R"({"lost_to_wrong_strict": 2.5, "lost_to_wrong_neet": "1.5", "strict": [1]})"));
        QCOMPARE(read.lostToWrongStrict, qint64(2));
        QCOMPARE(read.lostToWrongNeet, 1.5);
        QCOMPARE(read.strict.score, 0.0);
    }

    void sequencesKeepLengthAndOrder() {
        const auto row = SkipTopicRow::fromJson(Json::parse(R"({"sequences": [3, "7", null, 4.9, "x"]})"));
        // Unreadable elements become 0 instead of being dropped, so positions still match the
        // input. The extra parentheses keep the macro from splitting the braced list at its
        // commas.
        QCOMPARE(row.sequences, (QList<qint64>{3, 7, 0, 4, 0}));
        QCOMPARE(dump(row.toJson()["sequences"]), QString("[3,7,0,4,0]"));
    }

    void effortComponentsDefaultToZeros_data() {
        QTest::addColumn<QString>("json");
        QTest::newRow("missing") << R"({"score": 80})";
        // A list is not matched to the components by position; 1, 2 and 3 are ignored and the
        // result equals that of a missing key.
        QTest::newRow("list") << R"({"score": 80, "components": [1, 2, 3]})";
    }
    void effortComponentsDefaultToZeros() {
        QFETCH(QString, json);
        const auto effort = EffortScore::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(effort.score, qint64(80));
        QCOMPARE(dump(effort.toJson()["components"]), QString(R"({"accuracy":0,"completion":0,"consistency":0})"));
    }

    // Buckets follow the same rule as topic rows: an object in place of the list gives no buckets,
    // while two texts inside a list give two default ones.
    void bucketRowsFromAnything() {
        QCOMPARE(ConfidenceCalibration::fromJson(Json::parse(R"({"buckets": {"range": "x"}})")).buckets.size(), 0);
        const auto c = ConfidenceCalibration::fromJson(Json::parse(R"({"buckets": ["a", "b"]})"));
        QCOMPARE(c.buckets.size(), 2);
        QCOMPARE(c.buckets[1].range, QString());
        QCOMPARE(c.buckets[1].accuracyPct, 0.0);
    }

    void emptyBlocksHoldDefaults() {
        const auto time = TimeAnalysis::fromJson(Json::object());
        QCOMPARE(time.totalTimeSeconds, qint64(0));
        QVERIFY(time.tags.isEmpty());
        const auto progress = ModuleProgress::fromJson(Json::object());
        QVERIFY(!progress.improving);
        QCOMPARE(progress.bestScorePct, 0.0);
        const auto offer = FlashcardOffer::fromJson(Json::object());
        QVERIFY(!offer.comingSoon);
        QCOMPARE(offer.ctaRoute, QString());
    }

    void copyWithAiSummarySharesEverythingElse() {
        const McqAnalysis original = McqAnalysis::fromJson(loadFixture("mcq_analysis"));
        const McqAnalysis copy = original.copyWithAiSummary("Focus on pharmacology");
        QCOMPARE(*copy.aiQuickSummary, QString("Focus on pharmacology"));
        QCOMPARE(*original.aiQuickSummary, QString("summary"));
        // isSharedWith() tells whether both lists still use one data block. The two analyses are
        // const, so reading them here cannot detach a list and break the sharing.
        QVERIFY(copy.topicBreakdown.isSharedWith(original.topicBreakdown));
        QVERIFY(copy.questionReview.isSharedWith(original.questionReview));
        // The expected value is the original's full output with one key replaced, so a field lost
        // or altered by the copy shows up without being named here.
        Json expected = original.toJson();
        expected["ai_quick_summary"] = "Focus on pharmacology";
        QCOMPARE(dump(copy.toJson()), dump(expected));
    }
};
REGISTER_TEST(McqAnalysisTest);

#include "mcq_analysis_test.moc"
