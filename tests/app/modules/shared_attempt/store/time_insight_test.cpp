/*
 * Checks how an answer's seconds and correctness become a label, a tone, a scenario and a line of
 * advice. The table-driven slots take their rows from the slot of the same name ending in _data,
 * so the column names and types there must match the QFETCH calls. Expected texts are compared
 * whole in most cases, so a change of wording or punctuation in the advice has to be made here as
 * well. The remaining slots cover the inputs that shift a result: the question's stem, its own
 * ideal time and the cohort's statistics.
 */
#include <QTest>

#include "app/modules/shared_attempt/store/time_insight.h"
#include "tests/support/test_registry.h"

// The time verdict of a practice answer at its boundaries, and the advice with and without the
// cohort's timing.
class TimeInsightTest : public QObject {
    Q_OBJECT

    static QuestionStats cohort(qint64 avgMs, std::optional<qint64> rank1Ms, int attempts = 120) {
        // The default of 120 attempts makes the statistics count as present whenever the average
        // is above zero, so a row can vary the timings alone. Passing 0 attempts switches them
        // off.
        QuestionStats s;
        s.avgTimeMs = avgMs;
        s.rank1TimeMs = rank1Ms;
        s.totalAttempts = attempts;
        s.accuracyPercent = 62;
        return s;
    }

private slots:
    // Rows sit at the edges of the bands, in whole seconds. For right answers the label changes
    // between 14 and 15 and between 45 and 46; for wrong ones between 5 and 6 and between 75 and
    // 76. Moving a limit by one second fails a row.
    void verdicts_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("tone");
        QTest::newRow("14 right") << 14 << true << "Instant recall" << int(TimeInsight::Tone::success);
        QTest::newRow("15 right") << 15 << true << "Confident" << int(TimeInsight::Tone::success);
        QTest::newRow("45 right") << 45 << true << "On pace" << int(TimeInsight::Tone::success);
        // The tone turns from success to warning one second past the 45 that still counts as on
        // pace.
        QTest::newRow("46 right") << 46 << true << "Correct · slow retrieval" << int(TimeInsight::Tone::warning);
        QTest::newRow("76 right") << 76 << true << "Correct · time warning" << int(TimeInsight::Tone::warning);
        QTest::newRow("5 wrong") << 5 << false << "Rushed" << int(TimeInsight::Tone::warning);
        QTest::newRow("6 wrong") << 6 << false << "Too fast" << int(TimeInsight::Tone::warning);
        QTest::newRow("15 wrong") << 15 << false << "Careless" << int(TimeInsight::Tone::warning);
        // Wrong answers get worse with time: 15 seconds is still a warning, 75 is already danger.
        QTest::newRow("75 wrong") << 75 << false << "Concept gap" << int(TimeInsight::Tone::danger);
        QTest::newRow("76 wrong") << 76 << false << "Major knowledge gap" << int(TimeInsight::Tone::danger);
    }
    void verdicts() {
        QFETCH(int, seconds);
        QFETCH(bool, correct);
        QFETCH(QString, label);
        QFETCH(int, tone);
        // No statistics, stem or ideal are given, so label and tone rest on the seconds and the
        // correctness alone.
        const TimeInsight t = TimeInsight::of(seconds, correct);
        QCOMPARE(t.label(), label);
        QCOMPARE(int(t.tone()), tone);
    }

    // An average of 0 stands for an unknown one, and the sentence about it must then vanish with
    // its punctuation. Inputs are in seconds for the answer but in milliseconds for the cohort.
    void advice_data() {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("correct");
        QTest::addColumn<qint64>("avgMs");
        QTest::addColumn<qint64>("rank1Ms");  // -1: none
        QTest::addColumn<QString>("expected");
        QTest::newRow("quick, nothing known") << 20 << true << qint64(0) << qint64(-1) << "Quick and correct — you answered in 20s.";
        // Rank 1 is shown even though an average of 0 makes hasStats() false, so this text must
        // not depend on hasStats() alone. It joins with a comma here, but follows the average's
        // own sentence when both are known.
        QTest::newRow("quick, rank 1 only") << 20 << true << qint64(0) << qint64(9'000)
                                            << "Quick and correct — you answered in 20s, Rank 1 was 9s.";
        // 61'400 ms is 61.4 seconds and reads 1m 01s: the part below a second is not shown, and
        // the seconds are padded to two digits.
        QTest::newRow("quick, both") << 20 << true << qint64(61'400) << qint64(9'000)
                                     << "Quick and correct — you answered in 20s. Average is 1m 01s, Rank 1 was 9s.";
        // The excess is worked out from the ideal: 46 - 45 = 1s.
        QTest::newRow("slow right") << 46 << true << qint64(0) << qint64(-1)
                                    << "Right answer at 46s — 1s over the 45s ideal. Slight tax across the full paper; timed "
                                       "practice will pull it down.";
        QTest::newRow("gap with average") << 60 << false << qint64(40'000) << qint64(-1)
                                          << "Wrong with 1m 00s on the clock (avg 40s) — understanding needs deepening here. "
                                             "Open the explanation, then drill 3-5 similar MCQs.";
        QTest::newRow("lightning, nothing known") << 14 << true << qint64(0) << qint64(-1)
                                                  << "Lightning fast and correct (14s). This concept is deeply embedded — exam-day level mastery.";
        // Here the average goes on a line of its own, after a line break, unlike the quick
        // answer's, which stays in the same paragraph.
        QTest::newRow("lightning with average") << 8 << true << qint64(30'000) << qint64(-1)
                                                << "Lightning fast and correct (8s). This concept is deeply embedded — exam-day level mastery.\n"
                                                   "Average student takes 30s.";
        // An average is supplied on purpose: this text must leave it out. The major gap row below
        // checks the same.
        QTest::newRow("rushed") << 5 << false << qint64(30'000) << qint64(-1)
                                << "You answered in 5s — not enough time to read all 4 options. This is a vozaza error, not a knowledge "
                                   "gap. Always read every option before selecting.";
        QTest::newRow("too fast with average") << 6 << false << qint64(30'000) << qint64(-1)
                                               << "Quick but wrong — 6s. Average is 30s. Watch for qualifiers like \"EXCEPT\", \"NOT\", "
                                                  "\"LEAST likely\". 10 extra seconds save marks.";
        QTest::newRow("careless, nothing known") << 15 << false << qint64(0) << qint64(-1)
                                                 << "Quick but wrong — 15s. Watch for qualifiers like \"EXCEPT\", \"NOT\", \"LEAST likely\". "
                                                    "10 extra seconds save marks.";
        QTest::newRow("slow right, time warning") << 76 << true << qint64(0) << qint64(-1)
                                                  << "Correct but took 1m 16s — way over the ideal 45s. In a 200-Q exam this pace leaves 15+ "
                                                     "unanswered. Practice this topic under timed conditions.";
        QTest::newRow("major gap") << 76 << false << qint64(40'000) << qint64(-1)
                                   << "Spent 1m 16s and still wrong — this is a concept gap, not solvable by spending more time. Read the "
                                      "Notes chapter and watch the topic video before attempting more MCQs in this area.";
        QTest::newRow("gap, nothing known") << 46 << false << qint64(0) << qint64(-1)
                                            << "Wrong with 46s on the clock — understanding needs deepening here. Open the explanation, then "
                                               "drill 3-5 similar MCQs.";
    }
    void advice() {
        QFETCH(int, seconds);
        QFETCH(bool, correct);
        QFETCH(qint64, avgMs);
        QFETCH(qint64, rank1Ms);
        QFETCH(QString, expected);
        // The -1 of the table becomes an empty optional, since a column of plain qint64 can't hold
        // a missing value.
        const QuestionStats stats = cohort(avgMs, rank1Ms < 0 ? std::nullopt : std::optional<qint64>(rank1Ms));
        QCOMPARE(TimeInsight::of(seconds, correct, stats).advice(), expected);
    }

    // A quick wrong answer is warned of qualifiers only when its question has one; a question
    // without one gets the general line on reading every option.
    void qualifierAdviceFitsTheQuestion_data() {
        QTest::addColumn<QString>("stem");
        QTest::addColumn<bool>("qualifier");
        QTest::newRow("EXCEPT") << "All of the following cause AF EXCEPT:" << true;
        // The qualifier has to be found inside tags, as stems can carry HTML.
        QTest::newRow("NOT in markup") << "<p>Which is <b>NOT</b> a feature of AF?</p>" << true;
        QTest::newRow("least likely") << "Which is the least likely cause?" << true;
        QTest::newRow("a plain question") << "<p>A man with atrial fibrillation has hypertension and diabetes. What is his CHA2DS2-VASc score?</p>" << false;
        // Case matters for NOT, since a lower-case one is ordinary prose, while "least likely"
        // above counts in lower case too.
        QTest::newRow("a lower-case not") << "A patient who does not respond to adenosine: the next step?" << false;
    }
    void qualifierAdviceFitsTheQuestion() {
        QFETCH(QString, stem);
        QFETCH(bool, qualifier);
        // 15 seconds and wrong falls in the band whose advice speaks of qualifiers. Without any
        // stem, as in the advice rows, that warning is given as well.
        const QString advice = TimeInsight::of(15, false).withStem(stem).advice();
        QCOMPARE(advice.contains(QStringLiteral("Watch for qualifiers")), qualifier);
        if (!qualifier)
            QCOMPARE(advice, QStringLiteral("Quick but wrong — 15s. Always read every option before selecting. 10 extra seconds save marks."));
    }

    void scenarioText() {
        QCOMPARE(TimeInsight::textOf(TimeInsight::of(45, true).scenario()), QStringLiteral("TimeScenario.confident"));
        // The scenario is coarser than the label: a wrong answer at 45 seconds is still rushed
        // here, while the label Rushed is seen at 5 seconds and is gone by 6.
        QCOMPARE(TimeInsight::textOf(TimeInsight::of(45, false).scenario()), QStringLiteral("TimeScenario.rushed"));
        QCOMPARE(TimeInsight::textOf(TimeInsight::of(46, true).scenario()), QStringLiteral("TimeScenario.slowCorrect"));
        QCOMPARE(TimeInsight::textOf(TimeInsight::of(46, false).scenario()), QStringLiteral("TimeScenario.knowledgeGap"));
    }

    // A question with an estimated time is judged against it (the ideal its solution shows), one
    // without against the 45 seconds.
    void theIdealIsTheQuestionsOwnTime() {
        // 60 seconds would be slowCorrect against the default 45, so this passes only if the 90
        // replaces it. 91 is then the first second over.
        QCOMPARE(TimeInsight::of(60, true).withIdeal(90).scenario(), TimeInsight::Scenario::confident);
        QCOMPARE(TimeInsight::of(91, true).withIdeal(90).scenario(), TimeInsight::Scenario::slowCorrect);
        QCOMPARE(TimeInsight::of(60, false).withIdeal(90).scenario(), TimeInsight::Scenario::rushed);
        // An ideal of 0 means no estimate and falls back to 45, which makes 60 seconds slow again.
        QCOMPARE(TimeInsight::of(60, true).withIdeal(0).scenario(), TimeInsight::Scenario::slowCorrect);
        QCOMPARE(TimeInsight::of(60, true).withIdeal(90).ideal, 90);
        // The ideal is written in plain seconds, not in the minutes form that timeText gives from
        // 60 up.
        QVERIFY(TimeInsight::of(100, true).withIdeal(90).advice().contains(QLatin1String("90s")));
    }

    // Statistics without attempts, or with no average, count as none.
    void statsPresence() {
        QVERIFY(TimeInsight::of(20, true, cohort(30'000, 9'000)).hasStats());
        // The third argument sets the attempts to 0, which outweighs the timings that are there.
        QVERIFY(!TimeInsight::of(20, true, cohort(30'000, 9'000, 0)).hasStats());
        QVERIFY(!TimeInsight::of(20, true, cohort(0, 9'000)).hasStats());
        // 59 and 60 are the two sides of the change to minutes; a full minute keeps its 00s.
        QCOMPARE(TimeInsight::timeText(59), QStringLiteral("59s"));
        QCOMPARE(TimeInsight::timeText(60), QStringLiteral("1m 00s"));
    }
};

REGISTER_TEST(TimeInsightTest);
#include "time_insight_test.moc"
