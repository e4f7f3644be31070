#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

#include "app/models/master_solution_reports_model.h"
#include "app/modules/solutions/store/solution_report_rows.h"
#include "app/modules/solutions/store/solution_review_bundle.h"

// The practice-mode reviews of a mock paper and of a custom test: the questions kept by the
// "isCorrect" choice, where the review starts, the time spent per question (from the mock's
// solution report when it is loaded) and the bundle handed to the shared solution screen. The
// two papers' question records differ in type but share the fields read here.
namespace practice_solution_rows {

// The questions kept: all when `isCorrect` is absent, else those whose "is_correct" equals it
// (a question without the field is dropped by either choice). None without a paper.
template <typename Question>
QList<Question> reviewed(const std::optional<QList<Question>>& questions, std::optional<bool> isCorrect) {
    if (!questions) return {};
    if (!isCorrect) return *questions;
    QList<Question> kept;
    for (const Question& q : *questions)
        if (q.isCorrect && *q.isCorrect == *isCorrect) kept.append(q);
    return kept;
}

// The position of the first question numbered `queNo`; with no number asked, the first question
// without one. None when no question matches.
template <typename Question>
std::optional<int> startPosition(const QList<Question>& questions, std::optional<qint64> queNo) {
    for (int i = 0; i < questions.size(); ++i)
        if (questions[i].questionNumber == queNo) return i;
    return std::nullopt;
}

// Question id → time spent, from the mock's solution report groups; later entries win; an
// entry without an id or without a readable time above zero is skipped.
QHash<QString, qint64> timesSpent(const QList<MasterSolutionReportsModel>& groups);
// Question id → the cohort's average time, from the same groups and by the same rules.
QHash<QString, qint64> cohortAverages(const QList<MasterSolutionReportsModel>& groups);

// Options of either kind as the shared option rules read them (a custom test's have no share).
inline QList<AnswerOptionWithShare> withShares(const QList<AnswerOptionWithShare>& options) { return options; }
inline QList<AnswerOptionWithShare> withShares(const QList<AnswerOption>& options) {
    QList<AnswerOptionWithShare> out;
    for (const AnswerOption& o : options) out.append(AnswerOptionWithShare{o.answerImage, o.answerTitle, o.sId, o.value, std::nullopt});
    return out;
}

// The fields both question kinds carry.
template <typename Question>
RawQuestion commonFields(const Question& q) {
    RawQuestion raw;
    raw.questionId = q.sId.value_or(QString());
    raw.questionText = q.questionText.value_or(QString());
    raw.questionTextFormatted = q.questionTextFormatted.value_or(QString());
    raw.questionImages = q.questionImage.value_or(QStringList());
    raw.correctOption = q.correctOption.value_or(QString());
    const QList<AnswerOptionWithShare> options = q.options ? withShares(*q.options) : QList<AnswerOptionWithShare>();
    // Exactly one option is marked: by letter, or by value only when no letter matches.
    raw.options = solution_report_rows::optionMaps(options, raw.correctOption);
    if (q.selectedOption && !q.selectedOption->isEmpty()) raw.selectedOption = q.selectedOption;
    raw.explanation = q.explanation.value_or(QString());
    raw.explanationImages = q.explanationImage.value_or(QStringList());
    raw.topicName = q.topicName;
    raw.subtopicName = q.subtopicName;
    raw.difficulty = q.difficulty;
    raw.calibratedDifficultyLabel = q.calibratedDifficultyLabel;
    if (q.estimatedTimeSeconds) raw.estimatedTimeSeconds = int(*q.estimatedTimeSeconds);
    raw.isBookmarked = q.bookmarks.value_or(false);
    raw.mcqDisplayId = q.mcqDisplayId.value_or(QString());
    raw.textbookRefs = q.textbookRefs.value_or(QList<Json>());
    return raw;
}

// A mock paper's question: the common fields, the concise explanation, tables, enrichment,
// the cohort's option shares, annotations, and the time spent and the cohort's average time
// when known.
template <typename Question>
RawQuestion mockQuestion(const Question& q, const QHash<QString, qint64>& times, const QHash<QString, qint64>& cohortAvgs = {}) {
    RawQuestion raw = commonFields(q);
    raw.conciseExplanation = q.conciseExplanation.value_or(QString());
    raw.explanationTables = q.explanationTables.value_or(QList<Json>());
    raw.questionTables = q.questionTables.value_or(QList<Json>());
    raw.optionPercentages = solution_report_rows::optionShares(q.options.value_or(QList<AnswerOptionWithShare>()));
    raw.enrichment = q.solutionEnrichment;
    raw.annotationData = solution_report_rows::annotationList(q.annotationData);
    raw.isHighlight = q.isHighlight.value_or(false);
    if (times.contains(raw.questionId)) raw.timeSpentMs = times.value(raw.questionId);
    if (cohortAvgs.contains(raw.questionId)) raw.cohortAvgTimeMs = cohortAvgs.value(raw.questionId);
    return raw;
}

}  // namespace practice_solution_rows
