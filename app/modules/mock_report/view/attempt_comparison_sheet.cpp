/*
 * Lays out a bottom sheet that compares the valid attempts of one mock. show() creates the sheet
 * and waits on the overlay; the constructor filters the attempts, builds the header and then
 * chooses between a scrolling table and an empty state. The sheet is built once and keeps no copy
 * of the attempts, so other data needs a new sheet. The close button and Escape both end it
 * through the overlay, which lets show() complete.
 */
#include "app/modules/mock_report/view/attempt_comparison_sheet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/mock_report/store/attempt_comparison.h"
#include "app/shell/overlays.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/report_cards/tint_pill.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"

namespace {
namespace comparison_sheet_detail {

// The change colours of the report cards (the same in both themes).
const QColor kBetter(0x15, 0x80, 0x3D);
// Used for a chip whose cell is not marked better; there is no third, neutral colour.
const QColor kWorse(0xB9, 0x1C, 0x1C);

// Shows a value and, when the cell has one, a chip with its change. The same two parts make up the
// accessible name.
QWidget* valueCell(const attempt_comparison::Cell& cell, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("valueCell"));
    box->setMinimumHeight(32);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(Space::s6);
    auto* value = new KitText(cell.value, [](const QObject* c) { return AppTokens::base(c, 600, 13); }, box);
    value->setSingleLine();
    row->addWidget(value);
    QString said = cell.value;
    // An empty chip text means there is no change to show, so the value stands alone.
    if (!cell.chip.isEmpty()) {
        TintPill::Style style;
        style.fillOpacity = 0.14;
        style.borderOpacity = 0;
        style.fontSize = 10.5;
        auto* chip = new TintPill(cell.chip, cell.better ? kBetter : kWorse, style, box);
        chip->setObjectName(cell.better ? QStringLiteral("betterChip") : QStringLiteral("worseChip"));
        row->addWidget(chip);
        // The value "54" with the chip "+6" is announced as "54 (+6)".
        said += QStringLiteral(" (") + cell.chip + QStringLiteral(")");
    }
    // Takes up the spare width, so value and chip stay together at the left of the cell.
    row->addStretch(1);
    box->setAccessibleName(said);
    return box;
}

// Row 0 of the grid holds the headings and column 0 the row labels, so data cell (r, c) goes to
// grid position (r + 1, c + 1).
QWidget* table(const attempt_comparison::Table& t, QWidget* parent) {
    auto* grid = new QWidget(parent);
    grid->setObjectName(QStringLiteral("comparisonTable"));
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(Space::s16);
    layout->setVerticalSpacing(Space::s4);
    // Captures `grid` by value and is used only within this call; the headings become children of
    // the grid.
    const auto head = [grid](const QString& text) {
        auto* h = new KitText(text, [](const QObject* c) { return AppTokens::base(c, 700, 12, AppTokens::muted(c)); }, grid);
        h->setObjectName(QStringLiteral("columnTitle"));
        h->setMinimumHeight(36);
        h->setSingleLine();
        return h;
    };
    layout->addWidget(head(QStringLiteral("Metric")), 0, 0);
    // Shifted by one past the "Metric" heading: the first attempt, c = 0, lands in grid column 1.
    for (int c = 0; c < t.columns.size(); ++c) layout->addWidget(head(t.columns[c]), 0, c + 1);
    for (int r = 0; r < t.rows.size(); ++r) {
        auto* label = new KitText(t.rows[r].label, [](const QObject* c) { return AppTokens::base(c, 700, 13); }, grid);
        label->setObjectName(QStringLiteral("rowLabel"));
        layout->addWidget(label, r + 1, 0);
        // Counts the row's own cells, not the headings, so a row with fewer cells just leaves its
        // last places blank.
        for (int c = 0; c < t.rows[r].cells.size(); ++c) layout->addWidget(valueCell(t.rows[r].cells[c], grid), r + 1, c + 1);
    }
    // With 3 attempts the grid uses columns 0 to 3, and the stretch goes to the empty column 4. It
    // takes the spare width, so the filled columns stay packed at the left.
    layout->setColumnStretch(t.columns.size() + 1, 1);
    return grid;
}

// Reached with 0 or 1 valid attempts; the count goes to emptyText, which words the message.
QWidget* emptyState(int validCount, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("comparisonEmpty"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, Space::s24, 0, Space::s24);
    col->setSpacing(Space::s8);
    col->addWidget(new KitIconView(QStringLiteral("insights"), 36, &AppTokens::muted, box), 0, Qt::AlignHCenter);
    auto* text = new KitText(attempt_comparison::emptyText(validCount), &AppTokens::titleSm, box);
    text->setObjectName(QStringLiteral("emptyText"));
    text->setAlignment(Qt::AlignCenter);
    col->addWidget(text);
    auto* note = new KitText(attempt_comparison::emptyNote(), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, box);
    note->setAlignment(Qt::AlignCenter);
    col->addWidget(note);
    return box;
}

}  // namespace comparison_sheet_detail
}  // namespace

