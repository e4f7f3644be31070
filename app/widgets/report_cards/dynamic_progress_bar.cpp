/*
 * Draws a set of counts as one thin coloured bar with a pointed label tag over each positive
 * count. Painting goes in two passes: first the bar, its width shared among the positive counts,
 * then the tags, whose positions come from a static layout function that works on plain numbers.
 * Each placement carries an index back into the item list, through which the tag finds its text
 * and colour. A separate builder makes a legend row.
 */
#include "app/widgets/report_cards/dynamic_progress_bar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"

DynamicProgressBar::DynamicProgressBar(QList<ProgressItem> items, QWidget* parent) : QWidget(parent), items_(std::move(items)) {
    setFixedHeight(kLabelLayer + kBarHeight);
    QStringList spoken;
    for (const ProgressItem& i : items_) spoken << i.label + QLatin1Char(' ') + QString::number(i.value);
    setAccessibleName(spoken.join(QStringLiteral(", ")));
}

// A tag wants to start 40 left of its segment's centre, is pushed right if that is under 80 from
// the previous tag, then is clamped to the bar. For {1, 1, 8} on 300 the centres are 15, 45 and
// 180, the wanted lefts -25, 5 and 140, the final lefts 0, 80 and 160.
QList<DynamicProgressBar::Placement> DynamicProgressBar::place(const QList<qint64>& values, double width) {
    QList<Placement> out;
    double total = 0;
    for (const qint64 v : values) total += double(v);
    // Negative counts shrink the total but draw nothing; with no positive total there is
    // nothing sensible to place.
    if (!(total > 0) || !(width > 0)) return out;
    // The floor of 0 keeps the clamp's bounds in order on a bar narrower than 65.
    const double maxLeft = std::max(0.0, width - 65);
    double offset = 0;
    for (int i = 0; i < values.size(); ++i) {
        if (values[i] <= 0) continue;
        const double w = double(values[i]) / total * width;
        // The index counts skipped values too: {0, 5} gives one entry with item 1.
        Placement p{i, offset + w / 2, 0};
        offset += w;
        double left = p.centre - 40;
        if (!out.isEmpty() && left < out.last().left + kTagWidth) left = out.last().left + kTagWidth;
        p.left = std::clamp(left, 0.0, maxLeft);
        out << p;
    }
    return out;
}

// The result is added to a pointer already centred under its tag: centre 15 and left 0 give -16.
double DynamicProgressBar::pointerShift(qint64 value, const Placement& placement) {
    return value < 20 ? placement.centre - placement.left - 31 : 0;
}

void DynamicProgressBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    QList<qint64> values;
    qint64 positive = 0;
    for (const ProgressItem& i : items_) {
        values << i.value;
        if (i.value > 0) positive += i.value;
    }
    // The bar: one grey track, or the positive counts sharing the full width.
    const QRectF bar(0, kLabelLayer, w, kBarHeight);
    // The segments are plain rectangles, so this clip alone rounds the bar's outer ends.
    QPainterPath clip;
    clip.addRoundedRect(bar, 8, 8);
    p.save();
    p.setClipPath(clip);
    if (positive <= 0) {
        p.fillRect(bar, AppTokens::surface3(this));
    } else {
        double x = 0;
        for (const ProgressItem& i : items_) {
            if (i.value <= 0) continue;
            const double segment = double(i.value) / double(positive) * w;
            p.fillRect(QRectF(x, bar.top(), segment, bar.height()), i.color);
            x += segment;
        }
    }
    // Lifts the clip, which would otherwise hide the tags above the bar.
    p.restore();
    // The tags with their pointers.
    QFont font = AppTokens::caption(this).font;
    font.setPixelSize(10);
    font.setWeight(QFont::Bold);
    p.setFont(font);
    const QFontMetricsF fm(font);
    for (const Placement& at : place(values, w)) {
        const ProgressItem& item = items_[at.item];
        const QString text = item.label + QLatin1Char(' ') + QString::number(item.value);
        // The 16 is the 8 of padding on both sides; longer labels stop at kTagWidth and are
        // elided.
        const double tagWidth = std::min(kTagWidth, fm.horizontalAdvance(text) + 16);
        const QRectF tag(at.left, 4, tagWidth, 22);
        p.setPen(Qt::NoPen);
        p.setBrush(item.color);
        p.drawRoundedRect(tag, 4, 4);
        p.setPen(Qt::white);
        p.drawText(tag.adjusted(8, 0, -8, 0), Qt::AlignCenter, fm.elidedText(text, Qt::ElideRight, tag.width() - 16));
        const double shift = pointerShift(item.value, at);
        const double px = tag.center().x() - 5 + shift;
        const double py = tag.bottom() - (item.value < 20 ? 1 : 0);
        QPainterPath pointer;
        pointer.moveTo(px, py);
        pointer.lineTo(px + 5, py + 5);
        pointer.lineTo(px + 10, py);
        pointer.closeSubpath();
        p.setPen(Qt::NoPen);
        p.fillPath(pointer, item.color);
    }
}

// The colour is captured by value, so the dot does not depend on the caller's reference.
QWidget* buildStatColumn(const QString& label, const QColor& color, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setAccessibleName(label);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(Space::s8);
    auto* dot = new RoundedBox([color](const QObject*) { return color; }, {}, 5, row);
    dot->setFixedSize(10, 10);
    h->addWidget(dot);
    auto* text = new KitText(label, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::ink(c)); }, row);
    text->setSingleLine();
    h->addWidget(text);
    return row;
}
