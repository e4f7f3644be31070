#pragma once
#include <algorithm>

namespace sandbox {

// How many of `ranked` topics, strongest first, a report lists as its strengths (from the top)
// and as its weaknesses (from the bottom): up to three each, and never one topic on both sides,
// so a report of a single topic does not call it both. With an odd count the middle topic is a
// strength when at least half its answers were right, else a weakness.
struct StrengthSplit {
    int strong = 0;
    int weak = 0;
    static StrengthSplit of(int ranked, bool middleHalfRight) {
        StrengthSplit s{ranked / 2, ranked / 2};
        if (ranked % 2) (middleHalfRight ? s.strong : s.weak) += 1;
        s.strong = std::min(s.strong, 3);
        s.weak = std::min(s.weak, 3);
        return s;
    }
};

}  // namespace sandbox
