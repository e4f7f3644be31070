#pragma once
#include "app/modules/solutions/store/solution_review_bundle.h"

// Turns a host's questions into the solution review's bundle. Pure and forgiving: a missing or
// odd value takes its default, nothing is validated and nothing throws.
class BundleBuilder {
public:
    static SolutionReviewBundle build(const QString& examId, const QString& examTitle, SolutionExamType examType,
                                      const QList<RawQuestion>& questions, const QString& userExamId);

    // One question at its position.
    static SolutionQuestion mapQuestion(const RawQuestion& raw, int index);
    // Tables without text are left out; a table without a source is the editor's appendix.
    static QList<SolutionExplanationTable> mapExplanationTables(const QList<Json>& tables);
    // None for an absent or empty map.
    static std::optional<SolutionEnrichment> mapEnrichment(const std::optional<Json>& enrichment);
    // A table back in the record form the content views draw ("title", "markdown", "image_url",
    // "ai_completed", "source").
    static Json tableRecord(const SolutionExplanationTable& table);

};
