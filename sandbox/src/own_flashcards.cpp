/*
 * Keeps each student's cards and their schedules side by side, joined by card id. Only add writes
 * both, and holds looks at the schedules alone, so a card can be reviewed or rescheduled once add
 * has filed it. The card array carries the order of making, which the schedule hash doesn't keep.
 */
#include "sandbox/src/own_flashcards.h"

namespace sandbox {

const Json& OwnFlashcards::cardsOf(const QString& userId) const {
    static const Json kNone = Json::array();
    const auto it = cards_.constFind(userId);
    return it == cards_.cend() ? kNone : *it;
}

QString OwnFlashcards::add(const QString& userId, Json card) {
    // Numbers run per student from 1, so two students can both have "own-1"; an id means nothing
    // without its userId.
    const QString id = QStringLiteral("own-") + QString::number(++nextId_[userId]);
    Json filed{{"card_id", id.toStdString()}};
    for (auto& [key, value] : card.items())
        if (key != "card_id") filed[key] = std::move(value);
    Json& mine = cards_[userId];
    // A student's first card finds a null value here, just created by the lookup.
    if (!mine.is_array()) mine = Json::array();
    mine.push_back(std::move(filed));
    schedules_[userId].insert(id, CardSchedule());
    return id;
}

bool OwnFlashcards::holds(const QString& userId, const QString& cardId) const {
    const auto mine = schedules_.constFind(userId);
    return mine != schedules_.cend() && mine->contains(cardId);
}

const CardSchedule& OwnFlashcards::scheduleOf(const QString& userId, const QString& cardId) const {
    static const CardSchedule kNew;
    const auto mine = schedules_.constFind(userId);
    if (mine == schedules_.cend()) return kNew;
    const auto it = mine->constFind(cardId);
    return it == mine->cend() ? kNew : *it;
}

bool OwnFlashcards::review(const QString& userId, const QString& cardId, CardSchedule::Rating rating, qint64 atMs) {
    // Must come first: operator[] below would create a schedule for an unknown id, and holds would
    // then report that card as the student's.
    if (!holds(userId, cardId)) return false;
    schedules_[userId][cardId].review(rating, atMs);
    days_.add(userId, atMs, rating != CardSchedule::Rating::again);
    return true;
}

void OwnFlashcards::setSchedule(const QString& userId, const QString& cardId, const CardSchedule& schedule) {
    if (holds(userId, cardId)) schedules_[userId][cardId] = schedule;
}

Json OwnFlashcards::schedulesOf(const QString& userId) const {
    Json out = Json::array();
    for (const Json& card : cardsOf(userId)) {
        const QString id = QString::fromStdString(card.value("card_id", std::string()));
        Json row = scheduleOf(userId, id).toJson();
        row["card_id"] = id.toStdString();
        out.push_back(std::move(row));
    }
    return out;
}

void OwnFlashcards::clear() {
    cards_.clear();
    // Numbering restarts too, so old ids are given out again.
    nextId_.clear();
    schedules_.clear();
    days_.clear();
}

}  // namespace sandbox
