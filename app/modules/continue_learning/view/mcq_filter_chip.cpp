/*
 * Draws one selectable filter pill with a count badge and passes a click on to the callback it was
 * given. Label, count and selection are fixed when the chip is built, so a change of any of them
 * needs a new chip. The size hint and the painting measure the same fonts and use the same
 * constants; they have to change together, or the badge no longer fits the width the layout
 * reserved.
 */
#include "app/modules/continue_learning/view/mcq_filter_chip.h"

#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/wording.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace filter_chip_detail {
constexpr int kHeight = 32;
constexpr int kPadding = 12;
constexpr int kGap = 6;
constexpr int kBadgeHeight = 18;
constexpr int kBadgePadding = 6;

TextStyle labelStyle(const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700); }
TextStyle countStyle(const QObject* o) { return sheet_parts::weighted(AppTokens::overline(o), 800); }
}  // namespace filter_chip_detail
}  // namespace

using LibraryRules::McqFilter;

McqFilterChip::McqFilterChip(McqFilter filter, int count, bool selected, std::function<void()> onTap, QWidget* parent)
    : Tappable(parent), filter_(filter), count_(count), selected_(selected), onTap_(std::move(onTap)) {
    const QString label = LibraryRules::filterLabel(filter);
    setObjectName(QStringLiteral("filter") + label);
    setAccessibleName(QStringLiteral("%1, %2").arg(label, Wording::count(count, QStringLiteral("attempt"))));
    // Checkable so that the button itself carries the selected state. Clicks leave that state
    // alone, because nextCheckState is overridden to do nothing.
    setCheckable(true);
    setChecked(selected);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor McqFilterChip::tintOf(McqFilter filter, const QObject* context) {
    switch (filter) {
    case McqFilter::all: return AppTokens::ink(context);
    case McqFilter::practice: return AppTokens::accent(context);
    case McqFilter::test: return AppTokens::warning(context);
    case McqFilter::bookmarks: return QColor(0xFF0EA5E9);
    case McqFilter::custom: return QColor(0xFF8E44AD);
    }
    // Reached only by a value outside the enumerators above; it gets the same ink as All.
    return AppTokens::ink(context);
}

McqFilterChip::Colours McqFilterChip::coloursFor(McqFilter filter, bool selected, const QObject* context) {
    if (selected) {
        const QColor tint = tintOf(filter, context);
        // One tint gives the whole selected look: 16 % for the fill, 65 % for the border, 22 % for
        // the badge, and full strength for both texts.
        return {kit_color::at(tint, 0.16), kit_color::at(tint, 0.65), 1.2, tint, tint, kit_color::at(tint, 0.22)};
    }
    return {AppTokens::surface2(context), AppTokens::border(context), 0.6, AppTokens::ink(context), AppTokens::muted(context),
            AppTokens::surface(context)};
}

QSize McqFilterChip::sizeHint() const {
    const double label = QFontMetricsF(filter_chip_detail::labelStyle(this).font).horizontalAdvance(LibraryRules::filterLabel(filter_));
    // The badge never gets narrower than it is high, so a short count sits in a circle: a digit 5
    // wide needs 5 + 12 = 17 and gets 18. Longer counts stretch it into a pill.
    const double badge = std::max<double>(filter_chip_detail::kBadgeHeight, QFontMetricsF(filter_chip_detail::countStyle(this).font).horizontalAdvance(QString::number(count_)) + 2 * filter_chip_detail::kBadgePadding);
    // The right side keeps 4 less than the left. With a label 50 wide and a badge of 18 the sum is
    // 12 + 50 + 6 + 18 + 8 = 94. Rounding up keeps a fraction of a pixel from being lost.
    return {int(std::ceil(filter_chip_detail::kPadding + label + filter_chip_detail::kGap + badge + filter_chip_detail::kPadding - 4)), filter_chip_detail::kHeight};
}

void McqFilterChip::tap() {
    if (onTap_) onTap_();
}

//   ( Practice (3) )   the label, then the count on its badge
void McqFilterChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Colours c = colours();
    // The pen is centred on the outline, so the box moves in by half its width, 0.6 for the
    // selected border of 1.2; otherwise the outer half would be cut at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(c.borderWidth / 2, c.borderWidth / 2, -c.borderWidth / 2, -c.borderWidth / 2);
    p.setPen(QPen(c.border, c.borderWidth));
    p.setBrush(c.fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    const TextStyle label = filter_chip_detail::labelStyle(this);
    p.setFont(label.font);
    p.setPen(c.label);
    const QString text = LibraryRules::filterLabel(filter_);
    const double labelWidth = QFontMetricsF(label.font).horizontalAdvance(text);
    p.drawText(QRectF(filter_chip_detail::kPadding, 0, labelWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text);
    const TextStyle count = filter_chip_detail::countStyle(this);
    const QString number = QString::number(count_);
    const double badgeWidth = std::max<double>(filter_chip_detail::kBadgeHeight, QFontMetricsF(count.font).horizontalAdvance(number) + 2 * filter_chip_detail::kBadgePadding);
    const QRectF badge(filter_chip_detail::kPadding + labelWidth + filter_chip_detail::kGap, (height() - filter_chip_detail::kBadgeHeight) / 2.0, badgeWidth, filter_chip_detail::kBadgeHeight);
    p.setPen(Qt::NoPen);
    p.setBrush(c.countFill);
    p.drawRoundedRect(badge, filter_chip_detail::kBadgeHeight / 2.0, filter_chip_detail::kBadgeHeight / 2.0);
    p.setFont(count.font);
    p.setPen(c.count);
    p.drawText(badge, Qt::AlignCenter, number);
    paintFocusRing(p, box, box.height() / 2);
}
