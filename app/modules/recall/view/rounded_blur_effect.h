#pragma once
#include <QGraphicsEffect>

// A Gaussian blur of a widget's drawing, cut to the widget's own box with rounded corners: what
// the blur spreads past the box is clipped away, so the blurred patch keeps the box's shape.
// Qt's own blur effect is a fast approximation whose radius is no sigma; this one is a true
// Gaussian of the given sigma (the same three-pass blur the hidden-words chip uses).
class RoundedBlurEffect : public QGraphicsEffect {
    Q_OBJECT
public:
    RoundedBlurEffect(double sigma, double radius, QObject* parent = nullptr);
    double sigma() const { return sigma_; }
    double radius() const { return radius_; }

protected:
    void draw(QPainter* painter) override;

private:
    double sigma_;
    double radius_;
};
