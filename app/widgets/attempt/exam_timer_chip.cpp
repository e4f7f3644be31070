#include "app/widgets/attempt/exam_timer_chip.h"

#include <QFontDatabase>
#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

using exam_timer_rules::Tone;

ExamTimerChip::ExamTimerChip(qint64 remainingSeconds, QWidget* parent)
    : QWidget(parent), seconds_(remainingSeconds), pulse_(new QVariantAnimation(this)) {
    pulse_->setDuration(800);
    pulse_->setStartValue(0.0);
    pulse_->setKeyValueAt(0.5, 1.0);
    pulse_->setEndValue(0.0);
    pulse_->setLoopCount(-1);
    connect(pulse_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        pulseValue_ = v.toDouble();
        update();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setRemainingSeconds(remainingSeconds);
}

void ExamTimerChip::setRemainingSeconds(qint64 seconds) {
    seconds_ = seconds;
    setAccessibleName(QStringLiteral("Time remaining ") + text());
    maybeStartPulse();
    update();
}

bool ExamTimerChip::isPulsing() const { return pulse_->state() == QAbstractAnimation::Running; }

void ExamTimerChip::maybeStartPulse() {
    const bool wanted = exam_timer_rules::pulseWanted(seconds_, AppTokens::isLowTier()) && isVisible();
    if (wanted && !isPulsing()) pulse_->start();
    if (!wanted && isPulsing()) {
        pulse_->stop();
        pulseValue_ = 0;
    }
}

void ExamTimerChip::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    maybeStartPulse();
}

void ExamTimerChip::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    pulse_->stop();
    pulseValue_ = 0;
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
// about its centre; a soft danger glow behind it while critical and pulsing.
void ExamTimerChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF base = QRectF(rect()).adjusted(6, 4, -6, -4);
    const double scale = 1 + 0.06 * pulseValue_;
    p.translate(base.center());
    p.scale(scale, scale);
    p.translate(-base.center());
    if (tone() == Tone::critical && pulseValue_ > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(AppTokens::danger(this), 0.3 * pulseValue_ * 0.5));
        p.drawRoundedRect(base.adjusted(-4, -4, 4, 4), 24, 24);
    }
    p.setPen(tone() == Tone::normal ? QPen(AppTokens::border(this), 1) : QPen(Qt::NoPen));
    p.setBrush(background());
    p.drawRoundedRect(base.adjusted(0.5, 0.5, -0.5, -0.5), 20, 20);
    KitIcon::paint(p, QRectF(base.left() + 8, base.center().y() - 7, 14, 14), QStringLiteral("timer"), foreground(), 12);
    QFont f(QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
    f.setPixelSize(12);
    f.setWeight(QFont::Black);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(f);
    p.setPen(foreground());
    p.drawText(base.adjusted(26, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}
