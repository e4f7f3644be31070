#pragma once
#include <functional>

#include "app/widgets/tappable.h"

// The older player's "Back" over the picture's top-left corner (20 px in, 50 px down): white
// semi-bold text on black at 50 %, corners of 4.
class PictureBackChip : public Tappable {
    Q_OBJECT
public:
    PictureBackChip(std::function<void()> onTap, QWidget* picture);
    QSize sizeHint() const override;

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;

private:
    std::function<void()> onTap_;
};
