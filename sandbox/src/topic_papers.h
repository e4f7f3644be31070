#pragma once

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// Gives every MCQ-bank topic of the seed a paper of its own. The hand-written exams cover one
// topic per subject; every other topic gets "<Subject> Test N: <topic>", made of the topic's
// bank questions topped up to five or more from a compact table of further questions (stem, options
// with the key first, explanation). The key's position is spread over A–D by the question's
// place in the table, so the result is the same on every start.
class TopicPaperSeed {
public:
    // Appends the added questions to `questions` and the topic papers to `exams`; topics that
    // already have a paper in `exams` are left alone.
    static void extend(const Json& subjects, Json& questions, Json& exams);
};

}  // namespace sandbox
