#pragma once
#include <QString>
#include <vector>

#include "sandbox/src/content_bank.h"

namespace sandbox {

// The national field of a seeded paper: the thousands of candidates across the country who sat
// it besides the named students of the seed, so a rank, a percentile, a zone ("TOPPER" is the top
// hundred) and a milestone mean what they would on the real platform. The seed carries no such
// rows, so they are drawn from the paper's id, question count and marking: the same paper always
// has the same field. Each candidate has an ability around half the paper, answers most of it in
// most of its time, and is scored with the paper's own marking.
class NationalCohort {
public:
    struct Candidate {
        QString id;    // "nc-<paper>-<n>", no account behind it
        QString name;  // "Dr. Ritu Sharma"
        double marks = 0;
        int seconds = 0;
        int correct = 0, incorrect = 0, skipped = 0;
    };

    // How many candidates sat the paper nationally besides the seeded students: two to five
    // thousand for a mock, one to two thousand for a topic test.
    static int sizeOf(const Json& exam);
    // The paper's national candidates (made once per paper and kept).
    static const std::vector<Candidate>& of(const Json& exam, const ContentBank& content);
};

}  // namespace sandbox
