/*
 * Draws a ring of ticks whose colours depend on one looping animation value, the position of the
 * lead tick. Each new value asks for a repaint, and `paintEvent` takes every tick's colour from
 * `tickColor`. Showing the widget starts the animation and hiding it pauses it, so no repaints are
 * requested while it is hidden.
 */
#include "app/widgets/tick_spinner.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

namespace {
// How many ticks behind the lead the fade reaches the inactive colour.
constexpr double kTrail = TickSpinner::kTicks / 2.0;
}  // namespace

TickSpinner::TickSpinner(double radius, int cycleMs, ColorRole active, ColorRole inactive, QWidget* parent)
    : QWidget(parent), radius_(radius), active_(std::move(active)), inactive_(std::move(inactive)), turn_(new QVariantAnimation(this)) {
    // Rounded up so that a fractional radius isn't clipped: 7.2 gives a side of 15.
    const int side = int(std::ceil(radius * 2));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_->setStartValue(0.0);
    turn_->setEndValue(double(kTicks));
    turn_->setDuration(cycleMs);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

int TickSpinner::cycleMs() const { return turn_->duration(); }

bool TickSpinner::running() const { return turn_->state() == QAbstractAnimation::Running; }

QColor TickSpinner::tickColor(int index) const {
    const int lead = int(turn_->currentValue().toDouble()) % kTicks;
    // Adding `kTicks` keeps the remainder from going negative: with the lead at 2, tick 11 is 3
    // behind and gets a mix of 3 / 6 = 0.5. Tick 3, just ahead of the lead, counts as 11 behind
    // and is fully inactive.
    const int behind = (lead - index + kTicks) % kTicks;
    const double mix = std::min(1.0, behind / kTrail);
    const QColor a = active_(this), b = inactive_(this);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * mix, a.greenF() + (b.greenF() - a.greenF()) * mix,
                            a.blueF() + (b.blueF() - a.blueF()) * mix, a.alphaF() + (b.alphaF() - a.alphaF()) * mix);
}

// Sketch: twelve rounded strokes on the spokes of a clock face, from half the radius to the
// radius, each in its colour of the present phase.
void TickSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(width() / 2.0, height() / 2.0);
    const double width = radius_ / 5;
    for (int i = 0; i < kTicks; ++i) {
        p.save();
        p.rotate(360.0 * i / kTicks);
        p.setPen(QPen(tickColor(i), width, Qt::SolidLine, Qt::RoundCap));
        // The round cap adds half the pen's width, so the line stops short by that much: at radius
        // 10 the pen is 2 wide, the line ends at 9 and the cap reaches 10.
        p.drawLine(QPointF(0, -radius_ / 2), QPointF(0, -radius_ + width / 2));
        p.restore();
    }
}

void TickSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    turn_->start();
}

void TickSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Paused rather than stopped, so the next `start` goes on from the same phase.
    turn_->pause();
}
