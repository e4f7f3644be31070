/*
 * Maps the fields of a post to fixed looks and the age of a post to words. The tint is read from
 * the post record itself, while the role mark and the tier take plain strings and fall back to a
 * neutral look for a value they don't know. No function here keeps state between calls, apart from
 * a constant table of tiers.
 */
#include "app/modules/discussion/store/discussion_post_look.h"

#include "app/modules/discussion/store/discussion_records.h"

namespace dr = discussion_records;

namespace discussion_post_look {

// The order decides when several marks apply: a pinned best answer is success, and the same post
// under review is warning.
Tone tint(const Json& post) {
    if (dr::flag(post, "hidden_pending_review")) return Tone::warning;
    if (dr::flag(post, "is_accepted_answer")) return Tone::success;
    const QString type = dr::authorType(post);
    if (dr::flag(post, "is_pinned") || type == QLatin1String("ai") || type == QLatin1String("faculty")) return Tone::accent;
    return Tone::none;
}

RoleMark roleMark(const QString& authorType) {
    if (authorType == QLatin1String("faculty")) return {QStringLiteral("FACULTY"), QStringLiteral("shield"), Tone::accent, true};
    if (authorType == QLatin1String("ai")) return {QStringLiteral("AI"), QStringLiteral("auto_awesome"), Tone::accent, false};
    if (authorType == QLatin1String("admin")) return {QStringLiteral("Admin"), QStringLiteral("shield"), Tone::warning, false};
    return {QStringLiteral("Student"), QStringLiteral("person"), Tone::muted, false};
}

Tier tier(const QString& authorTier) {
    static const QList<std::pair<QString, Tier>> tiers{
        {QStringLiteral("sage"), {QStringLiteral("Sage"), QStringLiteral("Sage"), Tone::warning}},
        {QStringLiteral("mentor"), {QStringLiteral("Mentor"), QStringLiteral("Mentor"), Tone::warning}},
        {QStringLiteral("scholar"), {QStringLiteral("Scholar"), QStringLiteral("Scholar"), Tone::accent}},
        {QStringLiteral("helper"), {QStringLiteral("Helper"), QStringLiteral("Helper"), Tone::success}},
        {QStringLiteral("contributor"), {QStringLiteral("Contributor"), QStringLiteral("Contributor"), Tone::success}},
    };
    // The match is exact and case-sensitive, so "Sage" with a capital is an unknown tier.
    for (const auto& [key, t] : tiers)
        if (key == authorTier) return t;
    return {QString(), QStringLiteral("Contributor"), Tone::muted};
}

QString underReviewText(bool own) { return own ? QStringLiteral("Only visible to you — under review") : QStringLiteral("Under review"); }

// Each unit is cut down, not rounded, before the next is derived: 7199 seconds are 119 minutes,
// hence 1 hour, and read "an hour ago".
QString relativeAgo(const QDateTime& then, const QDateTime& now) {
    const qint64 seconds = then.secsTo(now);
    if (seconds < 45) return QStringLiteral("just now");  // a time in the future reads the same
    if (seconds < 120) return QStringLiteral("a minute ago");
    const qint64 minutes = seconds / 60;
    if (minutes < 60) return QStringLiteral("%1 min ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 2) return QStringLiteral("an hour ago");
    if (hours < 24) return QStringLiteral("%1 h ago").arg(hours);
    const qint64 days = hours / 24;
    // This counts elapsed time, not calendar days: 24 to 47 full hours read "yesterday", even when
    // the date has changed twice.
    if (days < 2) return QStringLiteral("yesterday");
    if (days < 30) return QStringLiteral("%1 d ago").arg(days);
    if (days / 30 < 12) return QStringLiteral("%1 mo ago").arg(days / 30);
    return QStringLiteral("%1 yr ago").arg(days / 365);
}

}  // namespace discussion_post_look
