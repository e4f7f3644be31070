#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// The ranking of one paper: its field (the seeded cohort and each student's first submitted
// attempt; later attempts are practice and do not rank, as on the merit list), best first: more
// marks, then less time. Every leaderboard figure (participants, top score, a student's rank) comes from it.
class ExamLeaderboard {
public:
    struct Entry {
        QString userId;
        double marks = 0;
        int seconds = 0;
    };

    ExamLeaderboard(const AttemptBook& book, const ContentBank& content, const QString& examId);

    const std::vector<Entry>& entries() const { return entries_; }
    // The ranked field's size: the entries a rank or a target rank is counted among.
    int participants() const { return static_cast<int>(entries_.size()); }
    // Who took part (CohortStanding::handedIn): the count every screen shows for the paper's
    // participants; a hand-in too thin to be scored is not one.
    int handedIn() const { return handedIn_; }
    // The best marks; 0 when nobody has sat the paper.
    double topMarks() const { return entries_.empty() ? 0 : entries_.front().marks; }
    // 1-based rank of the student's ranked attempt; none when they have not submitted one.
    std::optional<int> rankOf(const QString& userId) const;

private:
    std::vector<Entry> entries_;
    int handedIn_ = 0;
};

}  // namespace sandbox
