/*
 * Paints a loading placeholder of grey bars in card frames, with a moving highlight. layOut() is
 * the one source of the geometry: painting, sizeHint() and the public lists all call it, so they
 * cannot disagree. Nothing is cached, so a resize needs no handling beyond the repaint. The
 * animation runs from show to hide, and each of its steps repaints the widget with a new phase().
 */
#include "app/modules/global_search/view/search_results_skeleton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QVariantAnimation>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

namespace {

constexpr double kSide = 16, kTop = 12, kBottom = 24;
// The three bars with their gaps take 12 + 8 + 10 + 6 + 9 = 45, more than the tile's 36, so a card
// is 12 + 45 + 12 = 69 high. layOut() repeats these bar heights and gaps, so change both together.
constexpr double kCardPad = 12, kTile = 36;
// A card's height: its padding around the taller of the tile and the three bars.
constexpr double kCardHeight = kCardPad + std::max(kTile, 12.0 + 8 + 10 + 6 + 9) + kCardPad;

}  // namespace

SearchResultsSkeleton::SearchResultsSkeleton(QWidget* parent) : QWidget(parent), sweep_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("searchSkeleton"));
    setAccessibleName(QStringLiteral("Searching"));
    sweep_->setStartValue(0.0);
    sweep_->setEndValue(1.0);
    sweep_->setDuration(kSweepMs);
    // A loop count of -1 repeats without end; only stop() finishes it.
    sweep_->setLoopCount(-1);
    connect(sweep_, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

// The band runs only while the placeholder is on show; it stops with it.
void SearchResultsSkeleton::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    sweep_->start();
}

void SearchResultsSkeleton::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    sweep_->stop();
}

bool SearchResultsSkeleton::sweeping() const { return sweep_->state() == QAbstractAnimation::Running; }

// A stopped sweep counts as 0, so the band has a defined place even before the first show.
double SearchResultsSkeleton::phase() const { return sweeping() ? sweep_->currentValue().toDouble() : 0.0; }

// Walks y downwards and appends to both lists, which the caller passes in empty. The first header
// is at 12 and its cards at 33, 110 and 187; the second header is at 284 and its cards at 305, 382
// and 459.
void SearchResultsSkeleton::layOut(QList<QRectF>* bars, QList<QRectF>* cards) const {
    // The floor of 240 keeps the text bars' width positive in a very narrow widget: 240 less 72
    // for padding, tile and gap leaves 168.
    const double width = std::max(240.0, double(this->width()) - 2 * kSide);
    double y = kTop;
    for (int group = 0; group < 2; ++group) {
        if (group == 1) y += 8;
        bars->append(QRectF(kSide, y, 80, 11));
        y += 11 + 10;
        for (int i = 0; i < 3; ++i) {
            const QRectF card(kSide, y, width, kCardHeight);
            cards->append(card);
            const double x = card.left() + kCardPad;
            bars->append(QRectF(x, card.top() + kCardPad, kTile, kTile));
            const double textX = x + kTile + 12;
            const double textWidth = card.right() - kCardPad - textX;
            double ty = card.top() + kCardPad;
            bars->append(QRectF(textX, ty, textWidth, 12));
            ty += 12 + 8;
            // The cap gives the shorter lines their fixed length, but never more than the card has
            // room for.
            bars->append(QRectF(textX, ty, std::min(220.0, textWidth), 10));
            ty += 10 + 6;
            bars->append(QRectF(textX, ty, std::min(150.0, textWidth), 9));
            y += kCardHeight + 8;
        }
        y += 12;
    }
}

QList<QRectF> SearchResultsSkeleton::bars() const {
    QList<QRectF> b, c;
    layOut(&b, &c);
    return b;
}

QList<QRectF> SearchResultsSkeleton::cards() const {
    QList<QRectF> b, c;
    layOut(&b, &c);
    return c;
}

QSize SearchResultsSkeleton::sizeHint() const {
    const QList<QRectF> c = cards();
    // The 8 and 12 repeat the gaps layOut() leaves after a card and after a group: the last card
    // ends at 528, so the hint is 528 + 8 + 12 + 24 = 572. last() is valid because six cards are
    // laid out at any width.
    return QSize(480, int(std::ceil(c.last().bottom() + 8 + 12 + kBottom)));
}

void SearchResultsSkeleton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QList<QRectF> bars, cards;
    layOut(&bars, &cards);
    for (const QRectF& card : cards) {
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface(this));
        p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
    const QColor muted = AppTokens::muted(this);
    const double t = phase();
    p.setPen(Qt::NoPen);
    for (const QRectF& bar : bars) {
        // In the bar's own units (-1 at its left edge, +1 at its right) the gradient runs from
        // 2t - 1 to 2t, so the bright middle crosses the bar once per sweep.
        const auto at = [&](double u) { return bar.center().x() + u * bar.width() / 2; };
        QLinearGradient band(at(2 * t - 1), 0, at(2 * t), 0);
        band.setColorAt(0, kit_color::at(muted, 0.10));
        band.setColorAt(0.5, kit_color::at(muted, 0.22));
        band.setColorAt(1, kit_color::at(muted, 0.10));
        // Outside the band the end colours carry on, so the rest of the bar stays at the plain 10
        // %.
        band.setSpread(QGradient::PadSpread);
        p.setBrush(band);
        // Comparing doubles exactly works here because the tile's sides are kTile itself, not a
        // computed value; the other bars are at most 12 high.
        const bool tile = bar.width() == kTile && bar.height() == kTile;
        p.drawRoundedRect(bar, tile ? 8 : 4, tile ? 8 : 4);
    }
}
