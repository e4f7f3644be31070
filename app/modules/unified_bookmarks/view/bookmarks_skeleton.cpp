/*
 * Paints a pulsing placeholder for the hub's first page. The geometry is worked out apart from the
 * painting: cards and blocks turn a width into rectangles, and both use the same height constants
 * and cardTop, which keeps the blocks inside their cards. The first show starts an animation whose
 * every step asks for a repaint, and paintEvent turns its current value into the block colour.
 */
#include "app/modules/unified_bookmarks/view/bookmarks_skeleton.h"

#include <QPainter>
#include <algorithm>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"

BookmarksSkeleton::BookmarksSkeleton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hubSkeleton"));
    setMinimumHeight(300);
}

void BookmarksSkeleton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown again after being hidden; this keeps it to one animation and one set
    // of connections.
    if (ctrl_) return;
    // Forwards, then backwards, for as long as the skeleton is up.
    ctrl_ = new QVariantAnimation(this);
    ctrl_->setDuration(kPulseMs);
    ctrl_->setStartValue(0.0);
    ctrl_->setEndValue(1.0);
    connect(ctrl_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Turning the direction round before the restart makes the next run begin at the value where
    // the last one ended, so the colour does not jump. A full cycle is two runs, 2200 ms.
    connect(ctrl_, &QVariantAnimation::finished, this, [this] {
        ctrl_->setDirection(ctrl_->direction() == QAbstractAnimation::Forward ? QAbstractAnimation::Backward : QAbstractAnimation::Forward);
        ctrl_->start();
    });
    ctrl_->start();
}

namespace {
constexpr double kStatsHeight = 72;
constexpr double kSearchHeight = 44;
constexpr double kChipHeight = 28;
constexpr double kCardHeight = 84;
constexpr double kGap = Space::s12;

// The first card starts below the three rows above it, at 72 + 44 + 28 = 144 plus three gaps; each
// further card is 84 plus one gap lower.
double cardTop(int index) { return kStatsHeight + kGap + kSearchHeight + kGap + kChipHeight + kGap + index * (kCardHeight + kGap); }
}  // namespace

QList<QRectF> BookmarksSkeleton::cards(double width) {
    QList<QRectF> out{QRectF(0, 0, width, kStatsHeight)};
    for (int i = 0; i < 3; ++i) out << QRectF(0, cardTop(i), width, kCardHeight);
    return out;
}

QList<BookmarksSkeleton::Block> BookmarksSkeleton::blocks(double width) {
    QList<Block> out;
    // Four equal columns between the side insets. Each block is centred by starting half its own
    // width left of the column's middle: 20 for the 40 wide value, 28 for the 56 wide label.
    const double column = (width - 2 * Space::s16) / 4;
    for (int i = 0; i < 4; ++i) {
        const double left = Space::s16 + i * column + column / 2;
        out.append({Part::statValue, QRectF(left - 20, 16, 40, 18)});
        out.append({Part::statLabel, QRectF(left - 28, 42, 56, 10)});
    }
    double y = kStatsHeight + kGap;
    out.append({Part::search, QRectF(0, y, width, kSearchHeight)});
    y += kSearchHeight + kGap;
    // Chips are 80 wide with 12 between them, so they start at 0, 92, 184 and 276 and the row ends
    // at 356 whatever the width.
    for (int i = 0; i < 4; ++i) out.append({Part::chip, QRectF(i * 92, y, 80, kChipHeight)});
    for (int i = 0; i < 3; ++i) {
        const double top = cardTop(i);
        out.append({Part::cardIcon, QRectF(Space::s12, top + Space::s12, 26, 26)});
        // The extra 6 centres the 14 high title on the 26 high icon: (26 - 14) / 2.
        out.append({Part::cardTitle, QRectF(Space::s12 + 26 + Space::s8, top + Space::s12 + 6, std::max(0.0, width * 0.45), 14)});
        out.append({Part::cardTrailing, QRectF(width - Space::s12 - 48, top + Space::s12 + 6, 48, 14)});
        // Held at 0 because a widget narrower than its two insets would give a negative width.
        out.append({Part::cardLine, QRectF(Space::s12, top + 48, std::max(0.0, width - 2 * Space::s12), 10)});
        out.append({Part::cardLine, QRectF(Space::s12, top + 64, std::max(0.0, width * 0.6), 10)});
    }
    return out;
}

QColor BookmarksSkeleton::pulseColour(double t, const QColor& border, const QColor& muted) {
    // Only muted's alpha is scaled by 0.18, not its colour. With both colours opaque, the alpha at
    // 0.5 is 1 + (0.18 - 1) * 0.5 = 0.59.
    const double w = std::clamp(t, 0.0, 1.0);
    const auto mix = [w](double from, double to) { return from + (to - from) * w; };
    return QColor::fromRgbF(float(mix(border.redF(), muted.redF())), float(mix(border.greenF(), muted.greenF())),
                            float(mix(border.blueF(), muted.blueF())), float(mix(border.alphaF(), muted.alphaF() * 0.18)));
}

// ┌ ▭ ▭ ▭ ▭ ┐  stats: a value over a label in each of four columns
// ▭▭▭▭▭▭▭▭▭▭▭  the search bar
// ◖◗ ◖◗ ◖◗ ◖◗  four filter chips
// ┌ ■ ▭▭▭  ▭ ┐ three cards: icon, title and a short block, over two lines
void BookmarksSkeleton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Before the first show there is no animation, and the blocks take the border colour.
    const double t = ctrl_ ? ctrl_->currentValue().toDouble() : 0.0;
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface(this));
    // The half-pixel inset keeps the 1 wide outline inside the card: a card 100 wide is stroked
    // from 0.5 to 99.5.
    for (const QRectF& card : cards(width())) p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(pulseColour(t, AppTokens::border(this), AppTokens::muted(this)));
    for (const Block& b : blocks(width())) {
        // Half the height gives fully round ends: 14 for a chip, 22 for the search bar.
        const double radius = b.part == Part::chip || b.part == Part::search ? b.rect.height() / 2 : 6;
        p.drawRoundedRect(b.rect, radius, radius);
    }
}
