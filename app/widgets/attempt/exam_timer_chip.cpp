/*
 * Turns a number of remaining seconds into a painted badge whose text, tone and colours all follow
 * from that number through exam_timer_rules. The chip keeps no clock: its caller sets each new
 * value, which updates the accessible name, the pulse and the picture. One looping animation feeds
 * pulseValue_, from which both the growth and the critical glow are drawn. It starts only while
 * the chip is visible, so showing and hiding matter as much as a new value.
 */
#include "app/widgets/attempt/exam_timer_chip.h"

#include <QFontDatabase>
#include <QGraphicsDropShadowEffect>
#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

using exam_timer_rules::Tone;

ExamTimerChip::ExamTimerChip(qint64 remainingSeconds, QWidget* parent)
    : QWidget(parent), seconds_(remainingSeconds), pulse_(new QVariantAnimation(this)), glow_(new QGraphicsDropShadowEffect(this)) {
    glow_->setOffset(0, 0);
    glow_->setBlurRadius(14);
    // The effect stays switched off until a critical pulse rises above 0, so a chip at rest is
    // painted without it.
    glow_->setEnabled(false);
    setGraphicsEffect(glow_);
    pulse_->setDuration(800);
    // Up from 0 to 1 in 400 ms and down again in the next 400, so the endless loop joins without a
    // jump. At 200 ms the value is 0.5, which makes the scale 1.03.
    pulse_->setStartValue(0.0);
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setEndValue(0.0);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { followPulse(v.toDouble()); });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Gives the accessible name its first text. No pulse can start here because the widget is not
    // visible yet; showEvent asks again.
    setRemainingSeconds(remainingSeconds);
}

void ExamTimerChip::setRemainingSeconds(qint64 seconds) {
    seconds_ = seconds;
    setAccessibleName(QStringLiteral("Time remaining ") + text());
    maybeStartPulse();
    update();
}

// The pulse scales the badge; while critical it also lights the glow, at 0.3 of the pulse.
void ExamTimerChip::followPulse(double value) {
    pulseValue_ = value;
    const bool glowing = tone() == Tone::critical && value > 0;
    glow_->setEnabled(glowing);
    if (glowing) glow_->setColor(kit_color::at(AppTokens::danger(this), 0.3 * value));
    update();
}

bool ExamTimerChip::isPulsing() const { return pulse_->state() == QAbstractAnimation::Running; }

void ExamTimerChip::maybeStartPulse() {
    const bool wanted = exam_timer_rules::pulseWanted(seconds_, AppTokens::isLowTier()) && isVisible();
    if (wanted && !isPulsing()) pulse_->start();
    if (!wanted && isPulsing()) {
        pulse_->stop();
        // Stopping leaves the last value standing: a chip stopped at 0.7 would stay enlarged, so
        // it is put back to rest by hand.
        followPulse(0);
    }
}

void ExamTimerChip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    maybeStartPulse();
}

void ExamTimerChip::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden chip runs no animation; showEvent starts it afresh if the seconds still ask for it.
    pulse_->stop();
    followPulse(0);
}

QColor ExamTimerChip::background() const {
    switch (tone()) {
    case Tone::normal: return AppTokens::surface(this);
    case Tone::warn: return QColor::fromRgba(0xFFFFE082);
    case Tone::urgent: return QColor::fromRgba(0xFFFFAB91);
    case Tone::critical: return AppTokens::danger(this);
    }
    return {};
}

QColor ExamTimerChip::foreground() const {
    switch (tone()) {
    case Tone::normal: return AppTokens::ink(this);
    case Tone::warn: return QColor::fromRgba(0xFF7A4F01);
    case Tone::urgent: return QColor::fromRgba(0xFFB23507);
    case Tone::critical: return Qt::white;
    }
    return {};
}

QSize ExamTimerChip::sizeHint() const { return {104, 36}; }

// Sketch: a pill (radius 20) with a timer glyph and the monospace time, scaled by the pulse
// about its centre; while critical and pulsing, a danger glow 2 beyond it that the effect blurs.
void ExamTimerChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room to grow. At 104 × 36 the badge is 92 × 28; with the 2 of spread and
    // the full scale of 1.06 it reaches about 101.8 × 33.9, still inside the widget.
    const QRectF base = QRectF(rect()).adjusted(6, 4, -6, -4);
    const double scale = 1 + 0.06 * pulseValue_;
    p.translate(base.center());
    p.scale(scale, scale);
    p.translate(-base.center());
    // The glow's spread: 2 beyond the badge in the glow's colour, which the blur then widens.
    if (tone() == Tone::critical && pulseValue_ > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::danger(this), 0.3 * pulseValue_));
        p.drawRoundedRect(base.adjusted(-2, -2, 2, 2), 22, 22);
    }
    p.setPen(tone() == Tone::normal ? QPen(AppTokens::border(this), 1) : QPen(Qt::NoPen));
    p.setBrush(background());
    // The half-pixel inset puts the 1-wide border on whole pixels.
    p.drawRoundedRect(base.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    KitIcon::paint(p, QRectF(base.left() + 8, base.center().y() - 7, 14, 14), QStringLiteral("timer"), foreground(), 12);
    QFont f(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    f.setPixelSize(12);
    f.setWeight(QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(f);
    p.setPen(foreground());
    // The text begins after the glyph: 8 of padding, 14 of glyph box and a gap of 4.
    p.drawText(base.adjusted(26, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}
