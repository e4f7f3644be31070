/*
 * Stacks a fixed number of placeholder cards from the top down while real content loads. Each card
 * paints its own background and leaves the circle and bars to skeleton widgets. The cards are
 * built once, in the constructor.
 */
#include "app/widgets/shared_views/skeleton_list.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/decoration_painter.h"
#include "app/helpers/spacing.h"
#include "app/widgets/shared_views/app_skeleton.h"

namespace {

class PlaceholderCard : public QWidget {
public:
    PlaceholderCard(double height, QWidget* parent) : QWidget(parent) {
        // The fraction is cut off: 72.9 gives a card 72 high.
        setFixedHeight(int(height));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(Space::s12, Space::s12, Space::s12, Space::s12);
        row->setSpacing(Space::s12);
        row->addWidget(new SkeletonCircle(44, this), 0, Qt::AlignVCenter);
        auto* bars = new QVBoxLayout;
        bars->setSpacing(Space::s8);
        bars->addStretch(1);
        bars->addWidget(new SkeletonLine(12, 180, 6, this));
        bars->addWidget(new SkeletonLine(10, 120, 6, this));
        bars->addStretch(1);
        row->addLayout(bars);
        row->addStretch(1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        BoxDecoration d;
        // Colours are read at each paint, so a repaint picks up changed tokens.
        d.fill = AppTokens::surface(this);
        d.borderColor = AppTokens::border(this);
        d.borderWidth = 0.5;
        d.radius = 16;
        // The inset is half the border's width: an edge at 100 moves to 99.75.
        DecorationPainter::paintBox(p, QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25), d);
    }
};

}  // namespace

SkeletonList::SkeletonList(int count, double itemHeight, QMargins padding, QWidget* parent)
    : QWidget(parent), count_(count) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(padding);
    col->setSpacing(kGap);
    // A count of zero or less adds no cards.
    for (int i = 0; i < count; ++i) col->addWidget(new PlaceholderCard(itemHeight, this));
    // Takes up spare height, so the cards stay at the top.
    col->addStretch(1);
}
