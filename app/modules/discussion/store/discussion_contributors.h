#pragma once
#include <QStringList>

#include "app/models/json_kit.h"

// How contributors are shown: their name on the leaderboard, their tier (label, icon, glyph,
// word) and their badges, and the reputation record of the stats card.
namespace discussion_contributors {

// "First Last" (trimmed) when the first name is not blank, else "Student": an e-mail address is
// never shown to other students. A "user_id" that is not an object counts as empty.
QString displayName(const Json& entry);
// "🏆 Sage" … "👋 Newcomer" (any unknown word is a newcomer).
QString tierLabel(const QString& tier);
// The Material icon of the stats card's tier.
QString tierIcon(const QString& tier);
// The glyph in a leaderboard row's round badge ("·" for a scholar and any unlisted tier).
QString tierGlyph(const QString& tier);
// The tier word with its first letter in upper case ("Newcomer" for an empty word).
QString tierWord(const QString& tier);
// The label of a badge key; an unknown key as it is.
QString badgeLabel(const QString& key);

struct Reputation {
    qint64 score = 0, postCount = 0, upvotesReceived = 0, facultyAnswersReceived = 0, aiAnswersHelpful = 0;
    QString tier = QStringLiteral("newcomer");
    QString rankLabel;
    QStringList badges;  // badge keys; entries that are not texts are dropped
    static Reputation fromJson(const Json& record);
};

// The entry's tier word ("newcomer" when absent or not a text).
QString entryTier(const Json& entry);

}  // namespace discussion_contributors
