#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

struct RecentVideoEntry;
struct StudySessionItem;

// The argument maps the video home and the study session open the player ("videoplaydetail")
// with.
namespace player_arguments {

// From a recent video; `withSources` adds its addresses and content id (the continue-watching
// rows), which the plan and review rows leave to the player to look up.
QVariantMap fromRecent(const RecentVideoEntry& entry, bool withSources);
// From a row the server picked: the content id is also the title id.
QVariantMap fromServer(const QString& contentId, const QString& title, const std::optional<QString>& contentUrl,
                       qint64 startSeconds);
// One item of today's study session.
QVariantMap fromSessionItem(const StudySessionItem& item);

}  // namespace player_arguments
