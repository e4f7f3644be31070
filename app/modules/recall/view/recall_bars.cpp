#include "app/modules/recall/view/recall_bars.h"

#include <QPainter>

#include "app/helpers/app_tokens.h"

RecallBars::RecallBars(QList<Bar> bars, int height, QStringList marks, QWidget* parent)
    : QWidget(parent), bars_(std::move(bars)), height_(height), marks_(std::move(marks)) {
    setFixedHeight(height + (marks_.isEmpty() ? 0 : 16));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

//  12  40        labels over the bars (when given)
//  ▆   █  ▂  ▅   bars from the bottom, evenly spaced with gaps of a quarter bar
//  12A    6A     the marks spread under the row
void RecallBars::paintEvent(QPaintEvent*) {
    if (bars_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double slot = double(width()) / bars_.size();
    const double barW = qMax(2.0, slot * 0.75);
    QFont f = AppTokens::caption(this).font;
    f.setPixelSize(9);
    p.setFont(f);
    const double top = 12;
    const double drawable = height_ - top;
    for (int i = 0; i < bars_.size(); ++i) {
        const Bar& b = bars_[i];
        const double h = qBound(0.0, b.height, 1.0) * drawable;
        const QRectF r(i * slot + (slot - barW) / 2, height_ - h, barW, h);
        p.setPen(Qt::NoPen);
        p.setBrush(b.color(this));
        p.drawRoundedRect(r, 2, 2);
        if (!b.label.isEmpty()) {
            p.setPen(AppTokens::muted(this));
            p.drawText(QRectF(i * slot, r.top() - 12, slot, 12), Qt::AlignHCenter | Qt::AlignBottom, b.label);
        }
    }
    p.setPen(AppTokens::muted(this));
    for (int i = 0; i < marks_.size(); ++i) {
        const double x = marks_.size() == 1 ? 0 : i * (width() - 24.0) / (marks_.size() - 1);
        p.drawText(QRectF(x, height_ + 2, 24, 14), Qt::AlignLeft | Qt::AlignTop, marks_[i]);
    }
}
