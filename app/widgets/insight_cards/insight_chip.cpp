#include "app/widgets/insight_cards/insight_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"

InsightChip::InsightChip(QString text, Style style, QWidget* parent) : QWidget(parent), text_(std::move(text)), style_(std::move(style)) {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setProperty("chipText", text_);
}

QFont InsightChip::chipFont() const {
    return AppTokens::base(this, style_.weight, style_.fontSize, std::nullopt, 1.1, style_.letterSpacing).font;
}

QSize InsightChip::sizeHint() const {
    const QFontMetricsF fm(chipFont());
    return QSize(int(std::ceil(fm.horizontalAdvance(text_))) + 2 * style_.padX + 2, int(std::ceil(fm.height())) + 2 * style_.padY);
}

// [ TEXT ] — the fill, the optional 1-unit outline, the text centred.
void InsightChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = std::min(style_.radius, box.height() / 2);
    p.setPen(style_.outline ? QPen(style_.outline(this), 1) : Qt::NoPen);
    p.setBrush(style_.fill(this));
    p.drawRoundedRect(box, radius, radius);
    p.setFont(chipFont());
    p.setPen(style_.text(this));
    p.drawText(box, Qt::AlignCenter, text_);
}
