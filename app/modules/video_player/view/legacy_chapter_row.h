#pragma once
#include <functional>

#include "app/widgets/tappable.h"

class KitText;

// One chapter of the older player's list:
//   ·(3)· Valve murmurs (up to three lines)
//         00:04:05                              (at half opacity)
//   ───────────────────────────────────────────  #D9D9D9, 1 high
// 15 of room before the circle and after it, 15 above the text and 10 below. The circle is
// 30 × 30, grey #91919F at 10 % (white at 10 % in the dark theme), with the row's number. A press
// seeks to the chapter's start (the owner's `onTap`).
class LegacyChapterRow : public Tappable {
    Q_OBJECT
public:
    LegacyChapterRow(int index, const QString& title, qint64 timecodeSeconds, std::function<void()> onTap, QWidget* parent = nullptr);

    QString title() const;
    QString timecode() const;
    // The circle's fill now (it follows the theme).
    QColor circleColour() const;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
    KitText* title_ = nullptr;
    KitText* time_ = nullptr;
};
