#pragma once
#include <QWidget>
#include <functional>

#include "app/widgets/video_bookmarks_sheet.h"

class Tappable;

// The older player's floating bookmark buttons, in the screen's bottom-right corner:
//         (▤)      a small round button, "Show bookmarks": the lecture's bookmarks sheet
//   [🔖 Bookmark]  the bookmark button: a label, then a bookmark at the position of the press
// Both reach the same server bookmarks; the sheet's rows seek the player.
class VideoBookmarkFabCluster : public QWidget {
    Q_OBJECT
public:
    // The corner margin of a floating button.
    static constexpr int kMargin = 16;

    // `position` gives the player's position in seconds, `onSeek` moves it; `actions` empty: the
    // app's own.
    VideoBookmarkFabCluster(QString contentId, QString videoUrl, std::function<double()> position,
                            std::function<void(qint64 seconds)> onSeek, video_bookmarks::VideoBookmarkActions actions,
                            QWidget* parent);

    QString listHeroTag() const { return QStringLiteral("bm_list_") + contentId_; }
    Tappable* listButton() const { return list_; }
    VideoBookmarkFab* bookmarkButton() const { return fab_; }
    void openBookmarks();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QString contentId_;
    QString videoUrl_;
    std::function<void(qint64)> onSeek_;
    video_bookmarks::VideoBookmarkActions actions_;
    Tappable* list_ = nullptr;
    VideoBookmarkFab* fab_ = nullptr;
};
