/*
 * Draws two widgets by hand, without child widgets: a row of three counts and a legend of colour
 * swatches. The row takes its numbers from one text function, for the painting and the accessible
 * name alike. The legend pairs each label with a colour function that is called with the widget at
 * each paint, so theme colours are read afresh. One layout function places the entries for both
 * the height calculation and the painting, which keeps the reported height and the drawn rows in
 * step.
 */
#include "app/widgets/attempt/palette_stats_row.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_icon.h"

PaletteStatsRow::PaletteStatsRow(PaletteStats stats, QWidget* parent) : QWidget(parent), stats_(stats) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(78);
    // Needed although stats_ is already set: the accessible name is built there.
    setStats(stats);
}

void PaletteStatsRow::setStats(const PaletteStats& stats) {
    stats_ = stats;
    setAccessibleName(QStringLiteral("%1 answered, %2 marked, %3 remaining").arg(valueText(0), valueText(1), valueText(2)));
    update();
}

QString PaletteStatsRow::valueText(int cell) const {
    switch (cell) {
    case 0: return QStringLiteral("%1 / %2").arg(stats_.answered).arg(stats_.total);
    case 1: return QString::number(stats_.marked);
    // Marked questions are neither answered nor remaining here. With 10 in total, 4 answered, 2
    // marked, 1 skipped and 3 not visited, the cells read "4 / 10", "2" and "4".
    default: return QString::number(stats_.skipped + stats_.notVisited);
    }
}

QString PaletteStatsRow::subCaption(int cell) const {
    switch (cell) {
    // The guessed count takes in guesses on marked questions too, so it is not a share of the
    // answered number above it.
    case 0: return stats_.guessed >= 1 ? QStringLiteral("%1 guessed").arg(stats_.guessed) : QString();
    case 1: return stats_.markedWithAnswer >= 1 ? QStringLiteral("%1 with answer").arg(stats_.markedWithAnswer) : QString();
    default: return stats_.skipped >= 1 ? QStringLiteral("%1 skipped").arg(stats_.skipped) : QString();
    }
}

QSize PaletteStatsRow::sizeHint() const { return {360, 78}; }

// Sketch: three equal cells 10 apart; each a colour square, the value large in the cell colour,
// the label in the muted caption, and a faint sub-caption.
void PaletteStatsRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The 20 is the two gaps of 10: a width of 360 gives cells of 113.3, starting at 0, 123.3 and
    // 246.7.
    const double w = (width() - 20) / 3.0;
    static const char* labels[] = {"Answered", "Marked", "Remaining"};
    for (int i = 0; i < 3; ++i) {
        const double x = i * (w + 10);
        // Answered and marked in the colours their palette cells and the legend give them.
        const QColor colour = i == 0 ? ExamPaletteColors::forCount(this, AnswerCountState::answered).fill
                              : i == 1 ? ExamPaletteColors::forCount(this, AnswerCountState::marked).fill
                                       : AppTokens::muted(this);
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawRoundedRect(QRectF(x, 6, 12, 12), 3, 3);
        const TextStyle value = AppTokens::base(this, 900, 18, colour);
        p.setFont(value.font);
        p.setPen(colour);
        p.drawText(QRectF(x + 18, 0, w - 18, 24), Qt::AlignLeft | Qt::AlignVCenter, valueText(i));
        const TextStyle caption = AppTokens::caption(this);
        p.setFont(caption.font);
        p.setPen(caption.color);
        p.drawText(QRectF(x, 28, w, 18), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(labels[i]));
        const QString sub = subCaption(i);
        // Skipping ahead is fine only while the sub-caption stays the last thing drawn in a cell.
        if (sub.isEmpty()) continue;
        const TextStyle small = AppTokens::base(this, 500, 10, kit_color::at(AppTokens::muted(this), 0.7));
        p.setFont(small.font);
        p.setPen(small.color);
        p.drawText(QRectF(x, 48, w, 16), Qt::AlignLeft | Qt::AlignVCenter, sub);
    }
}

