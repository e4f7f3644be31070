/*
 * Checks the rules behind a quiz attempt and its results by calling them directly, without opening
 * a page. Taps build a QuestionChoice, decide() reduces it to one AnswerState, and answerWrite()
 * and flagsOf() turn that state into the fields to save; restored() goes the other way. The
 * remaining tests cover the countdown, the palette and dot colours, the result texts, and the
 * conversion of papers and solution rows from JSON. The countdown test replaces the clock source
 * behind Clock, so it has to put it back before it ends.
 */
#include <QColor>
#include <QTest>

#include "app/modules/quiz_of_the_day/view/quiz_flag_button.h"
#include "app/modules/quiz_of_the_day/view/quiz_submission_sheet.h"

#include "app/helpers/clock.h"
#include "app/modules/quiz_of_the_day/store/quiz_answer_state.h"
#include "app/modules/quiz_of_the_day/store/quiz_attempt_countdown.h"
#include "app/modules/quiz_of_the_day/store/quiz_palette_cells.h"
#include "app/modules/quiz_of_the_day/store/quiz_paper_questions.h"
#include "app/modules/quiz_of_the_day/store/quiz_result_text.h"
#include "app/models/json_kit.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/modules/quiz_of_the_day/store/quiz_solution_rows.h"
#include "tests/support/test_registry.h"

using namespace quiz_answer_state;

namespace {
// The position in this list is the number used in a tap: 0 is A and 3 is D, so "o2" picks C. Only
// value is filled in, as the answer rules are tested on that alone.
QList<quiz_of_the_day::Options> quizRulesOptions() {
    QList<quiz_of_the_day::Options> out;
    for (const char* v : {"A", "B", "C", "D"}) {
        quiz_of_the_day::Options o;
        o.value = QString::fromLatin1(v);
        out << o;
    }
    return out;
}

// Plays taps on a fresh question: "o<n>" taps option n, "g" Guess, "m" Mark for review.
QuestionChoice quizRulesPlay(const QString& taps) {
    QuestionChoice c;
    // Empty parts are skipped, so an empty string plays no taps and returns the fresh choice. Taps
    // run from left to right, which matters because "m o3" and "o0 m" end in different states.
    for (const QString& t : taps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // tapOption and tapMark return the new choice, which must be assigned back, while tapGuess
        // changes c in place. A token that fits none of the three forms is ignored.
        if (t.startsWith(QLatin1Char('o'))) c = tapOption(c, t.mid(1).toInt());
        else if (t == QLatin1String("g")) tapGuess(c);
        else if (t == QLatin1String("m")) c = tapMark(c);
    }
    return c;
}
}  // namespace

// A slot ending in _data fills the table for the slot of the same name, which Qt Test then runs
// once per row. The class has no fields, so each test builds its own input.
class QuizAttemptRulesTest : public QObject {
    Q_OBJECT
private slots:
    // Taps on a question → the state Next saves and the fields it sends.
    // The fills of "Mark for review" and "Guess" for each flag the shown question can hold.
    void flagFills_data() {
        QTest::addColumn<bool>("marked");
        QTest::addColumn<bool>("answeredMarked");
        QTest::addColumn<bool>("guess");
        // An invalid QColor() in either colour column means that the button gets no fill.
        QTest::addColumn<QColor>("mark");
        QTest::addColumn<QColor>("guessFill");
        QTest::newRow("nothing") << false << false << false << QColor() << QColor();
        // QColor built from a QRgb number ignores the top byte and is opaque, so only the last six
        // digits decide the comparison.
        QTest::newRow("marked for review: blue") << true << false << false << QColor(0xFF2196F3) << QColor();
        QTest::newRow("answered and marked: orange") << false << true << false << QColor(0xFFFFAB40) << QColor();
        // With both flags set, markedForReview has to be tested before attemptedMarkedForReview;
        // the other order would give the orange 0xFFFFAB40.
        QTest::newRow("both marks: blue wins") << true << true << false << QColor(0xFF2196F3) << QColor();
        QTest::newRow("guess: brown") << false << false << true << QColor() << QColor(0xFF795548);
    }
    void flagFills() {
        QFETCH(bool, marked);
        QFETCH(bool, answeredMarked);
        QFETCH(bool, guess);
        QFETCH(QColor, mark);
        QFETCH(QColor, guessFill);
        quiz_answer_state::AnswerFlags f;
        f.markedForReview = marked;
        f.attemptedMarkedForReview = answeredMarked;
        f.guess = guess;
        QCOMPARE(quiz_flag_fill::mark(f), mark);
        QCOMPARE(quiz_flag_fill::guess(f), guessFill);
    }

