#pragma once
#include <QColor>
#include <QWidget>

#include "app/modules/video_player/store/smart_review_store.h"

class KitSpinner;
class KitIconView;
class KitText;
class PlayerFullScreenPane;
namespace player_chrome_parts { class ChromeIcon; }

// The smart review player: each clip's picture on black, a tap anywhere shows or hides the
// controls (they hide by themselves 4 s after the last action), and the end screen with "Done".
//   ┌──────────────────────────────────────────┐
//   │ ✕ ╭ Clip 3 of 5  ·  [HIGH]        18s ╮  │  top bar: counter, urgency, seconds left
//   │   │ Diuretics first                    │  │           the moment, the lecture
//   │   ╰ Heart failure essentials           ╯  │
//   │        ⏮   ⟲10   ▶   10⟳   ⏭             │  centre row
//   │                ╭ ▬ ▬ ███ ▬ ▬ ╮            │  one bar per clip
//   └──────────────────────────────────────────┘
// Space plays or pauses, Left and Right step 10 s; Escape closes the player.
class SmartReviewPlayer : public QWidget {
    Q_OBJECT
public:
    using BackendFactory = std::function<VideoPlayerBackend*(QWidget* surface, QObject* owner)>;
    SmartReviewPlayer(const VideoReviewDueSet& set, int clipSeconds, BackendFactory backend, QWidget* parent = nullptr);
    ~SmartReviewPlayer() override;

    SmartReviewStore* store() const { return store_; }
    // The urgency chip's fill: red accent for "high", orange accent for "medium", green accent
    // for anything else.
    static QColor urgencyColor(const QString& urgency);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* buildTop();
    QWidget* buildCentre();
    QWidget* buildBottom();
    QWidget* buildEnd();
    void refresh();
    void place();

    SmartReviewStore* store_ = nullptr;
    PlayerFullScreenPane* pane_ = nullptr;
    QWidget* surface_ = nullptr;
    KitSpinner* spinner_ = nullptr;
    QWidget* endBox_ = nullptr;
    KitText* endText_ = nullptr;
    KitIconView* endIcon_ = nullptr;
    QWidget* top_ = nullptr;
    QWidget* centre_ = nullptr;
    QWidget* bottom_ = nullptr;
    KitText* counter_ = nullptr;
    QWidget* chip_ = nullptr;
    KitText* chipText_ = nullptr;
    KitText* remaining_ = nullptr;
    KitText* moment_ = nullptr;
    KitText* lecture_ = nullptr;
    QWidget* bars_ = nullptr;
    player_chrome_parts::ChromeIcon* previous_ = nullptr;
    player_chrome_parts::ChromeIcon* play_ = nullptr;
    bool started_ = false;
    bool controlsShown_ = true;
};
