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
    // The outline's width in pixels (1 unless set): a heavier edge marks a chosen or urgent card.
    void setOutlineWidth(double width);
    double outlineWidth() const { return outlineWidth_; }
    // Turns the fill into a diagonal wash from the fill colour at the top left to `end` at the
    // bottom right: a faint accent that fades into the page marks an inviting card.
    void setFillEnd(ColorRole end);
    // Lifts the box on the theme's first shadow. The box then keeps a small margin of its own
    // (wider below) for the shadow to fall into, and its children lay out inside the box.
    void setRaised(bool raised);
    bool raised() const { return raised_; }
    // Rounds the top corners alone and squares the bottom ones: a sheet that rises over the page
    // and runs on past the bottom edge.
    void setTopCornersOnly(bool topOnly);
    bool topCornersOnly() const { return topOnly_; }
    double radius() const { return radius_; }
    // The colours it paints with now (transparent for a missing fill, invalid for no outline).
    QColor fillColour() const { return fill_ ? fill_(this) : QColor(Qt::transparent); }
    QColor outlineColour() const { return outline_ ? outline_(this) : QColor(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole fill_;
    ColorRole outline_;
    ColorRole fillEnd_;
    double radius_;
    double outlineWidth_ = 1;
    bool raised_ = false;
    bool topOnly_ = false;
};