    void answerStates_data() {
        QTest::addColumn<QString>("taps");
        QTest::addColumn<QString>("state");
        // selected and guess are the two places where the option's value can be saved. No row
        // fills both: a guessed option is written to guess and leaves selected empty.
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("guess");
        QTest::newRow("nothing: skipped") << "" << "skipped" << "" << "";
        QTest::newRow("an option: attempted") << "o1" << "attempted" << "B" << "";
        // "o2" chooses index 2, whose value is C. The guess flag then moves that value from the
        // selected field to the guess field.
        QTest::newRow("option then guess: the guess carries it") << "o2 g" << "guess" << "" << "C";
        QTest::newRow("guess without option changes nothing") << "g" << "skipped" << "" << "";
        QTest::newRow("mark alone: marked for review") << "m" << "marked_for_review" << "" << "";
        QTest::newRow("option then mark: attempted and marked") << "o0 m" << "attempted_marked_for_review" << "A" << "";
        // Tapping an option drops an earlier mark, so this ends as plain attempted. The row above
        // taps in the other order and keeps both facts.
        QTest::newRow("mark then option: attempted") << "m o3" << "attempted" << "D" << "";
        // Guess and mark exclude each other and the later tap wins; this row and the next cover
        // both orders, with option B kept throughout.
        QTest::newRow("guess then mark clears the guess") << "o1 g m" << "attempted_marked_for_review" << "B" << "";
        QTest::newRow("mark then guess clears the mark") << "o1 m g" << "guess" << "" << "B";
        // The second tap on index 1 cancels the choice made by the first and takes the guess flag
        // with it. In the next row the second tap hits index 2, so the choice moves to C and the
        // guess stays.
        QTest::newRow("option tapped again: choice and flags gone") << "o1 g o1" << "skipped" << "" << "";
        QTest::newRow("another option keeps the guess") << "o1 g o2" << "guess" << "" << "C";
        QTest::newRow("mark twice: skipped") << "m m" << "skipped" << "" << "";
    }
    void answerStates() {
        QFETCH(QString, taps);
        QFETCH(QString, state);
        QFETCH(QString, selected);
        QFETCH(QString, guess);
        const QuestionChoice c = quizRulesPlay(taps);
        // A negative chosen means no option and gives an empty value; indexing the list without
        // this test would go out of range.
        const QString value = c.chosen >= 0 ? quizRulesOptions()[c.chosen].value.value_or(QString()) : QString();
        const AnswerState s = decide(value, c.flags);
        QCOMPARE(stateName(s), state);
        // The same value is passed for every state, and s decides which field receives it. For "o2
        // g" the value C ends up in guess, for "m o3" the value D ends up in selectedOption.
        const auto w = answerWrite(QStringLiteral("ue1"), QStringLiteral("q1"), value, s, QString());
        QCOMPARE(w.selectedOption, selected);
        QCOMPARE(w.guess, guess);
        QCOMPARE(w.time, QStringLiteral("00:00:00"));
        // Exactly the decided flag goes out.
        const AnswerFlags f = flagsOf(s);
        // The guess flag has no such comparison here, because the guess field of the write holds
        // the option's value and was checked above.
        QCOMPARE(w.attempted, f.attempted);
        QCOMPARE(w.skipped, f.skipped);
        QCOMPARE(w.markedForReview, f.markedForReview);
        QCOMPARE(w.attemptedMarkedForReview, f.attemptedMarkedForReview);
        // Adds the five flags as numbers, so a state that sets none or two of them fails just as a
        // wrong one would.
        QCOMPARE(int(f.attempted) + f.skipped + f.markedForReview + f.attemptedMarkedForReview + f.guess, 1);
    }

