/*
 * Paints a translucent white control and runs the given callback when tapped. An empty label
 * selects the icon-only form, and both the width set at construction and the painting branch on
 * that same test, so they must agree.
 */
#include "app/widgets/band_button.h"

#include <QFontMetrics>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"

BandButton::BandButton(QString icon, QString label, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), icon_(std::move(icon)), label_(std::move(label)), onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
    // An icon alone gives a screen reader no text, so an unlabelled button is announced as "Back".
    setAccessibleName(label_.isEmpty() ? QStringLiteral("Back") : label_);
    setFixedHeight(36);
    // Measured in labelFont(), the font paintEvent() draws with; a text 40 wide gives 36 + 40 +
    // Space::s12.
    setFixedWidth(label_.isEmpty() ? 36 : 36 + QFontMetrics(labelFont()).horizontalAdvance(label_) + Space::s12);
}

void BandButton::tap() {
    if (onTap_) onTap_();
}

QFont BandButton::labelFont() const {
    QFont f = AppTokens::caption(this).font;
    f.setWeight(QFont::ExtraBold);
    return f;
}

// Sketch: ( ◻ Label ) — white at 20 % (28 % under the pointer), a white icon, a white label.
void BandButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, hovered() ? 71 : 51));
    const double radius = label_.isEmpty() ? 10 : box.height() / 2;
    p.drawRoundedRect(box, radius, radius);
    // Without a label the icon gets the whole box; with one it gets a slot 28 wide, and the text
    // starts where that slot ends.
    const QRectF glyph(box.left() + (label_.isEmpty() ? 0 : Space::s4), box.top(), label_.isEmpty() ? box.width() : 28, box.height());
    KitIcon::paint(p, glyph, icon_, QColor(Qt::white), 18);
    if (!label_.isEmpty()) {
        p.setFont(labelFont());
        p.setPen(QColor(Qt::white));
        p.drawText(QRectF(glyph.right(), box.top(), box.right() - glyph.right() - Space::s8, box.height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    }
    paintFocusRing(p, box, radius);
}
