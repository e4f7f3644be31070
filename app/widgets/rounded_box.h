#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/kit_color.h"

// A rounded box drawn behind its children: a fill, an optional 1-unit outline and a corner
// radius, colours read from their roles at every paint so the box follows the theme. The plain
// container of cards, notices, tips and banners.
class APP_EXPORT RoundedBox : public QWidget {
    Q_OBJECT
public:
    RoundedBox(ColorRole fill, ColorRole outline, double radius, QWidget* parent = nullptr);
    // A heavier outline (1 unless told), for a card that stands out from its neighbours.
    void setOutlineWidth(double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole fill_;
    ColorRole outline_;
    double radius_;
    double outlineWidth_ = 1.0;
};
