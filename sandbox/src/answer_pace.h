#pragma once

namespace sandbox {

// The time a student spent per question: the seconds of the questions answered over how many of
// them carry a time. A question left blank tells nothing of the pace of answering, and one whose
// time was never recorded would pull the average down, so neither counts. Every per-question
// average of a report (a topic's, the right and the wrong answers', a section's, the attempt's)
// is this one figure over its own questions, so the figures of one report agree with each other.
struct AnswerPace {
    int seconds = 0, timed = 0;

    void add(int questionSeconds, bool answered) {
        if (!answered || questionSeconds <= 0) return;
        seconds += questionSeconds;
        ++timed;
    }
    int average() const { return timed ? seconds / timed : 0; }
};

}  // namespace sandbox