namespace {
namespace palette_legend_detail {

// The fixed legend's colours: written down once, the same in both themes.
constexpr QRgb kAnsweredGreen = 0xFF34C759;
constexpr QRgb kMarkedOrange = 0xFFFF9500;
constexpr QRgb kSkippedRed = 0xFFFF3B30;

PaletteCellColors filled(QRgb fill) {
    PaletteCellColors c;
    // Border and fill share one colour, so no edge shows.
    c.fill = c.border = QColor::fromRgba(fill);
    return c;
}

PaletteCellColors outlined(const QObject* context, const QColor& border) {
    PaletteCellColors c;
    c.fill = AppTokens::surface(context);
    c.border = border;
    c.borderWidth = 1.5;
    return c;
}

QList<PaletteLegend::Swatch> fixedSwatches() {
    return {{QStringLiteral("Answered"), [](const QObject*) { return filled(kAnsweredGreen); }},
            {QStringLiteral("Marked"), [](const QObject*) { return filled(kMarkedOrange); }},
            {QStringLiteral("Skipped"), [](const QObject* c) { return outlined(c, QColor::fromRgba(kSkippedRed)); }},
            {QStringLiteral("Not visited"), [](const QObject* c) { return outlined(c, AppTokens::border(c)); }},
            {QStringLiteral("Guessed"), [](const QObject*) {
                 // Same green as the answered swatch; the badge alone tells the two apart.
                 PaletteCellColors c = filled(kAnsweredGreen);
                 c.guessBadge = QColor(Qt::white);
                 return c;
             }}};
}

QStringList swatchLabels(const QList<PaletteLegend::Swatch>& swatches) {
    QStringList out;
    for (const PaletteLegend::Swatch& s : swatches) out << s.label;
    return out;
}

}  // namespace palette_legend_detail
}  // namespace

using namespace palette_legend_detail;

// The cells' states, drawn as `ExamPaletteColors` draws those cells.
QList<PaletteLegend::Swatch> PaletteLegend::cellSwatches() {
    // The state is captured by value because the returned function outlives this call.
    const auto cell = [](AnswerCountState state) { return [=](const QObject* c) { return ExamPaletteColors::forCount(c, state); }; };
    return {{QStringLiteral("Answered"), cell(AnswerCountState::answered)},
            {QStringLiteral("Marked"), cell(AnswerCountState::marked)},
            {QStringLiteral("Answered + Marked"), cell(AnswerCountState::answeredMarked)},
            {QStringLiteral("Guess"), cell(AnswerCountState::guessed)},
            {QStringLiteral("Skipped"), cell(AnswerCountState::skipped)},
            {QStringLiteral("Not visited"), cell(AnswerCountState::notVisited)}};
}

QStringList PaletteLegend::cellLabels() { return swatchLabels(cellSwatches()); }

PaletteLegend::PaletteLegend(QWidget* parent) : PaletteLegend(fixedSwatches(), parent) {}

PaletteLegend::PaletteLegend(QList<Swatch> swatches, QWidget* parent) : QWidget(parent), swatches_(std::move(swatches)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Set once here, as the swatches do not change after construction.
    setAccessibleName(shownLabels().join(QStringLiteral(", ")));
}

QStringList PaletteLegend::labels() { return swatchLabels(fixedSwatches()); }

QStringList PaletteLegend::shownLabels() const { return swatchLabels(swatches_); }

namespace {
// The entries sit inside the legend's card, this far from its border.
constexpr double kLegendPad = 10;
}  // namespace

