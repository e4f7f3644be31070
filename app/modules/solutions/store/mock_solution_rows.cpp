/*
 * Turns mock report groups into what the shared solution screen takes. flatten joins the groups
 * into one ordered list, listed narrows it with matchesFilter, and bundle converts each remaining
 * question with rawQuestion before BundleBuilder assembles the result. No state is kept between
 * calls, so a new filter means calling listed again on the flattened list and building a new
 * bundle.
 */
#include "app/modules/solutions/store/mock_solution_rows.h"

#include <algorithm>

#include "app/modules/solutions/store/bundle_builder.h"
#include "app/modules/solutions/store/solution_report_rows.h"

namespace mock_solution_rows {

// These labels are also the keys that matchesFilter compares against, so a changed wording has to
// change in both places. The list is built on the first call, and the returned reference stays
// valid afterwards.
const QStringList& filterChoices() {
    static const QStringList choices{QStringLiteral("View all"), QStringLiteral("Correct"), QStringLiteral("Incorrect"),
                                     QStringLiteral("Skipped"), QStringLiteral("Marked for review"), QStringLiteral("Guessed")};
    return choices;
}

QList<Question> flatten(const QList<MasterSolutionReportsModel>& groups) {
    QList<Question> all;
    for (const MasterSolutionReportsModel& group : groups) all += group.questions.value_or(QList<Question>());
    // A plain std::sort could swap questions that share a number. Numbers 2, none, 1 come out as
    // none, 1, 2.
    std::stable_sort(all.begin(), all.end(),
                     [](const Question& a, const Question& b) { return a.questionNumber.value_or(0) < b.questionNumber.value_or(0); });
    return all;
}

bool matchesFilter(const Question& q, const QString& filter) {
    if (filter.isEmpty() || filter == QLatin1String("View all")) return true;
    if (filter == QLatin1String("Correct")) return q.isCorrect == true;
    // Comparing with false, not negating, keeps a question without a verdict out of both "Correct"
    // and "Incorrect".
    if (filter == QLatin1String("Incorrect")) return q.isCorrect == false;
    if (filter == QLatin1String("Skipped")) return q.skipped == true;
    if (filter == QLatin1String("Guessed")) return q.guess && !q.guess->isEmpty();
    if (filter == QLatin1String("Marked for review")) return q.markedForReview == QLatin1String("true");
    // An unknown filter keeps nothing, so a label added to filterChoices needs its own test above.
    return false;
}

QList<Question> listed(const QList<Question>& all, const QString& filter) {
    QList<Question> kept;
    for (const Question& q : all)
        if (matchesFilter(q, filter)) kept << q;
    return kept;
}

RawQuestion rawQuestion(const Question& q) {
    RawQuestion raw;
    raw.questionId = q.questionId.value_or(QString());
    raw.questionText = q.questionText.value_or(QString());
    raw.questionTextFormatted = q.questionTextFormatted.value_or(QString());
    raw.questionImages = q.questionImage.value_or(QStringList());
    raw.correctOption = q.correctOption.value_or(QString());
    const QList<AnswerOptionWithShare> options = q.options.value_or(QList<AnswerOptionWithShare>());
    // correctOption must already be set here, because optionMaps uses it to mark the right option.
    raw.options = solution_report_rows::optionMaps(options, raw.correctOption);
    raw.optionPercentages = solution_report_rows::optionShares(options);
    // An empty selection stays unset, so "no answer" has one form in the raw question.
    if (q.selectedOption && !q.selectedOption->isEmpty()) raw.selectedOption = q.selectedOption;
    raw.explanation = q.explanation.value_or(QString());
    raw.conciseExplanation = q.conciseExplanation.value_or(QString());
    raw.explanationImages = q.explanationImage.value_or(QStringList());
    raw.explanationTables = q.explanationTables.value_or(QList<Json>());
    raw.questionTables = q.questionTables.value_or(QList<Json>());
    raw.topicName = q.topicName;
    raw.subtopicName = q.subtopicName;
    raw.sourceTextbook = q.conciseSource;
    raw.difficulty = q.difficulty;
    raw.calibratedDifficultyLabel = q.calibratedDifficultyLabel;
    raw.questionType = q.questionType;
    if (q.estimatedTimeSeconds) raw.estimatedTimeSeconds = int(*q.estimatedTimeSeconds);
    // A time of 0 becomes unset because the pace rules in review_card_rules would read a present 0
    // as a ratio of 0, below their 0.7 limit for fast.
    raw.timeSpentMs = solution_report_rows::hmsToMs(q.timePerQuestion);
    if (raw.timeSpentMs == 0) raw.timeSpentMs.reset();  // never visited, as in the regular report
    // The cohort's pace is what the behaviour card and the slow-outlier filter compare against.
    raw.cohortAvgTimeMs = q.cohortAvgTimeMs;
    raw.isBookmarked = q.bookmarks.value_or(false);
    // Either field sets this flag, whereas the "Marked for review" filter reads only the first.
    raw.markedForReview = q.markedForReview == QLatin1String("true") || q.attemptedMarkedForReview == QLatin1String("true");
    raw.enrichment = q.solutionEnrichment;
    raw.mcqDisplayId = q.mcqDisplayId.value_or(QString());
    raw.textbookRefs = q.textbookRefs.value_or(QList<Json>());
    raw.annotationData = solution_report_rows::annotationList(q.annotationData);
    raw.isHighlight = q.isHighlight.value_or(false);
    return raw;
}

SolutionReviewBundle bundle(const QList<Question>& listedQuestions, const QString& userExamId) {
    QList<RawQuestion> raws;
    raws.reserve(listedQuestions.size());
    for (const Question& q : listedQuestions) raws << rawQuestion(q);
    // Taking the id from the first question assumes that the whole list belongs to one exam. The
    // empty check keeps first() off an empty list, which gives an empty exam id instead.
    const QString examId = listedQuestions.isEmpty() ? QString() : listedQuestions.first().examId.value_or(QString());
    return BundleBuilder::build(examId, QStringLiteral("Mock Exam"), SolutionExamType::mock, raws, userExamId);
}

}  // namespace mock_solution_rows
