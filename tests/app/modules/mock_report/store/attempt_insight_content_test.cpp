/*
 * Fills insight records by hand and compares the exact texts the content functions make of them,
 * along with the rules that decide whether a card shows at all. Several tests change one record
 * step by step, so later checks depend on the values set earlier in the same function. Separators,
 * dashes and trailing spaces are part of the expected texts.
 */
#include <QTest>

#include "app/modules/mock_report/store/attempt_insight_content.h"
#include "tests/support/test_registry.h"

using namespace attempt_insight_content;
using namespace exam_insights;

// QTest columns carry their values as Qt metatypes, so the optional has to be declared before
// addColumn and QFETCH use it. The macro must stand at global scope.
Q_DECLARE_METATYPE(std::optional<AttemptNarrativeFacts>)

// The attempt insight cards' texts: the facts line's parts and the since-this-attempt rows.
class AttemptInsightContentTest : public QObject {
    Q_OBJECT
private slots:
    void factsLines_data() {
        QTest::addColumn<std::optional<AttemptNarrativeFacts>>("facts");
        QTest::addColumn<QString>("line");
        // The fields are given as marks, accuracy, rank and cohort size, while the line puts
        // accuracy first.
        QTest::newRow("all parts") << std::optional(AttemptNarrativeFacts{142, 71, 12, 480}) << "71% accuracy · 142 marks · Rank #12 of 480";
        // An accuracy of 0 is still printed when there are marks, but the zero rank and cohort add
        // no part.
        QTest::newRow("marks without accuracy") << std::optional(AttemptNarrativeFacts{90, 0, 0, 0}) << "0% accuracy · 90 marks";
        QTest::newRow("accuracy only") << std::optional(AttemptNarrativeFacts{0, 40, 0, 0}) << "40% accuracy";
        // A rank needs the cohort size beside it. With marks and accuracy also 0, nothing is left
        // and the line is empty.
        QTest::newRow("rank without cohort") << std::optional(AttemptNarrativeFacts{0, 0, 3, 0}) << "";
        QTest::newRow("no facts") << std::optional<AttemptNarrativeFacts>() << "";
    }
    void factsLines() {
        QFETCH(std::optional<AttemptNarrativeFacts>, facts);
        QTEST(factsLine(facts), "line");
    }

    void narrativeShowsOnlyWithText() {
        AttemptNarrative n;
        n.available = true;
        // Spaces and line breaks alone count as no text, so an available narrative can still stay
        // hidden.
        n.narrativeText = QStringLiteral("  \n ");
        QVERIFY(!narrativeShows(n));
        n.narrativeText = QStringLiteral("Steady pace.");
        QVERIFY(narrativeShows(n));
        // The text is still there at this point, which shows that the flag alone is enough to hide
        // the card.
        n.available = false;
        QVERIFY(!narrativeShows(n));
    }

