#pragma once
#include <QString>
#include <QCoroTask>

// Where "save for later" writes: the lecture's content bookmark (which queues itself when the
// network is down and throws on any other failure) and, beside it, the whole-video entry of
// the unified bookmarks.
class VideoSaveForLater {
public:
    virtual ~VideoSaveForLater() = default;
    virtual QCoro::Task<void> createBookmarkContent(QString contentId) = 0;
    // Unsaving is a call of its own: a replayed save or removal keeps its meaning.
    virtual QCoro::Task<void> removeBookmarkContent(QString contentId) = 0;
    // `saved`: the video was saved before, so its entry is removed. Failures are silent.
    virtual QCoro::Task<void> updateUnifiedBookmark(QString contentId, bool saved) = 0;
};
