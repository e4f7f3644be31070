#pragma once
#include <vector>

#include "sandbox/src/attempt_book.h"
#include "sandbox/src/content_bank.h"

namespace sandbox {

// Where one attempt stands among everyone else who sat the same paper: the seeded cohort and
// every other student's submitted attempt. Rank, percentile, peer average and topper all come
// from this one list, so every report that shows them tells the same story.
class CohortStanding {
public:
    CohortStanding(const AttemptBook& book, const AttemptBook::UserExam& ue, const AttemptBook::Score& score,
                   const ContentBank& content);

    // 1 + the others who scored more, or as much in less time.
    int rank() const { return ahead_ + 1; }
    // The others and this attempt.
    int candidates() const { return static_cast<int>(others_.size()) + 1; }
    int peerCount() const { return static_cast<int>(others_.size()); }
    // Share of the others ranked behind this attempt (fewer marks, or as many in more time),
    // 0 … 100; 100 when nobody else sat the paper.
    double percentile() const;
    // Mean marks of the others; 0 when there are none.
    double averageMarks() const;
    // The best marks of all candidates, this attempt included.
    double topperMarks() const;

private:
    struct Entrant {
        double marks = 0;
        int seconds = 0;
    };

    std::vector<Entrant> others_;
    Entrant self_;
    int ahead_ = 0;
    int behind_ = 0;
};

}  // namespace sandbox
