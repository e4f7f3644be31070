/*
 * Builds the player's argument map from three sources: a recent entry, a server pick and a study
 * session item. All three write the start position as text in whole seconds under the same key,
 * and leave out a video address their source does not have.
 */
#include "app/modules/video_catalogue/store/player_arguments.h"

#include "app/services/enrichment/video_ai_lookups.h"
#include "app/services/recents/recent_video_entry.h"

namespace {
// Leaves the key out for an absent or empty value, so a lookup by key finds nothing instead of an
// empty address.
void playerArgumentsPutIfSet(QVariantMap& args, const QString& key, const std::optional<QString>& value) {
    if (value && !value->isEmpty()) args.insert(key, *value);
}
}  // namespace

QVariantMap player_arguments::fromRecent(const RecentVideoEntry& e, bool withSources) {
    QVariantMap args{{QStringLiteral("title"), e.title},
                     {QStringLiteral("titleId"), e.videoId},
                     {QStringLiteral("category_name"), e.categoryName.value_or(QString())},
                     {QStringLiteral("subcategory_name"), e.subcategoryName.value_or(QString())},
                     {QStringLiteral("topic_name"), e.topicName.value_or(QString())}};
    // Unlike the three names above, which fall back to empty text, the topic id is added only when
    // the entry has one.
    if (e.topicId) args.insert(QStringLiteral("topicId"), *e.topicId);
    // A record without a place leaves the start to the player: the server's saved place.
    if (e.positionSeconds) args.insert(QStringLiteral("pauseTime"), QString::number(*e.positionSeconds));
    if (withSources) {
        playerArgumentsPutIfSet(args, QStringLiteral("videoPlayUrl"), e.contentUrl);
        playerArgumentsPutIfSet(args, QStringLiteral("hlsLink"), e.hlsUrl);
        playerArgumentsPutIfSet(args, QStringLiteral("contentId"), e.contentId);
    }
    return args;
}

// The start is always written, so 0 is passed as "0", whereas fromRecent omits the key when no
// position is known.
QVariantMap player_arguments::fromServer(const QString& contentId, const QString& title, const std::optional<QString>& contentUrl,
                                         qint64 startSeconds) {
    QVariantMap args{{QStringLiteral("title"), title},
                     {QStringLiteral("titleId"), contentId},
                     {QStringLiteral("contentId"), contentId},
                     {QStringLiteral("pauseTime"), QString::number(startSeconds)}};
    if (contentUrl) args.insert(QStringLiteral("videoPlayUrl"), *contentUrl);
    return args;
}

QVariantMap player_arguments::fromSessionItem(const StudySessionItem& item) {
    QVariantMap args{{QStringLiteral("title"), item.title},
                     {QStringLiteral("titleId"), item.contentId},
                     {QStringLiteral("contentId"), item.contentId},
                     {QStringLiteral("topicId"), item.topicId},
                     {QStringLiteral("pauseTime"), QString::number(item.resumeSeconds)},
                     {QStringLiteral("thumbnail"), item.thumbnail}};
    // The item's addresses are plain strings, so emptiness is what marks one as absent.
    if (!item.contentUrl.isEmpty()) args.insert(QStringLiteral("videoPlayUrl"), item.contentUrl);
    if (!item.hlsUrl.isEmpty()) args.insert(QStringLiteral("hlsLink"), item.hlsUrl);
    return args;
}
