/*
 * Builds a side panel with a scrolling grid of question cells, a row of counters and a Submit
 * button. The states in cells_ feed both the grid and the counters, and setCells is the way in for
 * a new set: it updates the existing buttons when the questions are the same, rebuilds them when
 * they differ, then refreshes the counters. layoutGrid sizes the cells from the panel's width,
 * after a rebuild and on each resize. Clicks leave through the constructor's callbacks; the panel
 * does not move the current cell itself.
 */
#include "app/widgets/attempt/exam_desktop_right_panel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/border_line.h"
#include "app/widgets/exam_palette_colors.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {

// One counter to show; its colour is looked up when the text style is asked for it.
struct Counter {
    QString label;
    int value;
    std::function<QColor(const QObject*)> colour;
};

// A state's count in its palette cell's colour (the guess tag's for guesses), so the counters
// and the map give each state one colour; "Left" is no single state and keeps its own.
std::function<QColor(const QObject*)> cellColour(AnswerCountState state) {
    return [state](const QObject* c) {
        const PaletteCellColors cell = ExamPaletteColors::forCount(c, state);
        // A guess without a badge colour falls back to the cell's fill, so the optional is not
        // read while empty.
        return state == AnswerCountState::guessed && cell.guessBadge ? *cell.guessBadge : cell.fill;
    };
}

QWidget* divider(QWidget* parent) { return new BorderLine(parent); }

}  // namespace

// Answered, review and guess can overlap, since one cell may carry all three; it is answered and
// left that add up to the total. Of 20 cells with 12 answered, 3 of those marked, this gives
// answered 12, left 8, review 3.
ExamDesktopRightPanel::Counts ExamDesktopRightPanel::countsOf(const QList<MiniPaletteCellState>& cells) {
    Counts c;
    for (const MiniPaletteCellState& cell : cells) {
        if (cell.isAnswered) ++c.answered;
        if (cell.isMarked) ++c.review;
        if (cell.isGuess) ++c.guess;
    }
    c.left = int(cells.size()) - c.answered;
    return c;
}

// The width is the grid's, not the panel's: 399 gives 5 columns, 400 gives 7 and anything under
// 320 gives 4.
int ExamDesktopRightPanel::columnsFor(double gridWidth) {
    if (gridWidth >= 400) return 7;
    if (gridWidth >= 320) return 5;
    return 4;
}

ExamDesktopRightPanel::ExamDesktopRightPanel(QString title, QList<MiniPaletteCellState> cells, std::function<void(int)> onJump,
                                             std::function<void()> onSubmit, QWidget* parent)
    : QWidget(parent), cells_(std::move(cells)), onJump_(std::move(onJump)) {
    setAccessibleName(QStringLiteral("Question map"));
    auto* column = new QVBoxLayout(this);
    // The 17 on the left is the usual 16 plus the 1 px border line that paintEvent draws there.
    column->setContentsMargins(17, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s12);
    auto* titleText = new KitText(title, [](const QObject* c) { return AppTokens::caption(c); }, this);
    titleText->setSingleLine();
    titleText->setVisible(!title.isEmpty());
    column->addWidget(titleText);
    column->addWidget(divider(this));
    column->addWidget(new KitText(QStringLiteral("Question Map"), [](const QObject* c) { return AppTokens::titleSm(c); }, this));
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    gridHost_ = new QWidget;
    gridHost_->setAutoFillBackground(false);
    grid_ = new QGridLayout(gridHost_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(Space::s6);
    grid_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    scroll->setWidget(gridHost_);
    gridHost_->setAutoFillBackground(false);  // setWidget turns it on
    // The map takes the spare height, so the counters and Submit stay at the bottom and a long
    // paper scrolls.
    column->addWidget(scroll, 1);
    column->addWidget(divider(this));
    counters_ = new QWidget(this);
    counters_->setLayout(new QHBoxLayout);
    counters_->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(counters_);
    column->addWidget(new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Submit"), {},
                                                 [onSubmit] {
                                                     Haptics::selection();
                                                     if (onSubmit) onSubmit();
                                                 },
                                                 48, this));
    // Last, because setCells fills gridHost_, grid_ and counters_, which must exist by now.
    setCells(cells_);
}