// Fills rows from left to right. At width 420 the right limit is 410; with labels 50 wide each
// entry takes 70 and the next starts 84 further on, at 10, 94, 178 and 262. A fifth would end at
// 416, so it moves to x 10, y 34.
QList<QRectF> PaletteLegend::itemRects(double width) const {
    const QFontMetricsF m(AppTokens::caption(this).font);
    QList<QRectF> rects;
    const double right = width - kLegendPad;
    double x = kLegendPad, y = kLegendPad;
    for (const QString& label : shownLabels()) {
        const double w = 14 + 6 + m.horizontalAdvance(label);
        // The first test keeps an entry wider than the whole row at the row's start; without it,
        // such an entry would leave an empty row above itself.
        if (x > kLegendPad && x + w > right) {
            x = kLegendPad;
            y += 18 + 6;
        }
        rects.append(QRectF(x, y, w, 18));
        x += w + 14;
    }
    return rects;
}

int PaletteLegend::heightForWidth(int width) const {
    const QList<QRectF> rects = itemRects(width);
    // The last entry is always in the lowest row, so its bottom edge sets the height: one row
    // gives 10 + 18 + 10 = 38. Without entries the height is 0, and the painting leaves out the
    // card as well.
    return rects.isEmpty() ? 0 : int(rects.last().bottom() + kLegendPad + 0.5);
}
QSize PaletteLegend::sizeHint() const { return {420, heightForWidth(420)}; }

PaletteCellColors PaletteLegend::swatchColors(int entry) const {
    // An entry out of range or without a colour function gets default colours; calling an empty
    // std::function would throw.
    if (entry < 0 || entry >= swatches_.size() || !swatches_[entry].colors) return {};
    return swatches_[entry].colors(this);
}

void PaletteLegend::setSwatchGlyphs(bool on) {
    glyphs_ = on;
    // A repaint is enough: glyphs are drawn inside the square and do not alter the layout.
    update();
}

QString PaletteLegend::swatchGlyph(int entry) const {
    if (!glyphs_) return {};
    const PaletteCellColors c = swatchColors(entry);
    // The guess badge is tested first, so colours that hold both a badge and a marker show "help".
    if (c.guessBadge) return QStringLiteral("help");
    if (c.marker) return QStringLiteral("flag");
    return {};
}

// Sketch: on a bordered card, the entries in a wrapping row, each a 14-unit rounded square then
// its label.
void PaletteLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QRectF> rects = itemRects(width());
    const TextStyle caption = AppTokens::caption(this);
    if (!rects.isEmpty()) {
        p.setPen(QPen(AppTokens::border(this), 1));
        p.setBrush(AppTokens::surface2(this));
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    }
    for (int i = 0; i < rects.size(); ++i) {
        const QRectF square(rects[i].left(), rects[i].top() + 2, 14, 14);
        const PaletteCellColors c = swatchColors(i);
        // A pen is centred on its path, so moving in by half its width keeps the whole edge inside
        // the 14-unit square: 0.75 for a 1.5 border.
        const double inset = c.borderWidth / 2;
        p.setPen(QPen(c.border, c.borderWidth));
        p.setBrush(c.fill);
        p.drawRoundedRect(square.adjusted(inset, inset, -inset, -inset), 3, 3);
        if (const QString glyph = swatchGlyph(i); !glyph.isEmpty()) {
            // The colour is picked in the same order as the glyph, badge before marker, so the two
            // belong together.
            KitIcon::paint(p, square.adjusted(2, 2, -2, -2), glyph, c.guessBadge.value_or(c.marker.value_or(c.text)), 10);
        } else if (c.guessBadge) {
            p.setPen(Qt::NoPen);
            p.setBrush(*c.guessBadge);
            p.drawEllipse(QRectF(square.right() - 5, square.top() + 1, 4, 4));
        }
        p.setFont(caption.font);
        p.setPen(AppTokens::ink2(this));
        // The 20 taken off is the square (14) and its gap (6), leaving the label the width that
        // itemRects measured for it.
        p.drawText(QRectF(square.right() + 6, rects[i].top(), rects[i].width() - 20, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   swatches_[i].label);
    }
}
