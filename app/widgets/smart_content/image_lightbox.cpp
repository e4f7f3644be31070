/*
 * Shows one picture over a window, with zooming, panning and an optional flight from and back to
 * its place on the page. open creates the widget and passes it an image, starts a load, or marks
 * it failed; setImage is where all three end. The drawn position derives from the fitted size,
 * zoom_, pan_ and flight_, so whatever changes the size or zoom must clamp the pan again. close
 * runs the return flight if there is one, and finishClose then restores focus, emits closed and
 * lets the widget delete itself.
 */
#include "app/widgets/smart_content/image_lightbox.h"

#include <QApplication>
#include <cmath>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QIcon>
#include <QPixmap>
#include <QToolButton>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"

namespace {
// Zoom factor of one key press or wheel notch; two notches in give 1.5625.
constexpr double kStep = 1.25;
// Length of the fade and of a flight, in milliseconds.
constexpr int kFadeMs = 220;

// Fades the viewer in over the page it opens from; the effect is dropped once it is opaque, so
// zooming and panning paint without an offscreen pass.
void fadeIn(QWidget* widget) {
    auto* effect = new QGraphicsOpacityEffect(widget);
    effect->setOpacity(0);
    widget->setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", widget);
    animation->setDuration(kFadeMs);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    // Removing the effect also deletes it, since the widget owns it.
    QObject::connect(animation, &QPropertyAnimation::finished, widget, [widget] { widget->setGraphicsEffect(nullptr); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}
}

ImageLightbox* ImageLightbox::open(QWidget* context, const QImage& image, const QUrl& url, ImageLoader* loader,
                                   Options options) {
    QWidget* window = context ? context->window() : nullptr;
    // Without a window there is nothing to cover, so callers must expect null. Otherwise the
    // returned viewer deletes itself on closing, and a kept pointer needs a guard such as
    // QPointer.
    if (!window) return nullptr;
    auto* box = new ImageLightbox(window, std::move(options));
    if (!image.isNull()) {
        box->setImage(image);
        // Asked only after setImage, because flies needs a picture as well as a start rectangle.
        if (box->flies()) {
            // The picture leaves the page and settles in the viewer.
            box->flight_ = 0;
            box->fly(1, {});
        }
    } else if (loader && url.isValid()) {
        box->loading_ = true;
        box->spinner_->show();
        // A null result ends in the failed state. A loaded picture appears at rest, since flight_
        // stays 1, but with heroFrom given it still flies back on closing.
        loader->loadFor(box, url, QSize(), [box](const QImage& loaded) { box->setImage(loaded); });
    } else {
        // Neither a picture nor a usable address: a null image marks the viewer failed, so the
        // broken glyph shows at once.
        box->setImage(QImage());
    }
    return box;
}

ImageLightbox::ImageLightbox(QWidget* window, Options options) : QWidget(window), options_(std::move(options)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Image viewer"));
    // Must be read before setFocus at the end, or the viewer would remember itself.
    previousFocus_ = QApplication::focusWidget();
    spinner_ = new KitSpinner(36, 3, nullptr, this);
    spinner_->setFixedColor(Qt::white);
    spinner_->hide();
    closeButton_ = new QToolButton(this);
    closeButton_->setToolTip(options_.closeTooltip);
    closeButton_->setAccessibleName(options_.closeTooltip);
    // The kit's close glyph as the button's icon: a "✕" character depends on the fonts of the
    // machine and overflows the round button with some of them.
    QPixmap cross(QSize(40, 40) * devicePixelRatioF());
    // With a ratio of 2 the pixmap has 80×80 pixels but is still painted in 40×40 logical units.
    cross.setDevicePixelRatio(devicePixelRatioF());
    cross.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is copied into the icon.
        QPainter p(&cross);
        p.setRenderHint(QPainter::Antialiasing);
        KitIcon::paint(p, QRectF(0, 0, 40, 40), QStringLiteral("close"), Qt::white, 22);
    }
    closeButton_->setIcon(QIcon(cross));
    closeButton_->setIconSize(QSize(40, 40));
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->setStyleSheet(QStringLiteral(
        "QToolButton{color:white;background:rgba(0,0,0,0.45);border:none;border-radius:20px;font-size:18px;}"
        "QToolButton:focus{border:2px solid white;}"));
    closeButton_->setFixedSize(40, 40);
    connect(closeButton_, &QToolButton::clicked, this, &ImageLightbox::close);
    // No layout manages this child, so it watches the window to follow its size.
    window->installEventFilter(this);
    setGeometry(window->rect());
    raise();
    // A picture that flies in brings its own motion; the others fade in.
    if (options_.heroFrom.isEmpty()) fadeIn(this);
    show();
    setFocus();
}

void ImageLightbox::setImage(const QImage& image) {
    image_ = image;
    loading_ = false;
    // Tells a picture that cannot be shown from one still loading; both have a null image_.
    failed_ = image.isNull();
    spinner_->hide();
    zoom_ = 1;
    pan_ = {};
    update();
}

void ImageLightbox::close() {
    // A second Escape or click during the return flight must not start another one.
    if (closing_) return;
    closing_ = true;
    if (!flies()) return finishClose();
    // Back to where it came from on the page, then gone.
    QPointer<ImageLightbox> self(this);
    // Runs from the current flight_, so closing halfway through the opening turns the picture
    // round where it is.
    fly(0, [self] {
        if (self) self->finishClose();
    });
}

void ImageLightbox::finishClose() {
    // The widget may have gone meanwhile, in which case the guarded pointer is null.
    // QWidget::close comes last because it schedules deletion, so listeners to closed still find a
    // live viewer.
    if (previousFocus_) previousFocus_->setFocus();
    emit closed();
    QWidget::close();
}

void ImageLightbox::fly(double to, std::function<void()> done) {
    // An animation stopped midway does not emit finished, so the callback of the replaced flight
    // does not run.
    if (flightAnimation_) flightAnimation_->stop();
    flightAnimation_ = new QVariantAnimation(this);
    flightAnimation_->setDuration(kFadeMs);
    flightAnimation_->setEasingCurve(QEasingCurve::OutCubic);
    flightAnimation_->setStartValue(flight_);
    flightAnimation_->setEndValue(to);
    connect(flightAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        flight_ = v.toDouble();
        update();
    });
    connect(flightAnimation_, &QVariantAnimation::finished, this, [this, to, done = std::move(done)] {
        // Lands exactly on the target before the callback, which may close the viewer.
        flight_ = to;
        update();
        if (done) done();
    });
    flightAnimation_->start(QAbstractAnimation::DeleteWhenStopped);
}

