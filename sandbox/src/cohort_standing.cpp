#include "sandbox/src/cohort_standing.h"

#include <algorithm>

namespace sandbox {

CohortStanding::CohortStanding(const AttemptBook& book, const AttemptBook::UserExam& ue, const AttemptBook::Score& score,
                               const ContentBank& content)
    : self_{score.marks, score.seconds} {
    for (const auto& row : book.cohort(ue.examId)) others_.push_back({row.value("score", 0.0), row.value("time_seconds", 0)});
    // A student's own other attempts are not rivals: only other students rank against them.
    for (const auto* other : book.submittedOf(ue.examId)) {
        if (other == &ue || other->userId == ue.userId) continue;
        const AttemptBook::Score o = book.score(*other, content);
        others_.push_back({o.marks, o.seconds});
    }
    for (const Entrant& e : others_) {
        if (e.marks > self_.marks || (e.marks == self_.marks && e.seconds < self_.seconds)) ++ahead_;
        else if (e.marks < self_.marks || e.seconds > self_.seconds) ++behind_;
    }
}

double CohortStanding::percentile() const {
    return others_.empty() ? 100.0 : behind_ * 100.0 / static_cast<double>(others_.size());
}

double CohortStanding::averageMarks() const {
    if (others_.empty()) return 0;
    double sum = 0;
    for (const Entrant& e : others_) sum += e.marks;
    return sum / static_cast<double>(others_.size());
}

double CohortStanding::topperMarks() const {
    double best = self_.marks;
    for (const Entrant& e : others_) best = std::max(best, e.marks);
    return best;
}

}  // namespace sandbox
