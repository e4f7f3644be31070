#pragma once
#include <QString>
#include <optional>

#include "app/modules/error_book/store/error_book_models.h"

// The words and figures of the Quiz-Me player's small cards (the instant recall card after a
// pick, and the AI-read note of the dominant trap), without widgets.
namespace quiz_me_cards {

// The line beside the "Q n" pill: "of " and the list's length, then the MCQ id, else the topic.
QString badgeLine(int total, const QString& mcqDisplayId, const QString& topicName);

// "–" below one second, "45s", "2m", "2m 5s".
QString duration(qint64 seconds);
// The share of students who picked the entry's dominant trap: the percentage at the trap
// letter's position ("A" is the first); 0 when the letter or the percentages do not give one.
qint64 trapPercent(const ErrorBookEntry& entry);
// "55% picked C — the dominant trap", or "C is the dominant trap" without a percentage.
QString trapLine(const QString& trapOption, qint64 percent);

// The recall card's times (whole seconds) and where each sits on its track (0..1 of the width).
struct Recall {
    qint64 you = 0, average = 0, ideal = 0, firstTry = 0, ratePct = 0, attempts = 0;
    bool correct = false;

    static Recall of(const ErrorBookEntry& entry, qint64 youSeconds, bool correct);
    // Shown only when one of the cohort's times is known.
    bool shows() const { return average > 0 || ideal > 0 || firstTry > 0; }
    double at(qint64 seconds) const;
    QString sentence() const;
    // "80% of 120 students got this right.", or nothing without both figures.
    std::optional<QString> footer() const;
};

}  // namespace quiz_me_cards
