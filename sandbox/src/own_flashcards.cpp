#include "sandbox/src/own_flashcards.h"

namespace sandbox {

const Json& OwnFlashcards::cardsOf(const QString& userId) const {
    static const Json kNone = Json::array();
    const auto it = cards_.constFind(userId);
    return it == cards_.cend() ? kNone : *it;
}

QString OwnFlashcards::add(const QString& userId, Json card) {
    const QString id = QStringLiteral("own-") + QString::number(++nextId_[userId]);
    Json filed{{"card_id", id.toStdString()}};
    for (auto& [key, value] : card.items())
        if (key != "card_id") filed[key] = std::move(value);
    Json& mine = cards_[userId];
    if (!mine.is_array()) mine = Json::array();
    mine.push_back(std::move(filed));
    return id;
}

void OwnFlashcards::clear() {
    cards_.clear();
    nextId_.clear();
}

}  // namespace sandbox
