/*
 * Checks the review_card_rules functions that choose texts, tones and tags for a reviewed
 * question. The pace tests divide the student's time by the cohort's and sit on both sides of the
 * limits 0.7 and 1.5; the same pair of times drives the pill, its tone, the tag and the longer
 * insight. Other tests cover the share of students on an option, which decides the trap and the
 * caption. Several rows lie exactly on a limit, so a change from a strict to an inclusive
 * comparison shows up.
 */
#include <QTest>

#include "app/modules/solutions/store/review_card_rules.h"
#include "tests/support/test_registry.h"

using namespace review_card_rules;

namespace {
// Times are in milliseconds, and an unset one means unknown, which is not the same input as 0.
SolutionQuestion timed(AttemptStatus status, std::optional<qint64> spent, std::optional<qint64> cohort) {
    SolutionQuestion q;
    q.status = status;
    q.timeSpentMs = spent;
    q.cohortAvgTimeMs = cohort;
    return q;
}

// The share is a percentage from 0 to 100, whereas the limit given to dominantWrong is a fraction
// such as 0.4.
SolutionOption option(bool correct, bool selected, std::optional<double> share) {
    SolutionOption o;
    o.isCorrect = correct;
    o.isSelected = selected;
    o.percentage = share;
    return o;
}
}  // namespace

