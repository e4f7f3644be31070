#pragma once
#include <QString>
#include <algorithm>
#include <optional>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// A student's standing on one mock: the attempts they handed in and the best of them. Every
// figure of a student's mocks (the taken or completed count, the average and the best score of
// the Mock Exams home, the series page and the series progress) reads this one set, so a mock that
// counts in one of them counts in all. A mock is taken (completed) once a real attempt of it is
// handed in: its paper is then attempted, listed under the series' "Completed" and shown on its
// page. An attempt too thin to be scored has no marks ("Not enough data for scoring"), so it adds
// nothing to the best, the average or the rank.
class MockScores {
public:
    MockScores(const AttemptBook& book, const ContentBank& content, const QString& userId, const QString& examId) {
        for (const auto* ue : book.ofUser(userId, examId)) {
            if (!ue->submitted || ue->practice) continue;
            ++handedIn_;
            const AttemptBook::Score sc = book.score(*ue, content);
            if (!AttemptBook::ranks(*ue, sc, content)) continue;
            ++count_;
            if (!best_ || sc.marks > best_->marks) best_ = sc, bestAttempt_ = ue;
            if (const auto [rank, field] = book.rankOf(*ue, sc, content); rank > 0 && (!bestRank_ || rank < bestRank_)) bestRank_ = rank, bestField_ = field;
        }
    }
    // True when the student handed in an attempt: the mock is one of their taken mocks.
    bool taken() const { return handedIn_ > 0; }
    // True when one of the attempts handed in has marks: the best and the rank below are its.
    bool scored() const { return count_ > 0; }
    int attempts() const { return count_; }
    double bestMarks() const { return best_ ? best_->marks : 0.0; }
    // The best attempt's marks as a share of the paper's, 0 … 100 (negative marks count as 0).
    double bestPercent() const { return best_ && best_->maxMarks > 0 ? 100.0 * std::max(0.0, best_->marks) / best_->maxMarks : 0.0; }
    const AttemptBook::UserExam* bestAttempt() const { return bestAttempt_; }
    const std::optional<AttemptBook::Score>& bestScore() const { return best_; }
    // The best rank of the ranked attempts; 0 when none ranks.
    int bestRank() const { return bestRank_; }
    // The size of the field the best rank was taken in (the "of N" beside it); 0 with no rank.
    int bestField() const { return bestField_; }

private:
    int handedIn_ = 0;
    int count_ = 0;
    int bestRank_ = 0;
    int bestField_ = 0;
    std::optional<AttemptBook::Score> best_;
    const AttemptBook::UserExam* bestAttempt_ = nullptr;
};

}  // namespace sandbox
