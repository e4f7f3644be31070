#pragma once
#include "app/core/app_export.h"
// One question row of a custom-test solution report: the answer, the judgement and every field
// the shared solution row carries on (enrichment, short explanation, guess and skip markers …).
#include "app/models/solution_row.h"

struct APP_EXPORT CustomTestSolutionReportsModel : SolutionRow {
    std::optional<QString> guess;  // non-empty when the answer was marked as a guess
    std::optional<QString> userExamId;
    std::optional<QString> userAnswerId;
    std::optional<QString> questionTextFormatted;  // read, never written
    std::optional<QString> conciseExplanation;
    std::optional<QString> conciseSource;
    std::optional<Json> solutionEnrichment;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    std::optional<qint64> id;
    std::optional<qint64> questionNumber;
    std::optional<qint64> statusColor;
    std::optional<qint64> txtColor;
    std::optional<QString> bookmarkId;
    std::optional<QString> notes;
    std::optional<bool> skipped;

    // The formatted stem when it holds text, else the stored one, else the empty text.
    QString questionTextDisplay() const;

    static CustomTestSolutionReportsModel fromJson(const Json& json);
    // The 27 keys in the server's order, absent fields as null; the formatted stem is left out.
    Json toJson() const;
};
