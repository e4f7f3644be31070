/*
 * Draws three dots and passes the light along them. The animation's value only decides which dot
 * is lit; step() moves each stored opacity toward its target by the time really passed since the
 * last frame, so the fade's speed does not depend on the frame rate.
 */
#include "app/modules/tutor/view/duzeri_typing_dots.h"

#include <QDateTime>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"

namespace {
constexpr int kDuzeriDot = 7;
constexpr int kDuzeriDotGap = 5;
constexpr double kDuzeriDotEaseMs = 200.0;
}  // namespace

DuzeriTypingDots::DuzeriTypingDots(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriTypingDots"));
    setAccessibleName(QStringLiteral("Duzeri is typing"));
    // 3 * 7 + 2 * 5 + 2 = 33 wide, which leaves one pixel free on either side; painting starts at
    // 1 to match.
    setFixedSize(3 * kDuzeriDot + 2 * kDuzeriDotGap + 2, 18);
    round_ = new QVariantAnimation(this);
    round_->setDuration(1100);
    round_->setStartValue(0.0);
    round_->setEndValue(1.0);
    round_->setLoopCount(-1);
    connect(round_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { step(v.toDouble()); });
}

bool DuzeriTypingDots::running() const { return round_->state() == QAbstractAnimation::Running; }

// The animation runs only while the dots are on screen.
void DuzeriTypingDots::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Forgets the last frame's time. Otherwise the time spent hidden would count as elapsed and
    // the dots would jump to their targets.
    lastFrameMs_ = -1;
    round_->start();
}

void DuzeriTypingDots::hideEvent(QHideEvent* event) {
    round_->stop();
    QWidget::hideEvent(event);
}

void DuzeriTypingDots::step(double progress) {
    // A progress of 0.5 gives 1, the middle dot; exactly 1.0 would give 3 and is clamped to 2.
    const int lit = std::clamp(int(std::floor(progress * 3)), 0, 2);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    const double dt = lastFrameMs_ < 0 ? 0.0 : double(now - lastFrameMs_);
    lastFrameMs_ = now;
    // Each dot moves toward its brightness by the share of the 200 ms ease that has passed.
    const double reach = std::clamp(dt / kDuzeriDotEaseMs, 0.0, 1.0) * 0.7;
    // 0.7 is the whole way from 0.3 to 1.0, so a 16 ms frame moves a dot by 16 / 200 * 0.7 =
    // 0.056. A dot nearer than that lands exactly on its target and cannot overshoot.
    for (int i = 0; i < 3; ++i) {
        const double target = i == lit ? 1.0 : 0.3;
        const double delta = target - opacity_[i];
        opacity_[i] = std::abs(delta) <= reach ? target : opacity_[i] + std::copysign(reach, delta);
    }
    update();
}

void DuzeriTypingDots::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor ink = AppTokens::ink(this);
    const double y = (height() - kDuzeriDot) / 2.0;
    for (int i = 0; i < 3; ++i) {
        QColor dot = ink;
        // Halved, so a lit dot is drawn at 0.5 and an unlit one at 0.15.
        dot.setAlphaF(float(0.5 * opacity_[i]));
        p.setBrush(dot);
        p.drawEllipse(QRectF(1 + i * (kDuzeriDot + kDuzeriDotGap), y, kDuzeriDot, kDuzeriDot));
    }
}
