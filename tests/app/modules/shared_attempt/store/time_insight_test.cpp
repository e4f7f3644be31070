#include <QTest>

#include "app/modules/shared_attempt/store/time_insight.h"
#include "tests/support/test_registry.h"

// The time verdict of a practice answer at its boundaries, and the advice with and without the
// cohort's timing.
class TimeInsightTest : public QObject {
    Q_OBJECT

    static QuestionStats cohort(qint64 avgMs, std::optional<qint64> rank1Ms, int attempts = 120) {
        QuestionStats s;
        s.avgTimeMs = avgMs;
        s.rank1TimeMs = rank1Ms;
        s.totalAttempts = attempts;
        s.accuracyPercent = 62;
        return s;
    }

private slots:
    void verdicts_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::newRow("14 right") << 14 << true << "Instant recall" << int(TimeInsight::Tone::success);
        QTest::newRow("15 right") << 15 << true << "Confident" << int(TimeInsight::Tone::success);
        QTest::newRow("45 right") << 45 << true << "On pace" << int(TimeInsight::Tone::success);
        QTest::newRow("46 right") << 46 << true << "Correct · slow retrieval" << int(TimeInsight::Tone::warning);
        QTest::newRow("76 right") << 76 << true << "Correct · time warning" << int(TimeInsight::Tone::warning);
        QTest::newRow("5 wrong") << 5 << false << "Rushed" << int(TimeInsight::Tone::warning);
        QTest::newRow("6 wrong") << 6 << false << "Too fast" << int(TimeInsight::Tone::warning);
        QTest::newRow("15 wrong") << 15 << false << "Careless" << int(TimeInsight::Tone::warning);
        QTest::newRow("75 wrong") << 75 << false << "Concept gap" << int(TimeInsight::Tone::danger);
        QTest::newRow("76 wrong") << 76 << false << "Major knowledge gap" << int(TimeInsight::Tone::danger);
    }
    void verdicts() {
        QFETCH(int, seconds);
        QFETCH(bool, correct);
        QFETCH(QString, label);
        QFETCH(int, tone);
        const TimeInsight t = TimeInsight::of(seconds, correct);
        QCOMPARE(t.label(), label);
        QCOMPARE(int(t.tone()), tone);
    }

    void advice_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<qint64>("avgMs");
        QTest::addColumn<qint64>("rank1Ms");  // -1: none
        QTest::addColumn<QString>("expected");
        QTest::newRow("quick, nothing known") << 20 << true << qint64(0) << qint64(-1) << "Quick and correct — you answered in 20s.";
        QTest::newRow("quick, rank 1 only") << 20 << true << qint64(0) << qint64(9'000)
                                            << "Quick and correct — you answered in 20s, Rank 1 was 9s.";
        QTest::newRow("quick, both") << 20 << true << qint64(61'400) << qint64(9'000)
                                     << "Quick and correct — you answered in 20s. Average is 1m 01s, Rank 1 was 9s.";
        QTest::newRow("slow right") << 46 << true << qint64(0) << qint64(-1)
                                    << "Right answer at 46s — 1s over the 45s ideal. Slight tax across the full paper; timed "
                                       "practice will pull it down.";
        QTest::newRow("gap with average") << 60 << false << qint64(40'000) << qint64(-1)
                                          << "Wrong with 1m 00s on the clock (avg 40s) — understanding needs deepening here. "
                                             "Open the explanation, then drill 3-5 similar MCQs.";
    }
    void advice() {
        QFETCH(int, seconds);
        QFETCH(bool, correct);
        QFETCH(qint64, avgMs);
        QFETCH(qint64, rank1Ms);
        QFETCH(QString, expected);
        const QuestionStats stats = cohort(avgMs, rank1Ms < 0 ? std::nullopt : std::optional<qint64>(rank1Ms));
        QCOMPARE(TimeInsight::of(seconds, correct, stats).advice(), expected);
    }

    // Statistics without attempts, or with no average, count as none.
    void statsPresence() {
        QVERIFY(TimeInsight::of(20, true, cohort(30'000, 9'000)).hasStats());
        QVERIFY(!TimeInsight::of(20, true, cohort(30'000, 9'000, 0)).hasStats());
        QVERIFY(!TimeInsight::of(20, true, cohort(0, 9'000)).hasStats());
        QCOMPARE(TimeInsight::timeText(59), QStringLiteral("59s"));
        QCOMPARE(TimeInsight::timeText(60), QStringLiteral("1m 00s"));
    }
};

REGISTER_TEST(TimeInsightTest);
#include "time_insight_test.moc"
