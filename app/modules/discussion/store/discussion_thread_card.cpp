/*
 * Works out the texts, chips and flags of a thread card. fromSummary() reads the JSON once into a
 * plain Card, and the other methods derive their results from those fields without changing them.
 * Where time matters, the moment is passed in, so a result follows from its input alone. The free
 * functions serve the lists around the cards: initials and palette index of a name, the address of
 * a list call, and the order of the raw summaries.
 */
#include "app/modules/discussion/store/discussion_thread_card.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

#include "app/modules/discussion/store/discussion_preview_text.h"
#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace discussion_thread_card {

Card Card::fromSummary(const Json& s, const QString& currentUserId) {
    Card c;
    c.displayId = dr::text(s, "mcq_display_id");
    c.questionId = dr::text(s, "question_id");
    c.question = dr::text(s, "question_text_cached");
    c.topic = dr::text(s, "topic_name_cached");
    c.lastPostAt = dr::text(s, "last_post_at");
    c.status = dr::text(s, "status");
    c.opName = dr::trimmed(s, "op_name");
    c.opUserId = dr::trimmed(s, "op_user_id");
    c.bestPostId = dr::text(s, "best_post_id");
    c.posts = dr::count(s, "post_count");
    c.upvotes = dr::count(s, "total_upvotes");
    c.views = dr::count(s, "views");
    c.participants = dr::count(s, "participant_count");
    // When "thread_has_faculty" is present it decides, even if it is false and
    // "has_faculty_answer" is true; the second key counts only in its absence.
    c.faculty = s.contains("thread_has_faculty") ? dr::flag(s, "thread_has_faculty") : dr::flag(s, "has_faculty_answer");
    c.ai = dr::flag(s, "has_ai_answer");
    c.hot = dr::flag(s, "is_hot");
    // Both ids must be filled: with no current user and no author given, two empty texts would
    // compare equal and mark the thread as the reader's own.
    c.isMine = !currentUserId.isEmpty() && !c.opUserId.isEmpty() && c.opUserId == currentUserId;
    return c;
}

bool Card::bestChosen() const { return !bestPostId.isEmpty() || status == QLatin1String("resolved"); }

// Must stay in step with the "ai_only" branch of authorName(), or the name shown and this answer
// would disagree.
bool Card::isAiAuthor() const { return opName.isEmpty() && ai && status == QLatin1String("ai_only"); }

QString Card::authorName() const {
    if (!opName.isEmpty()) return opName;
    if (ai && status == QLatin1String("ai_only")) return QStringLiteral("Morventa Vidir");
    if (faculty) return QStringLiteral("Faculty");
    return QStringLiteral("Student");
}

QString Card::countsLine() const {
    QStringList parts{QStringLiteral("💬 %1").arg(posts), QStringLiteral("👍 %1").arg(upvotes)};
    // With 3 posts, 5 upvotes, 1 view and 1 participant the line reads "💬 3 · 👍 5 · 1 view": posts
    // and upvotes appear even at 0, views from 1, participants from 2.
    if (views > 0) parts << (views == 1 ? QStringLiteral("1 view") : QStringLiteral("%1 views").arg(views));
    if (participants > 1) parts << QStringLiteral("👤 %1").arg(participants);
    return parts.join(QStringLiteral(" · "));
}

std::optional<Chip> Card::answerBadge() const {
    if (faculty) return Chip{QStringLiteral("Faculty"), QStringLiteral("verified"), Tone::success};
    if (ai) return Chip{QStringLiteral("AI"), QStringLiteral("auto_awesome"), Tone::accent};
    return std::nullopt;
}

