#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

class KitText;
namespace sheet_parts { class CtaButton; }
namespace player_chrome_parts { class ChromeIcon; }
enum class VideoAiAction;

// The player's scroll mode, top to bottom: a black bar (close, the title, full screen); the mini
// player, 32 % of the window high, with a 3 px progress line and a round play/pause in its
// centre (a tap elsewhere or an upward swipe returns to the full-screen layout); the lecture's
// title, its subtitle with the position ("Cardiology · Valves  ·  01:35 / 05:00") and a row of
// chips (mark moment, save for later, moments, download, manager, info, speed); the AI tool bar.
class PlayerScrollMode : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> close, fullScreen, playPause;
        std::function<void()> markMoment, saveForLater, moments, manager, info, speed;
        std::function<void(VideoAiAction)> aiAction;
    };
    struct View {
        bool playing = false;
        double played = 0.0;
        QString caption;
        QString speedText;
        bool savedForLater = false;
    };

    // `download` (may be null) is the lecture's download chip.
    PlayerScrollMode(const QString& title, Actions actions, QWidget* download, QWidget* parent = nullptr);

    // Takes the picture into the mini player.
    void holdPicture(QWidget* picture);
    void refresh(const View& view);
    QWidget* miniPlayer() const { return mini_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildTopBar(const QString& title);
    QWidget* buildMiniPlayer();
    QWidget* buildBody(const QString& title, QWidget* download);
    void placeMiniPlayer();

    Actions actions_;
    QWidget* mini_ = nullptr;
    QWidget* slot_ = nullptr;
    QPointer<QWidget> picture_;
    std::function<void(double)> line_;  // the progress line's value
    player_chrome_parts::ChromeIcon* play_ = nullptr;
    KitText* caption_ = nullptr;
    sheet_parts::CtaButton* later_ = nullptr;
    sheet_parts::CtaButton* speed_ = nullptr;
};
