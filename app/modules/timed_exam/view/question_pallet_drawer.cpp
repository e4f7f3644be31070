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
#include "app/services/adaptive/adaptive_mock_exam.h"
#include "app/services/device/device_performance.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {
constexpr int kCell = 40;  // the side of a palette cell
}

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
    gridHost_->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    for (int i = 0; i < paper_.test.value_or(QList<test_data::TestData>()).size(); ++i) states_ << PalletStatus::unseen;
}

void QuestionPalletDrawer::reload() {
    if (!store_) store_ = AppScope::find<TestCategoryStore>(this);
    if (!store_) return;
    startTask(QStringLiteral("QuestionPalletDrawer.load"), load(this, store_, userExamId_));
}

QCoro::Task<void> QuestionPalletDrawer::load(QPointer<QuestionPalletDrawer> self, QPointer<TestCategoryStore> store, QString userExamId) {
    co_await store->getQuestionPallete(userExamId);
    if (!self || !store || !self->paper_.test) co_return;
    self->applyPalette();
}

void QuestionPalletDrawer::applyPalette() {
    const QList<QuestionPalleteModel> palette = store_ ? store_->testQuePallete() : QList<QuestionPalleteModel>();
    states_.clear();
    for (const auto& q : paper_.test.value_or(QList<test_data::TestData>()))
        states_ << (palette.isEmpty() ? PalletStatus::unseen : classic_test_view::drawerStatus(classic_test_view::entryOf(palette, q)));
    rebuildGrid();
}

void QuestionPalletDrawer::setCurrent(int position) {
    if (current_ == position) return;
    current_ = position;
    rebuildGrid();
}

void QuestionPalletDrawer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const std::optional<int> tier = DevicePerformance::tier() == PerformanceTier::low
                                        ? std::optional<int>(AdaptiveMockExam::questionMapColumns())
                                        : std::nullopt;
    // The window decides the columns, but never more than the panel can hold side by side.
    const int fits = (width() - Space::s16 - Space::s12 + Space::s8) / (kCell + Space::s8);
    const int columns = qBound(1, classic_test_view::drawerColumns(window()->width(), tier), qMax(1, fits));
    if (columns == columns_ && !cells_.isEmpty()) return;
    columns_ = columns;
    rebuildGrid();
}

void QuestionPalletDrawer::rebuildGrid() {
    clearLayout(grid_);
    cells_.clear();
    const int columns = qMax(1, columns_);
    for (int i = 0; i < states_.size(); ++i) {
        auto* cell = new mcq_pallet::PalletCell({QString::number(i + 1), states_[i]}, i, i == current_,
                                                [this](int p) { if (onTap_) onTap_(p); }, gridHost_);
        cells_ << cell;
        grid_->addWidget(cell, i / columns, i % columns);
    }
    grid_->setRowStretch(int(states_.size()) / columns + 1, 1);
    grid_->setColumnStretch(columns, 1);
}

// Sketch: a surface panel with a hairline on its right edge; the divider under the legend.
void QuestionPalletDrawer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::surface(this));
    p.fillRect(QRect(width() - 1, 0, 1, height()), AppTokens::border(this));
    if (auto* divider = findChild<QWidget*>(QStringLiteral("PalletDivider")))
        p.fillRect(divider->geometry(), AppTokens::border(this));
}
