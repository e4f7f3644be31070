/*
 * Lays the merit list out as a grid of cell widgets and paints the heading fill and the frames
 * itself, behind them. setEntries() rebuilds every cell and records it in cells_ with its grid
 * row; rowRect() and paintEvent() work from that list, so it must always match the grid. Mouse
 * moves are tested against the heading row's rectangle, and a change of hover repaints the table.
 */
#include "app/modules/test_report/view/merit_table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/test_report/store/merit_table_text.h"
#include "app/modules/test_report/view/test_report_colors.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_text.h"

namespace {

// Room between columns and at the table's two sides.
constexpr int kColumnSpacing = 10;
// Used only at the outer edge of the first and last columns; inner edges take half of
// kColumnSpacing.
constexpr int kSideMargin = 13;
constexpr double kBorderWidth = 1.48;
constexpr int kHeadingHeight = 44;
constexpr int kRowHeight = 40;

// A cell's text with half the column spacing on either side (the side margin at the table's ends).
QMargins cellMargins(int column, int columns) {
    // With three columns the left and right margins are 13 and 5, then 5 and 5, then 5 and 13, so
    // neighbouring texts stand at least 5 + 5 = 10 apart.
    return QMargins(column == 0 ? kSideMargin : kColumnSpacing / 2, 0, column == columns - 1 ? kSideMargin : kColumnSpacing / 2, 0);
}

// A cell: its text (or texts) in a row with the cell's side room, at least `height` high.
QWidget* cellHolder(int column, int columns, int height, QWidget* parent, QHBoxLayout*& line) {
    // Returns the holder and hands its layout back through `line`, for the caller to fill with one
    // text or several.
    auto* holder = new QWidget(parent);
    // The table sees the pointer over its heading row.
    holder->setAttribute(Qt::WA_TransparentForMouseEvents);
    holder->setMinimumHeight(height);
    line = new QHBoxLayout(holder);
    line->setContentsMargins(cellMargins(column, columns));
    line->setSpacing(0);
    return holder;
}

KitText* cellText(const QString& text, KitText::StyleFor style, int column, QWidget* parent) {
    auto* label = new KitText(text, std::move(style), parent);
    // The first column is left-aligned, the others centred.
    label->setAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    return label;
}

}  // namespace

MeritTable::MeritTable(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("toppersTable"));
    // Without tracking, move events come only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    grid_ = new QGridLayout(this);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(0);
    // An empty list still gives the heading row.
    setEntries({});
}

void MeritTable::setEntries(const QList<MeritListModel>& entries) {
    clearLayout(grid_);
    // cells_ holds plain pointers to the widgets just cleared, so it must be emptied along with
    // the grid, before anything reads their geometry.
    cells_.clear();
    const QStringList headings = merit_table_text::headings();
    // The headings set the column count, and so which column gets the closing side margin in every
    // row.
    const int columns = int(headings.size());
    const KitText::StyleFor headingStyle = [](const QObject* c) { return AppTokens::titleSm(c).withColor(test_report_colors::summitInk(c)); };
    for (int i = 0; i < columns; ++i) {
        QHBoxLayout* line = nullptr;
        QWidget* holder = cellHolder(i, columns, kHeadingHeight, this, line);
        line->addWidget(cellText(headings[i], headingStyle, i, holder), 1);
        grid_->addWidget(holder, 0, i);
        // Row 0 is the heading; entry r goes into grid row r + 1.
        cells_.append({0, holder});
    }
    rows_ = int(entries.size());
    for (int r = 0; r < rows_; ++r) {
        const QStringList cells = merit_table_text::cells(entries[r]);
        for (int i = 0; i < cells.size(); ++i) {
            QHBoxLayout* line = nullptr;
            QWidget* holder = cellHolder(i, columns, kRowHeight, this, line);
            auto* label = cellText(cells[i], &AppTokens::body, i, holder);
            // Named by entry, not by grid row: the first entry's first cell is toppersCell_0_0
            // although it sits in grid row 1.
            label->setObjectName(QStringLiteral("toppersCell_%1_%2").arg(r).arg(i));
            if (i == 0 && merit_table_text::isOwn(entries[r])) {
                // Only " (You)" takes the highlight.
                line->addWidget(label);
                auto* you = cellText(QStringLiteral(" (You)"),
                                     [](const QObject* c) { return AppTokens::body(c).withColor(test_report_colors::highlight(c)); }, 0, holder);
                you->setObjectName(QStringLiteral("toppersYou_%1").arg(r));
                line->addWidget(you);
                line->addStretch(1);
            } else {
                line->addWidget(label, 1);
            }
            grid_->addWidget(holder, r + 1, i);
            cells_.append({r + 1, holder});
        }
    }
    update();
}

// Joins the cells' rectangles: heading cells 80 and 120 wide and 44 high give 200 × 44, with no
// gap because the grid has no spacing. A row without cells gives an empty rectangle.
QRect MeritTable::rowRect(int row) const {
    QRect united;
    for (const auto& [at, cell] : cells_)
        if (at == row) united = united.united(cell->geometry());
    return united;
}

// ┌──────┬───────┬─────────┐   the heading row filled with the summit colour (grey while
// │ Rank │ Marks │ Correct │   hovered), every cell framed in it at 20 %
// ├──────┼───────┼─────────┤
// │ 1    │ 12.0  │ 3       │
void MeritTable::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor summit = test_report_colors::summitBorder(this);
    p.fillRect(rowRect(0), headingHovered_ ? kit_color::at(QColor(Qt::gray), 0.3) : summit);
    p.setPen(QPen(kit_color::at(summit, 0.2), kBorderWidth));
    p.setBrush(Qt::NoBrush);
    // Each cell is framed on its own, so the line between two neighbours is drawn once for each of
    // them.
    for (const auto& cell : cells_) p.drawRect(QRectF(cell.second->geometry()));
}

void MeritTable::mouseMoveEvent(QMouseEvent* event) {
    // The cells are direct children, so their geometry and the pointer's position share the
    // table's coordinates.
    setHeadingHovered(rowRect(0).contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void MeritTable::leaveEvent(QEvent* event) {
    // Leaving the table brings no further move event, so the heading would otherwise stay grey.
    setHeadingHovered(false);
    QWidget::leaveEvent(event);
}

void MeritTable::setHeadingHovered(bool hovered) {
    // Moves arrive in quick succession; only entering or leaving the heading row causes a repaint.
    if (hovered == headingHovered_) return;
    headingHovered_ = hovered;
    update();
}
