/*
 * Builds single cards of the analysis page from small JSON analyses and checks what a user would
 * read or press on them. The table-driven text test collects the strings of a built card with
 * shownTexts and looks for expected and unwanted entries, then checks where its pictures come
 * from. The other tests look at one tooltip, at the button that asks for a summary, and at the
 * controls that raise a notice. Callbacks are handed to the cards in a Context, and the tests
 * record calls in local variables captured by reference.
 */
#include <QTest>

#include "app/modules/test_report/view/mcq_analysis_cards.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/hover_tap_area.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/smart_asset_image.h"
#include "tests/support/test_registry.h"

using mcq_analysis_figures::Card;

// Lets QTest carry a Card through addColumn, the row stream and QFETCH. The macro has to stand at
// global scope, so it comes before the unnamed namespace.
Q_DECLARE_METATYPE(Card)

namespace {

McqAnalysis analysisOf(const char* json) { return McqAnalysis::fromJson(Json::parse(json)); }

// Every text a card shows: its texts, pills and button labels, and the asset of each picture.
QStringList shownTexts(QWidget* card) {
    // findChildren searches the whole tree below the card and ignores visibility, so hidden
    // widgets count too. The result is grouped by widget class rather than by place on the card,
    // which is why callers test for membership and not for order.
    QStringList out;
    for (auto* t : card->findChildren<KitText*>()) out << t->text();
    for (auto* p : card->findChildren<TintPill*>()) out << p->text();
    for (auto* b : card->findChildren<CustomButton*>()) out << b->props().text;
    // A picture is listed by its accessible name, which the tables expect to be the asset path,
    // such as assets/image/clock.svg.
    for (auto* i : card->findChildren<SmartAssetImage*>()) out << i->accessibleName();
    return out;
}

}  // namespace

