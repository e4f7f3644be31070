/*
 * Builds a side panel whose grid of question circles is made again whenever the palette or the
 * column count changes. A load runs from reload() through the store to applyPalette(), which
 * paints the colours into the panel's own paper, hands them to the listener and calls
 * rebuildGrid(). A resize ends in the same rebuildGrid(), or just in sizeCells() when the columns
 * stay as they were. Cells, states and questions share one index, the question's position.
 */
#include "app/modules/timed_exam/view/question_pallet_drawer.h"

#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/view/classic_test_view_rules.h"
#include "app/modules/timed_exam/view/pallet_circle_cell.h"
#include "app/services/adaptive/adaptive_mock_exam.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {
// The panel's side margins, which the grid's width leaves out.
constexpr int kDrawerSideMargins = Space::s16 + Space::s12;
}

// The grid stays empty here, because its columns depend on the window's width; the first resize or
// finished load fills it.
QuestionPalletDrawer::QuestionPalletDrawer(TestExamPaperListModel paper, QString userExamId, std::function<void(int)> onTap,
                                           QWidget* parent)
    : QWidget(parent), paper_(std::move(paper)), userExamId_(std::move(userExamId)), onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("QuestionPalletDrawer"));
    setAccessibleName(QStringLiteral("Question palette"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s16, Space::s16, Space::s12, Space::s16);
    column->setSpacing(Space::s12);
    auto* title = new KitText(paper_.examName.value_or(QString()), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); }, this);
    title->setMaxLines(2);
    column->addWidget(title);
    column->addWidget(new PaletteLegend(this));
    // An empty strip that only reserves its place: paintEvent() finds it by this object name and
    // draws the line over its geometry.
    auto* divider = new QWidget(this);
    divider->setObjectName(QStringLiteral("PalletDivider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);
    gridHost_ = new QWidget;
    grid_ = new QGridLayout(gridHost_);
    grid_->setContentsMargins(0, 0, 0, 0);
    grid_->setSpacing(Space::s8);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(gridHost_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Has to follow setWidget(), which turns the host's background fill on; left on, it would
    // cover the surface colour painted behind the grid.
    gridHost_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    // Until the first load the circles show the colours the paper already holds.
    for (int i = 0; i < paper_.test.value_or(QList<test_data::TestData>()).size(); ++i) states_ << PalletStatus::unseen;
}

// The store is looked up on first use and again if it has since been destroyed. Without a store
// nothing is asked and the colours stay.
void QuestionPalletDrawer::reload() {
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    if (!store_) return;
    startTask(QStringLiteral("QuestionPalletDrawer.load"), load(this, store_, userExamId_));
}

// Static, with guarded pointers and its own copy of the id, because the panel or the store may be
// destroyed while the answer is awaited; both are checked before they are touched again.
QCoro::Task<void> QuestionPalletDrawer::load(QPointer<QuestionPalletDrawer> self, QPointer<TestCategoryStore> store, QString userExamId) {
    co_await store->getQuestionPallete(userExamId);
    if (!self || !store || !self->paper_.test) co_return;
    self->applyPalette();
}

void QuestionPalletDrawer::applyPalette() {
    const QList<QuestionPalleteModel> palette = store_ ? store_->testQuePallete() : QList<QuestionPalleteModel>();
    states_.clear();
    QList<test_data::TestData> questions = paper_.test.value_or(QList<test_data::TestData>());
    for (const auto& q : questions)
        states_ << (palette.isEmpty() ? PalletStatus::unseen : classic_test_view::drawerStatus(classic_test_view::entryOf(palette, q)));
    classic_test_view::paintDrawerStates(questions, palette, AppTokens::isDark(this));
    // The painted copy goes back into the paper first, since rebuildGrid() reads its colours from
    // there.
    paper_.test = questions;
    if (onPainted_) onPainted_(questions);
    rebuildGrid();
}

// A position set before the cells exist is kept, and rebuildGrid() rings it later.
void QuestionPalletDrawer::setCurrent(int position) {
    if (current_ == position) return;
    current_ = position;
    for (PalletCircleCell* cell : cells_) cell->setCurrent(cell->position() == current_);
}

void QuestionPalletDrawer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const std::optional<int> tier = DevicePerformance::tier() == PerformanceTier::low
                                        ? std::optional<int>(AdaptiveMockExam::questionMapColumns())
                                        : std::nullopt;
    // The window decides the columns; the circles shrink to share the panel's width.
    const int columns = qMax(1, classic_test_view::drawerColumns(window()->width(), tier));
    // An empty grid is rebuilt even at an unchanged column count, as there is nothing to resize
    // yet.
    if (columns == columns_ && !cells_.isEmpty()) {
        sizeCells();
        return;
    }
    columns_ = columns;
    rebuildGrid();
}

void QuestionPalletDrawer::sizeCells() {
    // columns_ is 0 until the first resize, and a load may finish before it; the floor of 1 avoids
    // a division by zero.
    const int columns = qMax(1, columns_);
    // Room is kept for the scroll bar a long paper brings.
    const int room = width() - kDrawerSideMargins - Space::s12 - Space::s8 * (columns - 1);
    // With 5 columns, a room of 230 gives circles of 46, 400 is cut from 80 to 50, and 60 is
    // raised from 12 to 16.
    const int side = qBound(16, room / columns, PalletCircleCell::kMaxSide);
    for (PalletCircleCell* cell : cells_) cell->setFixedSize(side, side);
}

void QuestionPalletDrawer::rebuildGrid() {
    clearLayout(grid_);
    // A narrower window leaves fewer columns: the stretches of the old ones go with them.
    for (int c = 0; c < grid_->columnCount(); ++c) grid_->setColumnStretch(c, 0);
    // The grid layout never lowers its row count, and a row that once took the spare height may
    // now hold circles: 12 questions stretch row 3 in 5 columns but fill it in 3.
    for (int r = 0; r < grid_->rowCount(); ++r) grid_->setRowStretch(r, 0);
    cells_.clear();
    const int columns = qMax(1, columns_);
    const QList<test_data::TestData> questions = paper_.test.value_or(QList<test_data::TestData>());
    for (int i = 0; i < questions.size(); ++i) {
        // A question without colours yet is drawn fully transparent, as its number is.
        const QColor fill = questions[i].statusColor ? QColor::fromRgba(quint32(*questions[i].statusColor)) : QColor(Qt::transparent);
        const QColor number = questions[i].txtColor ? QColor::fromRgba(quint32(*questions[i].txtColor)) : QColor(Qt::transparent);
        auto* cell = new PalletCircleCell(i, fill, number, mcq_pallet::spokenState(states_.value(i, PalletStatus::unseen)),
                                          [this](int p) { if (onTap_) onTap_(p); }, gridHost_);
        cell->setCurrent(i == current_);
        cells_ << cell;
        grid_->addWidget(cell, i / columns, i % columns, Qt::AlignCenter);
    }
    for (int c = 0; c < columns; ++c) grid_->setColumnStretch(c, 1);
    sizeCells();
    // The stretch goes to a row below the last circle, so spare height gathers at the bottom: 12
    // questions in 5 columns fill rows 0 to 2 and row 3 stretches.
    grid_->setRowStretch(int(questions.size()) / columns + 1, 1);
}

// Sketch: a surface panel with a hairline on its right edge; the divider under the legend.
void QuestionPalletDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRect(width() - 1, 0, 1, height()), AppTokens::border(this));
    if (auto* divider = findChild<QWidget*>(QStringLiteral("PalletDivider")))
        p.fillRect(divider->geometry(), AppTokens::border(this));
}
