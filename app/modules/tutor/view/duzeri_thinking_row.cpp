/*
 * Runs an endless animation from 0 to 1 and passes each value through setProgress() to the
 * sparkle, which stores it and asks for a repaint. Painting then derives the angle and the opacity
 * from that one number with turnAt() and opacityAt(), which keep no state.
 */
#include "app/modules/tutor/view/duzeri_thinking_row.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"

// The sparkle, drawn turned and faded by the row's round.
class DuzeriThinkingSparkle : public QWidget {
public:
    explicit DuzeriThinkingSparkle(QWidget* parent) : QWidget(parent) { setFixedSize(18, 18); }
    void setProgress(double t) {
        t_ = t;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(DuzeriThinkingRow::opacityAt(t_));
        // Rotation is about the painter's origin, so the origin moves to the middle first and the
        // icon is drawn from -9 to 9 around it. Otherwise it would swing about the corner.
        p.translate(width() / 2.0, height() / 2.0);
        // The painter takes degrees, while turnAt() gives radians.
        p.rotate(DuzeriThinkingRow::turnAt(t_) * 180.0 / M_PI);
        KitIcon::paint(p, QRectF(-width() / 2.0, -height() / 2.0, width(), height()), QStringLiteral("auto_awesome"), AppTokens::accent(this), 16);
    }

private:
    double t_ = 0.0;
};

DuzeriThinkingRow::DuzeriThinkingRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriThinkingRow"));
    setAccessibleName(QStringLiteral("Thinking"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kIndent, 0, 0, 0);
    row->setSpacing(Space::s6);
    sparkle_ = new DuzeriThinkingSparkle(this);
    row->addWidget(sparkle_);
    row->addWidget(new KitText(QStringLiteral("Thinking"), [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::accent(c)); }, this));
    row->addStretch();
    round_ = new QVariantAnimation(this);
    round_->setDuration(kRoundMs);
    round_->setStartValue(0.0);
    round_->setEndValue(1.0);
    round_->setLoopCount(-1);
    connect(round_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) { setProgress(v.toDouble()); });
}

// 6.283 is just under two pi, so a round's end meets the next one's start without a visible jump.
double DuzeriThinkingRow::turnAt(double t) { return t * 6.283; }

// Rises and falls in straight lines: 0.65 at 0, 0.825 at 0.25, 1.0 at 0.5 and 0.65 again at 1. The
// clamp holds 0.65 for a `t` outside 0 to 1.
double DuzeriThinkingRow::opacityAt(double t) { return 0.65 + 0.35 * std::clamp(1.0 - std::abs(2.0 * t - 1.0), 0.0, 1.0); }

// While the animation runs, its next frame replaces a value set from outside.
void DuzeriThinkingRow::setProgress(double t) { sparkle_->setProgress(t); }

bool DuzeriThinkingRow::running() const { return round_->state() == QAbstractAnimation::Running; }

// The round runs only while the row is on screen.
void DuzeriThinkingRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    round_->start();
}

void DuzeriThinkingRow::hideEvent(QHideEvent* event) {
    round_->stop();
    QWidget::hideEvent(event);
}
