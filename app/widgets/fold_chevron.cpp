/*
 * Draws an arrow glyph that turns between 0 and 180 degrees. A state change either sets the angle
 * at once or starts an animation whose steps update the angle and repaint.
 */
#include "app/widgets/fold_chevron.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/widgets/kit_icon.h"

FoldChevron::FoldChevron(bool open, int durationMs, int size, ColorFor color, QWidget* parent)
    : QWidget(parent), open_(open), durationMs_(durationMs), size_(size), color_(color), angle_(open ? 180 : 0) {
    setObjectName(QStringLiteral("foldChevron"));
    setFixedSize(size, size);
    // Clicks pass through to the widget underneath, so the arrow takes none itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_ = new QVariantAnimation(this);
    turn_->setEasingCurve(QEasingCurve::InOutCubic);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        angle_ = v.toDouble();
        update();
    });
}

bool FoldChevron::turning() const { return turn_->state() == QAbstractAnimation::Running; }

void FoldChevron::setOpen(bool open, bool animate) {
    // During a turn even the same state goes on, so a call without animation can end the turn at
    // once.
    if (open == open_ && !turning()) return;
    open_ = open;
    const double target = open ? 180 : 0;
    turn_->stop();
    if (!animate || durationMs_ <= 0) {
        angle_ = target;
        update();
        return;
    }
    // A turn reversed half-way goes back from where it stands, in the share of the time left.
    turn_->setDuration(std::max(1, int(durationMs_ * std::abs(target - angle_) / 180.0)));
    // Closing from 90 degrees with durationMs_ 200 takes 200 * 90 / 180 = 100 ms.
    turn_->setStartValue(angle_);
    turn_->setEndValue(target);
    turn_->start();
}

// Sketch: the glyph drawn about the widget's centre, rotated by the current angle.
void FoldChevron::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // rotate() turns about the origin, so the origin is moved to the centre and back.
    p.translate(centre);
    p.rotate(angle_);
    p.translate(-centre);
    KitIcon::paint(p, rect(), QStringLiteral("expand_more"), color_(this), size_);
}
