/*
 * Paints a pill in the accent colour and turns a press into a call of the host's callback. The
 * flag given at construction picks the wording, the icon and the opacities together. sizeHint()
 * and paintEvent() rely on the same font and the same measures (12 at each side, a 16 icon, a gap
 * of 6), so a change to one has to be made in the other.
 */
#include "app/widgets/insight_cards/highlight_entry_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

HighlightEntryChip::HighlightEntryChip(bool active, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), active_(active), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("HighlightEntryChip"));
    setAccessibleName(label());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
}

QString HighlightEntryChip::label() const { return active_ ? QStringLiteral("Drawing — tap to stop") : QStringLiteral("Highlight / annotate"); }

QString HighlightEntryChip::iconName() const { return active_ ? QStringLiteral("brush") : QStringLiteral("edit_note"); }

QFont HighlightEntryChip::labelFont() const {
    TextStyle s = AppTokens::overline(this);
    s.font.setWeight(QFont::ExtraBold);
    return s.font;
}

QSize HighlightEntryChip::sizeHint() const {
    const QFontMetricsF fm(labelFont());
    // A label 100.2 wide gives 101 + 16 + 6 + 24 = 147. Rounding up keeps a fractional text width
    // from losing its last pixel, and the icon's 16 sets the least height, 28 with the padding.
    return QSize(int(std::ceil(fm.horizontalAdvance(label()))) + 16 + 6 + 2 * 12, int(std::ceil(std::max(16.0, fm.height()))) + 2 * 6);
}

void HighlightEntryChip::tap() {
    if (onTap_) onTap_();
}

// ( ✎ HIGHLIGHT / ANNOTATE ) — the accent at a low opacity, a stronger outline while drawing.
void HighlightEntryChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor accent = AppTokens::accent(this);
    // The inset leaves room for the half of the outline that falls outside the box's edge.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    p.setPen(QPen(kit_color::at(accent, active_ ? 0.55 : 0.25), 1));
    p.setBrush(kit_color::at(accent, active_ ? 0.14 : 0.06));
    p.drawRoundedRect(box, radius, radius);
    KitIcon::paint(p, QRectF(box.left() + 12, box.top(), 16, box.height()), iconName(), accent, 16);
    p.setFont(labelFont());
    p.setPen(accent);
    p.drawText(QRectF(box.left() + 12 + 16 + 6, box.top(), box.width(), box.height()), Qt::AlignLeft | Qt::AlignVCenter, label());
    paintFocusRing(p, box, radius);
}
