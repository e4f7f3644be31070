/*
 * Paints two kinds of pill-shaped bar: one divides its width among several counts, the other fills
 * a fraction of its track. Both have a fixed height rounded up to whole pixels, stretch
 * horizontally and repaint when a setter stores new data.
 */
#include "app/widgets/report_cards/segment_bar.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

SegmentBar::SegmentBar(double height, ColorRole empty, QWidget* parent) : QWidget(parent), empty_(std::move(empty)) {
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SegmentBar::setSegments(QList<Segment> segments) {
    segments_ = std::move(segments);
    update();
}

QList<double> SegmentBar::widthsFor(const QList<Segment>& segments, double width) {
    double sum = 0;
    for (const Segment& s : segments)
        if (std::isfinite(s.count) && s.count > 0) sum += s.count;
    // The result keeps one entry per segment, with 0 for those left out, because painting indexes
    // both lists alike. Counts 3, 0 and 1 at width 200 give 150, 0 and 50. Testing the sum first
    // avoids a division by zero.
    QList<double> out;
    for (const Segment& s : segments)
        out.append(sum > 0 && std::isfinite(s.count) && s.count > 0 ? width * s.count / sum : 0.0);
    return out;
}

// [■■■■■■■■■■■■■■■■■□□□□□□▒▒▒▒]  segments side by side, clipped to one rounded track.
void SegmentBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    QPainterPath clip;
    clip.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setClipPath(clip);
    p.setPen(Qt::NoPen);
    const QList<double> widths = widthsFor(segments_, box.width());
    double x = box.left(), drawn = 0;
    for (int i = 0; i < segments_.size(); ++i) {
        if (widths[i] <= 0) continue;
        p.setBrush(segments_[i].color);
        p.drawRect(QRectF(x, box.top(), widths[i], box.height()));
        x += widths[i];
        drawn += widths[i];
    }
    // Reached with an empty list or no positive count; the same rounded clip still shapes this
    // plain rectangle.
    if (drawn <= 0) {
        p.setBrush(kit_color::at(empty_(this), 0.15));
        p.drawRect(box);
    }
}

RatioBar::RatioBar(double height, ColorRole fill, ColorRole track, QWidget* parent)
    : QWidget(parent), fill_(std::move(fill)), track_(std::move(track)) {
    setFixedHeight(int(std::ceil(height)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RatioBar::setValue(double value) {
    // `std::clamp` would let NaN through, as every comparison with it is false, so finiteness is
    // tested first. Positive infinity therefore becomes 0, not 1.
    value_ = std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : 0.0;
    update();
}

// [████████░░░░░░░░]  the track, then the fill up to the value.
void RatioBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    const double r = box.height() / 2;
    p.setPen(Qt::NoPen);
    p.setBrush(track_(this));
    p.drawRoundedRect(box, r, r);
    if (value_ <= 0) return;
    // A fill narrower than the bar's height cannot hold the full corner radius and would stick out
    // past the track's rounded left end, as with value 0.02 on a bar 200 wide and 8 high, where
    // the fill is 4 wide. The clip cuts it to the track's shape.
    QPainterPath clip;
    clip.addRoundedRect(box, r, r);
    p.setClipPath(clip);
    p.setBrush(fill_(this));
    p.drawRoundedRect(QRectF(box.left(), box.top(), box.width() * value_, box.height()), r, r);
}