QRectF ImageLightbox::drawnRect() const {
    const QRectF rest = imageRect();
    if (!flies() || flight_ >= 1) return rest;
    const QRectF& from = options_.heroFrom;
    // Linear between page and viewer: from left 100 to left 300 at flight 0.25 gives 150. The
    // resting rectangle is computed afresh on each call, so a resize during the flight is
    // followed.
    const auto mix = [t = flight_](double a, double b) { return a + (b - a) * t; };
    return QRectF(QPointF(mix(from.left(), rest.left()), mix(from.top(), rest.top())),
                  QSizeF(mix(from.width(), rest.width()), mix(from.height(), rest.height())));
}

bool ImageLightbox::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The event is only observed; the window still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void ImageLightbox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    spinner_->move(width() / 2 - spinner_->width() / 2, height() / 2 - spinner_->height() / 2);
    closeButton_->move(width() - closeButton_->width() - 16, 16);
    // A new size changes the fitted size and with it the permitted pan.
    clampPan();
}

QSizeF ImageLightbox::fittedSize() const {
    if (image_.isNull()) return {};
    // Logical size: 800×600 pixels at ratio 2 count as 400×300.
    const QSizeF natural = QSizeF(image_.size()) / image_.devicePixelRatio();
    // Small pictures are enlarged too. In a 1032×896 viewer the box is 1000×800, so 400×300
    // becomes 1000×750.
    return natural.scaled(QSizeF(size()) - QSizeF(32, 96), Qt::KeepAspectRatio);
}

QRectF ImageLightbox::imageRect() const {
    const QSizeF s = fittedSize() * zoom_;
    return QRectF(QPointF(width() / 2.0 - s.width() / 2, height() / 2.0 - s.height() / 2) + pan_, s);
}

void ImageLightbox::clampPan() {
    const QSizeF s = fittedSize() * zoom_;
    // Half of what overhangs the viewer: a picture 2000 wide in a viewer of 1032 may shift 484
    // either way. Where it fits, the limit is 0 and that axis stays centred.
    const double mx = std::max(0.0, (s.width() - width()) / 2);
    const double my = std::max(0.0, (s.height() - height()) / 2);
    pan_.setX(std::clamp(pan_.x(), -mx, mx));
    pan_.setY(std::clamp(pan_.y(), -my, my));
}

