/*
 * Filters an attempt's solution rows by verdict and converts them for the shared solution review.
 * The rows to be shown go to bundle, which runs each through rawQuestion in order and hands the
 * list to BundleBuilder. No state is kept between calls; most missing fields become empty values,
 * while a few optional ones are passed on unset.
 */
#include "app/modules/quiz_of_the_day/store/quiz_solution_rows.h"

namespace quiz_solution_rows {

namespace {
bool keeps(const QuizSolutionReportsModel& row, const QString& filter) {
    if (filter.isEmpty() || filter == QStringLiteral("View all")) return true;
    // The optional itself is compared with a bool, so a row without a verdict equals neither true
    // nor false. Testing !row.isCorrect instead would check for presence and let the wrong rows
    // through.
    if (filter == QStringLiteral("Correct")) return row.isCorrect == true;
    if (filter == QStringLiteral("Incorrect")) return row.isCorrect == false;
    return false;
}
}  // namespace

QList<QuizSolutionReportsModel> filtered(const QList<QuizSolutionReportsModel>& rows, const QString& filter) {
    QList<QuizSolutionReportsModel> out;
    for (const auto& r : rows)
        if (keeps(r, filter)) out << r;
    return out;
}

RawQuestion rawQuestion(const QuizSolutionReportsModel& row) {
    RawQuestion q;
    q.questionId = row.questionId.value_or(QString());
    q.questionText = row.questionText.value_or(QString());
    q.questionImages = row.questionImage.value_or(QStringList{});
    const QString correct = row.correctOption.value_or(QString());
    int i = 0;
    for (const auto& o : row.options.value_or(QList<quiz_of_the_day::Options>{})) {
        // The letter comes from the position alone: index 0 gives "A" (65), index 2 gives "C".
        // Reordering or skipping options here would shift the letters that correctOption is
        // matched against.
        const QString key = QString(QChar(65 + i++));
        // A title that is present wins even when it is empty; the value stands in only when there
        // is no title.
        const QString text = o.answerTitle ? *o.answerTitle : o.value.value_or(QString());
        q.options << Json{{"key", json_kit::toStd(key)},
                          {"text", json_kit::toStd(text)},
                          {"image", json_kit::toStd(o.answerImage.value_or(QString()))},
                          {"isCorrect", key == correct || o.value.value_or(QString()) == correct}};
    }
    q.correctOption = correct;
    if (row.selectedOption && !row.selectedOption->isEmpty()) q.selectedOption = row.selectedOption;
    q.explanation = row.explanation.value_or(QString());
    q.explanationImages = row.explanationImage.value_or(QStringList{});
    q.explanationTables = row.explanationTables.value_or(QList<Json>{});
    q.questionTables = row.questionTables.value_or(QList<Json>{});
    q.topicName = row.topicName;
    q.subtopicName = row.subtopicName;
    q.difficulty = row.difficulty;
    q.calibratedDifficultyLabel = row.calibratedDifficultyLabel;
    if (row.estimatedTimeSeconds) q.estimatedTimeSeconds = int(*row.estimatedTimeSeconds);
    q.isBookmarked = row.bookmarks.value_or(false);
    q.mcqDisplayId = row.mcqDisplayId.value_or(QString());
    // The row also carries "textbook_references"; the review shows the shorter list only.
    q.textbookRefs = row.textbookRefs.value_or(QList<Json>{});
    return q;
}

SolutionReviewBundle bundle(const QList<QuizSolutionReportsModel>& shown) {
    QList<RawQuestion> questions;
    for (const auto& r : shown) questions << rawQuestion(r);
    // Calling first() on an empty list is not allowed, so no rows give an empty exam id.
    const QString examId = shown.isEmpty() ? QString() : shown.first().examId.value_or(QString());
    return BundleBuilder::build(examId, QStringLiteral("Quiz"), SolutionExamType::normal, questions, QString());
}

}  // namespace quiz_solution_rows
