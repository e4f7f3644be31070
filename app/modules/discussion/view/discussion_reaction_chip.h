#pragma once
#include <QString>
#include <functional>

#include "app/widgets/tappable.h"

class QVariantAnimation;

// One reaction under a post: the emoji and, once anyone has reacted with it, the count in bold.
// The student's own reaction sits on the accent at 12 % with an accent outline at 55 %, any
// other on surface 2 with the border tone. A change of count or choice eases the fill and the
// width over 140 ms rather than jumping.
class DiscussionReactionChip : public Tappable {
    Q_OBJECT
public:
    DiscussionReactionChip(QString emoji, qint64 count, bool selected, std::function<void()> onTap, QWidget* parent = nullptr);

    void setState(qint64 count, bool selected);
    QString emoji() const { return emoji_; }
    qint64 count() const { return count_; }
    bool selected() const { return selected_; }
    // The count as drawn ("" while it is 0) and its colour (tests).
    QString countText() const { return count_ > 0 ? QString::number(count_) : QString(); }
    QColor countColour() const;
    QColor fillColour() const;
    // Whether a change is still easing in (tests).
    bool easing() const;
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    QSize targetSize() const;
    void describe();

    QString emoji_;
    qint64 count_ = 0;
    bool selected_ = false;
    std::function<void()> onTap_;
    // 0 = the plain look, 1 = the chosen one; the width eases from `fromWidth_` to the target.
    double selectedLevel_ = 0, fromLevel_ = 0;
    double fromWidth_ = 0;
    double progress_ = 1;
    QVariantAnimation* ease_ = nullptr;
};
