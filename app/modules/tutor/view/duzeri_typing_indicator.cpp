/*
 * Draws an avatar beside a bubble of three pulsing dots and drives the pulse with one endless
 * animation. While the widget is shown, the animation's values go through setProgress into
 * progress_, which asks for a repaint; paintEvent then turns progress_ into an opacity for each
 * dot through dotOpacity. The widget's fixed size comes from the same constants that place the
 * shapes, so the two must change together.
 */
#include "app/modules/tutor/view/duzeri_typing_indicator.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"

namespace {
constexpr int kDuzeriIndicatorGap = 8;
constexpr int kDuzeriIndicatorDotGap = 5;
constexpr int kDuzeriIndicatorPadX = 14;
constexpr int kDuzeriIndicatorHeight = 32;
constexpr double kDuzeriDotOffsets[3] = {0.0, 0.33, 0.66};

// Padding on both sides, three dots and the two gaps between them: 28 + 21 + 10 = 59. The
// constructor and paintEvent share it, so the bubble ends at the widget's right edge.
int duzeriBubbleWidth() {
    return 2 * kDuzeriIndicatorPadX + 3 * DuzeriTypingIndicator::kDot + 2 * kDuzeriIndicatorDotGap;
}
}  // namespace

DuzeriTypingIndicator::DuzeriTypingIndicator(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriTypingIndicator"));
    setAccessibleName(QStringLiteral("Duzeri is typing"));
    setFixedSize(kAvatar + kDuzeriIndicatorGap + duzeriBubbleWidth(), std::max(kAvatar, kDuzeriIndicatorHeight));
    round_ = new QVariantAnimation(this);
    round_->setDuration(kRoundMs);
    round_->setStartValue(0.0);
    round_->setEndValue(1.0);
    round_->setLoopCount(-1);
    connect(round_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toDouble()); });
}

double DuzeriTypingIndicator::dotOpacity(double t, int k) {
    // fmod wraps the shifted time into one round, and the distance from its middle sets the
    // opacity. At phase 0, x is 0.5 and the result is 0.5 * 0.4 + 0.3 = 0.5; at phase 0.5, x is 0
    // and the result is 0.7.
    const double phase = std::fmod(t + kDuzeriDotOffsets[k], 1.0);
    const double x = std::abs(phase - 0.5);
    return ((1.0 - 2.0 * x) * 0.5 + 0.5) * 0.4 + 0.3;
}

// A value set by hand lasts only while the round is stopped, since a running animation writes over
// it.
void DuzeriTypingIndicator::setProgress(double t) {
    progress_ = t;
    update();
}

bool DuzeriTypingIndicator::running() const { return round_->state() == QAbstractAnimation::Running; }

// The round runs only while the row is on screen.
void DuzeriTypingIndicator::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    round_->start();
}

void DuzeriTypingIndicator::hideEvent(QHideEvent* event) {
    round_->stop();
    QWidget::hideEvent(event);
}

void DuzeriTypingIndicator::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor primary = AppTokens::accent(this);
    QColor halo = primary;
    halo.setAlphaF(0.10f);
    const QRectF avatar(0, (height() - kAvatar) / 2.0, kAvatar, kAvatar);
    p.setBrush(halo);
    p.drawEllipse(avatar);
    KitIcon::paint(p, avatar, QStringLiteral("auto_awesome"), primary, 16);

    // The bubble's corner toward the avatar is the sharp one, as in the tutor's replies.
    const QRectF bubble(kAvatar + kDuzeriIndicatorGap, (height() - kDuzeriIndicatorHeight) / 2.0, duzeriBubbleWidth(), kDuzeriIndicatorHeight);
    constexpr double sharp = 4, round = 14;
    QPainterPath path;
    // The outline runs clockwise from just right of the top left corner. Each quadTo takes the
    // box's own corner as its control point, so the curve joins both edges smoothly, and the last
    // one ends where the path began.
    path.moveTo(bubble.left() + sharp, bubble.top());
    path.lineTo(bubble.right() - round, bubble.top());
    path.quadTo(bubble.topRight(), QPointF(bubble.right(), bubble.top() + round));
    path.lineTo(bubble.right(), bubble.bottom() - round);
    path.quadTo(bubble.bottomRight(), QPointF(bubble.right() - round, bubble.bottom()));
    path.lineTo(bubble.left() + round, bubble.bottom());
    path.quadTo(bubble.bottomLeft(), QPointF(bubble.left(), bubble.bottom() - round));
    path.lineTo(bubble.left(), bubble.top() + sharp);
    path.quadTo(bubble.topLeft(), QPointF(bubble.left() + sharp, bubble.top()));
    p.setBrush(AppTokens::surface2(this));
    p.drawPath(path);

    const QColor ink = AppTokens::ink(this);
    const double y = bubble.center().y() - kDot / 2.0;
    for (int k = 0; k < 3; ++k) {
        QColor dot = ink;
        dot.setAlphaF(float(dotOpacity(progress_, k)));
        p.setBrush(dot);
        p.drawEllipse(QRectF(bubble.left() + kDuzeriIndicatorPadX + k * (kDot + kDuzeriIndicatorDotGap), y, kDot, kDot));
    }
}
