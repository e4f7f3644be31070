#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/kit_color.h"

class QVariantAnimation;

// The activity indicator of twelve ticks round a centre: the leading tick in the active colour,
// the ones behind it fading into the inactive colour, the lead going once round per cycle (only
// while the view is visible). Colours are read at every paint, so they follow the theme.
class APP_EXPORT TickSpinner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTicks = 12;
    // `radius` from the centre to the ticks' outer ends; one turn every `cycleMs`.
    TickSpinner(double radius, int cycleMs, ColorRole active, ColorRole inactive, QWidget* parent = nullptr);

    double radius() const { return radius_; }
    int cycleMs() const;
    bool running() const;
    // The colour of tick `index` (0 at the top, clockwise) at the present phase.
    QColor tickColor(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double radius_;
    ColorRole active_;
    ColorRole inactive_;
    QVariantAnimation* turn_;
};
