#include "app/widgets/report_cards/tint_pill.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

TintPill::TintPill(QString text, QColor color, Style style, QWidget* parent)
    : QWidget(parent), text_(std::move(text)), color_(color), style_(style) {
    setAccessibleName(text_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QFont TintPill::font() const { return AppTokens::base(this, style_.weight, style_.fontSize).font; }

QSize TintPill::sizeHint() const {
    const QFontMetricsF fm(font());
    return QSize(int(std::ceil(fm.horizontalAdvance(text_))) + 2 * 10, int(std::ceil(fm.height())) + 2 * 4);
}

// ( TEXT ) — the colour at a low opacity as fill, a thin border of it, the text in it.
void TintPill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = box.height() / 2;
    p.setPen(QPen(kit_color::at(color_, style_.borderOpacity), 1));
    p.setBrush(kit_color::at(color_, style_.fillOpacity));
    p.drawRoundedRect(box, radius, radius);
    p.setFont(font());
    p.setPen(color_);
    p.drawText(box, Qt::AlignCenter, text_);
}
