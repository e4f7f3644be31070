/*
 * Paints a ring of fixed size with a bookmark glyph inside, both in a grey looked up at each
 * paint, so a repaint after a theme change uses the new colour.
 */
#include "app/widgets/shared_views/bookmark_widget.h"

#include <QPainter>

#include "app/helpers/theme_manager.h"
#include "app/widgets/kit_icon.h"

BookmarkWidget::BookmarkWidget(bool bookmarked, QWidget* parent) : QWidget(parent), bookmarked_(bookmarked) {
    setFixedSize(28, 28);
}

QColor BookmarkWidget::grey() {
    return ThemeManager::currentTheme() == AppTheme::Light ? QColor(0xFF666666u) : QColor(0xFFB9BDCCu);
}

void BookmarkWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(grey(), 1));
    p.setBrush(Qt::NoBrush);
    // Inset by half the pen's width to keep the whole stroke inside the widget.
    p.drawEllipse(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    KitIcon::paint(p, QRectF(rect()), bookmarked_ ? QStringLiteral("bookmark") : QStringLiteral("bookmark_border"), grey(), 15);
}
