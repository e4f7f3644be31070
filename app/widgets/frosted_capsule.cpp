#include "app/widgets/frosted_capsule.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_blur.h"
#include "app/widgets/kit_color.h"

FrostedCapsule::FrostedCapsule(QWidget* parent) : QWidget(parent) {}

// The siblings drawn before this one (beneath it), each clipped to the capsule's box grown by
// `pad` on every side, so the blur has real pixels to draw from at the capsule's edge.
QImage FrostedCapsule::backdrop(int pad) const {
    QWidget* host = parentWidget();
    if (!host) return {};
    const qreal ratio = devicePixelRatioF();
    const QRect box = geometry().adjusted(-pad, -pad, pad, pad);
    QImage picture((box.size() * ratio), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(AppTokens::scaffold(this));
    for (QObject* child : host->children()) {
        if (child == this) break;  // the ones after it are drawn over it
        auto* below = qobject_cast<QWidget*>(child);
        if (!below || !below->isVisible() || below->isWindow() || !below->geometry().intersects(box)) continue;
        const QRect part = box.intersected(below->geometry());
        // Only what the widgets draw themselves (a filled background included): the window
        // background of a plain container is the style's grey, not the page's colour.
        below->render(&picture, part.topLeft() - box.topLeft(), QRegion(part.translated(-below->pos())), QWidget::DrawChildren);
    }
    return picture;
}

QImage FrostedCapsule::blurredBackdrop() const {
    const int pad = int(std::ceil(kBlurSigma * 2));
    const QImage picture = backdrop(pad);
    if (picture.isNull()) return {};
    const qreal ratio = picture.devicePixelRatio();
    QImage blurred = kit_blur::gaussian(picture, kBlurSigma * ratio);
    blurred = blurred.copy(QRect(QPoint(int(pad * ratio), int(pad * ratio)), size() * ratio));
    blurred.setDevicePixelRatio(ratio);
    return blurred;
}

void FrostedCapsule::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(box, radius, radius);
    p.save();
    p.setClipPath(capsule);
    const QImage frosted = blurredBackdrop();
    if (!frosted.isNull()) p.drawImage(QRectF(rect()), frosted);
    p.restore();
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(kit_color::at(AppTokens::surface(this), kFillOpacity));
    p.drawPath(capsule);
}
