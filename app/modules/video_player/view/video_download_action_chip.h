#pragma once
#include <QPointer>
#include <QString>
#include <QVariantAnimation>

#include "app/models/video_topic_model.h"
#include "app/widgets/tappable.h"

class VideoCategoryStore;

// Where one lecture stands offline, beside its row or in the player, and what a tap does:
//   on the device   ✓ in a green circle        tap: offers the removal
//   downloading     ◔ 42% in an amber pill     tap: opens the download manager
//   otherwise       ⤓ in an accent circle      tap: offers the qualities
// Each look is its colour at 10 % with an outline at 45 %. It follows the catalogue store's
// download state; without a title id or a store it draws nothing. A change of look or of the
// percentage eases over 160 ms (the pill's width and its ring).
class VideoDownloadActionChip : public Tappable {
    Q_OBJECT
public:
    enum class State { idle, downloading, downloaded };

    VideoDownloadActionChip(VideoTopicModel lecture, QString categoryId, QString subcategoryId, QWidget* parent);

    State state() const { return state_; }
    int progress() const { return progress_; }
    // The percentage the ring draws now: it reaches `progress()` 160 ms after a change.
    double shownProgress() const { return shownProgress_; }
    const QString& titleId() const { return titleId_; }
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    QColor tone() const;
    QString percentText() const;

    VideoTopicModel lecture_;
    QString categoryId_, subcategoryId_, titleId_;
    QPointer<VideoCategoryStore> store_;
    void morphTo(QSize size);

    State state_ = State::idle;
    int progress_ = 0;
    double shownProgress_ = 0;
    bool shaped_ = false;  // the first look is set, so later ones ease
    QVariantAnimation morph_;
};
