/*
 * Draws a small bar chart from data fixed at construction. The constructor settles the chart
 * height, and barRect and markRect derive their geometry from it and the current width, so
 * painting follows a resize with nothing cached. Bars grow up from y = chart_, and marks, when
 * given, use the 16 pixels below it.
 */
#include "app/modules/recall/view/recall_bars.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "app/helpers/app_tokens.h"

namespace {
bool anyLabel(const QList<RecallBars::Bar>& bars) {
    return std::any_of(bars.begin(), bars.end(), [](const RecallBars::Bar& b) { return !b.label.isEmpty(); });
}
}  // namespace

// bars_ is declared before chart_, so anyLabel reads the list already moved into the member; keep
// that order. With strip 60 and tallest 52, a label makes chart_ max(60, 64) = 64, otherwise 60.
RecallBars::RecallBars(QList<Bar> bars, int strip, int tallest, QStringList marks, QWidget* parent)
    : QWidget(parent), bars_(std::move(bars)), chart_(std::max(strip, tallest + (anyLabel(bars_) ? kLabelRoom : 0))), tallest_(tallest),
      marks_(std::move(marks)) {
    setFixedHeight(chart_ + (marks_.isEmpty() ? 0 : 16));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// An index out of range gives a null rectangle. At width 240 with 8 bars, a slot is 30 and a bar
// 22.5 wide, starting 3.75 into its slot.
QRectF RecallBars::barRect(int i) const {
    if (i < 0 || i >= bars_.size()) return {};
    const double slot = double(width()) / bars_.size();
    const double barW = qMax(2.0, slot * 0.75);
    const double h = qBound(0.0, bars_[i].height, 1.0) * tallest_;
    return {i * slot + (slot - barW) / 2, chart_ - h, barW, h};
}

QRectF RecallBars::markRect(int i) const {
    if (i < 0 || i >= marks_.size()) return {};
    const double cell = double(width()) / marks_.size();
    return {i * cell, chart_ + 2.0, cell, 14};
}

Qt::Alignment RecallBars::markAlignment(int i) const {
    const Qt::Alignment across = i == 0 ? Qt::AlignLeft : i == marks_.size() - 1 ? Qt::AlignRight : Qt::AlignHCenter;
    return across | Qt::AlignTop;
}

//  12  40        labels over the bars (when given)
//  ▆   █  ▂  ▅   bars from the strip's bottom, top corners rounded, gaps of a quarter bar
//  12A  6A  12P  the marks, one per equal cell under the row
void RecallBars::paintEvent(QPaintEvent*) {
    if (bars_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = AppTokens::caption(this).font;
    f.setPixelSize(9);
    p.setFont(f);
    const double slot = double(width()) / bars_.size();
    for (int i = 0; i < bars_.size(); ++i) {
        const Bar& b = bars_[i];
        const QRectF r = barRect(i);
        if (r.height() > 0) {
            // Rounded at the top only: the bar stands on the strip's floor.
            QPainterPath shape;
            // The two shapes overlap in the bar's lower half, which the default odd-even rule
            // would leave unfilled.
            shape.setFillRule(Qt::WindingFill);
            shape.addRoundedRect(r, 2, 2);
            shape.addRect(r.adjusted(0, r.height() / 2, 0, 0));
            p.fillPath(shape, b.color(this));
        }
        // A bar of height 0 paints no shape but keeps its label, which then stands just above the
        // floor.
        if (!b.label.isEmpty()) {
            p.setPen(AppTokens::muted(this));
            p.drawText(QRectF(i * slot, r.top() - kLabelRoom, slot, kLabelRoom), Qt::AlignHCenter | Qt::AlignBottom, b.label);
        }
    }
    p.setPen(AppTokens::muted(this));
    for (int i = 0; i < marks_.size(); ++i) p.drawText(markRect(i), markAlignment(i), marks_[i]);
}
