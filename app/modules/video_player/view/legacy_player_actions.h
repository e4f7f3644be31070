#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/widgets/video_bookmarks_sheet.h"

class KitText;
class VideoPlayerStore;
namespace sheet_parts { class CtaButton; }

// The older player's lecture line and action row, under the picture:
//   Cardiac cycle                                     (title, then its length: "12 min 5 s")
//   12 min 5 s
//   ───────────────────────────────────────────────
//      Chapters        Complete|Completed        Bookmark|Bookmarked
// Complete and Bookmark flip at once and then tell the server (each tap sends its request);
// without an id of the lecture they only say so in the log.
class LegacyPlayerActions : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        // The watch history's "completed" record of the lecture.
        std::function<QCoro::Task<void>(QString contentId)> createHistory;
        // Flips the lecture's bookmark on the server.
        std::function<QCoro::Task<bool>(QString contentId)> toggleBookmark;
        // The "video_watch" event sent with a completion (length, id, watched seconds).
        std::function<QCoro::Task<void>(qint64 durationSeconds, QString contentId, qint64 watchedSeconds)> watchEvent;
        // Shows the lecture's chapters.
        std::function<void()> showChapters;
        // The server's position bookmarks of the floating bookmark buttons (empty: the app's own).
        video_bookmarks::VideoBookmarkActions bookmarks;
    };

    // `download`: the lecture's download entry, at the right of its line (may be none).
    LegacyPlayerActions(VideoPlayerStore* store, Actions actions, QWidget* parent = nullptr, QWidget* download = nullptr);

    bool completed() const { return completed_; }
    bool bookmarked() const { return bookmarked_; }
    // Follows the topic's title and length once the server's rows of the lecture arrive.
    void refresh();

private:
    void toggleCompleted();
    void toggleBookmarked();
    void paint();

    VideoPlayerStore* store_;
    Actions actions_;
    bool completed_ = false;
    bool bookmarked_ = false;
    KitText* title_ = nullptr;
    KitText* length_ = nullptr;
    sheet_parts::CtaButton* complete_ = nullptr;
    sheet_parts::CtaButton* bookmark_ = nullptr;
};
