#include "app/modules/timed_exam/view/question_pallet.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/attempt/dismiss_button.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/attempt/palette_stats.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_question_pallet.h"
#include "app/widgets/report_cards/choice_chip.h"
#include "app/widgets/sheet_parts.h"

namespace {

constexpr int kPalletCellSide = 40;
constexpr int kPalletPanelMax = 380;
constexpr int kPalletSlideMs = 180;
constexpr double kPalletDimmed = 0.3;

// The screen dimmed behind the panel: darker over a dark page.
QColor palletScrim(const QObject* c) {
    QColor scrim = AppTokens::isDark(c) ? AppTokens::scaffold(c) : AppTokens::ink(c);
    scrim.setAlphaF(AppTokens::isDark(c) ? 0.7 : 0.4);
    return scrim;
}

// Named apart from the shared palette's types of the same name, which other files of this
// build see (several sources are compiled as one).
using DrawerItem = classic_test_view::QPaletteItem;
using DrawerPrimary = classic_test_view::QPrimaryStatus;

// A flagged question is drawn in the marked colours (softer when it carries an answer); a
// guess without an answer in the guess colours.
PaletteCellButton::Look cellLookOf(const DrawerItem& item) {
    PaletteCellButton::Look look;
    look.guess = item.guessed;
    look.hasAnswer = item.primary == DrawerPrimary::answered;
    switch (item.primary) {
    case DrawerPrimary::answered: look.status = QuestionStatus::answered; break;
    case DrawerPrimary::markedForReview: look.status = QuestionStatus::marked; break;
    case DrawerPrimary::skipped: look.status = QuestionStatus::skipped; break;
    case DrawerPrimary::guessed: look.status = QuestionStatus::answered; break;
    case DrawerPrimary::unattempted: look.status = QuestionStatus::notVisited; break;
    }
    if (item.marked) look.status = QuestionStatus::marked;
    return look;
}

}  // namespace

QuestionPallet::QuestionPallet(TestExamPaperListModel paper, QString userExamId, std::function<void(int)> onJump, QWidget* parent)
    : PaletteDrawer(Look{&palletScrim, kPalletSlideMs}, std::move(onJump), parent), paper_(std::move(paper)),
      userExamId_(std::move(userExamId)) {
    setObjectName(QStringLiteral("QuestionPallet"));
    setAccessibleName(QStringLiteral("Question palette drawer"));

    panel_ = new QWidget(this);
    panel_->setObjectName(QStringLiteral("QuestionPalletPanel"));
    auto* column = new QVBoxLayout(panel_);
    column->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    column->setSpacing(Space::s12);

    auto* header = new QHBoxLayout;
    header->setSpacing(Space::s8);
    auto* title = new KitText(paper_.examName.value_or(QString()), [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 700); },
                              panel_);
    title->setMaxLines(2);
    header->addWidget(title, 1);
    closeButton_ = new DismissButton(QStringLiteral("Close palette"), panel_);
    closeButton_->setAccessibleName(QStringLiteral("Close palette"));
    connect(closeButton_, &QAbstractButton::clicked, this, &PaletteDrawer::close);
    header->addWidget(closeButton_, 0, Qt::AlignTop);
    column->addLayout(header);
    auto* divider = new QWidget(panel_);
    divider->setObjectName(QStringLiteral("PalletDivider"));
    divider->setFixedHeight(1);
    column->addWidget(divider);

    summary_ = new PaletteStatsRow(PaletteStats{}, panel_);
    column->addWidget(summary_);
    auto* chips = new mcq_pallet::FlowBox(Space::s8, Space::s8, panel_);
    for (const auto& f : classic_test_view::palletFilters()) {
        auto* chip = new ChoiceChip(ChoiceChip::Kind::filter, f.label, f.key, chips);
        chip->setSelected(f.key == filter_);
        connect(chip, &ChoiceChip::picked, this, &QuestionPallet::setFilter);
        chips->add(chip);
        chips_ << chip;
    }
    column->addWidget(chips);

    grid_ = new mcq_pallet::FlowBox(Space::s8, Space::s8);
    auto* scroll = new QScrollArea(panel_);
    scroll->setWidget(grid_);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    grid_->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    // Every question starts not visited; the load recolours them.
    const QList<test_data::TestData> questions = paper_.test.value_or(QList<test_data::TestData>());
    for (int i = 0; i < questions.size(); ++i) items_ << classic_test_view::palletItem(i, questions[i], std::nullopt);
    buildCells();
    setPanel(panel_);
}

