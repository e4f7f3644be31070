#pragma once
#include <QWidget>
#include <optional>

#include "app/modules/featured/featured.h"

class IconButton;
class QVBoxLayout;
class ReportTabStrip;
class VideoCategoryStore;

// One featured video ("featuredvideo"): a black header with Back and the title, the player
// area, and two tabs: the video's chapters and the other featured videos. The video plays in
// the app's lecture player (the embedded web player is not part of this program yet); a chapter
// opens it at its time.
class FeaturedVideoView : public QWidget {
    Q_OBJECT
public:
    FeaturedVideoView(std::optional<featured_list_model::Videos> video, QList<featured_list_model::Videos> list, QWidget* parent = nullptr);
    // The texts of the rows of the current tab (tests).
    QStringList rowTexts() const { return rows_; }
    void selectTab(int index);
    // Full screen as the player reports it: only the header and the player stay, the player
    // taller. The toggle in the header stands in for the player's own full-screen control.
    void setFullScreen(bool fullScreen);
    bool isPlayerFullScreen() const { return fullScreen_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VideoCategoryStore* store() const;
    void rebuild();
    void play(std::optional<qint64> atSeconds);
    void leave();
    void sizePlayer();

    std::optional<featured_list_model::Videos> video_;
    QList<featured_list_model::Videos> list_;
    ReportTabStrip* tabs_ = nullptr;
    QVBoxLayout* body_ = nullptr;
    QWidget* page_ = nullptr;
    QStringList rows_;
    bool started_ = false;
    bool leaving_ = false;
    bool fullScreen_ = false;
    QWidget* player_ = nullptr;
    IconButton* fullScreenButton_ = nullptr;
};