    // A saved answer read back: the guess wins over the selection; the review marks as saved.
    void restoredChoice() {
        QuizExamAnswer guess;
        guess.guess = QStringLiteral("C");
        guess.selectedOption = QString();
        // The saved value C is looked up among the options and found at index 2, which undoes the
        // step from index to value made on saving.
        QCOMPARE(restored(guess, quizRulesOptions()).chosen, 2);
        QVERIFY(restored(guess, quizRulesOptions()).flags.guess);
        QuizExamAnswer marked;
        marked.selectedOption = QStringLiteral("A");
        marked.attemptedMarkedForReview = true;
        const QuestionChoice m = restored(marked, quizRulesOptions());
        QCOMPARE(m.chosen, 0);
        // Answered and marked is a state of its own: attempted stays off beside it, in keeping
        // with the rule that one state sets one flag.
        QVERIFY(m.flags.attemptedMarkedForReview && !m.flags.guess && !m.flags.attempted);
        QuizExamAnswer unknown;
        unknown.selectedOption = QStringLiteral("Z");
        // A saved value that matches no option restores as no choice, -1, and does not fall back
        // to the first option.
        QCOMPARE(restored(unknown, quizRulesOptions()).chosen, -1);
        // An answer with nothing saved has to equal an untouched question in its flags as well as
        // in its choice.
        QCOMPARE(restored(QuizExamAnswer{}, quizRulesOptions()), QuestionChoice{});
    }

