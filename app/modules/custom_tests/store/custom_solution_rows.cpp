/*
 * Filters the solution rows of a custom attempt and converts them for the shared solution review.
 * bundle passes every row it is given through rawQuestion and hands the result to BundleBuilder;
 * it applies no filter, so a caller wanting a subset runs filtered first. Absent texts and lists
 * become empty ones on the way.
 */
#include "app/modules/custom_tests/store/custom_solution_rows.h"

namespace custom_solution_rows {

bool keeps(const CustomTestSolutionReportsModel& row, const QString& filter) {
    if (filter.isEmpty() || filter == QStringLiteral("View all")) return true;
    // Compared with true and false explicitly, so a row that was never judged appears under
    // neither "Correct" nor "Incorrect".
    if (filter == QStringLiteral("Correct")) return row.isCorrect == true;
    if (filter == QStringLiteral("Incorrect")) return row.isCorrect == false;
    if (filter == QStringLiteral("Skipped")) return row.skipped == true;
    if (filter == QStringLiteral("Guessed")) return row.guess && !row.guess->isEmpty();
    return false;
}

QList<CustomTestSolutionReportsModel> filtered(const QList<CustomTestSolutionReportsModel>& rows, const QString& filter) {
    QList<CustomTestSolutionReportsModel> out;
    for (const auto& r : rows)
        if (keeps(r, filter)) out << r;
    return out;
}

RawQuestion rawQuestion(const CustomTestSolutionReportsModel& row) {
    RawQuestion q;
    q.questionId = row.questionId.value_or(QString());
    q.questionText = row.questionText.value_or(QString());
    q.questionTextFormatted = row.questionTextFormatted.value_or(QString());
    q.questionImages = row.questionImage.value_or(QStringList{});
    const QString correct = row.correctOption.value_or(QString());
    int i = 0;
    for (const auto& o : row.options.value_or(QList<solution_reports_model::Options>{})) {
        // Letters follow the position: the first option is "A" (65), the second "B". A
        // correctOption of "B" therefore marks the second option, while one holding an option's
        // value marks the option with that value.
        const QString key = QString(QChar(65 + i++));
        const QString title = o.answerTitle.value_or(QString());
        // The title is preferred as the option's text, and the value stands in when the title is
        // absent or empty.
        q.options << Json{{"key", json_kit::toStd(key)},
                          {"text", json_kit::toStd(!title.isEmpty() ? title : o.value.value_or(QString()))},
                          {"image", json_kit::toStd(o.answerImage.value_or(QString()))},
                          {"isCorrect", key == correct || o.value.value_or(QString()) == correct}};
    }
    q.correctOption = correct;
    // An empty selection is left unset, so it reads the same as an absent one.
    if (row.selectedOption && !row.selectedOption->isEmpty()) q.selectedOption = row.selectedOption;
    q.explanation = row.explanation.value_or(QString());
    q.conciseExplanation = row.conciseExplanation.value_or(QString());
    q.enrichment = row.solutionEnrichment;
    q.explanationImages = row.explanationImage.value_or(QStringList{});
    q.topicName = row.topicName;
    q.isBookmarked = row.bookmarks.value_or(false);
    return q;
}

SolutionReviewBundle bundle(const QList<CustomTestSolutionReportsModel>& rows, const QString& userExamId) {
    QList<RawQuestion> questions;
    for (const auto& r : rows) questions << rawQuestion(r);
    // The exam id comes from the first row, so the rows are expected to belong to one exam; an
    // empty list gives an empty id.
    const QString examId = rows.isEmpty() ? QString() : rows.first().examId.value_or(QString());
    return BundleBuilder::build(examId, QStringLiteral("Custom Test"), SolutionExamType::custom, questions, userExamId);
}

}  // namespace custom_solution_rows
