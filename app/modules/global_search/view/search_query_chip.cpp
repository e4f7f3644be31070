/*
 * Paints a query as a small pill with an icon in front and reports that query when tapped. The
 * text and icon are set once, so the size depends only on the font, and sizeHint() and
 * paintEvent() share queryStyle() to measure and draw with the same one.
 */
#include "app/modules/global_search/view/search_query_chip.h"

#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr double kQueryChipHeight = 30;
constexpr double kQueryChipPad = 10;
constexpr double kQueryChipIcon = 14;
constexpr double kQueryChipGap = 5;

TextStyle queryStyle(const QObject* o) { return sheet_parts::weighted(AppTokens::caption(o), 700).withColor(AppTokens::ink(o)); }
}  // namespace

SearchQueryChip::SearchQueryChip(QString query, QString icon, QWidget* parent) : Tappable(parent), query_(std::move(query)), icon_(std::move(icon)) {
    setObjectName(QStringLiteral("queryChip"));
    setAccessibleName(query_);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize SearchQueryChip::sizeHint() const {
    const double text = QFontMetricsF(queryStyle(this).font).horizontalAdvance(query_);
    // The width is not capped, so a long query makes a long chip. Text 90 px wide gives 10 + 14 +
    // 5 + 90 + 10 = 129.
    return QSize(int(std::ceil(kQueryChipPad + kQueryChipIcon + kQueryChipGap + text + kQueryChipPad)), int(kQueryChipHeight));
}

void SearchQueryChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    KitIcon::paint(p, QRectF(box.left() + kQueryChipPad, box.top(), kQueryChipIcon, box.height()), icon_, AppTokens::muted(this), kQueryChipIcon);
    const TextStyle style = queryStyle(this);
    p.setFont(style.font);
    p.setPen(style.color);
    const double x = box.left() + kQueryChipPad + kQueryChipIcon + kQueryChipGap;
    // The text's box runs on into the right padding, so a rounding difference in the measured
    // width does not clip the last letter. There is no eliding: the chip relies on getting the
    // width it hinted.
    p.drawText(QRectF(x, box.top(), box.right() - x, box.height()), Qt::AlignLeft | Qt::AlignVCenter, query_);
    paintFocusRing(p, box, box.height() / 2);
}
