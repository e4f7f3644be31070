/*
 * Draws a saved search by hand as a card with an icon tile and two lines of text, with one real
 * child widget, the delete button. There is no layout, so resizeEvent() places the button and
 * paintEvent() keeps the text clear of it using the same inset and cross size. Title, count line,
 * colour and icon are all derived on demand from the one stored record. The row and the button
 * report through separate signals, and nothing is opened or deleted here.
 */
#include "app/modules/global_search/view/saved_search_row.h"

#include <QPainter>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/modules/global_search/store/search_hit_route.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace {
constexpr double kSavedInset = 10;
constexpr double kSavedTile = 32;
constexpr double kSavedDot = 8;
constexpr int kSavedCross = 28;
}  // namespace

SavedSearchRow::SavedSearchRow(SavedSearch saved, QWidget* parent) : Tappable(parent), saved_(std::move(saved)) {
    setObjectName(QStringLiteral("savedSearch"));
    // title() and countLine() read saved_, which is already filled by the initialiser list; the
    // parameter has been moved from by now and must not be read here.
    setAccessibleName(title());
    setAccessibleDescription(countLine());
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    delete_ = new IconButton(QStringLiteral("close"), &AppTokens::muted, QStringLiteral("Delete saved search"), this);
    delete_->setObjectName(QStringLiteral("deleteSavedSearch"));
    delete_->setAccessibleName(QStringLiteral("Delete saved search ") + title());
    delete_->setFixedSize(kSavedCross, kSavedCross);
    // The button's click is only passed on as a signal; the row keeps its record and stays in
    // place until its owner acts.
    connect(delete_, &IconButton::clicked, this, &SavedSearchRow::deleteRequested);
}

QString SavedSearchRow::title() const { return saved_.label.isEmpty() ? saved_.q : saved_.label; }

QString SavedSearchRow::countLine() const {
    return QStringLiteral("%1 results").arg(saved_.lastResultCount) + (saved_.isUnread ? QStringLiteral(" · new") : QString());
}

QColor SavedSearchRow::countColour() const { return saved_.isUnread ? AppTokens::danger(this) : AppTokens::muted(this); }

QString SavedSearchRow::iconName() const { return SearchHitRoute::icon(search_bucket::fromApi(saved_.bucket)); }

QSize SavedSearchRow::sizeHint() const {
    // The 2 is the gap between the two lines, the same as in paintEvent(). With fonts 20 and 16 px
    // high the lines need 38, more than the 32 of the tile, so the row is 38 + 20 = 58 px high.
    const double lines = QFontMetricsF(sheet_parts::weighted(AppTokens::body(this), 700).font).height() +
                         QFontMetricsF(AppTokens::caption(this).font).height() + 2;
    return {320, int(std::ceil(std::max(kSavedTile, lines) + 2 * kSavedInset))};
}

void SavedSearchRow::resizeEvent(QResizeEvent* event) {
    Tappable::resizeEvent(event);
    // Keeps the button at the right inset and centred vertically: in a row 320 px wide it starts
    // at 320 - 10 - 28 = 282.
    delete_->move(width() - int(kSavedInset) - kSavedCross, (height() - kSavedCross) / 2);
}

void SavedSearchRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(hovered() ? AppTokens::surface2(this) : AppTokens::surface(this));
    p.drawRoundedRect(box, 12, 12);
    const QRectF tile(box.left() + kSavedInset, box.center().y() - kSavedTile / 2, kSavedTile, kSavedTile);
    p.setPen(Qt::NoPen);
    p.setBrush(kit_color::at(AppTokens::accent(this), 0.12));
    p.drawRoundedRect(tile, 8, 8);
    KitIcon::paint(p, tile, iconName(), AppTokens::accent(this), 18);
    if (saved_.isUnread) {
        p.setBrush(AppTokens::danger(this));
        // Lets the dot stick out 2 px beyond the tile's top and right edges, so it sits on the
        // corner and covers little of the icon.
        p.drawEllipse(QRectF(tile.right() - kSavedDot + 2, tile.top() - 2, kSavedDot, kSavedDot));
    }
    const double x = tile.right() + 10;
    // What is left between the tile and the button, less a gap of 8. In a row 320 px wide the text
    // starts at 52.5 and gets 319.5 - 10 - 28 - 8 - 52.5 = 221 px; longer text is elided to that
    // width.
    const double w = box.right() - kSavedInset - kSavedCross - 8 - x;
    const TextStyle head = sheet_parts::weighted(AppTokens::body(this), 700).withColor(AppTokens::ink(this));
    const TextStyle sub = AppTokens::caption(this).withColor(countColour());
    const double headH = QFontMetricsF(head.font).height();
    const double subH = QFontMetricsF(sub.font).height();
    // Centres the two lines and their gap as one block, so they stay in the middle when the row is
    // taller than its hint.
    const double top = box.center().y() - (headH + 2 + subH) / 2;
    p.setFont(head.font);
    p.setPen(head.color);
    p.drawText(QRectF(x, top, w, headH), Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(head.font).elidedText(title(), Qt::ElideRight, w));
    p.setFont(sub.font);
    p.setPen(sub.color);
    p.drawText(QRectF(x, top + headH + 2, w, subH), Qt::AlignLeft | Qt::AlignVCenter, QFontMetricsF(sub.font).elidedText(countLine(), Qt::ElideRight, w));
    paintFocusRing(p, box, 12);
}
