/*
 * Fills loading placeholders with a gradient moved by a looping animation. Every widget here owns
 * a driver from makeDriver, starts it in showEvent and stops it in hideEvent, and the driver's
 * value t reaches shimmer::brush at paint time. AppSkeleton goes through a graphics effect that
 * recolours its rendered child, while SkeletonLine paints a rounded rectangle directly. setPhase
 * holds the driver at one moment until the next show starts it from the beginning.
 */
#include "app/widgets/shared_views/app_skeleton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"

namespace {

// Keeps only the source's shape and fills it with the shimmer.
class ShimmerEffect : public QGraphicsEffect {
public:
    ShimmerEffect(QWidget* owner, QVariantAnimation* ctrl) : QGraphicsEffect(owner), owner_(owner), ctrl_(ctrl) {}

protected:
    void draw(QPainter* painter) override {
        QPoint offset;
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset);
        if (source.isNull()) return;
        QPixmap masked(source.size());
        // The ratio lets p draw in logical units: a source 200 pixels wide at ratio 2 gives w =
        // 100.
        masked.setDevicePixelRatio(source.devicePixelRatio());
        masked.fill(Qt::transparent);
        QPainter p(&masked);
        p.drawPixmap(0, 0, source);
        // SourceIn keeps the brush's colour only where the child left opacity, so gaps between its
        // parts stay transparent.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        const double w = source.width() / source.devicePixelRatio();
        p.fillRect(QRectF(0, 0, w, source.height() / source.devicePixelRatio()),
                   shimmer::brush(owner_, w, ctrl_->currentValue().toDouble()));
        p.end();
        painter->save();
        // The source was taken in device coordinates, so offset is already a device position;
        // leaving the painter's transform on would apply it twice.
        painter->setWorldTransform(QTransform());
        painter->drawPixmap(offset, masked);
        painter->restore();
    }

private:
    QWidget* owner_;
    QVariantAnimation* ctrl_;
};

}  // namespace

QBrush shimmer::brush(const QObject* context, double width, double t) {
    // With width 200 and t = 0.25 the gradient runs from 50 to 250, brightest at 150, and padding
    // keeps surface2 left of 50. At t = 1 it starts at the right edge, so the bar is plain
    // surface2.
    QLinearGradient g(QPointF(t * width, 0), QPointF((t + 1) * width, 0));
    g.setColorAt(0, AppTokens::surface2(context));
    g.setColorAt(0.5, AppTokens::surface3(context));
    g.setColorAt(1, AppTokens::surface2(context));
    g.setSpread(QGradient::PadSpread);
    return QBrush(g);
}

// Returned stopped; the owner's showEvent has to start it. With loop count -1 it runs until stop()
// is called.
QVariantAnimation* shimmer::makeDriver(QWidget* owner) {
    auto* a = new QVariantAnimation(owner);
    a->setStartValue(0.0);
    a->setEndValue(1.0);
    a->setDuration(1600);
    a->setLoopCount(-1);
    QObject::connect(a, &QVariantAnimation::valueChanged, owner, [owner] { owner->update(); });
    return a;
}

AppSkeleton::AppSkeleton(QWidget* child, QWidget* parent) : QWidget(parent), child_(child), ctrl_(shimmer::makeDriver(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    setGraphicsEffect(new ShimmerEffect(this, ctrl_));
    connect(ctrl_, &QVariantAnimation::valueChanged, this, [this] {
        // setGraphicsEffect deletes the effect it replaces, so the current one is looked up on
        // each tick instead of being captured.
        if (graphicsEffect()) graphicsEffect()->update();
    });
}

double AppSkeleton::phase() const { return ctrl_->currentValue().toDouble(); }
void AppSkeleton::setPhase(double t) {
    ctrl_->stop();
    // Half of the 1600 ms duration is 800 ms. A t of 1 lands on the start of the next loop, so
    // phase() then reads 0.
    ctrl_->setCurrentTime(int(t * ctrl_->duration()));
    update();
}
void AppSkeleton::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ctrl_->start();
}
void AppSkeleton::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    ctrl_->stop();
}

SkeletonLine::SkeletonLine(double height, double width, double radius, QWidget* parent)
    : QWidget(parent), height_(height), width_(width), radius_(radius), ctrl_(shimmer::makeDriver(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    // Rounded up so that a fractional size is not cut: 14.5 becomes 15.
    setFixedHeight(int(std::ceil(height)));
    if (width_ >= 0) setFixedWidth(int(std::ceil(width_)));
    else setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

double SkeletonLine::phase() const { return ctrl_->currentValue().toDouble(); }
void SkeletonLine::setPhase(double t) {
    ctrl_->stop();
    ctrl_->setCurrentTime(int(t * ctrl_->duration()));
    update();
}
// The 120 is only a preferred width for a bar without a fixed one; its Expanding policy lets it
// take more.
QSize SkeletonLine::sizeHint() const { return QSize(width_ >= 0 ? int(std::ceil(width_)) : 120, int(std::ceil(height_))); }

void SkeletonLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(shimmer::brush(this, width(), ctrl_->currentValue().toDouble()));
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}
void SkeletonLine::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    ctrl_->start();
}
void SkeletonLine::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    ctrl_->stop();
}
