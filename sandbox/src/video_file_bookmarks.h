#pragma once
#include <QList>
#include <QString>

namespace sandbox {

// One whole-video save ("bookmark_level" "file") a user made from the lecture player.
struct VideoFileBookmarkMark {
    QString contentId;
    QString at;
};

// The user's whole-video saves, oldest first, one per lecture; the unified bookmark list shows them.
QList<VideoFileBookmarkMark> videoFileBookmarksOf(const QString& userId);
// Forgets the whole-video save of one lecture (a removal from the unified list); how many went.
int forgetVideoFileBookmarks(const QString& userId, const QString& contentId);

}  // namespace sandbox
