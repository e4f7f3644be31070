/*
 * Files every card review twice, in the question's own schedule and in the day counts, so the two
 * move together.
 */
#include "sandbox/src/question_card_schedules.h"

namespace sandbox {

// Looks up without creating an entry; the pointer leads into the table, so use it before the next
// review or clear.
const CardSchedule* QuestionCardSchedules::of(const QString& userId, const QString& questionId) const {
    const auto mine = schedules_.constFind(userId);
    if (mine == schedules_.cend()) return nullptr;
    const auto it = mine->constFind(questionId);
    return it == mine->cend() ? nullptr : &*it;
}

void QuestionCardSchedules::review(const QString& userId, const QString& questionId, CardSchedule::Rating rating, qint64 atMs) {
    // The first review creates the user's table and the card's schedule here.
    schedules_[userId][questionId].review(rating, atMs);
    days_.add(userId, atMs, rating != CardSchedule::Rating::again);
}

Json QuestionCardSchedules::schedulesOf(const QString& userId) const {
    Json out = Json::array();
    const QHash<QString, CardSchedule> mine = schedules_.value(userId);
    for (auto it = mine.cbegin(); it != mine.cend(); ++it) {
        Json row = it->toJson();
        row["question_id"] = it.key().toStdString();
        out.push_back(std::move(row));
    }
    return out;
}

}  // namespace sandbox
