#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/kit_color.h"

// A rounded box filled with a colour's tint and outlined in it (no outline at opacity 0): the
// notes, verdicts, banners and highlighted rows of the report cards. The colour is read at
// every paint, so an accent tint follows the theme.
class APP_EXPORT TintBox : public QWidget {
    Q_OBJECT
public:
    TintBox(ColorRole color, double fillOpacity, double borderOpacity, double radius, QWidget* parent = nullptr);
    // Fades the fill from its opacity at the top-left corner to `endOpacity` at the bottom-right
    // (a highlighted card that draws the eye to its heading); a negative value: a flat fill.
    void setFade(double endOpacity);
    // The colour it tints with, as it paints now.
    QColor color() const { return color_(this); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ColorRole color_;
    double fill_;
    double border_;
    double radius_;
    double fadeTo_ = -1;
};
