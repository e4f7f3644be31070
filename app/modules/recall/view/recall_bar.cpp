/*
 * Draws a rounded progress bar whose setFraction is the one-segment case of setSegments, which
 * replaces the list and schedules a repaint.
 */
#include "app/modules/recall/view/recall_bar.h"

#include <QPainter>
#include <QPainterPath>

RecallBar::RecallBar(int height, ColorRole track, QWidget* parent) : QWidget(parent), height_(height), track_(std::move(track)) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RecallBar::setSegments(QList<Segment> segments) {
    segments_ = std::move(segments);
    update();
}

void RecallBar::setFraction(double fraction, ColorRole color) { setSegments({{qBound(0.0, fraction, 1.0), std::move(color)}}); }

// Adds the shares as given, so the sum can pass 1 even though painting stops at the bar's end.
double RecallBar::filled() const {
    double sum = 0;
    for (const Segment& s : segments_) sum += s.share;
    return sum;
}

// [██████▒▒▒▒░░░░░░]  the track, rounded, with the segments laid left to right and clipped to it
void RecallBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    QPainterPath clip;
    clip.addRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setClipPath(clip);
    p.fillRect(box, track_(this));
    double x = 0;
    for (const Segment& s : segments_) {
        // Shares are clamped singly, not as a sum: at width 100, shares 0.7 and 0.6 reach 70 and
        // then 130, and the clip cuts the rest at 100.
        const double w = box.width() * qBound(0.0, s.share, 1.0);
        p.fillRect(QRectF(x, 0, w, box.height()), s.color(this));
        x += w;
    }
}
