/*
 * Lays out and paints a wrapping row of colour swatches with captions. `states()` fixes the
 * entries and their order, and both measuring and painting go through `itemRects`, so the height
 * reported to the layout matches what is drawn. Colours are looked up at paint time and therefore
 * follow the theme.
 */
#include "app/modules/timed_exam/view/exam_pallet_legend.h"

#include <QFontMetricsF>
#include <QPainter>

#include "app/helpers/app_tokens.h"

namespace {
constexpr double kSwatch = 14;
constexpr double kGap = 6;
constexpr double kEntryGap = 14;
// The step from one row to the next; entries are 18 px high, which leaves 4 px between rows.
constexpr double kRow = 22;
}  // namespace

ExamPalletLegend::ExamPalletLegend(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ExamPalletLegend"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The painted captions are not child widgets, so the name carries them for a screen reader.
    setAccessibleName(QStringLiteral("Legend: ") + captions().join(QStringLiteral(", ")));
}

QList<ExamAnswerState> ExamPalletLegend::states() {
    // A guess is always of a chosen option, so its cell shows as answered (the strip counts the
    // guesses): the legend has no entry for a colour no cell takes.
    return {ExamAnswerState::attempted, ExamAnswerState::attemptedMarkedForReview, ExamAnswerState::markedForReview,
            ExamAnswerState::skipped, ExamAnswerState::notVisited};
}

QString ExamPalletLegend::caption(ExamAnswerState state) {
    switch (state) {
    case ExamAnswerState::attempted: return QStringLiteral("Answered");
    case ExamAnswerState::attemptedMarkedForReview: return QStringLiteral("Answered + Review");
    case ExamAnswerState::markedForReview: return QStringLiteral("Review");
    case ExamAnswerState::guess: return QStringLiteral("Guess");
    case ExamAnswerState::skipped: return QStringLiteral("Skipped");
    case ExamAnswerState::notVisited: return QStringLiteral("Not visited");
    // `neutral` has no caption and gives an empty string; a state added to `states()` needs a case
    // here, or its swatch stands unnamed.
    case ExamAnswerState::neutral: break;
    }
    return {};
}

QStringList ExamPalletLegend::captions() const {
    QStringList out;
    for (ExamAnswerState s : states()) out << caption(s);
    return out;
}

AnswerCountState ExamPalletLegend::countState(ExamAnswerState state) {
    switch (state) {
    case ExamAnswerState::attempted: return AnswerCountState::answered;
    case ExamAnswerState::attemptedMarkedForReview: return AnswerCountState::answeredMarked;
    case ExamAnswerState::markedForReview: return AnswerCountState::marked;
    case ExamAnswerState::skipped: return AnswerCountState::skipped;
    case ExamAnswerState::guess: return AnswerCountState::guessed;
    case ExamAnswerState::notVisited:
    case ExamAnswerState::neutral: break;
    }
    return AnswerCountState::notVisited;
}

PaletteCellColors ExamPalletLegend::swatchColours(ExamAnswerState state) const { return ExamPaletteColors::forCount(this, countState(state)); }

QList<QRectF> ExamPalletLegend::itemRects(double width) const {
    // Must be the font `paintEvent` draws with, or the captions would not fit the widths measured
    // here.
    const QFontMetricsF m(AppTokens::caption(this).font);
    QList<QRectF> rects;
    double x = 0, y = 0;
    for (ExamAnswerState s : states()) {
        const double w = kSwatch + kGap + m.horizontalAdvance(caption(s));
        // Wraps an entry that would pass the right edge. With width 200 and captions of 60 and 110
        // px, the first takes 80 and moves x to 94; the second needs 130, and 224 is too far, so
        // it starts at (0, 22). The `x > 0` test keeps an entry wider than the widget from leaving
        // an empty row above it.
        if (x > 0 && x + w > width) x = 0, y += kRow;
        rects << QRectF(x, y, w, 18);
        x += w + kEntryGap;
    }
    return rects;
}

// `last()` needs at least one entry, which the fixed list in `states()` provides. Two rows end at
// 22 + 18 = 40, giving a height of 42.
int ExamPalletLegend::heightForWidth(int width) const { return int(itemRects(width).last().bottom()) + 2; }
QSize ExamPalletLegend::sizeHint() const { return {360, heightForWidth(360)}; }

// Each swatch is drawn as a cell is: the state's fill in its border.
void ExamPalletLegend::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // `rects` and `shown` are matched by index, which works because `itemRects` walks `states()`
    // in the same order.
    const QList<QRectF> rects = itemRects(width());
    const QList<ExamAnswerState> shown = states();
    const TextStyle text = AppTokens::caption(this);
    for (int i = 0; i < rects.size(); ++i) {
        // The 2 px offset centres the 14 px square in the 18 px entry.
        const QRectF square(rects[i].left(), rects[i].top() + 2, kSwatch, kSwatch);
        const PaletteCellColors c = swatchColours(shown[i]);
        // A pen straddles its path, so moving in by half its width keeps the outer edge at 14 px
        // whatever the border: a 2 px border is inset by 1.
        const double inset = c.borderWidth / 2;
        p.setPen(QPen(c.border, c.borderWidth));
        p.setBrush(c.fill);
        p.drawRoundedRect(square.adjusted(inset, inset, -inset, -inset), 3, 3);
        p.setFont(text.font);
        p.setPen(AppTokens::ink2(this));
        p.drawText(QRectF(square.right() + kGap, rects[i].top(), rects[i].width() - kSwatch - kGap, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   caption(shown[i]));
    }
}