void ExamDesktopRightPanel::setCells(const QList<MiniPaletteCellState>& cells) {
    // The same questions: the cells only change their look (a move redraws two of them), so a
    // long paper does not rebuild its whole map on every move.
    if (!buttons_.isEmpty() && cells.size() == buttons_.size()) {
        bool same = true;
        // Both the indexes and their order must match, as each state is applied to the button at
        // the same position.
        for (qsizetype i = 0; i < cells.size() && same; ++i) same = buttons_[i]->index() == cells[i].index;
        if (same) {
            cells_ = cells;
            for (qsizetype i = 0; i < cells_.size(); ++i) {
                PaletteCellButton::Look look;
                look.status = cells_[i].toStatus();
                look.current = cells_[i].isCurrent;
                look.hasAnswer = cells_[i].isAnswered;
                look.guess = cells_[i].isGuess;
                buttons_[i]->setLook(look);
            }
            refreshCounters();
            return;
        }
    }
    cells_ = cells;
    qDeleteAll(buttons_);
    buttons_.clear();
    for (const MiniPaletteCellState& cell : cells_) {
        PaletteCellButton::Look look;
        look.status = cell.toStatus();
        look.current = cell.isCurrent;
        look.hasAnswer = cell.isAnswered;
        look.guess = cell.isGuess;
        auto* button = new PaletteCellButton(cell.index, look, gridHost_);
        button->setArrowsToPage(true);
        button->setFixedSize(40, 40);  // until the grid knows its width
        // The question's own index is captured, not its place in the list; it stays right because
        // a change of indexes rebuilds the buttons.
        connect(button, &QAbstractButton::clicked, this, [this, index = cell.index] {
            if (onJump_) onJump_(index);
        });
        buttons_.append(button);
    }
    // No real column count is 0, so layoutGrid cannot return early and puts the new buttons into
    // the grid; with the old count kept they could be left out of it.
    columns_ = 0;
    layoutGrid();
    refreshCounters();
}

void ExamDesktopRightPanel::layoutGrid() {
    // The grid's width is the panel's less its margins (and a scroll bar's room).
    const int available = std::max(0, width() - 33 - 12);
    const int columns = columnsFor(available);
    // Square cells that share the width, as the map fills its column.
    const int side = std::clamp((available - 6 * (columns - 1)) / columns, 32, 64);
    for (PaletteCellButton* button : buttons_) button->setFixedSize(side, side);
    if (columns == columns_) return;
    columns_ = columns;
    // Adding a button again moves it from its old cell. With 5 columns, the button at position 12
    // goes to row 2, column 2.
    for (int i = 0; i < buttons_.size(); ++i) grid_->addWidget(buttons_[i], i / columns, i % columns);
}

// Reads the labels back from the widgets by the object name refreshCounters gives them, so it
// reports what is on the panel.
QStringList ExamDesktopRightPanel::counterLabels() const {
    QStringList labels;
    for (KitText* text : counters_->findChildren<KitText*>()) {
        if (text->objectName() == QLatin1String("counterLabel")) labels.append(text->text());
    }
    return labels;
}

void ExamDesktopRightPanel::refreshCounters() {
    const Counts c = countsOf(cells_);
    QList<Counter> shown{{QStringLiteral("Answered"), c.answered, cellColour(AnswerCountState::answered)},
                         {QStringLiteral("Left"), c.left, [](const QObject*) { return QColor::fromRgba(0xFFB23507); }}};
    // Review and Guess appear only above zero, so a count reaching or leaving 0 changes the set of
    // labels and leads to the rebuild below.
    if (c.review > 0) shown.append({QStringLiteral("Review"), c.review, cellColour(AnswerCountState::marked)});
    if (c.guess > 0) shown.append({QStringLiteral("Guess"), c.guess, cellColour(AnswerCountState::guessed)});
    // The same counters as before (a move): only their figures change.
    bool same = shown.size() == counterCells_.size();
    for (qsizetype i = 0; i < shown.size() && same; ++i) same = counterCells_[i].label == shown[i].label;
    if (same) {
        for (qsizetype i = 0; i < shown.size(); ++i) {
            counterCells_[i].value->setText(QString::number(shown[i].value));
            counterCells_[i].cell->setAccessibleName(QStringLiteral("%1 %2").arg(shown[i].value).arg(shown[i].label));
        }
        return;
    }
    // Deleted at once rather than later, so that counterLabels cannot find old labels; each cell
    // takes its value text with it, hence the list is cleared before reuse.
    for (const CounterCell& old : counterCells_) delete old.cell;
    counterCells_.clear();
    auto* row = static_cast<QHBoxLayout*>(counters_->layout());
    for (const Counter& counter : shown) {
        auto* cell = new QWidget(counters_);
        auto* col = new QVBoxLayout(cell);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Space::s2);
        auto* value = new KitText(QString::number(counter.value),
                                  [colour = counter.colour](const QObject* ctx) { return AppTokens::base(ctx, 800, 20, colour(ctx)); }, cell);
        value->setObjectName(QStringLiteral("counterValue"));
        value->setAlignment(Qt::AlignCenter);
        auto* label = new KitText(counter.label, [](const QObject* ctx) { return AppTokens::caption(ctx); }, cell);
        label->setObjectName(QStringLiteral("counterLabel"));
        label->setAlignment(Qt::AlignCenter);
        col->addWidget(value);
        col->addWidget(label);
        cell->setAccessibleName(QStringLiteral("%1 %2").arg(counter.value).arg(counter.label));
        row->addWidget(cell, 1);
        counterCells_.append({counter.label, cell, value});
    }
}

void ExamDesktopRightPanel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutGrid();
}

// Sketch: the surface fill with a thin border line along the left edge.
void ExamDesktopRightPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRect(0, 0, 1, height()), AppTokens::border(this));
}
