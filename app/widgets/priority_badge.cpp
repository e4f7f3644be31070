/*
 * Reads the colour text once, at construction, and keeps the result for the badge's life. The
 * accent fallback is looked up each time the colour is asked for. Size and painting share one
 * font, so the text fits the hinted box.
 */
#include "app/widgets/priority_badge.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"

PriorityBadge::PriorityBadge(std::optional<QString> label, std::optional<QString> colorHex, QWidget* parent)
    : QWidget(parent), label_(label.value_or(QString())), parsed_(parseColorHex(colorHex.value_or(QString()))) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

std::optional<QColor> PriorityBadge::parseColorHex(const QString& text) {
    QString hex = text.trimmed();
    const int hash = hex.indexOf(QLatin1Char('#'));
    if (hash >= 0) hex.remove(hash, 1);  // the first "#" only
    // Alpha goes first, as fromRgba reads it: "1E88E5" becomes "FF1E88E5".
    if (hex.size() == 6) hex.prepend(QStringLiteral("FF"));
    if (hex.isEmpty() || hex.size() > 8) return std::nullopt;
    bool ok = false;
    const uint argb = hex.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return QColor::fromRgba(argb);
}

QColor PriorityBadge::color() const { return parsed_.value_or(AppTokens::accent(this)); }

QFont PriorityBadge::font() const {
    QFont f = AppTokens::base(this, 600, 12).font;
    return f;
}

QSize PriorityBadge::sizeHint() const {
    if (label_.isEmpty()) return QSize(0, 0);
    const QFontMetrics fm(font());
    // 8 pixels of room on each side and 3 above and below: text 40 by 15 gives 56 by 21.
    return QSize(fm.horizontalAdvance(label_) + 16, fm.height() + 6);
}

void PriorityBadge::paintEvent(QPaintEvent*) {
    if (label_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color();
    QColor fill = c, edge = c;
    // Scales the colour's own alpha: one already at half strength fills at about 6 %.
    fill.setAlphaF(c.alphaF() * 0.12);
    edge.setAlphaF(c.alphaF() * 0.40);
    p.setPen(QPen(edge, 1));
    p.setBrush(fill);
    // The half-pixel inset keeps the 1-pixel outline wholly inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.setFont(font());
    p.setPen(c);
    p.drawText(rect(), Qt::AlignCenter, label_);
}
