#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// A fully rounded accent-soft pill with a faint accent border (surface2 under the pointer), the
// whole pill one target: its subclasses lay out what it holds, and a press runs its action.
class DiscussionSoftPill : public Tappable {
public:
    explicit DiscussionSoftPill(std::function<void()> onTap, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    // Makes the children the layout holds transparent to the pointer, so the pill takes the press.
    void finishContent();
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
};