// Each card of the analysis page built from a small analysis: the exact texts it shows, the
// pictures of its tiles, and the lines it leaves out when their value is empty; then the two
// controls that only show a notice.
class McqAnalysisCardsTest : public QObject {
    Q_OBJECT
private slots:
    // Entries in shown and absent are whole texts. One in shown has to equal some collected text,
    // in whatever position and however often; one in absent must equal none of them, though it may
    // be part of a longer text.
    void cardTexts_data() {
        QTest::addColumn<Card>("card");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        // Shared by the rows that need plain counts. The figures agree with each other: 7 + 1 + 1
        // = 9 questions, 7 of 9 is 77.78%, and 2 + 1 = 3 guesses. The time 01:05:09 is worded with
        // the hour folded into minutes, 60 + 5, as 65 mins 9 secs.
        const char* counts = R"({"totalQuestions": 9, "correctAnswers": 7, "incorrectAnswers": 1, "skippedAnswers": 1,
            "accuracyPercentage": "77.78", "totalTime": "01:05:09", "guessedAnswersCount": 3, "correctGuessCount": 2,
            "wrongGuessCount": 1, "incorrect_correct": 4, "correct_incorrect": 5})";
        QTest::newRow("score summary, no peers") << Card::summary << counts
                                                 << QStringList{"How you did", "Correct", "7 / 9", "Accuracy", "77.78%", "Time", "65 mins 9 secs"}
                                                 << QStringList{"Peer rank: "};
        // 54.5 has to become 55%, where rounding half to even would give 54%. One of the two
        // percentages is sent as a number and the other as a string. No counts or accuracy are
        // sent, so the card falls back to 0 / 0 and N/A.
        QTest::newRow("score summary with the peer line: a half rounds away from zero")
            << Card::summary
            << R"({"totalTime": "12:30", "peer_comparison": {"peer_count": 120, "your_score_pct": 54.5, "peer_average_pct": "54.5", "percentile": 80}})"
            << QStringList{"N/A", "0 / 0", "Peer rank: ", "P80", "  · vs 120 peers", "You", "Peers", "55%"} << QStringList{};
        QTest::newRow("AI summary idle") << Card::aiSummary << "{}"
                                         << QStringList{"AI Quick Summary", "Get a 2–3 sentence read on this attempt — written for you.", "Generate"}
                                         << QStringList{"Generating"};
        QTest::newRow("AI summary held: only its text")
            << Card::aiSummary << R"({"ai_quick_summary": "Strong on renal, slow on cardiology."})"
            << QStringList{"Strong on renal, slow on cardiology."} << QStringList{"Generate"};
        // A held summary must be a JSON string; the number 42 is neither shown nor counted as a
        // summary, so the button is still offered.
        QTest::newRow("AI summary that is not a text: idle") << Card::aiSummary << R"({"ai_quick_summary": 42})" << QStringList{"Generate"}
                                                             << QStringList{"42"};
        // Sequence 3 has no flag set and still reads Skipped, its empty topic reads Untagged, and
        // its time of 0 is left out instead of showing 0s. Sequence 4 also carries a display id
        // and a time of 42 seconds.
        QTest::newRow("question review rows")
            << Card::questionReview
            << R"({"question_review": [
                {"sequence": 3, "topic_name": "", "is_correct": false, "is_incorrect": false, "is_skipped": false, "time_seconds": 0},
                {"sequence": 4, "topic_name": "Renal", "mcq_display_id": "MCQ-44", "is_incorrect": true, "is_guessed": true, "time_seconds": 42},
                {"sequence": 5, "topic_name": "Cardio", "is_correct": true, "is_incorrect": true, "time_seconds": 7}]})"
            << QStringList{"Question Review", "3 questions", "Correct", "Wrong", "Skip", "Q3", "Untagged", "Skipped", "Q4", "Renal", "MCQ-44", "42s", "7s"}
            << QStringList{"0s"};
        // The unwanted "1 question" does not clash with the expected "1 questions", because the
        // list compares whole entries and not substrings.
        QTest::newRow("question review of one: the header's label stays plural")
            << Card::questionReview << R"({"question_review": [{"sequence": 1, "topic_name": "Renal", "is_correct": true}]})"
            << QStringList{"1 questions", "Q1", "Renal", "Correct"} << QStringList{"1 question"};
        // The trailing spaces in "Total Questions  " are part of the label, and the exact match
        // needs them. The three outcome counts stand inside their labels, while the total is a
        // text of its own.
        QTest::newRow("zorozezava") << Card::overview << counts
                                    << QStringList{"Zorozezava", "Total Questions  ", "9", "Correct (7)", "Skipped (1)", "Incorrect (1)", "Accuracy",
                                                   "77.78%", "Time Taken", "65 mins 9 secs", "assets/image/accu_p.svg", "assets/image/clock.svg"}
                                    << QStringList{};
        QTest::newRow("guess analytics") << Card::guesses << counts
                                         << QStringList{"Guess Analytics", "Guessed Answers  ", "3", "Correct Answer", "2", "Incorrect Answer", "1",
                                                        "assets/image/up_trend.svg", "assets/image/down_trend.svg"}
                                         << QStringList{};
        QTest::newRow("answer evolve") << Card::answerEvolve << counts
                                       << QStringList{"Answer Evolve", "Incorrect to Correct", "4", "Correct to Incorrect", "5"} << QStringList{};
        QTest::newRow("topics missing: no weakest box even with weak topics")
            << Card::topicBreakdown << R"({"topic_breakdown": [], "weak_topics_top": [{"topic_name": "Renal"}]})"
            << QStringList{"Topic Breakdown", "Topic tags missing on this set. Tagged questions will show a per-topic accuracy split here."}
            << QStringList{"Weakest: Renal"};
        // An accuracy of 74.5 rounds up to 75%. A topic marked not_attempted says so and leaves
        // out its average time, hence no "avg 0s". The weakest box joins the names in the order
        // received, Cardio before Renal.
        QTest::newRow("topic rows and the weakest box")
            << Card::topicBreakdown
            << R"({"topic_breakdown": [
                {"topic_name": "Renal", "correct": 3, "incorrect": 1, "skipped": 6, "accuracy_pct": 74.5, "avg_time_seconds": 31},
                {"topic_name": "Cardio", "not_attempted": true}],
                "weak_topics_top": [{"topic_name": "Cardio"}, {"topic_name": "Renal"}]})"
            << QStringList{"Renal", "75%", "✓ 3", "✗ 1", "— 6", "avg 31s", "Not attempted", "Weakest: Cardio, Renal"} << QStringList{"avg 0s"};
        // The closing line of this card depends on the numbers, as this row and the next two show.
        // With added_now above 0 it speaks of new entries; with nothing added but something wrong
        // or guessed it points to the Error Book; with none of these it praises a clean attempt
        // and the tallies are left out.
        QTest::newRow("error book: only guesses, nothing added")
            << Card::errorBook << R"({"error_book_update": {"guessed_in_attempt": 2}})"
            << QStringList{"Added now", "In this set", "Wrong", "Guessed", "2", "Open Error Book to drill these questions.", "assets/image/badge.svg"}
            << QStringList{"No wrong or guessed questions to log. Clean attempt — keep that pace!"};
        QTest::newRow("error book: entries added")
            << Card::errorBook << R"({"error_book_update": {"added_now": 1, "wrong_in_attempt": 1}})"
            << QStringList{"New entries added — review them in your Error Book before they fade."} << QStringList{};
        QTest::newRow("error book: clean attempt")
            << Card::errorBook << R"({"error_book_update": {"added_now": 0}})"
            << QStringList{"No wrong or guessed questions to log. Clean attempt — keep that pace!"} << QStringList{"Added now"};
        QTest::newRow("next steps in the order received")
            << Card::nextSteps
            << R"({"what_to_do_next": [{"priority": 2, "title": "Redo renal", "body": "Four wrong.", "cta": "Practise"}, {"priority": 1, "title": "Rest"}]})"
            << QStringList{"What to do next", "2", "Redo renal", "Four wrong.", "Practise", "1", "Rest"} << QStringList{};
        // Times on this card stay in plain seconds, so 140 reads 140s and is not split into
        // minutes as the summary card does with its total.
        QTest::newRow("time analysis with tags")
            << Card::timeAnalysis
            << R"({"time_analysis": {"total_time_seconds": 600, "avg_correct_seconds": 40, "avg_wrong_seconds": 70, "fastest_correct_seconds": 9,
                "slowest_wrong_seconds": 140, "tags": [{"key": "rushed", "label": "Rushed", "count": 3, "hint": "Under 10 s"}, {"key": "stuck", "label": "Stuck", "count": 1}]}})"
            << QStringList{"Time Analysis", "Avg correct", "40s", "Avg wrong", "70s", "Fastest correct", "9s", "Slowest wrong", "140s",
                           "Rushed", "3", "Under 10 s", "Stuck", "assets/image/clock.svg"}
            << QStringList{};
        // The warning takes its number from tail_skip_run, 4, and not from total_skipped, 5.
        QTest::newRow("skip analysis, ran out of time")
            << Card::skipAnalysis
            << R"({"skip_analysis": {"total_skipped": 5, "tail_skip_run": 4, "ran_out_of_time": true, "by_topic": [{"topic_name": "Renal", "count": 2}]}})"
            << QStringList{"Skip Analysis", "Total skipped", "5", "Skips at end", "4",
                           "Skips at end = questions you skipped in a row before submitting. High values usually mean you ran short on time on the last stretch.",
                           "Likely ran out of time — 4 consecutive skips at the end. Reserve last 5 min for a sweep.", "Skipped by topic", "Renal", "2"}
            << QStringList{};
        // The best score is rounded, 82.5 to 83%. Recent scores are written as sent even outside
        // the usual range: 130 is not cut to 100, and 0 still gets its label.
        QTest::newRow("module progress")
            << Card::moduleProgress
            << R"({"module_progress": {"attempt_count": 3, "best_score_pct": 82.5, "this_rank_among_mine": 2, "improving": true,
                "recent_attempts": [{"score_pct": 0}, {"score_pct": 50}, {"score_pct": 130}]}})"
            << QStringList{"Module Progress", "Attempts", "3", "Best", "83%", "This rank", "#2", "Recent attempts (oldest → newest)", "0", "50", "130",
                           "Trending up across recent attempts", "assets/image/accu_p.svg"}
            << QStringList{};
        // A missing rank is shown as #0 and not hidden, while the heading for recent attempts and
        // the trend line both disappear when they have nothing to report.
        QTest::newRow("module progress, not improving, no recent attempts")
            << Card::moduleProgress << R"({"module_progress": {"attempt_count": 1}})" << QStringList{"#0"}
            << QStringList{"Recent attempts (oldest → newest)", "Trending up across recent attempts"};
        // The score is shown as received and not worked out from the components: with the weights
        // in the labels, 64 × 0.6 + 90 × 0.3 + 40 × 0.1 gives 69.4, yet the card must show 71.
        QTest::newRow("effort score")
            << Card::effortScore
            << R"({"effort_score": {"grade": "B", "score": 71, "components": {"accuracy": 64, "completion": 90, "consistency": 40}}})"
            << QStringList{"Effort Score", "B", "71", "Accuracy (60%)", "64", "Completion (30%)", "90", "Consistency (10%)", "40"} << QStringList{};
        // A whole score has no decimals and a fractional one has two: 12 stays 12, 12.5 becomes
        // 12.50, and -3 keeps its sign.
        QTest::newRow("negative marking")
            << Card::negativeMarking
            << R"({"negative_marking_impact": {"no_negative": {"score": 12, "label": "No negative"}, "neet_style": {"score": 12.5, "label": "NEET style"},
                "strict": {"score": -3, "label": "Strict"}, "message": "You lose 3 marks to guesses."}})"
            << QStringList{"Negative Marking Impact", "12", "No negative", "12.50", "NEET style", "-3", "Strict", "You lose 3 marks to guesses."}
            << QStringList{};
        // The accuracy text is not capped, so 120 reads 120%.
        QTest::newRow("confidence calibration")
            << Card::confidence
            << R"({"confidence_calibration": {"verdict": "Overconfident", "sample_count": 14, "buckets": [{"range": "80-100", "accuracy_pct": 120, "count": 9}]}})"
            << QStringList{"Confidence Calibration", "Overconfident", "14 rated", "80-100", "120% · 9q"} << QStringList{};
        // A change in correct answers carries its sign, -2 or +3; a scenario with only seconds to
        // save shows those, and one with neither shows just its label. The minus before 40s is the
        // typographic sign and the one in -2 is a plain hyphen, so the two must not be swapped.
        QTest::newRow("what-if scenarios")
            << Card::whatIf
            << R"({"what_if_simulator": {"scenarios": [{"label": "Skip guesses", "delta_correct": -2, "hint": "Fewer marks lost"},
                {"label": "Answer all", "delta_correct": 3}, {"label": "Faster", "would_save_seconds": 40}, {"label": "Same"}]}})"
            << QStringList{"What-If Simulator", "Skip guesses", "-2", "Fewer marks lost", "Answer all", "+3", "Faster", "−40s", "Same"}
            << QStringList{};
        // An empty selected_option reads as a dash, so the "Your answer: " label always has
        // something beside it in this row.
        QTest::newRow("question of concern")
            << Card::questionOfConcern
            << R"({"question_of_concern": {"sequence": 7, "mcq_display_id": "MCQ-12", "topic_name": "Pharmacology", "reason": "Wrong after 3 changes",
                "selected_option": "", "correct_option": "C", "time_seconds": 95}})"
            << QStringList{"Question of Concern", "Q7 · MCQ-12", "· Pharmacology", "Wrong after 3 changes", "Your answer: ", "—", "Correct: ", "C", "95s"}
            << QStringList{};
        // Without a display id the heading is plain Q2 with no separator after it, and an absent
        // time gives no 0s. Both options are given, so the dash must not appear.
        QTest::newRow("question of concern without id, topic or time")
            << Card::questionOfConcern << R"({"question_of_concern": {"sequence": 2, "selected_option": "A", "correct_option": "B"}})"
            << QStringList{"Q2", "A", "B"} << QStringList{"—", "0s"};
        QTest::newRow("strength recap")
            << Card::strengthRecap << R"({"strength_recap": [{"topic_name": "Renal", "correct": 4, "attempted": 5, "accuracy_pct": 80}]})"
            << QStringList{"Strength Recap", "Renal", "4/5 · 80%"} << QStringList{};
        // A streak of 0 is still shown, unlike a time of 0 on the question cards, which is
        // dropped.
        QTest::newRow("streaks")
            << Card::streaks << R"({"streaks": {"longest_correct": 6, "longest_wrong": 0, "message": "Six in a row"}})"
            << QStringList{"Streaks", "Longest correct", "6", "Longest wrong", "0", "Six in a row", "assets/image/up_trend.svg", "assets/image/down_trend.svg"}
            << QStringList{};
        QTest::newRow("flashcard offer, coming soon")
            << Card::flashcards << R"({"flashcard_offer": {"title": "Flashcards from this set", "body": "Twelve cards", "coming_soon": true}})"
            << QStringList{"Flashcards from this set", "Soon", "Twelve cards"} << QStringList{};
        QTest::newRow("flashcard offer, available")
            << Card::flashcards << R"({"flashcard_offer": {"title": "Flashcards"}})" << QStringList{"Flashcards"} << QStringList{"Soon"};
        // The label and its count must be separate texts; one joined text "Wrong ones  4" fails
        // the row.
        QTest::newRow("re-attempt chips: bold label and a count pill")
            << Card::reAttempt << R"({"re_attempt_options": [{"key": "wrong", "label": "Wrong ones", "count": 4}, {"key": "x", "label": "All", "count": 9}]})"
            << QStringList{"Re-Attempt", "Wrong ones", "4", "All", "9"} << QStringList{"Wrong ones  4"};
    }
    void cardTexts() {
        QFETCH(Card, card);
        QFETCH(QString, json);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QWidget page;
        // The bytes made by toUtf8 live until the end of this statement, which covers the parsing;
        // a pointer kept in a variable of its own would dangle.
        const McqAnalysis analysis = analysisOf(json.toUtf8().constData());
        // The context is empty here, so build has to return a card even when no callback is set.
        QWidget* built = mcq_analysis_cards::build(card, analysis, {}, &page);
        QVERIFY(built);
        const QStringList texts = shownTexts(built);
        // QVERIFY2 leaves the slot at the first missing text, so the message lists all the texts
        // found, to show what the card had instead.
        for (const QString& t : shown) QVERIFY2(texts.contains(t), qPrintable(QStringLiteral("missing \"%1\" in %2").arg(t, texts.join(" | "))));
        for (const QString& t : absent) QVERIFY2(!texts.contains(t), qPrintable(QStringLiteral("unexpected \"%1\"").arg(t)));
        // Every tile's picture is one the app ships.
        for (auto* image : built->findChildren<SmartAssetImage*>())
            QVERIFY2(image->source() == SmartAssetImage::Source::shipped, qPrintable(image->accessibleName()));
    }

    // The peer caption's tooltip spells out the percentile.
    void peerTooltip() {
        QWidget page;
        const McqAnalysis a = analysisOf(R"({"peer_comparison": {"peer_count": 120, "percentile": 80}})");
        QWidget* card = mcq_analysis_cards::build(Card::summary, a, {}, &page);
        QStringList tips;
        for (auto* t : card->findChildren<KitText*>())
            if (!t->toolTip().isEmpty()) tips << t->toolTip();
        // Comparing the whole list also demands that no other text on the card has a tooltip.
        QCOMPARE(tips, QStringList{"P80: you scored better than 80% of 120 peers who attempted this set."});
    }

    // While the summary is being written the button reads "Generating" and takes no press.
    void generatingSummary() {
        QWidget page;
        int presses = 0;
        mcq_analysis_cards::Context ctx;
        // The callback only counts, so the test can tell a press that was dropped (0) from one
        // that got through (1).
        ctx.generateSummary = [&] { ++presses; };
        ctx.generatingSummary = true;
        QWidget* card = mcq_analysis_cards::build(Card::aiSummary, analysisOf("{}"), ctx, &page);
        const QStringList texts = shownTexts(card);
        QVERIFY(texts.contains("Generating your AI summary…"));
        auto* button = card->findChild<CustomButton*>(QStringLiteral("generateButton"));
        QVERIFY(button && !button->isEnabled());
        // The text held by the button and the separate label inside it are both checked, so a
        // change of wording has to be made in both.
        QCOMPARE(button->props().text, QStringLiteral("Generating"));
        // A small ring stands where the sparkle was, beside the label.
        auto* holder = button->findChild<QWidget*>(QStringLiteral("generatingLabel"));
        QVERIFY(holder && holder->findChild<KitSpinner*>());
        auto* label = holder->findChild<KitText*>(QStringLiteral("generatingText"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Generating"));
        // A disabled widget does not act on mouse events, so this click must leave the counter at
        // 0.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(presses, 0);
        // Changing the flag is followed by a second build, and the button is looked up again on
        // the new card, since the earlier pointer still belongs to the card built while
        // generating.
        ctx.generatingSummary = false;
        card = mcq_analysis_cards::build(Card::aiSummary, analysisOf("{}"), ctx, &page);
        button = card->findChild<CustomButton*>(QStringLiteral("generateButton"));
        QVERIFY(button->isEnabled());
        // The page is shown before the one click that has to count, so the button is on screen
        // when the press arrives.
        page.show();
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(presses, 1);
    }

    // A next-step button and a re-attempt chip each only show their notice, by click or by key.
    void noticeControls_data() {
        QTest::addColumn<Card>("card");
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("notice");
        // With a cta_route the notice wraps the button label as "Opening Practise (route stub)";
        // without one it is the bare label. The route's path is not part of either text.
        QTest::newRow("next step with a route")
            << Card::nextSteps << R"({"what_to_do_next": [{"title": "Redo", "cta": "Practise", "cta_route": "/practice"}]})" << "nextStepButton"
            << "Opening Practise (route stub)";
        QTest::newRow("next step without a route") << Card::nextSteps << R"({"what_to_do_next": [{"title": "Redo", "cta": "Practise"}]})"
                                                   << "nextStepButton" << "Practise";
        // The chip's notice is made from its label and count, 3 in brackets; the key "guessed"
        // does not appear in it.
        QTest::newRow("re-attempt chip") << Card::reAttempt << R"({"re_attempt_options": [{"key": "guessed", "label": "Guessed ones", "count": 3}]})"
                                         << "reAttemptChip" << "Guessed ones (3) — coming in next release.";
    }
    void noticeControls() {
        QFETCH(Card, card);
        QFETCH(QString, json);
        QFETCH(QString, control);
        QFETCH(QString, notice);
        QWidget page;
        QStringList notices;
        mcq_analysis_cards::Context ctx;
        // Each call is appended, so repeated notices stay visible as separate entries.
        ctx.notice = [&](const QString& m) { notices << m; };
        QWidget* built = mcq_analysis_cards::build(card, analysisOf(json.toUtf8().constData()), ctx, &page);
        // mouseClick aims at the centre of the widget when no position is given, so the card gets
        // a real size before the page is shown and clicked.
        built->resize(600, 400);
        page.show();
        // Looking the control up by object name through the common base class lets one test drive
        // both the next-step button and the re-attempt chip.
        auto* button = built->findChild<QAbstractButton*>(control);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        button->setFocus();
        QTest::keyClick(button, Qt::Key_Return);
        // Exactly two equal entries are wanted, one from the click and one from Return; a press
        // that fires twice or not at all changes the length and fails.
        QCOMPARE(notices, (QStringList{notice, notice}));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so the moc output is included below, after
// the class it refers to.
REGISTER_TEST(McqAnalysisCardsTest);
#include "mcq_analysis_cards_test.moc"
