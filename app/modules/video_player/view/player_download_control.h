#pragma once
#include <QPointer>
#include <QString>
#include <QVariantAnimation>
#include <optional>

#include "app/services/downloads/download_task.h"

#include "app/modules/video_player/store/video_player_inputs.h"
#include "app/widgets/tappable.h"

class VideoCategoryStore;

// The lecture player's download control, following where its lecture stands offline: the
// catalogue store's copies and transfers, and the download queue's task of the lecture (a task
// queued, running or paused is a copy on its way; a failed or cancelled one is none). A tap
// always hands the lecture to the download actions (the qualities).
//
// As a chip of the scroll mode, tinted and outlined in the colour of its state, with the label
// in that colour:
//   otherwise       (⤓ Download)            accent
//   downloading     (◔ Downloading 42%)     warning, the ring filled to the percentage
//   on the device   (✓ Downloaded)          success
// Over the full-screen picture, a white icon like the chrome's other buttons: the 22 px ring
// with the bare percentage in its middle while the copy comes, the download-done icon in green
// once it is on the device. A change of state or of the percentage eases over 160 ms.
class PlayerDownloadControl : public Tappable {
    Q_OBJECT
public:
    enum class Look { chip, chrome };
    enum class State { idle, downloading, downloaded };

    static constexpr int kMorphMs = 160;
    static constexpr int kChromeRing = 22;

    PlayerDownloadControl(VideoPlayerInputs inputs, QWidget* parent);

    void setLook(Look look);
    Look look() const { return look_; }
    State state() const { return state_; }
    int progress() const { return progress_; }
    // The percentage the ring draws now: it reaches `progress()` 160 ms after a change.
    double shownProgress() const { return shownProgress_; }
    // "Download", "Downloading 42%" or "Downloaded".
    QString label() const;
    // The colour of the state as drawn now (white for the chrome's idle icon).
    QColor tone() const;
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    int chipHeight() const;
    void refresh();
    void follow(const DownloadTask& task);
    void easeTo(int progress);
    QColor toneOf(State state) const;
    void paintChip(QPainter& p);
    void paintChrome(QPainter& p);
    void paintRing(QPainter& p, const QRectF& ring, const QColor& colour, double stroke) const;

    VideoPlayerInputs inputs_;
    QString titleId_;
    QPointer<VideoCategoryStore> store_;
    std::optional<DownloadTask> task_;  // the queue's task of the lecture, as last reported
    Look look_ = Look::chip;
    State state_ = State::idle;
    State fromState_ = State::idle;
    int progress_ = 0;
    double shownProgress_ = 0;
    double blend_ = 1.0;  // 0 draws the colour of the state before, 1 the one of now
    QVariantAnimation morph_;
};
