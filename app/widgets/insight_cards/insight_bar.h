#pragma once
#include "app/core/app_export.h"
#include <QWidget>

#include "app/widgets/kit_color.h"

class QVariantAnimation;

// A horizontal bar: a rounded track with a fill over a fraction (0..1) of its width. The fill
// grows from zero over 700 ms (ease-out cubic) when first shown; a later change animates from
// where it stands.
class APP_EXPORT InsightBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGrowMs = 700;
    InsightBar(double fraction, ColorRole track, ColorRole fill, int height, double radius, QWidget* parent = nullptr);

    // The fraction the fill aims at (clamped to 0..1).
    double fraction() const { return target_; }
    void setFraction(double fraction);
    // The fill's share of the width now (tests: after the animation, equals `fraction()`).
    double shown() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void animateTo(double target);
    double target_;
    double shown_ = 0;
    bool started_ = false;
    ColorRole track_;
    ColorRole fill_;
    double radius_;
    QVariantAnimation* animation_ = nullptr;
};
