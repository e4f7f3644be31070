#pragma once
#include "app/core/app_export.h"
#include <QImage>
#include <QWidget>

// A capsule that floats over its parent's content like frosted glass: what lies beneath it (the
// siblings under it, as they are drawn now) blurred, a translucent surface over that, and a
// hairline border. Qt widgets have no backdrop filter, so the capsule draws the siblings under
// it into a picture, blurs that and paints it as its own background; when the content below
// repaints, the backing store repaints the capsule over it too, so the blur follows a scroll.
// Its children (the controls it holds) are laid out by the caller.
class APP_EXPORT FrostedCapsule : public QWidget {
    Q_OBJECT
public:
    static constexpr double kBlurSigma = 8.0;
    static constexpr double kFillOpacity = 0.72;

    explicit FrostedCapsule(QWidget* parent = nullptr);

    // What lies under the capsule now, blurred, at the device's pixel ratio (the capsule's size;
    // null without a parent).
    QImage blurredBackdrop() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage backdrop(int pad) const;
};
