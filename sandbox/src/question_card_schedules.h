#pragma once
#include <QHash>
#include <QString>

#include "sandbox/src/card_review_days.h"
#include "sandbox/src/card_schedule.h"
#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// The spaced-repetition schedule of each question the student studies as a card: a question of
// the error book or a bookmark is one card, whether the flashcard deck deals it ("mcq-" and the
// question's id) or the daily recall does (the question's id). A review in either moves the one
// schedule both read, so a card rated "good" in one is not due again in the other the same day.
// A question never reviewed as a card has no schedule: each deck says when it is first due.
class QuestionCardSchedules {
public:
    // The question card's schedule; null when the student has never reviewed it.
    const CardSchedule* of(const QString& userId, const QString& questionId) const;
    void review(const QString& userId, const QString& questionId, CardSchedule::Rating rating, qint64 atMs);
    // Each reviewed question's id with its schedule.
    Json schedulesOf(const QString& userId) const;
    // The reviews of question cards given on each day.
    const CardReviewDays& reviewDays() const { return days_; }
    void clear() {
        schedules_.clear();
        days_.clear();
    }

private:
    CardReviewDays days_;
    QHash<QString, QHash<QString, CardSchedule>> schedules_;  // by user, then question id
};

}  // namespace sandbox
