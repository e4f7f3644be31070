/*
 * Turns contributor and reputation records into the words, labels and icons shown for them. The
 * label, icon and glyph of a tier are read from one table row found by tierOf, so they cannot
 * disagree; tierWord works on the word itself and does not consult that table. The text readers
 * check that a member is present and is a string before converting it, so a malformed record gives
 * defaults rather than an exception.
 */
#include "app/modules/discussion/store/discussion_contributors.h"

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace discussion_contributors {

namespace {

// The texts are UTF-8 literals except the icon name, which tierIcon reads as Latin-1, so icon must
// stay plain ASCII.
struct Tier {
    const char* word;
    const char* label;
    const char* icon;
    const char* glyph;
};

// The match is exact and case-sensitive: "sage" finds its row, "Sage" falls through to the
// newcomer. The returned reference points to static storage and stays valid.
const Tier& tierOf(const QString& word) {
    static const Tier tiers[] = {
        {"sage", "🏆 Sage", "school", "🏆"},        {"mentor", "🥇 Mentor", "school", "🥇"},
        {"scholar", "📚 Scholar", "menu_book", "·"}, {"helper", "⭐ Helper", "handshake", "⭐"},
        {"contributor", "✦ Contributor", "star", "✦"},
    };
    // Kept out of the array because it doubles as the fallback; the word "newcomer" reaches it the
    // same way as an unknown one.
    static const Tier newcomer{"newcomer", "👋 Newcomer", "person_outline", "·"};
    for (const Tier& t : tiers)
        if (word == QLatin1String(t.word)) return t;
    return newcomer;
}

QString nameText(const Json& user, const char* key) {
    return user.contains(key) && user[key].is_string() ? QString::fromStdString(user[key].get<std::string>()) : QString();
}

}  // namespace

QString displayName(const Json& entry) {
    // The empty object stands in for a bad "user_id", so nameText finds no names in it and the
    // fallback below applies.
    const Json user = entry.is_object() && entry.contains("user_id") && entry["user_id"].is_object() ? entry["user_id"] : Json::object();
    const QString first = nameText(user, "firstname").trimmed();
    // Without a first name the row says "Student" rather than the contributor's e-mail address:
    // the leaderboard is shown to every student, and an address is private contact data that a
    // ranking has no need to publish.
    if (first.isEmpty()) return QStringLiteral("Student");
    // The outer trim removes the separator when the last name is blank: " Ann " with "" becomes
    // "Ann ", then "Ann".
    return (first + QLatin1Char(' ') + nameText(user, "lastname").trimmed()).trimmed();
}

QString tierLabel(const QString& tier) { return QString::fromUtf8(tierOf(tier).label); }
QString tierIcon(const QString& tier) { return QString::fromLatin1(tierOf(tier).icon); }
QString tierGlyph(const QString& tier) { return QString::fromUtf8(tierOf(tier).glyph); }

// An unlisted word keeps its own text here: "gold" gives "Gold", while tierLabel gives the
// newcomer label for it.
QString tierWord(const QString& tier) {
    if (tier.isEmpty()) return QStringLiteral("Newcomer");
    return tier.left(1).toUpper() + tier.mid(1);
}

QString badgeLabel(const QString& key) {
    static const QList<QPair<QString, QString>> badges{
        {QStringLiteral("scholar"), QStringLiteral("📚 Scholar")},
        {QStringLiteral("streak_master"), QStringLiteral("🔥 Streak Master")},
        {QStringLiteral("helping_hand"), QStringLiteral("🤝 Helping Hand")},
        {QStringLiteral("best_answer"), QStringLiteral("✅ Best Answer")},
        {QStringLiteral("community_pillar"), QStringLiteral("🏛 Community Pillar")},
    };
    for (const auto& [k, label] : badges)
        if (k == key) return label;
    return key;
}

// A text is returned unchecked, even when empty or unlisted; tierOf and tierWord each handle those
// cases.
QString entryTier(const Json& entry) {
    const QString tier = entry.is_object() && entry.contains("badge_tier") && entry["badge_tier"].is_string()
                             ? QString::fromStdString(entry["badge_tier"].get<std::string>())
                             : QStringLiteral("newcomer");
    return tier;
}

Reputation Reputation::fromJson(const Json& record) {
    Reputation r;
    if (!record.is_object()) return r;
    r.score = dr::count(record, "score");
    r.postCount = dr::count(record, "post_count");
    r.upvotesReceived = dr::count(record, "upvotes_received");
    r.facultyAnswersReceived = dr::count(record, "faculty_answers_received");
    r.aiAnswersHelpful = dr::count(record, "ai_answers_helpful");
    r.tier = entryTier(record);
    r.rankLabel = record.contains("rank_label") && record["rank_label"].is_string() ? QString::fromStdString(record["rank_label"].get<std::string>()) : QString();
    if (record.contains("badges_earned") && record["badges_earned"].is_array())
        for (const Json& b : record["badges_earned"])
            if (b.is_string()) r.badges << QString::fromStdString(b.get<std::string>());
    return r;
}

}  // namespace discussion_contributors