    // The countdown on the app clock: 00:10:00 at opening, 00:09:59 a second later, the time-up
    // one tick after it shows zero; the used time is the length less the time left.
    void countdownOnTheVirtualClock() {
        VirtualClock clock;
        // The source is set before the countdown exists, and the inner block destroys the
        // countdown before the source is reset. The countdown therefore never outlives the clock
        // it runs on.
        Clock::setSource(&clock);
        {
            // The length is in seconds, 600 for ten minutes, and the shared notifier starts from
            // the same number.
            QuizAttemptCountdown c(600, std::make_shared<RemainingTimeNotifier>(600));
            int ups = 0;
            QObject::connect(&c, &QuizAttemptCountdown::timeUp, [&ups] { ++ups; });
            c.start();
            QCOMPARE(hms_text::format(c.remainingSeconds()), QStringLiteral("00:10:00"));
            clock.advance(1000);
            QCOMPARE(hms_text::format(c.remainingSeconds()), QStringLiteral("00:09:59"));
            // With the first second this makes 150 seconds gone, so 450 are left and the used time
            // is 600 - 450 = 150, or 00:02:30.
            clock.advance(149'000);
            QCOMPARE(c.usedText(), QStringLiteral("00:02:30"));
            // Uses up the remaining 450 seconds exactly. Zero has to be visible for one tick
            // before the signal, hence no time-up is counted yet.
            clock.advance(450'000);
            QCOMPARE(c.remainingSeconds(), qint64(0));
            QCOMPARE(ups, 0);
            // This tick fires the signal, stops the countdown and releases the shared notifier.
            clock.advance(1000);
            QCOMPARE(ups, 1);
            QVERIFY(!c.running());
            QVERIFY(c.holder()->isReleased());
            // Five more seconds must not raise the count, since a repeated time-up would reach the
            // connected code again.
            clock.advance(5000);
            QCOMPARE(ups, 1);
        }
        // clock is a local variable, so the source has to be cleared before it goes out of scope.
        Clock::setSource(nullptr);
    }

    // Palette cells: no entry → not visited; the first true flag in order decides; an entry with
    // no flag keeps the colour.
    // Each cell state's square and number colour, light and dark.
    // The submission sheets' count rows: each row's dot, light and dark.
    void countDots_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("dot");
        QTest::newRow("attempted") << "attempted" << false << QColor(0xFF4CAF50);
        QTest::newRow("marked") << "marked_for_review" << true << QColor(0xFF2196F3);
        // This orange differs from the 0xFFFFAB40 used for the flag button and the palette cell,
        // and the attempted green differs from the palette's too. One shared constant would break
        // one of these tests.
        QTest::newRow("attempted and marked") << "attempted_marked_for_review" << false << QColor(0xFFFF9800);
        QTest::newRow("skipped") << "skipped" << false << QColor(0xFFF44336);
        QTest::newRow("guess") << "guess" << true << QColor(0xFF795548);
        // Not visited is tested in both themes because its dot changes: black on light, near white
        // on dark.
        QTest::newRow("not visited, light") << "not_visited" << false << QColor(0xFF000000);
        QTest::newRow("not visited, dark") << "not_visited" << true << QColor(0xFFF5F6FA);
    }
    void countDots() {
        QFETCH(QString, key);
        QFETCH(bool, dark);
        QFETCH(QColor, dot);
        QCOMPARE(QuizSubmissionSheet::countDot(key, dark), dot);
    }

    void paletteColours_data() {
        // The state column is an int, so each enum value below is converted; Qt Test requires the
        // type of the data to match its column.
        QTest::addColumn<int>("state");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<quint32>("cell");
        QTest::addColumn<quint32>("number");
        using namespace quiz_palette_cells;
        QTest::newRow("not visited, light") << int(notVisited) << false << 0xFFE5E4FAu << 0xFFB3B3B3u;
        // The square changes with the theme here while the grey number stays the same.
        QTest::newRow("not visited, dark") << int(notVisited) << true << 0xFF6C3FFFu << 0xFFB3B3B3u;
        QTest::newRow("attempted") << int(attempted) << false << 0xFF32A545u << 0xFFFFFFFFu;
        QTest::newRow("marked for review") << int(markedForReview) << true << 0xFF2196F3u << 0xFFFFFFFFu;
        QTest::newRow("attempted and marked") << int(attemptedMarkedForReview) << false << 0xFFFFAB40u << 0xFFFFFFFFu;
        QTest::newRow("skipped") << int(skipped) << false << 0xFFF44336u << 0xFFFFFFFFu;
        QTest::newRow("guess") << int(guess) << false << 0xFF795548u << 0xFFFFFFFFu;
    }
    void paletteColours() {
        QFETCH(int, state);
        QFETCH(bool, dark);
        QFETCH(quint32, cell);
        QFETCH(quint32, number);
        const quiz_palette_cells::Colours c = quiz_palette_cells::coloursOf(state, dark);
        QCOMPARE(c.cell, cell);
        QCOMPARE(c.number, number);
    }

    void paletteCells() {
        // Has two flags set, skipped and guess, to show that the order of testing decides: skipped
        // comes first and wins.
        QuizQuestionPalleteModel both;
        both.questionId = QStringLiteral("q1");
        both.skipped = true;
        both.guess = true;
        QuizQuestionPalleteModel none;
        none.questionId = QStringLiteral("q2");
        QCOMPARE(quiz_palette_cells::cellFor({both}, QStringLiteral("q1")), std::optional(quiz_palette_cells::skipped));
        // A question without an entry gives the notVisited state, whereas an entry without flags,
        // checked next, gives no state at all. Callers have to keep the two apart.
        QCOMPARE(quiz_palette_cells::cellFor({both}, QStringLiteral("q9")), std::optional(quiz_palette_cells::notVisited));
        QVERIFY(!quiz_palette_cells::cellFor({none}, QStringLiteral("q2")));
        // q2 starts as guess so that a kept cell can be seen, and q1 starts without a cell so that
        // a new one can.
        QHash<QString, quiz_palette_cells::CellState> cells{{QStringLiteral("q2"), quiz_palette_cells::guess}};
        quiz_of_the_day::TestData q1, q2;
        q1.sId = QStringLiteral("q1");
        q2.sId = QStringLiteral("q2");
        // q1 gets skipped from its entry. q2's entry names no state, so its cell is left alone and
        // still reads guess.
        quiz_palette_cells::apply(cells, {both, none}, {q1, q2});
        QCOMPARE(cells.value(QStringLiteral("q1")), int(quiz_palette_cells::skipped));
        QCOMPARE(cells.value(QStringLiteral("q2")), int(quiz_palette_cells::guess));
    }

    // The result page's figures as they arrived, and the sheets' counts.
    void resultTexts_data() {
        // The report is raw JSON text, and an empty string means that there is no report at all.
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("marks");
        QTest::addColumn<QString>("percentage");
        QTest::newRow("whole and fraction") << R"({"myScore":7.5,"totalMarks":10,"percentage":75})" << "7.5/10" << "75%";
        QTest::newRow("many decimals unrounded") << R"({"myScore":3,"totalMarks":40,"percentage":7.333333333333333})" << "3/40"
                                                 << "7.333333333333333%";
        // 20.0 must come out as "20.0" although the row above prints 3 as "3". The model therefore
        // has to keep whether a number arrived whole or as a fraction; storing them all as doubles
        // would lose that.
        QTest::newRow("whole sent as fraction") << R"({"myScore":20.0,"totalMarks":40,"percentage":50.0})" << "20.0/40" << "50.0%";
        QTest::newRow("total missing") << R"({"myScore":8})" << "8/" << "%";
        // No percentage arrived, so only the sign is shown; none is worked out from the marks.
        QTest::newRow("zero total") << R"({"myScore":0,"totalMarks":0})" << "0/0" << "%";
        QTest::newRow("no report") << "" << "/" << "%";
    }
    void resultTexts() {
        QFETCH(QString, report);
        QFETCH(QString, marks);
        QFETCH(QString, percentage);
        std::optional<QuizReportByCategoryModel> r;
        // An empty text is not parsed and leaves r without a value, which is the no-report case.
        if (!report.isEmpty()) r = QuizReportByCategoryModel::fromJson(Json::parse(report.toStdString()));
        QCOMPARE(quiz_result_text::marksText(r), marks);
        QCOMPARE(quiz_result_text::percentageText(r), percentage);
    }
    void countRows() {
        const auto counts = QuizQuestionPalleteCountModel::fromJson(Json{{"attempted", 3}, {"skipped", 12}, {"guess", 120}});
        QStringList values;
        for (const auto& r : quiz_result_text::countRows(counts)) values << r.value;
        // Counts below ten are padded, 3 to "03", while 12 and 120 stay as they are. A count
        // missing from the JSON gives a plain "0", not "00".
        QCOMPARE(values, (QStringList{"03", "0", "0", "12", "120", "0"}));
        values.clear();
        // Without any counts the six rows are still there, each showing "0".
        for (const auto& r : quiz_result_text::countRows(std::nullopt)) values << r.value;
        QCOMPARE(values, (QStringList{"0", "0", "0", "0", "0", "0"}));
    }

    // Solution rows: the filters, the option letters and correctness, a guess alone unanswered.
    void solutionRows() {
        // q1 is answered correctly, q2 is marked wrong and holds only a guess, and q3 has no
        // is_correct at all, so it belongs to neither Correct nor Incorrect.
        const Json rows = Json::parse(R"([
            {"quizQuestion_id":"q1","exam_id":"e1","is_correct":true,"selected_option":"A","correct_option":"A",
             "options":[{"value":"A","answer_title":"One"},{"value":"B"}]},
            {"quizQuestion_id":"q2","exam_id":"e2","is_correct":false,"selected_option":"","guess":"B","correct_option":"x3",
             "options":[{"value":"x1"},{"value":"x2"},{"value":"x3","answer_title":"Three"}]},
            {"quizQuestion_id":"q3","exam_id":"e3","options":[{}]}])");
        QList<QuizSolutionReportsModel> list;
        for (const auto& r : rows) list << QuizSolutionReportsModel::fromJson(r);
        QCOMPARE(quiz_solution_rows::filtered(list, QStringLiteral("View all")).size(), 3);
        // An empty filter name acts like "View all".
        QCOMPARE(quiz_solution_rows::filtered(list, QString()).size(), 3);
        QCOMPARE(quiz_solution_rows::filtered(list, QStringLiteral("Correct")).size(), 1);
        const auto incorrect = quiz_solution_rows::filtered(list, QStringLiteral("Incorrect"));
        QCOMPARE(incorrect.size(), 1);
        // q3 has no answer, yet that alone does not make a row count as skipped.
        QCOMPARE(quiz_solution_rows::filtered(list, QStringLiteral("Skipped")).size(), 0);
        QCOMPARE(quiz_solution_rows::bundle(incorrect).examId, QStringLiteral("e2"));
        const RawQuestion a = quiz_solution_rows::rawQuestion(list[0]);
        // The second option has no answer_title, so its text falls back to its value, B.
        QCOMPARE(json_kit::toQString(a.options[1]["text"].get<std::string>()), QStringLiteral("B"));
        QVERIFY(a.options[0]["isCorrect"].get<bool>());
        QCOMPARE(a.selectedOption, std::optional<QString>(QStringLiteral("A")));
        const RawQuestion b = quiz_solution_rows::rawQuestion(list[1]);
        QVERIFY(!b.selectedOption);
        // The correct option is found by comparing values: x3 is the third option, so index 2 is
        // correct and index 0 is not.
        QVERIFY(b.options[2]["isCorrect"].get<bool>() && !b.options[0]["isCorrect"].get<bool>());
        // The key is a letter made from the position, C for the third option, and not the option's
        // own value x3.
        QCOMPARE(json_kit::toQString(b.options[2]["key"].get<std::string>()), QStringLiteral("C"));
        // With neither a title nor a value the text is empty, and the row still converts.
        QCOMPARE(json_kit::toQString(quiz_solution_rows::rawQuestion(list[2]).options[0]["text"].get<std::string>()), QString());
    }

