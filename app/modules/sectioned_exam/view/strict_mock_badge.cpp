/*
 * Measures the label once at construction and then paints pill, icon and text by hand at fixed
 * offsets, so the font and numbers in both methods must change together.
 */
#include "app/modules/sectioned_exam/view/strict_mock_badge.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

StrictMockBadge::StrictMockBadge(QWidget* parent) : QWidget(parent) {
    setAccessibleName(QStringLiteral("Strict Mock"));
    setFixedHeight(30);
    // The 44 covers the 32 px before the text and 12 after it; the text rectangle takes 6 of those
    // as slack.
    setFixedWidth(QFontMetrics(AppTokens::base(this, 700, 12).font).horizontalAdvance(QStringLiteral("Strict Mock")) + 44);
}

void StrictMockBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor tone = AppTokens::warning(this);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(tone, 0.14));
    p.drawRoundedRect(QRectF(rect()), 15, 15);
    KitIcon::paint(p, QRectF(10, 7, 16, 16), QStringLiteral("lock_clock"), tone, 16);
    p.setFont(AppTokens::base(this, 700, 12).font);
    p.setPen(tone);
    p.drawText(QRectF(32, 0, width() - 38, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Strict Mock"));
}
