#pragma once
#include <QString>

// Reviews, blog and social feed. Every screen opens by its route name; the home places the
// "Watch & follow" rail by the name `homeRailRoute()` (no arguments).
namespace reading_feed {
inline QString reviewsRoute() { return QStringLiteral("testimonialscreen"); }
inline QString socialFeedRoute() { return QStringLiteral("socialmedia"); }
inline QString blogRoute() { return QStringLiteral("blogscreen"); }
// {"blogId": the article's id} (or {"slug": its alias or id}, from a blog link).
inline QString articleRoute() { return QStringLiteral("blogdetailsscreen"); }
inline QString homeRailRoute() { return QStringLiteral("homeSocialRail"); }
}  // namespace reading_feed
