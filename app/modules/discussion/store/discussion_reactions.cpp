/*
 * Keeps a post's four reaction fields consistent as the student reacts. For a tap, afterTap gives
 * the new reaction, keep saves the fields and must run before apply changes them; then adopt
 * writes the server's values or restore puts the saved ones back. The JSON post passed in holds
 * all the state.
 */
#include "app/modules/discussion/store/discussion_reactions.h"

#include <algorithm>

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace discussion_reactions {

namespace {
const QString kThumbsUp = QStringLiteral("👍");

qint64 countIn(const Json& counts, const std::string& key, qint64 missing) {
    if (!counts.is_object() || !counts.contains(key)) return missing;
    const Json& v = counts[key];
    return v.is_number() ? qint64(v.get<double>()) : missing;
}
}  // namespace

QStringList emojis() {
    // describe and icon look names up by position in this list, so the three lists must keep the
    // same order and length. The heart includes its variation selector; without it the comparison
    // fails and the fallback name is used.
    return {QStringLiteral("👍"), QStringLiteral("\u2764\uFE0F"), QStringLiteral("🎉"), QStringLiteral("🤔"), QStringLiteral("🚀")};
}

QString describe(const QString& emoji) {
    const QStringList names{QStringLiteral("Thumbs up"), QStringLiteral("Heart"), QStringLiteral("Celebrate"), QStringLiteral("Thinking"), QStringLiteral("Rocket")};
    const int at = int(emojis().indexOf(emoji));
    return at >= 0 ? names[at] : QStringLiteral("Emoji");
}

QString icon(const QString& emoji) {
    const QStringList icons{QStringLiteral("thumb_up"), QStringLiteral("favorite"), QStringLiteral("celebration"), QStringLiteral("help"), QStringLiteral("rocket_launch")};
    const int at = int(emojis().indexOf(emoji));
    return at >= 0 ? icons[at] : QStringLiteral("mood");
}

QString afterTap(const Json& post, const QString& emoji) { return dr::text(post, "my_reaction") == emoji ? QString() : emoji; }

void apply(Json& post, const QString& reaction) {
    Json counts = post.contains("reaction_counts") && post["reaction_counts"].is_object() ? post["reaction_counts"] : Json::object();
    const QString current = dr::text(post, "my_reaction");
    if (!current.isEmpty()) {
        const std::string key = current.toStdString();
        // A current reaction with no count is taken as 1, so removing it gives 0 and drops the
        // key.
        const qint64 n = std::max<qint64>(0, countIn(counts, key, 1) - 1);
        if (n == 0) counts.erase(key);
        else counts[key] = n;
    }
    if (!reaction.isEmpty()) {
        const std::string key = reaction.toStdString();
        // Worked example: with 👍 3 and 🎉 1, moving from 🎉 to 👍 erases the 🎉 key and leaves 👍 4,
        // and upvote_count below becomes 4. Choosing the current reaction again lowers and raises
        // the same count, so it ends unchanged.
        counts[key] = countIn(counts, key, 0) + 1;
    }
    post["my_reaction"] = reaction.isEmpty() ? Json() : Json(reaction.toStdString());
    post["reaction_counts"] = counts;
    post["did_i_upvote"] = reaction == kThumbsUp;
    post["upvote_count"] = countIn(counts, kThumbsUp.toStdString(), 0);
}

Json keep(const Json& post) {
    Json kept = Json::object();
    for (const char* key : {"my_reaction", "reaction_counts", "did_i_upvote", "upvote_count"})
        kept[key] = post.contains(key) ? post[key] : Json();
    return kept;
}

void restore(Json& post, const Json& kept) {
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it.value().is_null()) post.erase(it.key());
        else post[it.key()] = it.value();
    }
}

void adopt(Json& post, const Json& data) {
    const Json mine = data.contains("my_reaction") ? data["my_reaction"] : Json();
    post["my_reaction"] = mine;
    post["reaction_counts"] = data.contains("reaction_counts") && data["reaction_counts"].is_object() ? data["reaction_counts"] : Json::object();
    post["upvote_count"] = data.contains("upvote_count") && data["upvote_count"].is_number() ? data["upvote_count"] : Json(0);
    // The flag is derived from the reaction, not read from the answer, so the two cannot disagree.
    post["did_i_upvote"] = mine.is_string() && QString::fromStdString(mine.get<std::string>()) == kThumbsUp;
}

qint64 chipCount(const Json& post, const QString& emoji) {
    const Json counts = post.contains("reaction_counts") && post["reaction_counts"].is_object() ? post["reaction_counts"] : Json::object();
    if (counts.contains(emoji.toStdString())) return countIn(counts, emoji.toStdString(), 0);
    // The upvotes stand in only while the counts are empty: with 🎉 2 counted and no 👍 key, the
    // thumbs-up shows 0.
    if (emoji == kThumbsUp && counts.empty()) return dr::count(post, "upvote_count");
    return 0;
}

}  // namespace discussion_reactions
