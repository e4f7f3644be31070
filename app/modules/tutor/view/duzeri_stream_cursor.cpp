/*
 * Paints a small block whose opacity follows an endless animation, which the show and hide events
 * start and stop so that it does no work out of sight.
 */
#include "app/modules/tutor/view/duzeri_stream_cursor.h"

#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/modules/tutor/view/duzeri_accent.h"

DuzeriStreamCursor::DuzeriStreamCursor(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("DuzeriStreamCursor"));
    setFixedSize(8, 14);
    blink_ = new QVariantAnimation(this);
    // Forward then back in one loop of twice the stroke.
    blink_->setDuration(1800);
    // Both ends have the same value, so the loop restarts without a jump.
    blink_->setStartValue(0.0);
    blink_->setKeyValueAt(0.5, 1.0);
    blink_->setEndValue(0.0);
    blink_->setLoopCount(-1);
    connect(blink_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        // Maps 0, 0.5 and 1 to opacities of 0.2, 0.6 and 1.0.
        opacity_ = 0.2 + 0.8 * v.toDouble();
        update();
    });
}

bool DuzeriStreamCursor::running() const { return blink_->state() == QAbstractAnimation::Running; }

void DuzeriStreamCursor::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Starting again begins at 0, the faintest point.
    blink_->start();
}

void DuzeriStreamCursor::hideEvent(QHideEvent* event) {
    blink_->stop();
    QWidget::hideEvent(event);
}

void DuzeriStreamCursor::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setOpacity(opacity_);
    p.fillRect(rect(), duzeriAccent(this));
}