QList<Chip> Card::statusChips() const {
    QList<Chip> chips;
    // At most one chip comes from this chain, so the order matters: among "awaiting" threads an AI
    // answer wins over the reader's own thread, and the plain chip is left for the rest. An
    // "ai_only" thread with a named author gets none here.
    if (status == QLatin1String("faculty_answered")) chips << Chip{QStringLiteral("Faculty answered"), QStringLiteral("verified"), Tone::success};
    else if (status == QLatin1String("resolved")) chips << Chip{QStringLiteral("Resolved"), QStringLiteral("check_circle"), Tone::success};
    else if (status == QLatin1String("ai_only") && opName.isEmpty()) chips << Chip{QStringLiteral("AI only"), QStringLiteral("smart_toy"), Tone::accent};
    else if (status == QLatin1String("awaiting") && ai) chips << Chip{QStringLiteral("AI answered"), QStringLiteral("auto_awesome"), Tone::accent};
    else if (status == QLatin1String("awaiting") && isMine) chips << Chip{QStringLiteral("AI thinking…"), QStringLiteral("hourglass_empty"), Tone::warning};
    else if (status == QLatin1String("awaiting")) chips << Chip{QStringLiteral("Awaiting"), QStringLiteral("hourglass_empty"), Tone::warning};
    if (bestChosen() && status != QLatin1String("resolved"))
        chips << Chip{QStringLiteral("Best answer chosen"), QStringLiteral("workspace_premium"), Tone::success};
    if (hot) chips << Chip{QStringLiteral("Hot"), QStringLiteral("local_fire_department"), Tone::danger};
    return chips;
}

bool Card::showsStuckHint(const QDateTime& now) const {
    if (!isMine || status != QLatin1String("awaiting") || ai || faculty) return false;
    const QDateTime at = QDateTime::fromString(lastPostAt, Qt::ISODateWithMs);
    const QDateTime last = at.isValid() ? at : QDateTime::fromString(lastPostAt, Qt::ISODate);
    if (lastPostAt.isEmpty() || !last.isValid()) return false;
    const qint64 age = last.secsTo(now);
    // Both ends count: an age of 60 s or 21600 s shows the hint, 59 s or 21601 s does not. A time
    // in the future gives a negative age and no hint.
    return age >= 60 && age <= 6 * 3600;
}

QString Card::subtitle(const QDateTime& now) const {
    QStringList parts;
    for (const QString& part : {discussion_preview_text::relativeTime(lastPostAt, now), displayId, topic})
        if (!part.isEmpty()) parts << part;
    return parts.join(QStringLiteral(" · "));
}

QString initials(const QString& name) {
    const QString trimmedName = name.trimmed();
    if (trimmedName.isEmpty() || trimmedName.compare(QLatin1String("anonymous"), Qt::CaseInsensitive) == 0) return QStringLiteral("?");
    const QStringList words = trimmedName.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    if (words.size() == 1) return words.first().left(1).toUpper();
    return (words.first().left(1) + words.last().left(1)).toUpper();
}

int avatarIndex(const QString& name) {
    // "Al" gives 65 + 108 = 173, and 173 % 7 = 5. An empty name gives 0.
    qint64 sum = 0;
    for (const QChar ch : name) sum += ch.unicode();
    return int(sum % 7);
}

QString listAddress(const QString& path, const QString& topic, const QString& label) {
    QStringList filters;
    const auto encoded = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
    if (!topic.isEmpty()) filters << QStringLiteral("topic=") + encoded(topic);
    if (!label.isEmpty()) filters << QStringLiteral("label=") + encoded(label);
    if (filters.isEmpty()) return path;
    // "/x?page=2" with the topic "A&B" becomes "/x?page=2&topic=A%26B"; left unencoded, the "&" in
    // the topic would start another parameter.
    return path + (path.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?')) + filters.join(QLatin1Char('&'));
}

QList<Json> sortedByLastPost(QList<Json> items) {
    // Comparing as text gives the order in time only while the stamps share one format and zone.
    // The stable sort keeps threads with equal stamps, or with none, in the order they came.
    std::stable_sort(items.begin(), items.end(), [](const Json& a, const Json& b) { return dr::text(a, "last_post_at") > dr::text(b, "last_post_at"); });
    return items;
}

}  // namespace discussion_thread_card
