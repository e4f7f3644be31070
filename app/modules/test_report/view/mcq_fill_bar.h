#pragma once
#include <QWidget>

#include "app/widgets/kit_color.h"

// A thin rounded bar of the MCQ analysis cards, filled to `fraction` (0..1) in `color` on a tint
// of `track`; its accessible name is the percentage.
class McqFillBar : public QWidget {
    Q_OBJECT
public:
    McqFillBar(double fraction, ColorRole color, ColorRole track, int height, QWidget* parent);
    double fraction() const { return fraction_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double fraction_;
    ColorRole color_, track_;
};
