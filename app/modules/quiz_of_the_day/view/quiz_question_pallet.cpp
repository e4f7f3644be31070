#include "app/modules/quiz_of_the_day/view/quiz_question_pallet.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/test_store/test_store.h"
#include "app/widgets/attempt/palette_cell_button.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

Q_LOGGING_CATEGORY(lcQuizPallet, "pelskora.quiz.pallet")

namespace {

constexpr int kQuizPalletColumns = 5;
constexpr int kQuizPalletWidth = 360;
// The grid's share of the window's height; it scrolls within it.
constexpr double kQuizPalletGridShare = 0.64;

// The quiz's cell is plain: its state shows in the fill and number colours alone, edged in the
// skin's border colour, with no mark for the question on screen or for a guess.
PaletteCellButton::Look quizCellLook(quiz_palette_cells::CellState cell, bool dark) {
    using namespace quiz_palette_cells;
    PaletteCellButton::Look look;
    const Colours colours = coloursOf(cell, dark);
    look.fill = QColor::fromRgba(colours.cell);
    look.text = QColor::fromRgba(colours.number);
    look.plain = true;
    look.radius = 12;
    look.fontSize = 14;
    switch (cell) {
    case attempted: look.status = QuestionStatus::answered; look.hasAnswer = true; break;
    case markedForReview: look.status = QuestionStatus::marked; break;
    case attemptedMarkedForReview: look.status = QuestionStatus::marked; look.hasAnswer = true; break;
    case skipped: look.status = QuestionStatus::skipped; break;
    case guess: look.status = QuestionStatus::answered; look.guess = true; look.hasAnswer = true; break;
    default: look.status = QuestionStatus::notVisited; break;
    }
    return look;
}

// The legend, one line per state: a 10-unit dot in its colour and its label in the caption style.
// Its green and orange are the legend's own (a shade off the cells'), and "Not Visited" takes the
// ink colour.
QWidget* quizPalletLegend(QWidget* parent) {
    struct Row {
        const char* label;
        QColor colour;
    };
    const Row rows[] = {{"Attempted", QColor(0xFF4CAF50)},
                        {"Marked for Review", QColor(0xFF2196F3)},
                        {"Attempted and Marked for Review", QColor(0xFFFF9800)},
                        {"Guess", QColor(0xFF795548)},
                        {"Skipped", QColor(0xFFF44336)},
                        {"Not Visited", QColor()}};
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("quizPalletLegend"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(6);
    QStringList names;
    for (const Row& r : rows) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        const QColor colour = r.colour;
        auto* dot = new RoundedBox([colour](const QObject* c) { return colour.isValid() ? colour : AppTokens::ink(c); }, {}, 5, box);
        dot->setFixedSize(10, 10);
        line->addWidget(dot, 0, Qt::AlignVCenter);
        auto* label = new KitText(QString::fromLatin1(r.label), [](const QObject* c) { return AppTokens::caption(c); }, box);
        label->setObjectName(QStringLiteral("quizLegend") + QString::number(names.size()));
        line->addWidget(label, 1);
        col->addLayout(line);
        names << QString::fromLatin1(r.label);
    }
    box->setAccessibleName(names.join(QStringLiteral(", ")));
    return box;
}

// The page dimmed behind the panel.
QColor quizPalletVeil(const QObject* c) {
    QColor veil = AppTokens::ink(c);
    veil.setAlphaF(0.35);
    return veil;
}

}  // namespace

