#include "app/modules/timed_exam/view/question_pallet.h"

#include <QAbstractButton>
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
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {

constexpr int kPalletPanelMax = 380;
constexpr int kPalletSlideMs = 180;

// The screen dimmed behind the panel: darker over a dark page.
QColor palletScrim(const QObject* c) {
    QColor scrim = AppTokens::isDark(c) ? AppTokens::scaffold(c) : AppTokens::ink(c);
    scrim.setAlphaF(AppTokens::isDark(c) ? 0.7 : 0.4);
    return scrim;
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

    // The palette scrolls inside the panel; its own grid wraps to the panel's width.
    scroll_ = new QScrollArea(panel_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);

    // Every question starts not visited; the load recolours them.
    const QList<test_data::TestData> questions = paper_.test.value_or(QList<test_data::TestData>());
    for (int i = 0; i < questions.size(); ++i) items_ << classic_test_view::palletItem(i, questions[i], std::nullopt);
    buildPalette();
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
    QList<test_data::TestData> questions = paper_.test.value_or(QList<test_data::TestData>());
    items_.clear();
    for (int i = 0; i < questions.size(); ++i)
        items_ << classic_test_view::palletItem(i, questions[i], classic_test_view::entryOf(palette, questions[i]));
    // The colours go into the questions as the side panel paints them, so every view of the
    // attempt shows the same states until the next load.
    classic_test_view::paintDrawerStates(questions, palette, AppTokens::isDark(this));
    paper_.test = questions;
    if (onPainted_) onPainted_(questions);
    buildPalette();
}

// Made again for new items: the shared palette draws the test-mode cells, counts and filters,
// and the student's filter survives the reload.
void QuestionPallet::buildPalette() {
    QPointer<QuestionPallet> self(this);
    shared_attempt::PaletteProps props{.context = QPaletteContext::testMode,
                                       .items = items_,
                                       .onTap = [self](int p) { if (self) self->jumpTo(p); },
                                       .currentIndex = std::nullopt,
                                       .showSummary = true,
                                       .showFilters = true,
                                       .scrollable = false,
                                       .filter = filter_,
                                       .onFilter = [self](QPaletteFilter f) { if (self) self->filter_ = f; }};
    palette_ = shared_attempt::createQuestionPalette(std::move(props));
    palette_->setAutoFillBackground(false);
    if (QWidget* old = scroll_->takeWidget()) old->deleteLater();
    scroll_->setWidget(palette_);
}

QList<QAbstractButton*> QuestionPallet::cells() const {
    QList<QAbstractButton*> out;
    if (!palette_) return out;
    for (auto* b : palette_->findChildren<QAbstractButton*>())
        if (b->objectName() == QLatin1String("QPaletteCell")) out << b;
    return out;
}

QList<QAbstractButton*> QuestionPallet::filterChips() const {
    QList<QAbstractButton*> out;
    if (!palette_) return out;
    for (auto* b : palette_->findChildren<QAbstractButton*>())
        if (b->objectName() == QLatin1String("QPaletteFilterChip")) out << b;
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
