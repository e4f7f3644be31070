#include "app/widgets/loading_animation.h"

#include <QPainter>
#include <QVariantAnimation>
#include <cmath>

#include "app/helpers/app_tokens.h"

LoadingAnimation::LoadingAnimation(QWidget* parent) : QWidget(parent), loop_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("LoadingAnimation"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    loop_->setStartValue(0.0);
    loop_->setEndValue(1.0);
    loop_->setDuration(kCycleMs);
    loop_->setLoopCount(-1);
    connect(loop_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

double LoadingAnimation::phase() const { return loop_->currentValue().toDouble(); }

void LoadingAnimation::setPhase(double phase) {
    loop_->setCurrentTime(int(std::fmod(std::max(0.0, phase), 1.0) * kCycleMs));
    update();
}

bool LoadingAnimation::running() const { return loop_->state() == QAbstractAnimation::Running; }

void LoadingAnimation::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loop_->state() == QAbstractAnimation::Paused) loop_->resume();
    else if (loop_->state() == QAbstractAnimation::Stopped) loop_->start();
}

void LoadingAnimation::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (loop_->state() == QAbstractAnimation::Running) loop_->pause();
}

// Sketch (side s, centre c):
//   a pulse disc of accentSoft growing from 0.35 s to 0.5 s and fading;
//   a thin ring of radius 0.32 s in the border token;
//   three accent dots on that ring, 120° apart, turning once per cycle and breathing in size
//   (each a third of a cycle behind the previous one).
void LoadingAnimation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = std::min(width(), height());
    const QPointF c = QRectF(rect()).center();
    const double t = phase();

    QColor pulse = AppTokens::accent(this);
    pulse.setAlphaF(0.18 * (1.0 - t));
    p.setPen(Qt::NoPen);
    p.setBrush(pulse);
    const double pr = s * (0.35 + 0.15 * t);
    p.drawEllipse(c, pr, pr);

    const double ringR = s * 0.32;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(AppTokens::border(this), std::max(1.0, s * 0.025)));
    p.drawEllipse(c, ringR, ringR);

    p.setPen(Qt::NoPen);
    const QColor dot = AppTokens::accent(this);
    for (int i = 0; i < 3; ++i) {
        const double angle = 2 * M_PI * (t + i / 3.0) - M_PI / 2;
        const double breathe = 0.5 + 0.5 * std::sin(2 * M_PI * (t * 2 - i / 3.0));
        QColor d = dot;
        d.setAlphaF(0.55 + 0.45 * breathe);
        p.setBrush(d);
        const double r = s * (0.05 + 0.035 * breathe);
        p.drawEllipse(QPointF(c.x() + ringR * std::cos(angle), c.y() + ringR * std::sin(angle)), r, r);
    }
}
