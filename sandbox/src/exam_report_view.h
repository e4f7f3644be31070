#pragma once
#include <utility>
#include <QString>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// The report screen's view of attempts, worked out from the one scoring and cohort model: the
// full analysis of one attempt (totals, topics, per-question times, predicted ranks), the
// analysis of the candidate ranked first on a paper, and a student's attempts across one mock
// series with the trends between them.
class ExamReportView {
public:
    static Json analysis(const AttemptBook& book, const AttemptBook::UserExam& ue, const ContentBank& content);
    // The first-ranked candidate of the paper: the best submitted attempt when it beats the
    // seeded cohort, else the cohort's best row. Null when the paper is unknown.
    static Json rankOne(const AttemptBook& book, const QString& examId, const ContentBank& content);
    // The user's submitted attempts of the mocks in one series (category), oldest first.
    static Json seriesAttempts(const AttemptBook& book, const QString& userId, const QString& seriesId,
                               const ContentBank& content);
    // Two of a student's attempts side by side: each one's figures, the overall change from A
    // to B and the topics whose accuracy moved, the largest moves first.
    static Json compare(const AttemptBook& book, const AttemptBook::UserExam& a, const AttemptBook::UserExam& b,
                        const ContentBank& content);
    // Per section of a section-based paper: counts, accuracy, time and topics, with the best,
    // worst and costliest section. A paper without sections has none.
    static Json sections(const AttemptBook::UserExam& ue, const ContentBank& content);
    // Seeded field sizes of the national exam per year, under the report keys of their predicted
    // ranks: a mock rank scales to them.
    static constexpr std::pair<const char*, double> kNationalFields[] = {
        {"predicted_rank_2022", 14000}, {"predicted_rank_2023", 15500}, {"predicted_rank_2024", 17000}, {"predicted_rank_2025", 18500}};
    // "low - high": the predicted rank range of an attempt's score in a year's field size.
    static QString predictedRange(const AttemptBook::Score& s, double fieldSize);
};

}  // namespace sandbox
