#pragma once
#include <QString>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

class SandboxState;

// The mock catalogue's two exam tracks over the seed's categories: NEET SS lists the mock series
// and one topic-mock category per subject; INI-SS-ET lists the whole-subject mocks, one category
// per subject. A category's counts are its papers and how many of them the student has taken
// (handed in, scored or not), and every figure of a track (its tab in the catalogue, the progress
// page's mocks taken of it) adds up the same counts.
class MockTracks {
public:
    struct Papers {
        int papers = 0;
        int taken = 0;
    };

    // The seed's categories: the subjects, then the mock series.
    static const Json& categories(SandboxState& s);
    // A mock series (the grand mocks, this year's live mocks), which NEET SS alone lists.
    static bool isSeries(const Json& category);
    static Papers papersOf(SandboxState& s, const QString& userId, const QString& categoryId);
    // The papers the INI-SS-ET tab lists, every subject's row added up (what the student can sit
    // in that track), and how many of them the student has handed in as a mock sitting: a bank
    // test handed in from the MCQ bank is one of the bank's sets, counted there, not a mock too.
    static Papers iniSsEtMocks(SandboxState& s, const QString& userId);
    // Whether a student preparing for `exam` ("NEET SS", "INI-SS-ET", "NEET PG") studies the
    // subject `category`: the MCQ bank's scope of that exam, a subject being in both super-
    // speciality exams unless its seed says otherwise. Every subject is open to another exam.
    static bool offersSubject(const QString& exam, const Json& category);
};

}  // namespace sandbox
