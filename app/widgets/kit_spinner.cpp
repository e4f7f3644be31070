/*
 * Draws a faint ring with a moving arc on it, driven by one looping animation. The animation's
 * value runs from 0 to 1 in 1.4 seconds, its changes ask for a repaint, and painting works out the
 * arc's position and length from that value. Showing the widget starts the animation and hiding it
 * pauses it.
 */
#include "app/widgets/kit_spinner.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

KitSpinner::KitSpinner(double diameter, double stroke, ColorFor color, QWidget* parent)
    : QWidget(parent), diameter_(diameter), stroke_(stroke), color_(color), turn_(new QVariantAnimation(this)) {
    const int side = int(std::ceil(diameter));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    turn_->setStartValue(0.0);
    turn_->setEndValue(1.0);
    turn_->setDuration(1400);
    turn_->setLoopCount(-1);
    connect(turn_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

// Wins over the token colour until an invalid QColor is set, which hands the choice back.
void KitSpinner::setFixedColor(const QColor& color) {
    fixed_ = color;
    update();
}

void KitSpinner::setStroke(double stroke) {
    stroke_ = stroke;
    update();
}

QColor KitSpinner::color() const { return fixed_.isValid() ? fixed_ : (color_ ? color_(this) : QColor(Qt::gray)); }

// Stops the animation first so the pinned phase stays put. Negative phases become 0 and whole
// turns drop out: 1.25 leaves 0.25, or 350 of 1400 ms, and 1.0 lands on 0. Pin after showing, as
// showEvent starts a stopped animation from 0.
void KitSpinner::setPhase(double phase) {
    turn_->stop();
    turn_->setCurrentTime(int(std::fmod(std::max(0.0, phase), 1.0) * turn_->duration()));
    update();
}

bool KitSpinner::running() const { return turn_->state() == QAbstractAnimation::Running; }

// Sketch: a faint full ring and, over it, an arc whose length breathes between a quarter and
// three quarters of the circle while the whole turns once per cycle.
void KitSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    // The pen is centred on its path, so half its width plus 0.5 px keeps the stroke inside the
    // widget: a stroke of 3 insets by 2.
    const double inset = stroke_ / 2 + 0.5;
    const QRectF ring = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QColor faint = c;
    faint.setAlphaF(c.alphaF() * 0.18);
    p.setPen(QPen(faint, stroke_));
    p.drawEllipse(ring);
    const double t = turn_->currentValue().toDouble();
    // Gives 90 degrees at t = 0, 270 at 0.5 and 90 again at 1.
    const double sweep = 90 + 180 * (0.5 - 0.5 * std::cos(2 * M_PI * t));
    const double start = -360 * t * 1.5;
    p.setPen(QPen(c, stroke_, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts in sixteenths of a degree, and a negative span runs clockwise.
    p.drawArc(ring, int(start * 16), int(-sweep * 16));
}

void KitSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A paused animation goes on from where hideEvent left it.
    turn_->start();
}

void KitSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    turn_->pause();
}
