#include "app/modules/unified_bookmarks/view/bookmarks_skeleton.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"

BookmarksSkeleton::BookmarksSkeleton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hubSkeleton"));
    setMinimumHeight(300);
}

void BookmarksSkeleton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (ctrl_) return;
    // Forwards, then backwards, for as long as the skeleton is up.
    ctrl_ = new QVariantAnimation(this);
    ctrl_->setDuration(kPulseMs);
    ctrl_->setStartValue(0.0);
    ctrl_->setEndValue(1.0);
    connect(ctrl_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(ctrl_, &QVariantAnimation::finished, this, [this] {
        ctrl_->setDirection(ctrl_->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
        ctrl_->start();
    });
    ctrl_->start();
}

void BookmarksSkeleton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double t = ctrl_ ? ctrl_->currentValue().toDouble() : 0.0;
    QColor block = AppTokens::surface3(this);
    block.setAlphaF(0.55 + 0.45 * t);
    p.setPen(Qt::NoPen);
    p.setBrush(block);
    // The stats strip, a row of chips, then three cards.
    int y = 0;
    p.drawRoundedRect(QRectF(0, y, width(), 64), 14, 14);
    y += 64 + Space::s12;
    for (int i = 0; i < 4; ++i) p.drawRoundedRect(QRectF(i * 92, y, 80, 28), 14, 14);
    y += 28 + Space::s12;
    while (y + 72 <= height()) {
        p.drawRoundedRect(QRectF(0, y, width(), 72), 14, 14);
        y += 72 + Space::s12;
    }
}
