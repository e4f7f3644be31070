/*
 * Draws a ring or pie chart that grows once from an empty chart to its data. Each constructor
 * first ranks the data, then computes the final chart from those ranks, and startWith sets up a
 * tween and an animation from 0 to 1. The first show starts the animation; every value change asks
 * for a repaint, and paintEvent draws the chart the tween gives for the current value.
 */
#include "app/widgets/animated_circular_chart.h"

#include <QPainter>
#include <QVariantAnimation>

void AnimatedCircularChartPainter::paint(QPainter& painter, const QSizeF& size, const CircularChart& chart) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const bool pie = chart.chartType == CircularChartType::Pie;
    const QPointF centre(size.width() / 2, size.height() / 2);
    for (const CircularChartStack& stack : chart.stacks) {
        const QRectF circle(centre.x() - stack.radius, centre.y() - stack.radius, 2 * stack.radius, 2 * stack.radius);
        for (const CircularChartSegment& segment : stack.segments) {
            if (segment.sweepAngle == 0 || stack.radius <= 0) continue;
            // Qt counts angles anticlockwise from 3 o'clock in 1/16 degree; ours run clockwise.
            const int start = qRound(-stack.startAngle * 16);
            // The minus sign turns clockwise into Qt's direction: a sweep of 45 degrees becomes
            // -720, and a start of 90 degrees becomes -1440, which is 6 o'clock.
            const int span = qRound(-segment.sweepAngle * 16);
            if (pie) {
                painter.setPen(Qt::NoPen);
                painter.setBrush(segment.color);
                painter.drawPie(circle, start, span);
            } else {
                if (stack.width <= 0) continue;
                // The pen is centred on the circle, so a ring of radius 50 and width 10 covers 45
                // to 55 from the centre. Flat caps end exactly at the segment's angles; round or
                // square ones would run into the neighbours.
                QPen pen(segment.color, stack.width);
                pen.setCapStyle(Qt::FlatCap);
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawArc(circle, start, span);
            }
        }
    }
    painter.restore();
}

AnimatedCircularChart::AnimatedCircularChart(QSizeF size, QList<CircularStackEntry> data, CircularChartType type,
                                             std::optional<double> holeRadius, QWidget* parent)
    : QWidget(parent), size_(size), animation_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(size.toSize());
    // Has to come before the chart is computed, since the rank maps are passed into that
    // computation.
    assignRanks(data);
    startWith(CircularChart::fromData(type, data, segmentRanks_, holeRadius, size, stackRanks_));
}

AnimatedCircularChart::AnimatedCircularChart(QSizeF size, QList<CircularStackEntry> data, CircularBand band, QWidget* parent)
    : QWidget(parent), size_(size), animation_(new QVariantAnimation(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(size.toSize());
    assignRanks(data);
    startWith(CircularChart::inBand(CircularChartType::Radial, data, segmentRanks_, band, size, stackRanks_));
}

// Both constructors end here. The tween starts from an empty chart of the target's own type and
// reads target_, so target_ must be set first.
void AnimatedCircularChart::startWith(CircularChart target) {
    target_ = std::move(target);
    tween_ = std::make_unique<CircularChartTween>(CircularChart::empty(target_.chartType), target_);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
    animation_->setDuration(kDurationMs);
    animation_->setEasingCurve(QEasingCurve::Linear);
    connect(animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

AnimatedCircularChart::~AnimatedCircularChart() = default;

// Ranks are assigned in data order, with one map for the stacks and one segment map shared by all
// stacks.
void AnimatedCircularChart::assignRanks(const QList<CircularStackEntry>& data) {
    for (const CircularStackEntry& stack : data) {
        stackRanks_.assign(stack.rankKey);
        for (const CircularSegmentEntry& segment : stack.entries) segmentRanks_.assign(segment.rankKey);
    }
}

CircularChart AnimatedCircularChart::chartAt(double t) const { return tween_->lerp(t); }

CircularChart AnimatedCircularChart::currentChart() const {
    const QVariant v = animation_->currentValue();
    // An invalid animation value counts as 0, the start of the tween.
    return chartAt(v.isValid() ? v.toDouble() : 0.0);
}

QSize AnimatedCircularChart::sizeHint() const { return size_.toSize(); }

void AnimatedCircularChart::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the flag keeps the growth from
    // replaying after the chart was hidden.
    if (started_) return;
    started_ = true;
    animation_->start();
}

void AnimatedCircularChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    AnimatedCircularChartPainter::paint(painter, size_, currentChart());
}
