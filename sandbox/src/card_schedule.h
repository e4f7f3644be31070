#pragma once
#include <QString>
#include <QtGlobal>
#include <optional>

#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// One card's spaced-repetition schedule, kept the SM-2 way: each rating sets the days to the next
// review from the interval before it and the card's ease, and the ease follows how hard the card
// has been. A first review waits what the study page's ratings promise (a day, three, a week); a
// card forgotten starts again and is due again at once (the study page's "<1m"). A card never
// reviewed is new and due now.
class CardSchedule {
public:
    enum class Rating { again, hard, good, easy };
    // "again", "hard", "good" or "easy"; none for any other text.
    static std::optional<Rating> ratingOf(const QString& text);
    // A schedule part-way through, as a large account's seeded shelf has them.
    static CardSchedule seeded(int reviews, int reps, int intervalDays, qint64 dueAtMs);

    void review(Rating rating, qint64 atMs);

    int reviews() const { return reviews_; }  // every review, remembered or not
    int reps() const { return reps_; }        // remembered in a row since the last miss
    int intervalDays() const { return intervalDays_; }
    double ease() const { return ease_; }
    qint64 dueAtMs() const { return dueAtMs_; }
    bool dueAt(qint64 atMs) const { return dueAtMs_ <= atMs; }
    // "new" before the first review, "mastered" once the card waits a week or more between
    // reviews, "learning" otherwise.
    QString status() const;
    // {"status", "reviews", "reps", "interval_days", "ease", "due_at"} (the due time in UTC, ISO
    // 8601; null for a card due since it was made).
    Json toJson() const;

private:
    int reviews_ = 0;
    int reps_ = 0;
    int intervalDays_ = 0;
    double ease_ = 2.5;
    qint64 dueAtMs_ = 0;
};

}  // namespace sandbox