void QuestionPallet::opened() {
    closeButton_->setFocus(Qt::OtherFocusReason);
    QPointer<TestCategoryStore> store = AppScope::find<TestCategoryStore>(this);
    if (store) startTask(QStringLiteral("QuestionPallet.load"), load(this, store, userExamId_));
}

QCoro::Task<void> QuestionPallet::load(QPointer<QuestionPallet> self, QPointer<TestCategoryStore> store, QString userExamId) {
    co_await store->getQuestionPallete(userExamId);
    if (!self || !store || !self->paper_.test) co_return;
    self->applyPalette();
}

// The store holds what the server answered (an empty list after a failure: all not visited).
void QuestionPallet::applyPalette() {
    auto* store = AppScope::find<TestCategoryStore>(this);
    const QList<QuestionPalleteModel> palette = store ? store->testQuePallete() : QList<QuestionPalleteModel>();
    const QList<test_data::TestData> questions = paper_.test.value_or(QList<test_data::TestData>());
    items_.clear();
    for (int i = 0; i < questions.size(); ++i)
        items_ << classic_test_view::palletItem(i, questions[i], classic_test_view::entryOf(palette, questions[i]));
    restyleCells();
}

void QuestionPallet::buildCells() {
    for (int i = 0; i < items_.size(); ++i) {
        auto* cell = new PaletteCellButton(i, cellLookOf(items_[i]), grid_);
        cell->setFixedSize(kPalletCellSide, kPalletCellSide);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { jumpTo(i); });
        grid_->add(cell);
        cells_ << cell;
    }
    restyleCells();
}

void QuestionPallet::restyleCells() {
    QList<PaletteStats::Entry> entries;
    for (int i = 0; i < cells_.size() && i < items_.size(); ++i) {
        const PaletteCellButton::Look look = cellLookOf(items_[i]);
        cells_[i]->setLook(look);
        entries << PaletteStats::Entry{look.status, look.guess, look.hasAnswer};
        // Cells the filter leaves out stay tappable but fade back.
        const bool bright = classic_test_view::matchesFilter(items_[i], filter_);
        if (bright) {
            cells_[i]->setGraphicsEffect(nullptr);
        } else if (!cells_[i]->graphicsEffect()) {
            auto* fade = new QGraphicsOpacityEffect(cells_[i]);
            fade->setOpacity(kPalletDimmed);
            cells_[i]->setGraphicsEffect(fade);
        }
    }
    summary_->setStats(PaletteStats::from(entries));
}

void QuestionPallet::setFilter(const QString& key) {
    filter_ = key;
    for (ChoiceChip* chip : chips_) chip->setSelected(chip->key() == key);
    restyleCells();
}

QList<int> QuestionPallet::matchingPositions() const {
    QList<int> out;
    for (int i = 0; i < items_.size(); ++i)
        if (classic_test_view::matchesFilter(items_[i], filter_)) out << i;
    return out;
}

int QuestionPallet::panelWidth() const { return qMin(kPalletPanelMax, int(width() * 0.85)); }

// Sketch: the panel in the surface colour with a hairline on its right edge and the divider
// under the header.
void QuestionPallet::paintPanel(QPainter& p, const QRect& panel) {
    p.fillRect(panel, AppTokens::surface(this));
    p.fillRect(QRect(panel.right(), 0, 1, height()), AppTokens::border(this));
    if (auto* divider = panel_->findChild<QWidget*>(QStringLiteral("PalletDivider")))
        p.fillRect(divider->geometry().translated(panel.topLeft()), AppTokens::border(this));
}
