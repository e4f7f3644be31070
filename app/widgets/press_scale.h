#pragma once
#include "app/core/app_export.h"
#include <QGraphicsEffect>

class QAbstractButton;
class QVariantAnimation;

// Shrinks a button a little while it is held down and brings it back when the press is let go
// or given up (the pointer dragged off it), eased out over a short time: the feel of a primary
// action that gives under the finger. Drawn as an effect, so the button paints as it always does.
class APP_EXPORT PressScale : public QGraphicsEffect {
    Q_OBJECT
public:
    // Owned by `button`, which it draws from then on.
    static PressScale* attach(QAbstractButton* button, double pressedScale, int durationMs);

    double scale() const { return scale_; }

protected:
    void draw(QPainter* painter) override;

private:
    PressScale(QAbstractButton* button, double pressedScale, int durationMs);
    void glideTo(double target);

    double pressedScale_;
    double scale_ = 1.0;
    QVariantAnimation* glide_;
};
