#pragma once
#include <QColor>
#include <QList>
#include <QString>
#include <optional>

#include "app/services/community/social_media_service.h"

// The social feed's and the home rail's looks, sections and counts.
namespace social_feed_rules {

// How the feed screen draws a platform: label, brand colour, icon, action word, audience noun.
struct PlatformLook {
    QString label;
    QColor color;
    QString icon;
    QString action;
    QString audience;
};
PlatformLook feedLook(const QString& platform);

// How the home rail's channel cards draw a platform (its own table: "Like" for Facebook, grey
// for the unknown).
struct RailLook {
    QColor color;
    QString icon;
    QString action;
};
RailLook railLook(const QString& platform);

// The feed's sections, each in server order (an item may sit in several).
struct Sections {
    std::optional<SocialContent> hero;
    QList<SocialContent> shorts;
    QList<SocialContent> videos;
    QList<SocialContent> instagram;
    QList<SocialContent> more;
};
Sections sectionsOf(const QList<SocialContent>& content);

// The feed's short counts: 950, 1.5K, 12.0K, 2.5M, 1.0B (one decimal, never carried up a unit).
QString feedCount(qint64 n);
// The rail's: "K" and "M" only.
QString railCount(qint64 n);
// "<count> subscribers" for YouTube channels on the rail, "followers" for any other.
QString railAudience(const SocialChannel& channel);

}  // namespace social_feed_rules
