#include <QTest>

#include "app/modules/mock_report/store/attempt_insight_content.h"
#include "tests/support/test_registry.h"

using namespace attempt_insight_content;
using namespace exam_insights;

Q_DECLARE_METATYPE(std::optional<AttemptNarrativeFacts>)

// The attempt insight cards' texts: the facts line's parts and the since-this-attempt rows.
class AttemptInsightContentTest : public QObject {
    Q_OBJECT
private slots:
    void factsLines_data() {
        QTest::addColumn<std::optional<AttemptNarrativeFacts>>("facts");
        QTest::addColumn<QString>("line");
        QTest::newRow("all parts") << std::optional(AttemptNarrativeFacts{142, 71, 12, 480}) << "71% accuracy · 142 marks · Rank #12 of 480";
        QTest::newRow("accuracy only") << std::optional(AttemptNarrativeFacts{0, 40, 0, 0}) << "40% accuracy";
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
        n.narrativeText = QStringLiteral("  \n ");
        QVERIFY(!narrativeShows(n));
        n.narrativeText = QStringLiteral("Steady pace.");
        QVERIFY(narrativeShows(n));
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
        QTest::newRow("practice, rounded half up") << 12 << 7 << 0 << 0 << 0 << QStringList{"12 MCQs practised in this exam's topics"}
                                                   << QStringList{"58% accuracy (7 correct)"};
        QTest::newRow("every row") << 8 << 1 << 3 << 2 << 6
                                   << QStringList{"8 MCQs practised in this exam's topics", "3 error-book cards graduated",
                                                  "2 error-book cards still active", "Readiness +6pp"}
                                   << QStringList{"13% accuracy (1 correct)", "Mistakes you turned into reliable answers since",
                                                  "Worth clearing before the next attempt", "Now at 64% on this exam's topics"};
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
        for (const StatLine& line : attempt_insight_content::sinceRows(rec)) headlines << line.headline, details << line.detail;
        QTEST(headlines, "headlines");
        QTEST(details, "details");
        rec.available = false;
        QVERIFY(attempt_insight_content::sinceRows(rec).isEmpty());
    }

    void sinceHeader() {
        RetakeRecommendation rec;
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
        QVERIFY(!predictionShows(p));
        p.cohort.maxScore = 200;
        QVERIFY(predictionShows(p));
        QCOMPARE(predictionSubtitle(p), QStringLiteral("118–131 / 200  ·  Rank #340–#520"));
        QCOMPARE(predictedRankRange(p), QStringLiteral("#340–#520 "));
        QCOMPARE(predictionBasis(p),
                 QStringLiteral("Based on your MCQ Bank accuracy on this exam's topics (62%) and the cohort average (48% across 1240 students)."));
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
        QCOMPARE(strategySubtitle(s), QStringLiteral("Personalized for your readiness · 0%"));
    }
};

REGISTER_TEST(AttemptInsightContentTest);
#include "attempt_insight_content_test.moc"