QuizQuestionPallet::QuizQuestionPallet(const QuizAttemptLaunch& launch, Cells* cells, std::function<void(int)> onJump, QWidget* parent)
    : PaletteDrawer(Look{&quizPalletVeil, 0}, std::move(onJump), parent), launch_(launch), cells_(cells) {
    setObjectName(QStringLiteral("QuizQuestionPallet"));
    auto* panel = new RoundedBox([](const QObject* c) { return AppTokens::surface(c); }, [](const QObject* c) { return AppTokens::border(c); }, 0, this);
    auto* col = new QVBoxLayout(panel);
    col->setContentsMargins(20, 20, 20, 20);
    col->setSpacing(14);
    auto* head = new QHBoxLayout;
    auto* title = sheet_parts::text(launch_.quiz.quizName.value_or(QString()),
                                    [](const QObject* c) { return sheet_parts::weighted(AppTokens::titleMd(c)); }, panel);
    title->setObjectName(QStringLiteral("quizPalletTitle"));
    head->addWidget(title, 1);
    auto* closeButton = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::ghost, QString(), QStringLiteral("close"), [this] { this->close(); },
                                             32, panel);
    closeButton->setObjectName(QStringLiteral("quizPalletClose"));
    closeButton->setAccessibleName(QStringLiteral("Close the palette"));
    closeButton->setFixedWidth(32);
    head->addWidget(closeButton);
    col->addLayout(head);
    col->addWidget(quizPalletLegend(panel));
    auto* divider = new RoundedBox([](const QObject* c) { return AppTokens::border(c); }, {}, 0, panel);
    divider->setFixedHeight(1);
    col->addWidget(divider);
    PageScroll page = PageScroll::make(panel, {0, 0, 0, 0}, 0);
    grid_ = page.area;
    grid_->setObjectName(QStringLiteral("quizPalletGrid"));
    auto* gridBox = new QWidget(page.body);
    page.column->addWidget(gridBox);
    page.column->addStretch(1);
    auto* grid = new QGridLayout(gridBox);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(10);
    const auto& qs = launch_.questions();
    for (int i = 0; i < qs.size(); ++i) {
        const QString id = qs[i].sId.value_or(QString());
        auto* cell = new PaletteCellButton(i, quizCellLook(cells_->value(id, quiz_palette_cells::notVisited), AppTokens::isDark(this)), gridBox);
        cell->setFixedSize(42, 42);
        connect(cell, &QAbstractButton::clicked, this, [this, i] { jumpTo(i); });
        buttons_ << cell;
        grid->addWidget(cell, i / kQuizPalletColumns, i % kQuizPalletColumns, Qt::AlignLeft | Qt::AlignTop);
    }
    grid->setColumnStretch(kQuizPalletColumns, 1);
    // The grid takes the room up to its share of the window; the spacer only what is left over.
    col->addWidget(grid_, 1);
    col->addStretch(0);
    setPanel(panel);
    // The grid's height follows the window, so the drawer follows the attempt it covers.
    if (parent) parent->installEventFilter(this);
}

QuizQuestionPallet* QuizQuestionPallet::openOver(QWidget* host, const QuizAttemptLaunch& launch, Cells* cells, std::function<void(int)> onJump) {
    auto* pallet = new QuizQuestionPallet(launch, cells, std::move(onJump), host);
    connect(pallet, &QuizQuestionPallet::closed, pallet, &QObject::deleteLater);
    pallet->open();
    return pallet;
}

void QuizQuestionPallet::opened() {
    setFocus(Qt::OtherFocusReason);
    qCDebug(lcQuizPallet) << "ispracticein pallet" << launch_.isPracticeExam;
    startTask(QStringLiteral("quiz pallet load"), load(this, AppScope::find<TestCategoryStore>(parentWidget())));
}

QCoro::Task<void> QuizQuestionPallet::load(QPointer<QuizQuestionPallet> self, QPointer<TestCategoryStore> store) {
    if (!store) co_return;
    qCDebug(lcQuizPallet).noquote() << "pallet of" << self->launch_.userExamId;
    auto get = store->getQuizQuestionPallete(self->launch_.userExamId);
    co_await std::move(get);
    if (!self || !store || !self->isVisible()) co_return;
    quiz_palette_cells::apply(*self->cells_, store->quizQuePallete(), self->launch_.questions());
    self->recolour();
    emit self->loaded();
}

void QuizQuestionPallet::recolour() {
    const auto& qs = launch_.questions();
    for (int i = 0; i < buttons_.size() && i < qs.size(); ++i)
        buttons_[i]->setLook(
            quizCellLook(cells_->value(qs[i].sId.value_or(QString()), quiz_palette_cells::notVisited), AppTokens::isDark(this)));
}

// The grid is 64 % of the window's height and scrolls inside it; on a window too short for that
// under the header and legend the layout gives it the room left (still scrolling) rather than
// push the panel past the window's edge.
void QuizQuestionPallet::resizeEvent(QResizeEvent* event) {
    PaletteDrawer::resizeEvent(event);
    grid_->setMaximumHeight(int(window()->height() * kQuizPalletGridShare));
}

bool QuizQuestionPallet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) setGeometry(parentWidget()->rect());
    return PaletteDrawer::eventFilter(watched, event);
}

int QuizQuestionPallet::panelWidth() const { return std::min(kQuizPalletWidth, width()); }
