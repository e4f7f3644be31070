/*
 * Maps related questions, notes and videos to named routes with their arguments, and words the
 * rows and chips of the card that lead there. Each function works only from its parameters. video
 * relies on timestampSeconds to turn the server's time text into a start position.
 */
#include "app/modules/solutions/store/related_targets.h"

namespace related_targets {

std::optional<RouteTarget> practiceSet(const QStringList& questionIds) {
    QStringList ids;
    // Trimming only decides whether an id is blank; the ids that are kept go on unchanged.
    for (const QString& id : questionIds)
        if (!id.trimmed().isEmpty()) ids << id;
    if (ids.isEmpty()) return std::nullopt;
    return RouteTarget{QStringLiteral("brainquicklaunch"),
                       {{QStringLiteral("preset"), QStringLiteral("similar_mcqs")}, {QStringLiteral("question_ids"), ids}}};
}

// The note's id fills both titleId and contentId, and the note is always opened as not downloaded.
RouteTarget note(const RelatedNote& n) {
    return {QStringLiteral("notesreadview"),
            {{QStringLiteral("contentUrl"), n.contentUrl},
             {QStringLiteral("title"), n.title},
             {QStringLiteral("titleId"), n.id},
             {QStringLiteral("contentId"), n.id},
             {QStringLiteral("isDownloaded"), false}}};
}

RouteTarget video(const RelatedVideo& v) {
    QVariantMap args{{QStringLiteral("videoUrl"), v.videoUrl},
                     {QStringLiteral("title"), v.title.isEmpty() ? QStringLiteral("Video") : v.title},
                     {QStringLiteral("titleId"), v.id},
                     {QStringLiteral("contentId"), v.id}};
    // Only the first timestamp counts. "12:40" gives pauseTime "760", passed as text; a time that
    // cannot be read leaves the argument out and the video still opens.
    if (!v.matchedTimestamps.isEmpty())
        if (const std::optional<int> at = timestampSeconds(v.matchedTimestamps.first().time))
            args.insert(QStringLiteral("pauseTime"), QString::number(*at));
    return {QStringLiteral("videoplaydetail"), args};
}

std::optional<int> timestampSeconds(const QString& time) {
    const QStringList parts = time.trimmed().split(QLatin1Char(':'));
    // A bare "45" is refused, since it does not say whether it means minutes or seconds.
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    int seconds = 0;
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const int value = parts[i].toInt(&ok);
        // Minutes and seconds after the first part stay below 60.
        if (!ok || value < 0 || (i > 0 && value >= 60)) return std::nullopt;
        // Each step moves the total up one unit of 60. "1:02:03" goes 1, then 62, then 3723. The
        // first part has no upper limit, so "75:00" gives 4500.
        seconds = seconds * 60 + value;
    }
    return seconds;
}

bool hasContent(const std::optional<SimilarMCQsResult>& similar, const std::optional<RelatedContentResult>& related) {
    // An absent result counts as no content, so either result alone can make the section show.
    return (similar && similar->total >= 1) || (related && !related->isEmpty());
}

QString practiceTitle(const SimilarMCQsResult& similar) { return QStringLiteral("%1 similar MCQs in Q Bank").arg(similar.total); }

QString practiceSubtitle(const SimilarMCQsResult& similar) {
    // Without an attempt there is no record to quote, so the row invites practice instead.
    if (similar.attempted < 1) return QStringLiteral("Practice variants of this concept");
    return QStringLiteral("You've attempted %1 · %2 correct").arg(similar.attempted).arg(similar.correct);
}

QString videoSubtitle(const RelatedVideo& v) {
    if (v.matchedTimestamps.isEmpty()) return QStringLiteral("Watch the lecture covering this topic");
    const MatchedTimestamp& first = v.matchedTimestamps.first();
    // Both texts go in with a single arg call, so a percent sign followed by a digit in the time
    // is not taken for a placeholder.
    return QStringLiteral("Jump to %1 · %2").arg(first.time, first.matchedConcept);
}

// Tiers are matched exactly, including case.
std::optional<TierChip> tierChip(const QString& tier) {
    if (tier == QLatin1String("same_concept"))
        return TierChip{QStringLiteral("Strongly related"), QStringLiteral("Same concept as this question — strongest match"),
                        QStringLiteral("verified"), true};
    if (tier == QLatin1String("super_concept"))
        return TierChip{QStringLiteral("Cross-topic"), QStringLiteral("Same teaching unit, found across topic boundaries"),
                        QStringLiteral("hub"), false};
    return std::nullopt;
}

}  // namespace related_targets
