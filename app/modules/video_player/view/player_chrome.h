#pragma once
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class KitText;
class PlayerSeekBar;
class QWidget;
namespace player_chrome_parts {
class ChromeIcon;
class ChromePill;
}

// The controls over the full-screen picture, in three blocks placed on the pane:
//   top     ✕  view mode  ?  ─────  download  ☆  save for later  window  ⚙
//   centre  ⟲10 (48)   play/pause (64)   10⟳ (48), 28 px apart
//   bottom  "Ch. 2: Valve murmurs" · elapsed, seek bar, "-" remaining · Info, Chapters ── speed
// The picture under them is a plain widget, so the blocks draw over it and take their clicks.
// The blocks carry the names the guided tour points at.
class PlayerChrome : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> close, viewMode, help, star, saveForLater, windowFullScreen, settings;
        std::function<void()> rewind, playPause, forward, info, chapters, speed;
        std::function<void(double fraction)> seek;
    };
    // What the chrome shows, read from the player once per refresh.
    struct View {
        bool playing = false;
        QString elapsed, remaining;
        QString chapterLabel;  // empty: no chapter line
        double played = 0.0;
        QList<double> chapterMarks;
        QString speedText;
        bool savedForLater = false;
        bool windowFullScreen = false;
        QString positionName;  // the position's accessible name
    };

    // `download` (may be null) is the lecture's download control, placed in the top row.
    PlayerChrome(QWidget* pane, Actions actions, QWidget* download);

    void refresh(const View& view);
    void setShown(bool shown);
    bool shown() const { return shown_; }
    QList<QWidget*> blocks() const { return {top_, centre_, bottom_}; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTop(QWidget* download);
    QWidget* buildCentre();
    QWidget* buildBottom();
    void place();

    QPointer<QWidget> pane_;
    Actions actions_;
    QWidget* top_ = nullptr;
    QWidget* centre_ = nullptr;
    QWidget* bottom_ = nullptr;
    player_chrome_parts::ChromeIcon* save_ = nullptr;
    player_chrome_parts::ChromeIcon* window_ = nullptr;
    player_chrome_parts::ChromeIcon* play_ = nullptr;
    player_chrome_parts::ChromePill* speed_ = nullptr;
    KitText* chapter_ = nullptr;
    KitText* elapsed_ = nullptr;
    KitText* remaining_ = nullptr;
    PlayerSeekBar* bar_ = nullptr;
    bool shown_ = true;
};
