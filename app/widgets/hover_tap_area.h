#pragma once
#include "app/core/app_export.h"
#include <functional>

#include "app/widgets/tappable.h"

// A clickable header or row that shows its child widgets and draws only a faint accent wash
// under the pointer and the kit's focus ring around its rounded box. The ring is drawn on a
// cover above the children, so a child that fills the area (a card's box) does not hide it.
class APP_EXPORT HoverTapArea : public Tappable {
    Q_OBJECT
public:
    HoverTapArea(std::function<void()> onTap, double radius, double hoverOpacity, QWidget* parent = nullptr);

protected:
    void tap() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    class RingCover;
    RingCover* cover_ = nullptr;
    std::function<void()> onTap_;
    double radius_;
    double hoverOpacity_;
};
