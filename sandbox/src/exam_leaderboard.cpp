#include "sandbox/src/exam_leaderboard.h"

#include <algorithm>

namespace sandbox {

ExamLeaderboard::ExamLeaderboard(const AttemptBook& book, const ContentBank& content, const QString& examId) {
    for (const Json& row : book.cohort(examId))
        entries_.push_back({textOf(row, "user_id"), row.value("score", 0.0), row.value("time_seconds", 0)});
    for (const AttemptBook::UserExam* ue : book.submittedOf(examId)) {
        if (ue->attemptNo != 1 || ue->practice) continue;
        const AttemptBook::Score s = book.score(*ue, content);
        entries_.push_back({ue->userId, s.marks, s.seconds});
    }
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.marks != b.marks ? a.marks > b.marks : a.seconds < b.seconds;
    });
}

std::optional<int> ExamLeaderboard::rankOf(const QString& userId) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].userId == userId) return static_cast<int>(i) + 1;
    return std::nullopt;
}

}  // namespace sandbox
