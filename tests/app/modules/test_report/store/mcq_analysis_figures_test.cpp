/*
 * Checks the display rules of the MCQ analysis page as plain function calls, with no page or
 * widget built. A slot ending in _data fills a table of named rows, and Qt Test then runs the slot
 * of the same name once per row, where QFETCH reads the columns back by name. Where the input is a
 * block of the analysis, the row holds JSON text that goes through that type's fromJson first, so
 * the handling of missing or malformed fields is tested along with the rule. The slots share no
 * state and can run in any order; peerLine and notices have no table and check fixed cases
 * directly.
 */
#include <QTest>
#include <cmath>
#include <limits>

#include "app/modules/test_report/store/mcq_analysis_figures.h"
#include "tests/support/test_registry.h"

using namespace mcq_analysis_figures;
using namespace mcq_analysis_blocks;

// Qt Test keeps table cells as metatypes, so both enums are declared here, outside any namespace
// and before the first column that uses them. Declaring Card is enough for the QList<Card> column
// too, as Qt derives the list's metatype from its element.
Q_DECLARE_METATYPE(mcq_analysis_figures::Tone)
Q_DECLARE_METATYPE(mcq_analysis_figures::Card)

// The MCQ analysis page's rules: which cards show, the "exam_complete" figures, the thresholds
// and the one rounding rule of every card.
class McqAnalysisFiguresTest : public QObject {
    Q_OBJECT
    // The executable's other areas have rules with a Tone of their own.
    using Tone = mcq_analysis_figures::Tone;

private slots:
    // A card whose block is absent, empty or all zero takes no place; the summary, the AI card,
    // the topics and the three breakdowns always show.
    void visibleCards_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QList<Card>>("cards");
        // The whole list is compared, so order matters as much as membership: these three open the
        // page, tail closes it, and the optional cards go in between.
        const QList<Card> always{Card::summary, Card::aiSummary, Card::topicBreakdown};
        const QList<Card> tail{Card::overview, Card::guesses, Card::answerEvolve};
        QTest::newRow("nothing sent") << "{}" << always + tail;
        // An array or string where an object belongs, and an object where a list belongs, must
        // count as absent and not stop the parse.
        QTest::newRow("blocks of the wrong form") << R"({"time_analysis":[1],"streaks":"x","question_review":{}})" << always + tail;
        // The total alone decides: an average of 30 s does not bring the card back while the total
        // is 0.
        QTest::newRow("time 0 s hides the time card") << R"({"time_analysis":{"total_time_seconds":0,"avg_correct_seconds":30}})"
                                                      << always + tail;
        QTest::newRow("no skips hides the skip card even when out of time")
            << R"({"skip_analysis":{"total_skipped":0,"ran_out_of_time":true}})" << always + tail;
        QTest::newRow("streaks of 0 hide even with a message") << R"({"streaks":{"longest_correct":0,"longest_wrong":0,"message":"m"}})"
                                                                << always + tail;
        // Here the blocks are present, but the list inside them is what counts, and an empty one
        // hides the card.
        QTest::newRow("no buckets, no scenarios") << R"({"confidence_calibration":{"buckets":[]},"what_if_simulator":{"scenarios":[]}})"
                                                  << always + tail;
        // An empty object is enough for blocks such as error_book_update or effort_score, while
        // the time, skip and streak blocks need a count above 0. One streak suffices:
        // longest_wrong of 1 shows the card with longest_correct missing. A new optional card
        // needs its block and its place added to this row.
        QTest::newRow("every block, in page order")
            << R"({"error_book_update":{},"what_to_do_next":[{}],"time_analysis":{"total_time_seconds":1},
                   "skip_analysis":{"total_skipped":2},"module_progress":{},"effort_score":{},"negative_marking_impact":{},
                   "confidence_calibration":{"buckets":[{}]},"what_if_simulator":{"scenarios":[{}]},"question_of_concern":{},
                   "strength_recap":[{}],"streaks":{"longest_wrong":1},"flashcard_offer":{},"re_attempt_options":[{}],
                   "question_review":[{}]})"
            << always + QList<Card>{Card::errorBook,       Card::nextSteps,         Card::timeAnalysis, Card::skipAnalysis,
                                    Card::moduleProgress,  Card::effortScore,       Card::negativeMarking, Card::confidence,
                                    Card::whatIf,          Card::questionOfConcern, Card::strengthRecap, Card::streaks,
                                    Card::flashcards,      Card::reAttempt,         Card::questionReview} +
                   tail;
    }
    void visibleCards() {
        QFETCH(QString, json);
        QFETCH(QList<Card>, cards);
        // The namespace has to be spelled out because the slot has the same name as the function
        // under test; inside the class the bare name would find the slot. The same holds for the
        // other qualified calls below.
        QCOMPARE(mcq_analysis_figures::visibleCards(McqAnalysis::fromJson(Json::parse(json.toStdString()))), cards);
    }

    // The event's test id falls back to the attempt; accuracy drops the fraction; the minutes come
    // from the first two parts of the time, whatever their count.
    void examComplete_data() {
        QTest::addColumn<QString>("testId");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("examId");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("minutes");
        // 7 / 9 is 77.8 %, cut to 77 and not rounded to 78; 1 × 60 + 25 gives 85 minutes and the
        // 40 seconds are dropped.
        QTest::newRow("7 of 9, 01:25:40") << "t1" << R"({"correctAnswers":7,"totalQuestions":9,"totalTime":"01:25:40"})" << "t1" << 77 << 85;
        // A total of 0 must give accuracy 0 without dividing.
        QTest::newRow("no questions") << "t1" << R"({"correctAnswers":0,"totalQuestions":0,"totalTime":"00:00:45"})" << "t1" << 0 << 0;
        // Two parts still read as hours and minutes, so 12 × 60 + 30 = 750. prettyTime below
        // treats the same text differently and shows N/A.
        QTest::newRow("two parts, no test id") << "" << R"({"correctAnswers":3,"totalQuestions":4,"totalTime":"12:30"})" << "ue-1" << 75 << 750;
        QTest::newRow("empty time") << "t1" << R"({"correctAnswers":1,"totalQuestions":3,"totalTime":""})" << "t1" << 33 << 0;
        // One bad part voids the whole time: the result is 0, not the 10 minutes that could still
        // be read.
        QTest::newRow("unreadable part") << "t1" << R"({"correctAnswers":1,"totalQuestions":1,"totalTime":"aa:10:00"})" << "t1" << 100 << 0;
    }
    void examComplete() {
        QFETCH(QString, testId);
        QFETCH(QString, json);
        QFETCH(QString, examId);
        QFETCH(int, accuracy);
        QFETCH(int, minutes);
        const McqAnalysis a = McqAnalysis::fromJson(Json::parse(json.toStdString()));
        const ExamComplete e = mcq_analysis_figures::examComplete(testId, QStringLiteral("ue-1"), a);
        QCOMPARE(e.examId, examId);
        // QCOMPARE wants the same type on both sides, hence the casts to int.
        QCOMPARE(e.score, int(a.correctAnswers));
        QCOMPARE(e.total, int(a.totalQuestions));
        QCOMPARE(e.accuracy, accuracy);
        QCOMPARE(e.timeMinutes, minutes);
    }

    void prettyTime_data() {
        // The text needs exactly three parts, each a number that is not negative; the other rows
        // expect N/A.
        QTest::addColumn<QString>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("seconds only") << "00:00:45" << "45 secs";
        // 1 × 60 + 5 gives 65 minutes, as no hours are shown. In the row above, the minutes are 0
        // and their part is left out altogether.
        QTest::newRow("hours fold into minutes") << "01:05:09" << "65 mins 9 secs";
        QTest::newRow("two parts") << "12:30" << "N/A";
        QTest::newRow("empty") << "" << "N/A";
        QTest::newRow("not a number") << "00:xx:10" << "N/A";
        QTest::newRow("negative") << "00:-1:10" << "N/A";
    }
    void prettyTime() {
        QFETCH(QString, time);
        QFETCH(QString, shown);
        QCOMPARE(mcq_analysis_figures::prettyTime(time), shown);
    }

    // One rounding rule for every percentage: halves away from zero; not finite reads 0.
    void wholePercent_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("54.5") << 54.5 << "55";
        // Guards against rounding twice: going through 54.5 would end at 55.
        QTest::newRow("54.49") << 54.49 << "54";
        QTest::newRow("-0.5") << -0.5 << "-1";
        // NaN and infinity have to be caught before any conversion to an integer, which C++ leaves
        // undefined for them.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0";
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0";
    }
    void wholePercent() {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(mcq_analysis_figures::wholePercent(value), shown);
    }

    // Bars and rings never draw outside 0..1 nor divide by zero.
    void fills_data() {
        QTest::addColumn<double>("part");
        QTest::addColumn<double>("whole");
        QTest::addColumn<double>("fraction");
        QTest::newRow("7 of 9") << 7.0 << 9.0 << 7.0 / 9.0;
        QTest::newRow("nothing to divide by") << 3.0 << 0.0 << 0.0;
        // 130 / 100 would be 1.3 and is held at 1; the next row holds -0.05 at 0.
        QTest::newRow("above the whole") << 130.0 << 100.0 << 1.0;
        QTest::newRow("negative") << -5.0 << 100.0 << 0.0;
        // NaN needs its own handling, because comparisons with it are false and an ordinary clamp
        // lets it through.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 100.0 << 0.0;
    }
    void fills() {
        QFETCH(double, part);
        QFETCH(double, whole);
        QFETCH(double, fraction);
        // QCOMPARE allows a tiny relative difference between doubles, but against an expected 0
        // that leaves no slack, so those rows need exactly 0.
        QCOMPARE(fill(part, whole), fraction);
    }

    void peerLine() {
        // The values are set by position, so reordering the struct's fields would change the
        // meaning of these lines without a compile error. The tooltip check below ties 120 to the
        // number of peers and 61 to the percentile.
        PeerComparison level{120, 54.5, 54.5, 61, 0, 0};
        QCOMPARE(peerTone(level), Tone::success);  // level counts as ahead
        PeerComparison behind{120, 40, 54.5, 30, 0, 0};
        QCOMPARE(peerTone(behind), Tone::warning);
        QCOMPARE(peerTooltip(level), QStringLiteral("P61: you scored better than 61% of 120 peers who attempted this set."));
    }

    void reviewStatus_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("word");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("correct") << R"({"is_correct":true})" << "Correct" << Tone::success;
        QTest::newRow("wrong") << R"({"is_incorrect":true})" << "Wrong" << Tone::danger;
        // Skipped is the fallback and not a reading of is_skipped: even with that flag false, a
        // question that is neither correct nor incorrect ends here.
        QTest::newRow("no flag reads skipped") << R"({"is_skipped":false})" << "Skipped" << Tone::warning;
        // The text "true" is not the boolean true, so it sets no flag, and it must not make the
        // parse fail either.
        QTest::newRow("a flag that is not true") << R"({"is_correct":"true"})" << "Skipped" << Tone::warning;
    }
    void reviewStatus() {
        QFETCH(QString, json);
        QFETCH(QString, word);
        QFETCH(Tone, tone);
        const ReviewStatus status = mcq_analysis_figures::reviewStatus(QuestionReviewItem::fromJson(Json::parse(json.toStdString())));
        QCOMPARE(status.word, word);
        QCOMPARE(status.tone, tone);
    }

    // The tier's batch folds the review; the toggle shows only when rows are folded away.
    void reviewFolding_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("batch");
        QTest::addColumn<bool>("expanded");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("toggle");
        // The label names the full count of 12, not the 2 rows hidden.
        QTest::newRow("medium tier, folded") << 12 << 10 << false << 10 << "Show all 12";
        QTest::newRow("medium tier, open") << 12 << 10 << true << 12 << "Show less";
        // A batch larger than the list must not ask for 63 rows, and an empty label stands for no
        // toggle.
        QTest::newRow("high tier") << 12 << 63 << false << 12 << "";
        // The boundary case: folding starts only when the count exceeds the batch, so 5 of 5 hides
        // nothing.
        QTest::newRow("exactly the batch") << 5 << 5 << false << 5 << "";
    }
    void reviewFolding() {
        QFETCH(int, count);
        QFETCH(int, batch);
        QFETCH(bool, expanded);
        QFETCH(int, shown);
        QFETCH(QString, toggle);
        QCOMPARE(reviewRowsShown(count, batch, expanded), shown);
        QCOMPARE(reviewToggleLabel(count, batch, expanded), toggle);
    }

    // Topic colours by accuracy, bars from the two counts only.
    void topicRows_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<Tone>("tone");
        QTest::addColumn<double>("fill");
        // The bar is 3 / (3 + 1) = 0.75; counting the 6 skipped questions would give 0.3.
        QTest::newRow("75 is green") << R"({"accuracy_pct":75,"correct":3,"incorrect":1,"skipped":6})" << Tone::success << 0.75;
        // The colour comes from the unrounded accuracy, since 74.9 rounded to 75 would turn green.
        // The bar is 1 / 2 and does not follow accuracy_pct.
        QTest::newRow("74.9 is amber") << R"({"accuracy_pct":74.9,"correct":1,"incorrect":1})" << Tone::warning << 0.5;
        QTest::newRow("50 is amber") << R"({"accuracy_pct":50,"correct":1,"incorrect":1})" << Tone::warning << 0.5;
        QTest::newRow("49 is red") << R"({"accuracy_pct":49,"correct":0,"incorrect":2})" << Tone::danger << 0.0;
        // The flag takes precedence over the accuracy, as 0 % would otherwise be red. With both
        // counts missing the bar is 0 / 0, which must come out as 0.
        QTest::newRow("not attempted is muted") << R"({"accuracy_pct":0,"skipped":4,"not_attempted":true})" << Tone::muted << 0.0;
    }
    void topicRows() {
        QFETCH(QString, json);
        QFETCH(Tone, tone);
        // This local hides the free function fill for the rest of the slot.
        QFETCH(double, fill);
        const TopicBreakdownRow row = TopicBreakdownRow::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(topicTone(row), tone);
        QCOMPARE(topicFill(row), fill);
    }

    void errorBook_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("logged");
        QTest::addColumn<QString>("note");
        const QString open = QStringLiteral("Open Error Book to drill these questions.");
        QTest::newRow("all zero: clean attempt") << "{}" << false << open;
        // Guesses alone count as logged, yet nothing was added, so the note stays the general one.
        QTest::newRow("only guesses") << R"({"guessed_in_attempt":2})" << true << open;
        QTest::newRow("entries added") << R"({"added_now":3,"wrong_in_attempt":3})" << true
                                       << "New entries added — review them in your Error Book before they fade.";
    }
    void errorBook() {
        QFETCH(QString, json);
        QFETCH(bool, logged);
        QFETCH(QString, note);
        const auto u = ErrorBookUpdate::fromJson(Json::parse(json.toStdString()));
        QCOMPARE(errorBookLogged(u), logged);
        QCOMPARE(errorBookNote(u), note);
    }

    // Colours by fixed words: the tags, the grade and the verdict.
    void wordTones_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("word");
        QTest::addColumn<Tone>("tone");
        QTest::newRow("rushed") << "tag" << "rushed" << Tone::danger;
        QTest::newRow("stuck") << "tag" << "stuck" << Tone::warning;
        QTest::newRow("perfect pace") << "tag" << "perfect_pace" << Tone::success;
        // The fallbacks differ by kind: an unknown tag is muted, while a missing grade is treated
        // as harshly as a D.
        QTest::newRow("other tag") << "tag" << "slow" << Tone::muted;
        QTest::newRow("grade A") << "grade" << "A" << Tone::success;
        QTest::newRow("grade B") << "grade" << "B" << Tone::success;
        QTest::newRow("grade C") << "grade" << "C" << Tone::warning;
        QTest::newRow("grade D") << "grade" << "D" << Tone::danger;
        QTest::newRow("no grade") << "grade" << "" << Tone::danger;
        QTest::newRow("overconfident") << "verdict" << "Overconfident" << Tone::danger;
        QTest::newRow("underconfident") << "verdict" << "Underconfident" << Tone::warning;
        QTest::newRow("calibrated") << "verdict" << "Well calibrated" << Tone::success;
    }
    void wordTones() {
        QFETCH(QString, kind);
        QFETCH(QString, word);
        QFETCH(Tone, tone);
        // Whatever is not "tag" or "grade" goes to verdictTone, so a misspelt kind in the table
        // would test the wrong function unnoticed.
        const Tone got = kind == QLatin1String("tag") ? timeTagTone(word) : kind == QLatin1String("grade") ? gradeTone(word) : verdictTone(word);
        QCOMPARE(got, tone);
    }

    void recentBars_data() {
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("height");
        // A score of 0 keeps a stub of 4 so that the bar stays visible. The scale is 40 for a
        // score of 100, so 50 gives 20 and 130 stops at 40.
        QTest::newRow("0 still shows") << 0.0 << 4.0;
        QTest::newRow("50") << 50.0 << 20.0;
        QTest::newRow("130 caps") << 130.0 << 40.0;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 4.0;
    }
    void recentBars() {
        QFETCH(double, score);
        QFETCH(double, height);
        QCOMPARE(recentBarHeight(score), height);
    }

    void markingScores_data() {
        QTest::addColumn<double>("score");
        QTest::addColumn<QString>("shown");
        // Whole scores have no decimals and others have two, so 12.5 gains a zero and becomes
        // 12.50.
        QTest::newRow("whole") << 12.0 << "12";
        QTest::newRow("half") << 12.5 << "12.50";
        QTest::newRow("negative") << -3.0 << "-3";
        QTest::newRow("negative fraction") << -2.25 << "-2.25";
    }
    void markingScores() {
        QFETCH(double, score);
        QFETCH(QString, shown);
        QCOMPARE(markingScoreText(score), shown);
    }

    void whatIfChips_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("text");  // empty: no chip
        QTest::addColumn<Tone>("tone");
        // With no chip expected, the tone is a filler that the test does not compare.
        QTest::newRow("nothing changes") << R"({"delta_correct":0,"would_save_seconds":0})" << "" << Tone::muted;
        QTest::newRow("gain") << R"({"delta_correct":3})" << "+3" << Tone::success;
        QTest::newRow("loss keeps its own minus") << R"({"delta_correct":-2})" << "-2" << Tone::danger;
        // The sign here is U+2212, unlike the plain hyphen of "-2" above, and it marks seconds
        // saved; the two must not be unified.
        QTest::newRow("time saved, typographic minus") << R"({"would_save_seconds":40})" << QStringLiteral("\u221240s") << Tone::accent;
        QTest::newRow("a change wins over time") << R"({"delta_correct":1,"would_save_seconds":40})" << "+1" << Tone::success;
    }
    void whatIfChips() {
        QFETCH(QString, json);
        QFETCH(QString, text);
        QFETCH(Tone, tone);
        const auto chip = whatIfChip(WhatIfScenario::fromJson(Json::parse(json.toStdString())));
        // Presence is compared first. QCOMPARE leaves the slot when it fails, and the check below
        // keeps an absent chip from being dereferenced.
        QCOMPARE(chip.has_value(), !text.isEmpty());
        if (chip) {
            QCOMPARE(chip->text, text);
            QCOMPARE(chip->tone, tone);
        }
    }

    void notices() {
        QCOMPARE(nextStepNotice(NextStep::fromJson(Json::parse(R"({"cta":"Review","cta_route":"solutionreport"})"))),
                 QStringLiteral("Opening Review (route stub)"));
        // Without a route the notice is just the button's own text.
        QCOMPARE(nextStepNotice(NextStep::fromJson(Json::parse(R"({"cta":"Review"})"))), QStringLiteral("Review"));
        QCOMPARE(reAttemptNotice(ReAttemptOption::fromJson(Json::parse(R"({"label":"Wrong answers","count":4})"))),
                 QStringLiteral("Wrong answers (4) — coming in next release."));
        // The topics are joined in the order given, not sorted: Renal stays ahead of Cardiac.
        QCOMPARE(weakestText(QList<WeakTopicRow>{WeakTopicRow::fromJson(Json::parse(R"({"topic_name":"Renal"})")),
                                                 WeakTopicRow::fromJson(Json::parse(R"({"topic_name":"Cardiac"})"))}),
                 QStringLiteral("Weakest: Renal, Cardiac"));
    }
};

// The .moc include has to follow the class: Q_OBJECT in a .cpp file needs the generated
// meta-object code in the same file, and Qt Test finds the private slots through it.
REGISTER_TEST(McqAnalysisFiguresTest);
#include "mcq_analysis_figures_test.moc"
