/*
 * Draws a horizontal bar whose fraction is clamped and fixed at construction, while its two
 * colours are looked up at each paint.
 */
#include "app/modules/test_report/view/mcq_fill_bar.h"

#include <QPainter>
#include <algorithm>

McqFillBar::McqFillBar(double fraction, ColorRole color, ColorRole track, int height, QWidget* parent)
    : QWidget(parent), fraction_(std::clamp(fraction, 0.0, 1.0)), color_(std::move(color)), track_(std::move(track)) {
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Taken from the clamped value: 0.666 reads "67%", and 1.4 reads "100%".
    setAccessibleName(QString::number(qRound(fraction_ * 100)) + QStringLiteral("%"));
}

// (████████░░░░░░)  the track's tint the whole width, the colour over the fraction, both round-ended.
void McqFillBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF box(rect());
    const double r = box.height() / 2;
    p.setBrush(kit_color::at(track_(this), 0.18));
    p.drawRoundedRect(box, r, r);
    // At zero only the track is drawn.
    if (fraction_ <= 0) return;
    p.setBrush(color_(this));
    // A bar 200 wide and 8 high at 0.25 gets a fill 50 wide with corners of radius 4.
    p.drawRoundedRect(QRectF(box.left(), box.top(), box.width() * fraction_, box.height()), r, r);
}