// The wording and colour decisions of the result strip and the options card.
class ReviewCardRulesTest : public QObject {
    Q_OBJECT

private slots:
    void formatsTime_data() {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<QString>("text");
        // 75'400 ms is 75.4 s, which rounds to 75 and reads as 1 minute 15.
        QTest::newRow("rounds to seconds") << qint64(75'400) << "1:15";
        QTest::newRow("two-digit seconds") << qint64(5'000) << "0:05";
        // 1.5 s becomes 2 and not 1, so the milliseconds are rounded and not cut off.
        QTest::newRow("half away from zero") << qint64(1'500) << "0:02";
        // Minutes run on past 59: 3600 s is 60:00, not 1:00:00.
        QTest::newRow("no hours") << qint64(3'600'000) << "60:00";
        QTest::newRow("zero is no time") << qint64(0) << "—";
        QTest::newRow("negative is no time") << qint64(-10) << "—";
    }
    void formatsTime() {
        QFETCH(qint64, ms);
        QFETCH(QString, text);
        QCOMPARE(formatTime(ms), text);
        QCOMPARE(formatTime(std::nullopt), QStringLiteral("—"));
    }

    // The time pill and behaviour tag read the student's pace against the cohort's.
    void paceAgainstCohort_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<qint64>("cohort");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<int>("tone");
        QTest::addColumn<QString>("tag");
        // The table stores the enum values as ints; the test casts the status back before building
        // the question.
        const int c = int(AttemptStatus::correct), s = int(AttemptStatus::skipped), w = int(AttemptStatus::incorrect);
        // 30 / 60 = 0.5 is under 0.7, so the pace is fast. Only together with a correct answer
        // does that give the success tone.
        QTest::newRow("fast and right") << c << qint64(30'000) << qint64(60'000) << "⏱ 0:30 · avg 1:00" << int(Tone::success) << "Mastered";
        // A quick skip is not a wrong answer: no tag says so.
        QTest::newRow("fast and skipped") << s << qint64(30'000) << qint64(60'000) << "⏱ 0:30 · avg 1:00" << int(Tone::muted) << "";
        QTest::newRow("fast and wrong") << w << qint64(30'000) << qint64(60'000) << "⏱ 0:30 · avg 1:00" << int(Tone::muted)
                                        << "Risky · fast but wrong";
        // 100 / 60 is about 1.67, above 1.5. Slow gives the warning tone whether the answer is
        // right or wrong; the result changes just the tag.
        QTest::newRow("slow and right") << c << qint64(100'000) << qint64(60'000) << "⏱ 1:40 · avg 1:00" << int(Tone::warning) << "Worked it out";
        QTest::newRow("slow and wrong") << w << qint64(100'000) << qint64(60'000) << "⏱ 1:40 · avg 1:00" << int(Tone::warning)
                                        << "Needs concept review";
        // 90 / 60 is exactly 1.5 and does not count as slow, just as 42 / 60 = 0.7 in the next row
        // does not count as fast.
        QTest::newRow("exactly 1.5 is no tag") << w << qint64(90'000) << qint64(60'000) << "⏱ 1:30 · avg 1:00" << int(Tone::muted) << "";
        QTest::newRow("exactly 0.7 is no tag") << c << qint64(42'000) << qint64(60'000) << "⏱ 0:42 · avg 1:00" << int(Tone::muted) << "";
        QTest::newRow("no cohort") << c << qint64(30'000) << qint64(-1) << "⏱ 0:30" << int(Tone::muted) << "";
        // An average of 0 is treated like a missing one: the pill shows the student's time alone
        // and no ratio is formed.
        QTest::newRow("cohort of 0") << c << qint64(30'000) << qint64(0) << "⏱ 0:30" << int(Tone::muted) << "";
    }
    void paceAgainstCohort() {
        QFETCH(int, status);
        QFETCH(qint64, spent);
        QFETCH(qint64, cohort);
        const SolutionQuestion q = timed(AttemptStatus(status), spent, cohort < 0 ? std::nullopt : std::optional<qint64>(cohort));
        QTEST(timeText(q), "pill");
        // QTEST looks the column up with the type of the value it is given, so the tone must be
        // cast to int to match.
        QTEST(int(timeTone(q)), "tone");
        const auto tag = behaviourTag(q);
        QTEST(tag ? behaviourText(*tag) : QString(), "tag");
    }

    // "Your Behaviour": one insight from the pace and the result, strict thresholds.
    void behaviourInsights_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<qint64>("cohort");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("body");
        const int c = int(AttemptStatus::correct), w = int(AttemptStatus::incorrect), s = int(AttemptStatus::skipped);
        // The percentage is the distance from the average: 1 - 30 / 60 = 50%.
        QTest::newRow("mastered") << c << qint64(30'000) << qint64(60'000) << "Mastered"
                                  << "Correct in 50% less time than the cohort. Strong recall.";
        QTest::newRow("0.7 is no insight") << c << qint64(42'000) << qint64(60'000) << "" << "";
        // 91 / 60 is about 1.517, so 51.7% slower rounds to 52%. One second less lands on 1.5 and
        // gives no insight, as the "1.5 is no insight" row shows.
        QTest::newRow("worked it out") << c << qint64(91'000) << qint64(60'000) << "Worked it out"
                                       << "Correct but 52% slower than avg — concept is settling, not yet automatic.";
        QTest::newRow("1.5 is no insight") << c << qint64(90'000) << qint64(60'000) << "" << "";
        // 20 / 60 leaves 66.7% less time, shown as 67%.
        QTest::newRow("risky") << w << qint64(20'000) << qint64(60'000) << "Risky — fast but wrong"
                               << "Snap-answered 67% faster than avg. Slow down on similar questions.";
        QTest::newRow("needs review") << w << qint64(120'000) << qint64(60'000) << "Needs concept review"
                                      << "Wrong AND 100% slower than avg — go back to the foundations on this topic.";
        QTest::newRow("skipped") << s << qint64(10'000) << qint64(60'000) << "" << "";
        QTest::newRow("average 0") << c << qint64(10'000) << qint64(0) << "" << "";
    }
    void behaviourInsights() {
        QFETCH(int, status);
        QFETCH(qint64, spent);
        QFETCH(qint64, cohort);
        // The average is passed on as it stands, since no row here uses a negative number for a
        // missing one.
        const auto insight = behaviourInsight(timed(AttemptStatus(status), spent, cohort));
        QTEST(insight ? insight->title : QString(), "title");
        QTEST(insight ? insight->body : QString(), "body");
        // Without the student's own time there is no pace to judge, even for a correct answer.
        QVERIFY(!behaviourInsight(timed(AttemptStatus::correct, std::nullopt, 60'000)));
    }

    void aiCardTexts() {
        // Underscores separate words like spaces do, and a doubled one leaves no gap in the label.
        QCOMPARE(questionTypeLabel(QStringLiteral("single_best__answer")), QStringLiteral("Single Best Answer"));
        QCOMPARE(questionTypeLabel(QStringLiteral("clinical vignette")), QStringLiteral("Clinical Vignette"));
        QCOMPARE(questionTypeLabel(QString()), QString());
        TrapAnalysis trap;
        trap.mostSelectedWrongOptionKey = QStringLiteral("B");
        // No selection rate has been set yet; the pill then reads 0% and is not left blank.
        QCOMPARE(trapPillText(trap), QStringLiteral("0% chose B"));
        // The rate is a fraction, so 0.62 is shown as 62%.
        trap.selectionRate = 0.62;
        trap.mostSelectedWrongOptionKey = QStringLiteral("C");
        QCOMPARE(trapPillText(trap), QStringLiteral("62% chose C"));
        SolutionEnrichment onlyType;
        onlyType.questionType = QStringLiteral("recall");
        // A question type alone does not count as content, whereas a trap analysis alone does.
        QVERIFY(!hasAiContent(onlyType));
        SolutionEnrichment onlyTrap;
        onlyTrap.trapAnalysis = trap;
        QVERIFY(hasAiContent(onlyTrap));
        QVERIFY(!hasAiContent(std::nullopt));
    }

    void sourceTags_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("internal");
        QTest::newRow("case and blanks") << "AI-GPT-4o " << true;
        QTest::newRow("prefix claude-") << "  Claude-Haiku" << true;
        QTest::newRow("manual") << "manual" << true;
        QTest::newRow("a book") << "Bailey & Love" << false;
        // Beginning with the letters "ai" is not enough to make a tag internal, so an ordinary
        // source name like this one is kept apart.
        QTest::newRow("a word starting with ai") << "aiims notes" << false;
    }
    void sourceTags() {
        QFETCH(QString, source);
        QTEST(isInternalSourceTag(source), "internal");
    }

    void difficultyLabel() {
        SolutionQuestion q;
        q.difficulty = QStringLiteral("Moderately hard");
        QCOMPARE(difficultyText(q), QStringLiteral("MODERATELY HARD"));
        // The label holds both "MODERATELY" and "HARD", and the tone follows the harder word.
        QCOMPARE(difficultyTone(difficultyText(q)), Tone::danger);
        // The calibrated label wins once it is set, although the plain difficulty is still there.
        q.calibratedDifficultyLabel = QStringLiteral("Easy");
        QCOMPARE(difficultyText(q), QStringLiteral("EASY"));
        QCOMPARE(difficultyTone(QStringLiteral("MIXED bag")), Tone::warning);
        QCOMPARE(difficultyTone(QStringLiteral("medium")), Tone::muted);
    }

    void trapOption() {
        // 45 % on a wrong option beats the 40 % threshold; ties and the correct option do not count.
        QCOMPARE(dominantWrong({option(false, false, 45), option(true, false, 30), option(false, false, 25)}, 0.4), std::optional<int>(0));
        // A share of 40 equals the limit of 0.4 × 100, and the comparison is strict, so neither
        // wrong option qualifies.
        QCOMPARE(dominantWrong({option(false, false, 40), option(false, false, 40), option(true, false, 20)}, 0.4), std::nullopt);
        QCOMPARE(dominantWrong({option(true, false, 80), option(false, false, 20)}, 0.4), std::nullopt);
        // All three pass the limit. The 50 at index 1 beats the 41 before it, and the equal 50
        // after it does not replace it, so the first of the largest is returned.
        QCOMPARE(dominantWrong({option(false, false, 41), option(false, false, 50), option(false, false, 50)}, 0.4), std::optional<int>(1));
        // An option with no share is passed over, and the 100 belongs to the correct one, so
        // nothing is left to report.
        QCOMPARE(dominantWrong({option(false, false, std::nullopt), option(true, false, 100)}, 0.4), std::nullopt);
    }

    void distributionCaptions_data() {
        QTest::addColumn<bool>("correct");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<double>("share");
        QTest::addColumn<QString>("caption");
        QTest::newRow("right with most") << true << true << 70.0 << "You got it right — 70% of students did too";
        // The text rounds 69.6 to 70, but the wording is chosen from 69.6, which is still below
        // the 70 that the row above needs. Rounding first would pick the other sentence.
        QTest::newRow("band uses the unrounded share") << true << true << 69.6 << "Nice — only 70% of students picked the right answer";
        QTest::newRow("right with few") << true << true << 12.0 << "Great call — only 12% picked this correctly";
        QTest::newRow("missed, tricky") << true << false << 39.4 << "Only 39% picked this — a tricky one";
        QTest::newRow("missed, middling") << true << false << 55.0 << "55% picked this — the right answer";
        QTest::newRow("missed, easy") << true << false << 88.0 << "Most students got this right · 88%";
        QTest::newRow("common mistake") << false << true << 40.0 << "You picked this — 40% of students made the same mistake";
        QTest::newRow("rare mistake") << false << true << 8.0 << "You picked this — only 8% of students made this mistake";
        // A share above 100 is cut to 100 before it is shown, and falls in the same band as 70.
        QTest::newRow("clamped") << true << true << 140.0 << "You got it right — 100% of students did too";
        // A wrong option that the student did not choose gets no caption, however many others
        // chose it.
        QTest::newRow("other wrong option") << false << false << 30.0 << "";
    }
    void distributionCaptions() {
        QFETCH(bool, correct);
        QFETCH(bool, chosen);
        QFETCH(double, share);
        const auto caption = distributionCaption(option(correct, chosen, share));
        QTEST(caption ? caption->text : QString(), "caption");
        // Each row is asked again without a share: with no number to quote there is no caption for
        // any mix of correct and chosen.
        QVERIFY(!distributionCaption(option(correct, chosen, std::nullopt)));
    }
};

REGISTER_TEST(ReviewCardRulesTest);
#include "review_card_rules_test.moc"
