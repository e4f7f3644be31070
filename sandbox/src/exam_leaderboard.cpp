/*
 * Copies the paper's field into entries in the order it arrives, so that order alone decides ranks
 * and the top marks.
 */
#include "sandbox/src/exam_leaderboard.h"

#include "sandbox/src/cohort_standing.h"

namespace sandbox {

ExamLeaderboard::ExamLeaderboard(const AttemptBook& book, const ContentBank& content, const QString& examId) {
    const std::vector<CohortStanding::Entrant> field = CohortStanding::field(book, examId, content);
    for (const CohortStanding::Entrant& e : field) entries_.push_back({e.userId, e.marks, e.seconds});
    handedIn_ = CohortStanding::participants(field);
}

std::optional<int> ExamLeaderboard::rankOf(const QString& userId) const {
    // Rank is the position, so entries with equal marks and time still get different ranks.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].userId == userId) return static_cast<int>(i) + 1;
    return std::nullopt;
}

}  // namespace sandbox