void ImageLightbox::zoomBy(double factor, QPointF anchor) {
    if (image_.isNull()) return;
    // maxZoom must be at least 1, since std::clamp requires ordered bounds.
    const double next = std::clamp(zoom_ * factor, 1.0, options_.maxZoom);
    if (next == zoom_) return;
    // Keep the point under the anchor where it is.
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QPointF fromCentre = anchor - centre - pan_;
    // With centre 500, no pan and anchor 700, going from 1 to 2 moves the pan to -200: the point
    // 200 off the picture's centre is then 400 off it, and so still at 700. The clamp below may
    // shift it near an edge.
    pan_ -= fromCentre * (next / zoom_ - 1);
    zoom_ = next;
    clampPan();
    update();
}

// Sketch: dark barrier over the window; the picture centred (or the ring / broken glyph); a
// translucent pill with the hint near the bottom; the close button top right.
void ImageLightbox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setRenderHint(QPainter::Antialiasing);
    // During a flight the barrier darkens with it.
    const double shade = flies() ? flight_ : 1.0;
    p.fillRect(rect(), QColor(0, 0, 0, int(std::lround(222 * shade))));
    // While loading neither branch draws; the spinner is a child widget.
    if (!image_.isNull()) {
        p.drawImage(drawnRect(), image_);
    } else if (failed_) {
        KitIcon::paint(p, QRectF(width() / 2.0 - 40, height() / 2.0 - 40, 80, 80), QStringLiteral("broken_image"),
                       QColor(255, 255, 255, 200), 72);
    }
    if (options_.hint.isEmpty()) return;
    QFont f = AppTokens::caption(this).font;
    p.setFont(f);
    const QFontMetricsF m(f);
    const double w = m.horizontalAdvance(options_.hint) + 28;
    const QRectF pill(width() / 2.0 - w / 2, height() - 24 - 32, w, 32);
    // Set after the picture is drawn, so only the pill fades with the flight.
    p.setOpacity(shade);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 140));
    p.drawRoundedRect(pill, 16, 16);
    p.setPen(QColor(255, 255, 255, 230));
    p.drawText(pill, Qt::AlignCenter, options_.hint);
}

void ImageLightbox::keyPressEvent(QKeyEvent* event) {
    if (closing_) return;
    const QPointF centre(width() / 2.0, height() / 2.0);
    switch (event->key()) {
    case Qt::Key_Escape: close(); return;
    case Qt::Key_Plus: case Qt::Key_Equal: zoomBy(kStep, centre); return;
    case Qt::Key_Minus: zoomBy(1 / kStep, centre); return;
    // The inverse of the current zoom leads back to 1, where the picture fits and the clamp
    // centres it again.
    case Qt::Key_0: zoomBy(1 / zoom_, centre); return;
    default: QWidget::keyPressEvent(event);
    }
}

void ImageLightbox::wheelEvent(QWheelEvent* event) {
    // A standard notch reports 120; finer devices report less, so 60 is half a step, a factor of
    // about 1.118.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) zoomBy(std::pow(kStep, steps), event->position());
    event->accept();
}

void ImageLightbox::mousePressEvent(QMouseEvent* event) {
    // pressPos_ stays put to measure the drag threshold, while lastPos_ follows the pointer to
    // give the increments.
    pressPos_ = lastPos_ = event->position();
    dragged_ = false;
}

void ImageLightbox::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return;
    // Set even when nothing can be panned, so that releasing after a drag does not count as a
    // click.
    if ((event->position() - pressPos_).manhattanLength() > QApplication::startDragDistance()) dragged_ = true;
    if (dragged_ && zoom_ > 1) {
        pan_ += event->position() - lastPos_;
        clampPan();
        update();
    }
    // Updated before the threshold is reached as well, so panning starts without a jump.
    lastPos_ = event->position();
}

void ImageLightbox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || dragged_) return;
    const bool onImage = imageRect().contains(event->position());
    if (!onImage || options_.clickOnImageCloses) close();
}

void ImageLightbox::mouseDoubleClickEvent(QMouseEvent* event) {
    // Any enlargement goes back to the fitted size; from there it goes to 2.5, or to maxZoom if
    // that is lower.
    zoomBy(zoom_ > 1 ? 1 / zoom_ : 2.5, event->position());
}
