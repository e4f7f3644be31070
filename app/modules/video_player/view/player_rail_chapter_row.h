#pragma once
#include <functional>

#include "app/modules/video_player/store/video_player_rules.h"
#include "app/widgets/tappable.h"

class KitIconView;
class KitText;

// One chapter in the list of the player's AI rail:
//   ┌─────────────────────────────────────────┐
//   │ (2)  Valve murmurs                    ▶ │   current: soft accent fill, accent edge, the
//   │      1:30                               │   number's circle in accent, the time in accent
//   └─────────────────────────────────────────┘   and a play icon at the right
// A chapter without a title reads "Chapter 2" (the older player leaves it blank). A press seeks
// to its start (the owner's `onTap`).
class PlayerRailChapterRow : public Tappable {
    Q_OBJECT
public:
    // `timecode` is the start as the row prints it; empty: "5:07" / "1:05:07".
    PlayerRailChapterRow(int index, const video_player_rules::Chapter& chapter, std::function<void()> onTap, QWidget* parent = nullptr,
                         QString timecode = {}, bool nameUntitled = true);

    void setCurrent(bool current);
    bool isCurrent() const { return current_; }
    QString title() const;
    QString timecode() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    bool current_ = true;  // so the first setCurrent(false) applies
    QWidget* number_ = nullptr;
    KitText* title_ = nullptr;
    KitText* time_ = nullptr;
    KitIconView* play_ = nullptr;
};
