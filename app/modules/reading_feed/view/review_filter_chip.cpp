/*
 * Draws a filter chip by hand and sizes it from the same font measurements it paints with.
 * badgeSize() is shared by sizeHint() and paintEvent(), so the room reserved for the count matches
 * the pill drawn. Label, count and chosen state are set only in the constructor, so a changed
 * filter or count needs a new chip.
 */
#include "app/modules/reading_feed/view/review_filter_chip.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_color.h"

namespace {

constexpr double kReviewChipHeight = 34;
constexpr double kReviewBadgeHeight = 18;
constexpr double kReviewBadgeGap = 6;

}  // namespace

ReviewFilterChip::ReviewFilterChip(QString label, int count, bool chosen, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), label_(std::move(label)), count_(count), chosen_(chosen), onTap_(std::move(onTap)) {
    setAccessibleName(label_);
    // The chosen state is otherwise shown by colour alone, so it is put into words here.
    setAccessibleDescription(chosen_ ? QStringLiteral("selected") : QString());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString ReviewFilterChip::badgeText() const { return count_ > 0 ? QString::number(count_) : QString(); }

QSizeF ReviewFilterChip::badgeSize() const {
    if (badgeText().isEmpty()) return {};
    const QFontMetricsF fm(AppTokens::base(this, 800, 11).font);
    // Up to 8 pixels of digits keep the 18-pixel minimum, a round badge; digits 15 wide give 25.
    return {std::max(kReviewBadgeHeight, fm.horizontalAdvance(badgeText()) + 10), kReviewBadgeHeight};
}

QSize ReviewFilterChip::sizeHint() const {
    const QFontMetricsF fm(AppTokens::base(this, 700, 13).font);
    const QSizeF badge = badgeSize();
    const double badgeRoom = badge.isEmpty() ? 0 : kReviewBadgeGap + badge.width();
    // The chip is 34 high until the font's height passes 22; a font 26 high gives 38, so larger
    // text is not cut.
    const double height = std::max(kReviewChipHeight, fm.height() + 12);
    return QSize(int(std::ceil(fm.horizontalAdvance(label_) + badgeRoom)) + 2 * Space::s12, int(std::ceil(height)));
}

void ReviewFilterChip::tap() {
    // An empty std::function throws when called, so a chip without a callback ignores the tap.
    if (onTap_) onTap_();
}

// A pill the full height: fill, 1-pixel outline, the label, then the count on its own small pill.
void ReviewFilterChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the outline, which straddles the box's edge and would be clipped
    // at the widget's border.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double radius = box.height() / 2;
    const QColor accent = AppTokens::accent(this);
    QColor fill = AppTokens::surface2(this), outline = AppTokens::border(this), ink = AppTokens::ink(this);
    if (chosen_) {
        fill = accent;
        outline = accent;
        ink = AppTokens::onAccent(this);
    } else if (hovered()) {
        fill = kit_color::at(accent, 0.08);
    }
    p.setPen(QPen(outline, 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);

    const QFont font = AppTokens::base(this, 700, 13).font;
    const double labelWidth = QFontMetricsF(font).horizontalAdvance(label_);
    const QSizeF badge = badgeSize();
    const double content = labelWidth + (badge.isEmpty() ? 0 : kReviewBadgeGap + badge.width());
    // Label, gap and badge are centred as one group, not the label alone.
    const double left = (width() - content) / 2;
    p.setFont(font);
    p.setPen(ink);
    // The extra pixel keeps a rounded measurement from clipping the last letter.
    p.drawText(QRectF(left, 0, labelWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, label_);
    if (!badge.isEmpty()) {
        const QRectF pill(QPointF(left + labelWidth + kReviewBadgeGap, (height() - badge.height()) / 2), badge);
        p.setPen(Qt::NoPen);
        // On a chosen chip the badge swaps the chip's two colours, or an accent count would vanish
        // into the accent fill.
        p.setBrush(chosen_ ? AppTokens::onAccent(this) : AppTokens::accentSoft(this));
        p.drawRoundedRect(pill, badge.height() / 2, badge.height() / 2);
        p.setFont(AppTokens::base(this, 800, 11).font);
        p.setPen(accent);
        p.drawText(pill, Qt::AlignCenter, badgeText());
    }
    if (chosen_) paintInnerFocusRing(p, box, radius, 2, AppTokens::onAccent(this));
    else paintFocusRing(p, box, radius);
}