    // The loaded paper as the attempt takes it: the question's own members in paper order, the
    // paper's descriptive extras left behind, so the attempt shows the plain stem and no tables.
    void paperForTheAttempt() {
        // q1 mixes members that the attempt keeps with extras that it drops. q2 has almost
        // nothing, so missing members must not stop the conversion.
        const Json paper = Json::parse(R"([
            {"_id": "q1", "question_number": 1, "question_text": "<p>stem</p>", "question_text_formatted": "<b>stem</b>",
             "question_image": ["s.png"], "correct_option": "a", "explanation": "why", "topicName": "Cardiology",
             "statusColor": 5, "bookmarks": true, "mcq_display_id": "MCQ-1", "difficulty": "hard",
             "question_tables": [{"title": "T"}], "textbook_refs": [{"b": 1}], "estimated_time_seconds": 60,
             "options": [{"value": "a", "answer_title": "One", "_id": "o1", "percentage": "40"}]},
            {"_id": "q2", "question_number": 2}])");
        QList<QuizExamPaperDataModel> loaded;
        for (const auto& q : paper) loaded << QuizExamPaperDataModel::fromJson(q);
        const auto questions = quiz_paper_questions::forAttempt(loaded);
        // The size is checked before the indexing below, because a failed QCOMPARE leaves the test
        // at once.
        QCOMPARE(questions.size(), 2);
        const auto& q = questions[0];
        QCOMPARE(*q.sId, QStringLiteral("q1"));
        QCOMPARE(*questions[1].sId, QStringLiteral("q2"));
        QCOMPARE(*q.questionText, QStringLiteral("<p>stem</p>"));
        QVERIFY(!q.questionTextFormatted);
        QCOMPARE(*q.questionImage, QStringList{QStringLiteral("s.png")});
        QCOMPARE(*q.topicName, QStringLiteral("Cardiology"));
        QCOMPARE(*q.statusColor, 5);
        QVERIFY(*q.bookmarks);
        QCOMPARE(*q.options->at(0).answerTitle, QStringLiteral("One"));
        // The option's four keys only; the question's own keys only, in paper order.
        QCOMPARE(q.options->at(0).toJson().size(), size_t(4));
        const Json written = q.toJson();
        // Looks in the written JSON, so a dropped key fails the test even if it is written with a
        // null value. The key doubles as the failure message.
        for (const char* extra : {"mcq_display_id", "difficulty", "question_tables", "textbook_refs", "estimated_time_seconds"})
            QVERIFY2(!written.contains(extra), extra);
    }

    // What a row hands the shared review beyond its stem and options: its tables, topic words,
    // difficulty, expected time, display id and short reference list; its note, enrichment and
    // long reference list stay behind.
    void solutionRowDetails() {
        // The list sizes differ on purpose: one explanation table against two question tables, and
        // one short reference against two long ones. A mix-up between two lists therefore shows in
        // the counts.
        const RawQuestion q = quiz_solution_rows::rawQuestion(QuizSolutionReportsModel::fromJson(Json::parse(R"({
            "quizQuestion_id": "q1", "explanation_tables": [{"title": "T"}], "question_tables": [{"title": "Q"}, {"title": "R"}],
            "topicName": "Cardiology", "subtopicName": "Valves", "difficulty": "hard", "calibrated_difficulty_label": "Hard",
            "estimated_time_seconds": 75, "mcq_display_id": "MCQ-7", "textbook_refs": [{"book": "short"}],
            "textbook_references": [{"book": "long"}, {"book": "longer"}], "concise_explanation": "short",
            "solution_enrichment": {"k": 1}, "Notes": "mine", "bookmarks": true})")));
        QCOMPARE(q.explanationTables.size(), 1);
        QCOMPARE(q.questionTables.size(), 2);
        QCOMPARE(q.subtopicName, std::optional<QString>(QStringLiteral("Valves")));
        QCOMPARE(q.difficulty, std::optional<QString>(QStringLiteral("hard")));
        QCOMPARE(q.calibratedDifficultyLabel, std::optional<QString>(QStringLiteral("Hard")));
        QCOMPARE(q.estimatedTimeSeconds, std::optional<int>(75));
        QCOMPARE(q.mcqDisplayId, QStringLiteral("MCQ-7"));
        QCOMPARE(q.textbookRefs.size(), 1);
        QCOMPARE(json_kit::toQString(q.textbookRefs[0]["book"].get<std::string>()), QStringLiteral("short"));
        // The row does carry a concise explanation and an enrichment, so this and the next check
        // prove that they are dropped, not just absent.
        QVERIFY(q.conciseExplanation.isEmpty());
        QVERIFY(!q.enrichment);
        QVERIFY(q.isBookmarked);
        // A row read from an empty object must convert too, leaving the optional members unset and
        // the lists empty.
        const RawQuestion bare = quiz_solution_rows::rawQuestion(QuizSolutionReportsModel::fromJson(Json::object()));
        QVERIFY(!bare.subtopicName && !bare.difficulty && !bare.estimatedTimeSeconds);
        QVERIFY(bare.mcqDisplayId.isEmpty() && bare.textbookRefs.isEmpty() && bare.questionTables.isEmpty());
    }
};

// The test class is declared in this .cpp, so the moc file has to be included at the end for its
// slots to be known to Qt.
REGISTER_TEST(QuizAttemptRulesTest);
#include "quiz_attempt_rules_test.moc"
