/*
 * Paints a list of day states as small squares that wrap to the widget's width. The height given
 * to the layout and the painting both take their column count from heatPerRow, so the rows drawn
 * fit the room asked for.
 */
#include "app/modules/error_book/view/error_heatmap_view.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/kit_color.h"

namespace {
constexpr int kHeatCell = 14;
constexpr int kHeatGap = 1;
// The last square needs no gap after it, so one gap is added before dividing: 314 pixels give 315
// / 15 = 21 squares. At least 1 is returned, as callers divide by it.
int heatPerRow(int width) { return std::max(1, (width + kHeatGap) / (kHeatCell + kHeatGap)); }
}  // namespace

ErrorHeatmapView::ErrorHeatmapView(QList<HeatmapCell> cells, QWidget* parent) : QWidget(parent), cells_(std::move(cells)) {
    setObjectName(QStringLiteral("errorHeatmap"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

int ErrorHeatmapView::heightForWidth(int width) const {
    // Rounds up, so a part-filled row counts: 42 cells at 21 per row give 62 / 21 = 2 rows, and an
    // empty list gives 0.
    const int rows = (int(cells_.size()) + heatPerRow(width) - 1) / heatPerRow(width);
    return rows * (kHeatCell + kHeatGap);
}

// Rows of 14-pixel squares, 1 apart, left to right then down; the colour says what the day saw.
void ErrorHeatmapView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const int perRow = heatPerRow(width());
    for (int i = 0; i < cells_.size(); ++i) {
        QColor c;
        switch (cells_.at(i)) {
        case HeatmapCell::none: c = AppTokens::surface2(this); break;
        case HeatmapCell::both: c = kit_color::at(AppTokens::accent(this), 0.5); break;
        case HeatmapCell::created: c = kit_color::at(AppTokens::danger(this), 0.6); break;
        case HeatmapCell::graduated: c = kit_color::at(AppTokens::success(this), 0.6); break;
        }
        p.setBrush(c);
        const QRectF box((i % perRow) * (kHeatCell + kHeatGap), (i / perRow) * (kHeatCell + kHeatGap), kHeatCell, kHeatCell);
        p.drawRoundedRect(box, 2, 2);
    }
}
