#pragma once
#include <QString>

#include "app/modules/recall/store/vozaza_models.h"

// The answer tests of the card modes and the rating each mode derives from them. Pure functions,
// so that every mode's judgement can be checked as a table.
namespace recall_answer {

// Lower case, runs of white space (no-break spaces too) to one blank, then only ASCII letters,
// digits, "_", "%", ".", "/", en dash, hyphen and blanks kept, trimmed (the rapid-fire form).
QString rapidFireNormalize(const QString& text);
// Lower case, every character but a-z, 0-9 and the blank made a blank, trimmed; inner runs stay.
QString plainNormalize(const QString& text);

// Rapid fire: not on a time-out, the typed text not empty, and either way round contained, at
// any length (one letter inside the answer counts).
bool rapidFireCorrect(const QString& typed, const QString& expected, bool timedOut);
// Fill in the blank: equal, or a typed text of 3+ characters inside the answer, or the answer
// inside the typed text; an empty answer or typed text is wrong.
bool fillBlankMatches(const QString& typed, const QString& expected);
// A comparison cell, an image label or a chain step: an empty expected text passes anything.
bool cellMatches(const QString& typed, const QString& expected);
// A concept-map connection: as a cell, and also an expected text of 3+ characters inside the answer.
bool conceptMatches(const QString& typed, const QString& expected);

// A share rounded to a whole percent, halves away from zero; 0 when `total` is 0.
int percentOf(int correct, int total);

struct Verdict {
    VozazaRating rating = VozazaRating::again;
    bool correct = false;
    bool operator==(const Verdict&) const = default;
};
// Multi-answer modes: 80 % and up good, 50-79 % hard, below again; correct from 80 %.
Verdict fromPercent(int percent);
// Teach-back: passed 90+ easy, passed good, failed 30+ hard, failed again; correct = passed.
Verdict fromTeach(bool passed, int score);
// Self-rated modes: again is the only wrong rating.
bool correctFor(VozazaRating rating);

}  // namespace recall_answer
