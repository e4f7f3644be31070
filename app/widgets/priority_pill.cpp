/*
 * Turns an optional label and colour text into a small pill that paints itself. The parsed colour
 * is kept from construction, while the warning fallback is looked up at each use. An empty label
 * is handled in the constructor, the size hint and the painting alike.
 */
#include "app/widgets/priority_pill.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"

std::optional<QColor> parsePillHex(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    QString hex = text->trimmed();
    if (hex.isEmpty()) return std::nullopt;
    if (hex.startsWith(QLatin1Char('#'))) hex.remove(0, 1);
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    // Checked after the padding, so just 6 or 8 digits get through: "#1E88E5" passes as
    // "FF1E88E5", while "FFF" gives nothing.
    if (hex.size() != 8) return std::nullopt;
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return QColor::fromRgba(argb);
}

PriorityPill::PriorityPill(const std::optional<QString>& label, const std::optional<QString>& colorHex, QWidget* parent)
    : QWidget(parent), label_(label.value_or(QString()).trimmed()), parsed_(parsePillHex(colorHex)) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The label is painted by hand, so assistive tools get it from here.
    setAccessibleName(label_);
    // Hidden, it also drops out of its layout, spacing included; the zero size hint covers a later
    // show().
    if (label_.isEmpty()) hide();
}

QColor PriorityPill::color() const { return parsed_.value_or(AppTokens::warning(this)); }

// The caption face at 9 logical pixels (scaled like every text), weight 800, spaced by 0.2.
QFont PriorityPill::pillFont() const { return AppTokens::base(this, 800, 9, std::nullopt, 1.4, 0.2).font; }

QSize PriorityPill::sizeHint() const {
    if (label_.isEmpty()) return QSize(0, 0);
    const QFontMetrics fm(pillFont());
    // Text 50 by 11 gives 64 by 15.
    return QSize(fm.horizontalAdvance(label_) + 12 + 2, fm.height() + 2 + 2);
}

// A stadium outline around the label: ( HIGH YIELD )
void PriorityPill::paintEvent(QPaintEvent*) {
    if (label_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    QColor fill = c, edge = c;
    fill.setAlphaF(c.alphaF() * 0.10);
    edge.setAlphaF(c.alphaF() * 0.30);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    // Half the height as radius makes each end a half circle: a 15-pixel widget has a box of 14
    // and a radius of 7.
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(pillFont());
    p.setPen(c);
    p.drawText(rect(), Qt::AlignCenter, label_);
}