using namespace comparison_sheet_detail;

AttemptComparisonSheet::AttemptComparisonSheet(QList<exam_attempts_model::Attempt> attempts, QString subtitle, bool declared, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("attemptComparisonSheet"));
    setAccessibleName(QStringLiteral("Compare Attempts"));
    setMinimumWidth(600);
    // Both the choice below and the table use this filtered list, so attempts that were filtered
    // out do not count towards the two that are needed.
    const QList<exam_attempts_model::Attempt> valid = attempt_comparison::filterValid(attempts);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(Space::s12);
    col->addWidget(new sheet_parts::GrabHandle(40, this), 0, Qt::AlignHCenter);

    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s12);
    header->addWidget(new sheet_parts::IconBadge(QStringLiteral("compare_arrows"), &AppTokens::accent, &AppTokens::accentSoft, 40, 22, 12, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(Space::s2);
    titles->addWidget(new KitText(QStringLiteral("Compare Attempts"), &AppTokens::titleMd, this));
    auto* sub = new KitText(subtitle, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); }, this);
    sub->setObjectName(QStringLiteral("comparisonSubtitle"));
    sub->setSingleLine();
    titles->addWidget(sub);
    header->addLayout(titles, 1);
    auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink2, QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("comparisonClose"));
    close->setAccessibleName(QStringLiteral("Close"));
    connect(close, &IconButton::clicked, this, [this] { Overlays::close(this); });
    header->addWidget(close, 0, Qt::AlignTop);
    col->addLayout(header);

    // A change needs two attempts to compare, so a single valid one gets the empty state.
    if (valid.size() > 1) {
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // No vertical bar is needed, because the minimum height set below covers the whole table;
        // extra attempts scroll sideways.
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QWidget* grid = table(attempt_comparison::buildTable(valid, declared), scroll);
        // The scroll area takes ownership of the grid here and turns its auto-fill on, so the
        // reset below has to come after this call.
        scroll->setWidget(grid);
        // The sheet's surface shows through: the scroll area fills its widget by default.
        grid->setAutoFillBackground(false);
        scroll->viewport()->setAutoFillBackground(false);
        // Taken from the finished grid, with some room below it for a horizontal scroll bar.
        scroll->setMinimumHeight(grid->sizeHint().height() + Space::s16);
        col->addWidget(scroll);
    } else {
        col->addWidget(emptyState(int(valid.size()), this));
    }
}

// The arguments are taken by value, so they belong to the coroutine and do not tie the caller's
// data to the sheet's lifetime.
QCoro::Task<void> AttemptComparisonSheet::show(QWidget* context, QList<exam_attempts_model::Attempt> attempts, QString subtitle, bool declared) {
    auto open = Overlays::showSheet(context, new AttemptComparisonSheet(std::move(attempts), std::move(subtitle), declared));
    co_await std::move(open);
}

// Also receives keys that a focused child has ignored, since Qt passes them up to the parent.
// Escape stops here; the rest goes to the base class.
void AttemptComparisonSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        Overlays::close(this);
        return;
    }
    QWidget::keyPressEvent(event);
}
