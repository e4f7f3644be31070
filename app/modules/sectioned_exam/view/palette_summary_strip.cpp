/*
 * Draws five counts as chips and keeps the widget's own height fitted to however many rows those
 * chips need. chips() turns the stored counts into texts, colour roles and glyphs, chipWidth()
 * measures one, and chipRects() places them all. heightForWidth() and paintEvent() both go through
 * chipRects(), so the fixed height and the drawing agree for a given width. A longer number or a
 * new width can change the wrapping, which is why setCounts() and resizeEvent() both fix the
 * height again.
 */
#include "app/modules/sectioned_exam/view/palette_summary_strip.h"

#include <QPainter>
#include <QResizeEvent>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/kit_icon.h"

namespace {
constexpr double kPad = Space::s12;
constexpr double kChipHeight = 36;
constexpr double kRowGap = Space::s6;
constexpr double kGap = Space::s12;
constexpr double kOneRowFrom = 460;
}  // namespace

PaletteSummaryStrip::PaletteSummaryStrip(QWidget* parent) : QWidget(parent) {
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Zero counts give the strip an accessible name and a height before the first real counts
    // arrive.
    setCounts({});
}

void PaletteSummaryStrip::setCounts(const section_rail::SummaryCounts& counts) {
    counts_ = counts;
    setAccessibleName(chipTexts().join(QStringLiteral(", ")));
    // At width 0 each chip would wrap onto a row of its own, so 600, the width sizeHint() uses,
    // stands in.
    setFixedHeight(heightForWidth(width() > 0 ? width() : 600));
    update();
}

QList<PaletteSummaryStrip::Chip> PaletteSummaryStrip::chips() const {
    return {{QStringLiteral("%1 / %2").arg(counts_.answered).arg(counts_.total), QStringLiteral("Answered"), &AppTokens::accent, QString()},
            {QString::number(counts_.marked), QStringLiteral("Marked"), &AppTokens::warning, QStringLiteral("flag")},
            {QString::number(counts_.guessed), QStringLiteral("Guessed"), &AppTokens::warning, QStringLiteral("help_outline")},
            {QString::number(counts_.skipped), QStringLiteral("Skipped"), &AppTokens::danger, QString()},
            {QString::number(counts_.notVisited), QStringLiteral("Untouched"), &AppTokens::muted, QString()}};
}

QStringList PaletteSummaryStrip::chipTexts() const {
    QStringList out;
    for (const Chip& c : chips()) out << c.value + QLatin1Char(' ') + c.label;
    return out;
}

// The larger of the two lines of a chip: dot, optional 14-pixel glyph and value above, label
// below. The steps of the upper line must match the offsets paintEvent() moves by.
double PaletteSummaryStrip::chipWidth(const Chip& chip) const {
    const QFontMetricsF value(AppTokens::base(this, 800, 14).font);
    const QFontMetricsF label(AppTokens::caption(this).font);
    const double top = 8 + Space::s6 + (chip.icon.isEmpty() ? 0 : 14 + Space::s4) + value.horizontalAdvance(chip.value);
    return qMax(top, label.horizontalAdvance(chip.label)) + Space::s4;
}

QList<QRectF> PaletteSummaryStrip::chipRects(double width) const {
    QList<QRectF> rects;
    const QList<Chip> all = chips();
    const double inner = width - 2 * kPad;
    if (width >= kOneRowFrom) {
        // One row, spread to the edges.
        double sum = 0;
        for (const Chip& c : all) sum += chipWidth(c);
        // The spare width is shared between the chips: 200 pixels over five chips make four gaps
        // of 50. The floor of 0 keeps neighbours from overlapping when the chips need more than
        // the inner width.
        const double gap = all.size() > 1 ? qMax(0.0, (inner - sum) / (all.size() - 1)) : 0;
        double x = kPad;
        for (const Chip& c : all) {
            rects << QRectF(x, kPad, chipWidth(c), kChipHeight);
            x += chipWidth(c) + gap;
        }
        return rects;
    }
    double x = kPad, y = kPad;
    for (const Chip& c : all) {
        const double w = chipWidth(c);
        // The first chip of a row is never wrapped; otherwise one wider than the strip would leave
        // an empty row above it.
        if (x > kPad && x + w > kPad + inner) {
            x = kPad;
            y += kChipHeight + kRowGap;
        }
        rects << QRectF(x, y, w, kChipHeight);
        x += w + kGap;
    }
    return rects;
}

int PaletteSummaryStrip::heightForWidth(int width) const {
    const QList<QRectF> rects = chipRects(width);
    return rects.isEmpty() ? int(2 * kPad) : int(rects.last().bottom() + kPad);
}

void PaletteSummaryStrip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int h = heightForWidth(event->size().width());
    // Fixing the height brings another resize event; that one finds the height already right and
    // ends the chain.
    if (h != height()) setFixedHeight(h);
}

// Sketch: a rounded surface2 box; each chip a dot (or glyph) and its value in its colour, the
// label in the caption beneath.
void PaletteSummaryStrip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const QList<Chip> all = chips();
    const QList<QRectF> rects = chipRects(width());
    const TextStyle value = AppTokens::base(this, 800, 14);
    const TextStyle label = AppTokens::caption(this);
    for (int i = 0; i < all.size(); ++i) {
        const QRectF r = rects[i];
        const QColor colour = all[i].color(this);
        double x = r.left();
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(QRectF(x, r.top() + 6, 8, 8));
        x += 8 + Space::s6;
        if (!all[i].icon.isEmpty()) {
            KitIcon::paint(p, QRectF(x, r.top() + 3, 14, 14), all[i].icon, colour, 14);
            x += 14 + Space::s4;
        }
        p.setFont(value.font);
        p.setPen(colour);
        // The text box reaches 40 pixels past the chip, so text a little wider than measured is
        // not cut off.
        p.drawText(QRectF(x, r.top(), r.right() - x + 40, 20), Qt::AlignLeft | Qt::AlignVCenter, all[i].value);
        p.setFont(label.font);
        p.setPen(AppTokens::muted(this));
        p.drawText(QRectF(r.left(), r.top() + 20, r.width() + 40, 16), Qt::AlignLeft | Qt::AlignVCenter, all[i].label);
    }
}
