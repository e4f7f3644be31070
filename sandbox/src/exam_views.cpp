/*
 * Turns an attempt into the JSON rows and reports sent to the client: the question palette, the
 * result report, the solution list, the attempt history and the reply to a new attempt. Marks and
 * ranks are asked of AttemptBook on each call and nothing is stored here. Report figures fall back
 * on the attempt's own title and duration when the bank does not know its paper. The history row
 * takes its predicted ranks from ExamReportView, whose analysis in turn builds on the report made
 * here.
 */
#include "sandbox/src/exam_views.h"

#include "sandbox/src/exam_report_view.h"

namespace sandbox {

// Text with two decimals, so 1 of 3 reads 33.33. A whole of zero or less gives 0.00, and a
// negative part keeps its sign, as a score below zero needs.
QString ExamViews::percent(double part, double whole) {
    return QString::number(whole > 0 ? part * 100.0 / whole : 0.0, 'f', 2);
}

// One row per id in the order given, numbered from 1. A question without an answer record has
// every flag false, which sets it apart from one that was opened and skipped.
Json ExamViews::paletteRows(const AttemptBook::UserExam& ue, const QStringList& ids) {
    Json rows = Json::array();
    int number = 0;
    for (const QString& id : ids) {
        const auto it = ue.answers.constFind(id);
        const bool has = it != ue.answers.constEnd();
        rows.push_back({{"question_id", id.toStdString()},
                        {"question_number", ++number},
                        {"attempted", has && !it->selected.isEmpty() && !it->attemptedMarkedForReview},
                        {"marked_for_review", has && it->markedForReview},
                        {"attempted_marked_for_review", has && it->attemptedMarkedForReview},
                        {"skipped", has && it->skipped},
                        {"guess", has && !it->guess.isEmpty()}});
    }
    return rows;
}

// Each id lands in exactly one of the five states, so those counts add up to the number of ids.
// Guess is counted on top of them and is not a sixth state.
Json ExamViews::paletteCounts(const AttemptBook::UserExam& ue, const QStringList& ids) {
    int attempted = 0, review = 0, answeredReview = 0, skipped = 0, notVisited = 0, guess = 0;
    for (const QString& id : ids) {
        const auto it = ue.answers.constFind(id);
        if (it == ue.answers.constEnd()) {
            ++notVisited;
            continue;
        }
        // The order of these tests matters: an answer marked for review also has a selected
        // option, so testing the option first would count it as plainly attempted.
        if (it->attemptedMarkedForReview) ++answeredReview;
        else if (!it->selected.isEmpty()) ++attempted;
        else if (it->markedForReview) ++review;
        else ++skipped;  // opened and left without an answer
        if (!it->guess.isEmpty()) ++guess;
    }
    return Json{{"attempted", attempted}, {"marked_for_review", review}, {"attempted_marked_for_review", answeredReview},
                {"skipped", skipped}, {"not_visited", notVisited}, {"guess", guess}};
}

// Scores and ranks the student's first attempt at the same paper afresh, so the figure follows the
// field as it stands now. Gives -1 when no first attempt was handed in, which report() reads as
// unknown.
int ExamViews::firstRankOf(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content) {
    for (const auto* first : book.ofUser(ue.userId, ue.examId))
        if (first->attemptNo == 1 && first->submitted) return book.rankOf(*first, book.score(*first, content), content).first;
    return -1;
}

// For a paper in the bank, the full marks are the question count times the marks per question, 4
// unless the paper says otherwise: 50 questions make 200.
int ExamViews::meritFullMarks(const AttemptBook& book, const QString& examId, const QString& userId, const ContentBank& content) {
    if (const Json* exam = content.exam(examId)) return int(content.questionIds(*exam).size() * exam->value("marks_awarded", 4));
    // Its field is whoever handed it in: the student alone.
    for (const auto* ue : book.submittedOf(examId))
        if (ue->userId == userId && !ue->practice) return int(book.score(*ue, content).maxMarks);
    // Neither a known paper nor a handed-in, non-practice attempt of this student, so there are no
    // full marks to give.
    return -1;
}

// A first attempt skips the lookup, since its own rank is its first rank; passing -1 makes the
// other overload fill that in.
Json ExamViews::report(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content) {
    return report(book, ue, content, ue.attemptNo == 1 ? -1 : firstRankOf(book, ue, content));
}

// Takes the first rank from the caller, so one who already has it avoids ranking the first attempt
// again. Any negative value means it is not known.
Json ExamViews::report(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content, int firstRank) {
    const Json* exam = content.exam(ue.examId);
    const AttemptBook::Score s = book.score(ue, content);
    const auto [rank, candidates] = book.rankOf(ue, s, content);
    if (firstRank < 0) firstRank = rank;  // no earlier first attempt: the attempt is its own first
    // Marks go out unrounded here. The analysis in ExamReportView later replaces some of these
    // keys, so renaming one means changing it there as well.
    return Json{{"category_name", exam ? exam->value("exam_name", "") : ue.title.toStdString()},
                {"userRank", rank},
                {"userFirstRank", firstRank},
                {"mymark", s.marks},
                {"candidate", candidates},
                {"isDeclaration", exam ? exam->value("isDeclaration", true) : true},
                {"declarationTime", exam ? exam->value("declarationTime", "") : ""},
                {"Question", s.questions},
                {"isAttemptcount", ue.attemptNo},
                {"Duration", exam ? exam->value("time_duration", "") : ue.duration.toStdString()},
                {"Date", ue.createdAt.toString(Qt::ISODateWithMs).toStdString()},
                {"mark", s.maxMarks},
                {"percentage", percent(s.marks, s.maxMarks).toStdString()},
                {"correctAnswers", s.correct},
                {"incorrectAnswers", s.incorrect},
                {"skippedAnswers", s.skipped},
                {"correctAnswersPercentage", percent(s.correct, s.questions).toStdString()},
                {"incorrectAnswersPercentage", percent(s.incorrect, s.questions).toStdString()},
                {"skippedAnswersPercentage", percent(s.skipped, s.questions).toStdString()},
                {"leftqusestion", s.notVisited},
                {"accuracyPercentage", percent(s.correct, s.attempted).toStdString()},
                {"Attemptquetion", s.attempted},
                {"userExamId", ue.id.toStdString()},
                {"TimeOnQuestion", AttemptBook::hms(s.seconds).toStdString()},
                {"guessedAnswersCount", s.guessed},
                {"correctGuessCount", s.correctGuess},
                {"wrongGuessCount", s.wrongGuess},
                {"incorrect_correct", s.incorrectToCorrect},
                {"correct_incorrect", s.correctToIncorrect},
                {"incorrect_incorres", s.incorrectToIncorrect},
                // The time taken, as every other figure of the attempt counts it: the attempt's own
                // clock (its sections' for a section-wise mock), never the wall clock, which runs on
                // through pauses and the breaks between sections.
                {"Time", AttemptBook::hms(s.seconds).toStdString()}};
}

namespace {
// A Quill Delta document that highlights the first sentence of a plain explanation yellow;
// empty when the text opens with markup.
Json legacyHighlightOps(const QString& explanation) {
    const qsizetype end = explanation.indexOf(QLatin1String(". "));
    // Gives up when there is no sentence break, when the text starts with one, or when the break
    // lies beyond position 240.
    if (end <= 0 || end > 240) return Json::array();
    // The full stop goes with the first part and the space after it with the second, so the two
    // inserts join up to the exact original text: "A b. C" splits into "A b." and " C".
    const QString first = explanation.left(end + 1);
    for (const QChar c : {QLatin1Char('<'), QLatin1Char('&'), QLatin1Char('*'), QLatin1Char('#'), QLatin1Char('\n')})
        if (first.contains(c)) return Json::array();
    return Json::array({Json{{"insert", first.toStdString()}, {"attributes", {{"background", "#ffeb3b"}}}},
                        Json{{"insert", explanation.mid(end + 1).toStdString()}}});
}
}  // namespace

// Lays the student's answer over the paper's question, so these keys must be set after
// paperQuestion has filled the row. A question without a record gets the values of an unanswered
// one.
Json ExamViews::solutionRow(const AttemptBook::UserExam& ue, const Json& q, int number, bool olderHighlights) {
    Json row = ContentBank::paperQuestion(q, ue.examId, number);
    const QString id = textOf(q, "_id");
    const auto it = ue.answers.constFind(id);
    const bool has = it != ue.answers.constEnd();
    const QString selected = has ? it->selected : QString();
    row["question_id"] = id.toStdString();
    row["userAnswer_id"] = has ? it->id.toStdString() : "";
    row["selected_option"] = selected.toStdString();
    // A blank selection is ruled out first, so it can't count as right against a question with no
    // correct_option.
    row["is_correct"] = !selected.isEmpty() && selected == textOf(q, "correct_option");
    row["guess"] = has ? it->guess.toStdString() : "";
    // Worked out from the selection and not from the stored flag, so a question never opened is
    // skipped here as well.
    row["skipped"] = selected.isEmpty();
    // This row carries both review marks as the words true and false, while the palette rows carry
    // them as booleans.
    row["marked_for_review"] = has && it->markedForReview ? "true" : "false";
    row["attempted_marked_for_review"] = has && it->attemptedMarkedForReview ? "true" : "false";
    // For an account that reviewed before the current highlighter, the first question of a paper
    // carries that older highlighter's highlights (its explanation's first sentence), which the
    // client moves into the student's bundle once. A new account made none.
    const Json legacy = number == 1 && olderHighlights ? legacyHighlightOps(textOf(q, "explanation")) : Json::array();
    row["annotation_data"] = legacy;
    row["isHighlight"] = !legacy.empty();
    row["bookmark_id"] = "";
    row["Notes"] = "";
    row["time"] = has ? it->time.toStdString() : "";
    row["timePerQuestion"] = has ? it->timePerQuestion.toStdString() : "00:00:00";
    row["exam_id"] = ue.examId.toStdString();
    return row;
}

// The short form of the report for a list of attempts. Marks are cut to whole numbers for display,
// but the percentage is worked out from the uncut marks.
Json ExamViews::attemptRow(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content) {
    const AttemptBook::Score s = book.score(ue, content);
    const auto [rank, candidates] = book.rankOf(ue, s, content);
    Json row{{"userExamId", ue.id.toStdString()},
                {"isAttemptcount", ue.attemptNo},
                {"userRank", rank},
                {"mymark", static_cast<int>(s.marks)},
                {"Question", s.questions},
                {"visitedQuestions", s.questions - s.notVisited},
                {"totalMarks", static_cast<int>(s.maxMarks)},
                {"percentage", percent(s.marks, s.maxMarks).toStdString()},
                {"accuracyPercentage", percent(s.correct, s.attempted).toStdString()},
                {"correctAnswers", s.correct},
                {"incorrectAnswers", s.incorrect},
                {"skippedAnswers", s.skipped}};
    // The same predicted ranks as the attempt's report.
    for (const auto& [key, field] : ExamReportView::kNationalFields) row[key] = ExamReportView::predictedRange(s, field).toStdString();
    return row;
}

// Describes an attempt that has just begun, so the score is 0 and both timestamps are the creation
// time.
Json ExamViews::createReply(const AttemptBook::UserExam& ue) {
    const std::string created = ue.createdAt.toString(Qt::ISODateWithMs).toStdString();
    return Json{{"score", 0}, {"isAttemptcount", ue.attemptNo}, {"isPractice", ue.practice},
                {"_id", ue.id.toStdString()}, {"exam_id", ue.examId.toStdString()},
                {"start_time", ue.startTime.toStdString()}, {"end_time", ue.endTime.toStdString()},
                {"user_id", ue.userId.toStdString()}, {"created_at", created}, {"updated_at", created},
                {"id", ue.id.mid(3).toInt()}};
}

}  // namespace sandbox
