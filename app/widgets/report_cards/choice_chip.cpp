/*
 * Draws and sizes a report chip and reports presses on it. A press only emits `picked` with the
 * chip's key; `selected_` changes solely through setSelected, so the owner of the row decides
 * which chip is lit. Size, font and colours all derive from the kind, the icon and that flag.
 */
#include "app/widgets/report_cards/choice_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

ChoiceChip::ChoiceChip(Kind kind, QString text, QString key, QWidget* parent)
    : Tappable(parent), kind_(kind), text_(std::move(text)), key_(std::move(key)) {
    setAccessibleName(text_);
    setCursor(Qt::PointingHandCursor);
    // The button's own checked state stays out of use, so a press cannot flip the look before the
    // owner answers `picked`.
    setCheckable(false);
}

void ChoiceChip::setIcon(const QString& icon) {
    icon_ = icon;
    // An icon widens the size hint, so the layout must be told as well as the painter.
    updateGeometry();
    update();
}

void ChoiceChip::setSelected(bool selected) {
    if (selected_ == selected) return;
    selected_ = selected;
    setAccessibleDescription(selected ? QStringLiteral("selected") : QString());
    // A repaint is enough, as the size hint does not depend on the selection.
    update();
}

QFont ChoiceChip::font() const {
    const bool pill = kind_ != Kind::sort;
    return AppTokens::base(this, selected_ || pill ? 700 : 600, pill ? 12.5 : 12).font;
}

QSize ChoiceChip::sizeHint() const {
    const bool pill = kind_ != Kind::sort;
    // Measured at weight 700 even when a sort chip is drawn at 600, so selecting it does not shift
    // its neighbours. The width is rounded up, 40.2 to 41, so the text is not cut.
    const QFontMetricsF fm(AppTokens::base(this, 700, pill ? 12.5 : 12).font);
    const int pad = pill ? Space::s12 : Space::s8;
    const int icon = icon_.isEmpty() ? 0 : 14 + Space::s4;
    return QSize(int(std::ceil(fm.horizontalAdvance(text_))) + icon + 2 * pad, pill ? 32 : 28);
}

QColor ChoiceChip::inkColour() const {
    const QColor accent = AppTokens::accent(this);
    if (kind_ == Kind::tag || selected_) return accent;
    return kind_ == Kind::filter ? AppTokens::ink(this) : AppTokens::muted(this);
}

QColor ChoiceChip::fillColour() const {
    const QColor accent = AppTokens::accent(this);
    switch (kind_) {
    case Kind::filter: return selected_ ? kit_color::at(accent, 0.15) : AppTokens::surface2(this);
    case Kind::sort: return selected_ ? kit_color::at(accent, 0.12) : QColor(Qt::transparent);
    case Kind::tag: return kit_color::at(accent, selected_ ? 0.18 : 0.06);
    }
    // Reached only if `kind_` holds none of the listed values.
    return QColor(Qt::transparent);
}

void ChoiceChip::tap() {
    if (!selected_ || repicks_) emit picked(key_);
}

// A pill the full height: fill, 1-pixel border (filter and tag chips), the text centred.
void ChoiceChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const QColor accent = AppTokens::accent(this);
    QColor fill = fillColour(), border = Qt::transparent;
    const QColor ink = inkColour();
    if (kind_ == Kind::filter) border = selected_ ? accent : AppTokens::border(this);
    else if (kind_ == Kind::tag) border = selected_ ? accent : kit_color::at(accent, 0.35);
    // Hover replaces the fill of an unselected chip only; a selected one keeps its stronger fill.
    if (hovered() && !selected_) fill = kit_color::at(accent, 0.06);
    // A sort chip's border stays transparent, so it gets no pen at all.
    p.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    p.setFont(font());
    if (icon_.isEmpty()) {
        p.setPen(ink);
        p.drawText(rect(), Qt::AlignCenter, text_);
    } else {
        // [icon text] centred together.
        const double textWidth = QFontMetricsF(font()).horizontalAdvance(text_);
        const double left = (width() - (14 + Space::s4 + textWidth)) / 2;
        KitIcon::paint(p, QRectF(left, (height() - 14) / 2.0, 14, 14), icon_, ink, 14);
        p.setPen(ink);
        p.drawText(QRectF(left + 14 + Space::s4, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text_);
    }
    // Drawn last, so the ring lies over the fill and the text.
    paintFocusRing(p, box, radius);
}
