#pragma once
#include <QHash>
#include <QString>

#include "sandbox/src/card_review_days.h"
#include "sandbox/src/card_schedule.h"
#include "sandbox/src/sandbox_json.h"

namespace sandbox {

// The flashcards each student made (by hand, from a photo's draft, or a large account's seeded
// shelf), in the order they were made, each with its one schedule; the sandbox's state keeps the
// one book and empties it on every reset. The flashcard decks and the recall items both read them
// from here, so a card made in one is studied in the other, and a review in either moves the
// schedule both read.
class OwnFlashcards {
public:
    // The student's cards, each {"card_id", "card_type", "family": "custom", "deck_id",
    // "deck_label", "topic", "front", "back"}.
    const Json& cardsOf(const QString& userId) const;
    int countOf(const QString& userId) const { return int(cardsOf(userId).size()); }
    // Files a card (its "card_id" is given here, "own-" and a number); the id.
    QString add(const QString& userId, Json card);
    // Whether `cardId` names one of the student's own cards.
    bool holds(const QString& userId, const QString& cardId) const;
    // The card's schedule (a new card's when the student has no such card).
    const CardSchedule& scheduleOf(const QString& userId, const QString& cardId) const;
    // Reviews one of the student's cards; false when they have no such card.
    bool review(const QString& userId, const QString& cardId, CardSchedule::Rating rating, qint64 atMs);
    void setSchedule(const QString& userId, const QString& cardId, const CardSchedule& schedule);
    // Each card's id with its schedule, in the order the cards were made.
    Json schedulesOf(const QString& userId) const;
    // The reviews of the student's own cards given on each day.
    const CardReviewDays& reviewDays() const { return days_; }
    void clear();

private:
    CardReviewDays days_;
    QHash<QString, Json> cards_;
    QHash<QString, int> nextId_;
    QHash<QString, QHash<QString, CardSchedule>> schedules_;  // by user, then card id
};

}  // namespace sandbox
