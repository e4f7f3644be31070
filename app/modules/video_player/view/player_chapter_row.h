#pragma once
#include <functional>

#include "app/modules/video_player/store/video_player_rules.h"
#include "app/widgets/tappable.h"

class KitIconView;
class QPainter;
class QRectF;
class KitText;

// One chapter in the player's chapters sheet:
//   ┌──────────────────────────────────────────────┐
//   │ ▶  Valve murmurs                         1:30 │   current: soft accent fill, accent edge,
//   │    The S1/S2 sounds and what they mean        │   a play icon in place of the number
//   └──────────────────────────────────────────────┘
// A press seeks to its start (the owner's `onTap`).
class PlayerChapterRow : public Tappable {
    Q_OBJECT
public:
    // `timecode` is the start as the row prints it; empty: "5:07" / "1:05:07".
    PlayerChapterRow(int index, const video_player_rules::Chapter& chapter, bool current, std::function<void()> onTap,
                     QWidget* parent = nullptr, QString timecode = {});

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    // What leads the row: the number (index + 1), or "" while the play icon stands there.
    QString leadText() const;
    // The start as the row prints it ("5:07", "1:05:07").
    QString timecode() const;
    // A chapter row's face, here and in the player's rail: the current row the soft accent with
    // an accent edge, the others plain with a faint wash on hover. Returns the box it drew in.
    static QRectF paintFace(QPainter& p, const QWidget* row, bool current, bool hovered);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    bool current_ = false;
    KitIconView* play_ = nullptr;
    KitText* number_ = nullptr;
    KitText* title_ = nullptr;
    KitText* time_ = nullptr;
};
