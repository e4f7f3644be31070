#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/featured/featured.h"
#include "app/modules/video_player/video_player.h"

class QVBoxLayout;
class ReportTabStrip;
class VideoCategoryStore;

// One featured video ("featuredvideo"): a black header with Back and the title, the hosted
// video's web player (its "video_url" is the hosted video's id), and two tabs: the video's
// chapters and the other featured videos. A chapter starts the web player at its second.
class FeaturedVideoView : public QWidget {
    Q_OBJECT
public:
    // The web player of a video id; production's is `WindowVimeoPlayer` on the host's web view
    // under the build setting's embed root.
    using PlayerFactory = std::function<WindowVimeoPlayer*(const QString& videoId, WindowVimeoPlayer::Callbacks, QWidget* parent)>;

    FeaturedVideoView(std::optional<featured_list_model::Videos> video, QList<featured_list_model::Videos> list,
                      PlayerFactory player = {}, QWidget* parent = nullptr);
    // The texts of the rows of the current tab (tests).
    QStringList rowTexts() const { return rows_; }
    void selectTab(int index);
    // Full screen as the player reports it: only the header and the player stay, the player
    // taller.
    void setFullScreen(bool fullScreen);
    bool isPlayerFullScreen() const { return fullScreen_; }
    WindowVimeoPlayer* player() const { return player_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VideoCategoryStore* store() const;
    void rebuild();
    void playFrom(qint64 seconds);
    void leave();
    void sizePlayer();
    void sizeChapters();

    std::optional<featured_list_model::Videos> video_;
    QList<featured_list_model::Videos> list_;
    ReportTabStrip* tabs_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* page_ = nullptr;
    bool chaptersList_ = false;  // the tab shows the chapters list (not the no-content text)
    QStringList rows_;
    bool started_ = false;
    bool leaving_ = false;
    bool fullScreen_ = false;
    WindowVimeoPlayer* player_ = nullptr;
};