    void sinceRows_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("g");
        QTest::addColumn<int>("r");
        QTest::addColumn<int>("d");
        QTest::addColumn<QStringList>("headlines");
        QTest::addColumn<QStringList>("details");
        // 7 of 12 is 58.33%, shown as 58. The zero counts and the zero readiness change give no
        // rows of their own.
        QTest::newRow("practice, rounded half up") << 12 << 7 << 0 << 0 << 0 << QStringList{"12 MCQs practised in this exam's topics"}
                                                   << QStringList{"58% accuracy (7 correct)"};
        // 1 of 8 is 12.5%, which rounds up to 13. The row order is fixed: practice, graduated
        // cards, active cards, readiness.
        QTest::newRow("every row") << 8 << 1 << 3 << 2 << 6
                                   << QStringList{"8 MCQs practised in this exam's topics", "3 error-book cards graduated",
                                                  "2 error-book cards still active", "Readiness +6pp"}
                                   << QStringList{"13% accuracy (1 correct)", "Mistakes you turned into reliable answers since",
                                                  "Worth clearing before the next attempt", "Now at 64% on this exam's topics"};
        // A fall keeps its minus sign where a rise gets a plus. The detail gives the current
        // level, which sinceRows() sets to 64 for each data row.
        QTest::newRow("readiness down") << 0 << 0 << 0 << 0 << -4 << QStringList{"Readiness -4pp"} << QStringList{"Now at 64% on this exam's topics"};
        QTest::newRow("nothing") << 0 << 0 << 0 << 0 << 0 << QStringList{} << QStringList{};
    }
    void sinceRows() {
        QFETCH(int, a);
        QFETCH(int, k);
        QFETCH(int, g);
        QFETCH(int, r);
        QFETCH(int, d);
        RetakeRecommendation rec;
        rec.available = true;
        rec.mcqsAttemptedInTopics = a;
        rec.mcqsCorrectInTopics = k;
        rec.errorBookGraduated = g;
        rec.errorBookActiveRemaining = r;
        rec.readinessDeltaPp = d;
        rec.currentReadinessPct = 64;
        QStringList headlines, details;
        // The namespace is spelled out because the slot of the same name hides the function inside
        // this class. The comma operator lets both appends share the unbraced loop body, so
        // headlines and details stay in step.
        for (const StatLine& line : attempt_insight_content::sinceRows(rec)) headlines << line.headline, details << line.detail;
        QTEST(headlines, "headlines");
        QTEST(details, "details");
        // The counts stay set, so an empty result here comes from the flag. This runs for each
        // data row.
        rec.available = false;
        QVERIFY(attempt_insight_content::sinceRows(rec).isEmpty());
    }

    void sinceHeader() {
        RetakeRecommendation rec;
        // With no day count set on the record, the subtitle falls back to wording without a
        // number.
        QCOMPARE(sinceSubtitle(rec), QStringLiteral("Activity in this exam's topics"));
        rec.lastAttemptDaysAgo = 9;
        QCOMPARE(sinceSubtitle(rec), QStringLiteral("In the 9d since you finished"));
        QCOMPARE(sinceTitle(2), QStringLiteral("What you've practised since attempt 2"));
    }

    // The prediction card: absent without a maximum, the unlock note wins over any range.
    void predictionTexts() {
        ExamPrediction p;
        p.available = true;
        p.predictedScoreLow = 118;
        p.predictedScoreHigh = 131;
        p.predictedRankLow = 340;
        p.predictedRankHigh = 520;
        p.readinessPct = 62;
        p.cohort.cohortAvgPct = 48;
        p.cohort.totalAttempters = 1240;
        // Everything but the maximum score is filled in, so the missing maximum alone keeps the
        // card hidden.
        QVERIFY(!predictionShows(p));
        p.cohort.maxScore = 200;
        QVERIFY(predictionShows(p));
        QCOMPARE(predictionSubtitle(p), QStringLiteral("118–131 / 200  ·  Rank #340–#520"));
        // The trailing space belongs to the range text. The subtitle above, built from the same
        // ranks, ends without one.
        QCOMPARE(predictedRankRange(p), QStringLiteral("#340–#520 "));
        QCOMPARE(predictionBasis(p),
                 QStringLiteral("Based on your MCQ Bank accuracy on this exam's topics (62%) and the cohort average (48% across 1240 students)."));
        QVERIFY(predictedRankShows(p));
        // Before the results are declared the answer carries no predicted rank.
        p.predictedRankLow = p.predictedRankHigh = 0;
        QVERIFY(!predictedRankShows(p));
        QCOMPARE(predictionSubtitle(p), QStringLiteral("118–131 / 200"));
        // The score range is still set, so this shows the note replacing it.
        p.insufficientData = true;
        QCOMPARE(predictionSubtitle(p), QStringLiteral("Practice more MCQs to predict"));
        QVERIFY(!predictionShows(ExamPrediction::unavailable()));
    }

    void strategyTexts() {
        ExamStrategy s;
        s.available = true;
        s.strategyText = QStringLiteral("   ");
        QVERIFY(!strategyShows(s));
        s.strategyText = QStringLiteral("Pace yourself.");
        QVERIFY(strategyShows(s));
        // The readiness was not set on this record, and it reads as 0% instead of dropping out of
        // the subtitle.
        QCOMPARE(strategySubtitle(s), QStringLiteral("Personalized for your readiness · 0%"));
    }

    void rankPathTexts() {
        // Below 60 the text is in minutes, from 60 on in hours with at most one decimal: 100 / 60
        // = 1.67 gives 1.7h, and whole hours drop the decimal.
        QCOMPARE(QStringList({effortText(45), effortText(59), effortText(60), effortText(90), effortText(100), effortText(120)}),
                 QStringList({"45min", "59min", "1h", "1.5h", "1.7h", "2h"}));
        RankImprovement r;
        r.available = true;
        r.targetLabel = QStringLiteral("Top 50");
        // A gap of 1 gives the singular "mark"; the 7 set further down gives "marks".
        r.targetMarksGap = 1;
        r.currentBest = 118;
        r.maxScore = 200;
        QCOMPARE(pathEyebrow(r), QStringLiteral("PATH TO TOP 50"));
        QCOMPARE(pathTitle(r), QStringLiteral("+1 mark to Top 50"));
        // The rank is not set yet, so the subtitle ends after the score. Setting it to 233 below
        // adds the second part.
        QCOMPARE(pathSubtitle(r), QStringLiteral("Best so far: 118/200"));
        r.targetMarksGap = 7;
        r.currentRank = 233;
        QCOMPARE(pathTitle(r), QStringLiteral("+7 marks to Top 50"));
        QCOMPARE(pathSubtitle(r), QStringLiteral("Best so far: 118/200  ·  Rank #233"));
        // The last value, 8, does not appear in the text. The 25 before it is the share of the
        // exam.
        QCOMPARE(planDetail(RankImprovementTopic{QStringLiteral("Valves"), 60, 80, 25, 8}), QStringLiteral("60% → 80% · ~25% of exam"));
        // The label and the gap of 7 are still set, so being at the top must take precedence over
        // both in the eyebrow and the title.
        r.alreadyAtTop = true;
        QCOMPARE(pathEyebrow(r), QStringLiteral("PATH TO TOP RANK"));
        QCOMPARE(pathTitle(r), QStringLiteral("You're leading the cohort"));
    }

    void retakeTexts_data() {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QString>("title");
        QTest::newRow("now") << "retake_now" << "Retake now";
        QTest::newRow("practice") << "practice_more" << "Practice first, then retake";
        QTest::newRow("wait") << "wait" << "Wait a few days";
        QTest::newRow("unclear") << "unclear" << "Mixed signals";
        // The match is case-sensitive, and a value outside the known ones falls back to the same
        // title as "unclear".
        QTest::newRow("other case") << "Retake_Now" << "Mixed signals";
    }
    void retakeTexts() {
        QFETCH(QString, call);
        QTEST(retakeCall(call).title, "title");
    }

    // The predicted middle rounds halves away from zero: an odd low + high is where a truncating
    // middle would read one mark short.
    void retakeComparison_data() {
        QTest::addColumn<qint64>("low");
        QTest::addColumn<qint64>("high");
        QTest::addColumn<qint64>("accuracy");
        QTest::addColumn<QString>("comparison");
        // The last score is derived from the percentage: 62% of 200 is 124. The middle of 120 and
        // 130 is 125, hence +1.
        QTest::newRow("even sum") << qint64(120) << qint64(130) << qint64(62) << "(+1 marks vs your last score)";
        // 247 / 2 = 123.5 rounds to 124, equal to the last score. Truncating to 123 would report
        // -1.
        QTest::newRow("odd sum, half up to the last score") << qint64(120) << qint64(127) << qint64(62)
                                                           << "(similar to your last score)";
        // 249 / 2 = 124.5 rounds to 125, one above 124. Truncating would call it similar.
        QTest::newRow("odd sum, half up past the last score") << qint64(121) << qint64(128) << qint64(62)
                                                             << "(+1 marks vs your last score)";
        // 227 / 2 = 113.5 rounds to 114, ten below 124. Truncating would give -11.
        QTest::newRow("odd sum below the last score") << qint64(110) << qint64(117) << qint64(62)
                                                     << "(-10 marks vs your last score)";
    }
    void retakeComparison() {
        QFETCH(qint64, low);
        QFETCH(qint64, high);
        QFETCH(qint64, accuracy);
        RetakeRecommendation r;
        r.available = true;
        r.predictedRetakeScoreLow = low;
        r.predictedRetakeScoreHigh = high;
        r.lastAttemptMaxScore = 200;
        r.lastAttemptAccuracyPct = accuracy;
        QTEST(retakeStrip(r).comparison, "comparison");
    }

    void retakeStripAndPills() {
        RetakeRecommendation r;
        r.available = true;
        r.predictedRetakeScoreLow = 120;
        r.predictedRetakeScoreHigh = 130;
        r.lastAttemptMaxScore = 200;
        r.lastAttemptAccuracyPct = 62;
        const RetakeStrip strip = retakeStrip(r);
        QVERIFY(strip.shows);
        QCOMPARE(strip.range, QStringLiteral("120–130 / 200 "));
        QCOMPARE(strip.comparison, QStringLiteral("(+1 marks vs your last score)"));
        // 63% of 200 is 126, one above the middle of 125, so the sign turns.
        r.lastAttemptAccuracyPct = 63;
        QCOMPARE(retakeStrip(r).comparison, QStringLiteral("(-1 marks vs your last score)"));
        r.lastAttemptAccuracyPct = 62;
        r.predictedRetakeScoreHigh = 128;  // middle 124, the last score 124
        QCOMPARE(retakeStrip(r).comparison, QStringLiteral("(similar to your last score)"));
        // Without a maximum the last score can't be worked out from its percentage, so the whole
        // strip is hidden.
        r.lastAttemptMaxScore = 0;
        QVERIFY(!retakeStrip(r).shows);
        // The pill's accuracy is truncated (9 MCQs, 5 correct: 55%), unlike the rounded 56% elsewhere.
        r.mcqsAttemptedInTopics = 9;
        r.mcqsCorrectInTopics = 5;
        r.readinessDeltaPp = -4;
        // No day count is set yet, so the pills start with the practice count and the subtitle is
        // empty. Once it is set to 3, that pill comes first and the subtitle repeats its text.
        QCOMPARE(activityPills(r), QStringList({"+9 MCQs · 55%", "Readiness -4pp"}));
        QCOMPARE(retakeSubtitle(r), QString());
        r.lastAttemptDaysAgo = 3;
        QCOMPARE(activityPills(r).first(), QStringLiteral("Last attempt 3d ago"));
        // Every pill in its order with its icon; the error counts keep their plural wording.
        r.errorBookGraduated = 1;
        r.errorBookActiveRemaining = 1;
        r.readinessDeltaPp = 6;
        QStringList pills;
        // Icon and text are joined with a bar so that one list comparison covers the order, the
        // icons and the wording.
        for (const ActivityPill& p : activityStrip(r)) pills << p.icon + QLatin1Char('|') + p.text;
        QCOMPARE(pills, (QStringList{"event|Last attempt 3d ago", "quiz|+9 MCQs · 55%", "check_circle_outline|1 errors resolved",
                                     "warning_amber|1 active errors", "trending_up|Readiness +6pp"}));
        QCOMPARE(retakeSubtitle(r), QStringLiteral("Last attempt 3d ago"));
    }
};

REGISTER_TEST(AttemptInsightContentTest);
#include "attempt_insight_content_test.moc"
