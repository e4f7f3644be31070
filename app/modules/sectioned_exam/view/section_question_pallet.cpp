/*
 * Shows every section of the attempt as a block with its status pill and a grid of numbered cells.
 * The constructor builds only the frame; the first show finds the store, draws what it already
 * holds and starts the load, and each change of the store's palette list draws the blocks anew.
 * The cells are for looking at, not for navigation. Closing returns to the running exam at the
 * question the page was opened on, while Escape and Back ask about leaving the attempt. Both the
 * load and that question suspend, so the page checks that it still exists before going on.
 */
#include "app/modules/sectioned_exam/view/section_question_pallet.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_color.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/view/section_pallet_rules.h"
#include "app/modules/sectioned_exam/view/section_screen_args.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/shell/navigator.h"
#include "app/widgets/custom_test_cancel_dialog_box.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using sheet_parts::CtaButton;
namespace palette_rules = section_palette_screen;

namespace {
namespace section_question_pallet_detail {

// A legend entry: a 10-pixel dot in its state's legend colour and its label.
class LegendDot : public QWidget {
public:
    LegendDot(QString label, AnswerCountState state, QWidget* parent) : QWidget(parent), label_(std::move(label)), state_(state) {
        setFixedHeight(20);
        // The text starts at 16, after the 10-pixel dot and a gap of 6, and 6 more are left at its
        // end: a label 60 wide makes the widget 82 wide.
        setFixedWidth(QFontMetrics(AppTokens::caption(this).font).horizontalAdvance(label_) + 22);
        setAccessibleName(label_);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(palette_rules::legendColour(state_)));
        // Five pixels down centres the dot in the fixed height of 20.
        p.drawEllipse(QRectF(0, 5, 10, 10));
        p.setFont(AppTokens::caption(this).font);
        p.setPen(AppTokens::ink2(this));
        p.drawText(QRectF(16, 0, width() - 16, height()), Qt::AlignLeft | Qt::AlignVCenter, label_);
    }

private:
    QString label_;
    AnswerCountState state_;
};

// One question's cell: 44 × 44, rounded, its position in the section. A tap gives feedback only.
class PaletteCell : public Tappable {
public:
    PaletteCell(int number, question_pallete_model::Question question, QWidget* parent)
        : Tappable(parent), number_(number), question_(std::move(question)) {
        setFixedSize(44, 44);
        setAccessibleName(QStringLiteral("Question %1").arg(number_));
    }
    // Worked out at each paint, not stored, so a repaint after a theme change picks up the new
    // colours.
    palette_rules::CellColours colours() const { return palette_rules::cellColours(palette_rules::cellState(question_), AppTokens::isDark(this)); }

protected:
    void tap() override {}
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const palette_rules::CellColours c = colours();
        p.setPen(hasFocus() ? QPen(AppTokens::accent(this), 2) : QPen(Qt::NoPen));
        p.setBrush(QColor::fromRgba(c.fill));
        // The inset of 1 leaves room for the outer half of the 2-pixel focus ring, which the
        // widget's edge would otherwise cut off.
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
        p.setFont(AppTokens::base(this, 700, 14).font);
        p.setPen(QColor::fromRgba(c.number));
        p.drawText(rect(), Qt::AlignCenter, QString::number(number_));
    }

private:
    int number_;
    question_pallete_model::Question question_;
};

// The status pill of a section block.
class BadgePill : public QWidget {
public:
    BadgePill(palette_rules::Badge badge, QWidget* parent) : QWidget(parent), badge_(std::move(badge)) {
        setFixedHeight(26);
        // Measured with the same font the paint uses, plus 12 pixels on either side; changing one
        // font without the other would misfit the text.
        setFixedWidth(QFontMetrics(AppTokens::base(this, 700, 12).font).horizontalAdvance(badge_.text) + 24);
        setAccessibleName(badge_.text);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c = QColor::fromRgba(badge_.colour);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(c, 0.14));
        // A radius of half the fixed height of 26 makes the ends round.
        p.drawRoundedRect(QRectF(rect()), 13, 13);
        p.setFont(AppTokens::base(this, 700, 12).font);
        p.setPen(c);
        p.drawText(rect(), Qt::AlignCenter, badge_.text);
    }

private:
    palette_rules::Badge badge_;
};

}  // namespace section_question_pallet_detail
}  // namespace

using namespace section_question_pallet_detail;

// Reads loosely typed route arguments. An entry that is missing or of another type leaves its
// field empty instead of failing, and the page copes with that: no paper means the default title,
// no index means no jump on closing.
SectionQuestionPallet::Args SectionQuestionPallet::Args::fromMap(const QVariantMap& map) {
    Args a;
    const QVariant paper = map.value(QStringLiteral("testData"));
    if (paper.metaType() == QMetaType::fromType<TestExamPaperListModel>()) a.testData = paper.value<TestExamPaperListModel>();
    // Gives null both for a missing entry and for an object that is not a QTimer.
    a.timer = qobject_cast<QTimer*>(map.value(QStringLiteral("timer")).value<QObject*>());
    a.remainingTime = map.value(QStringLiteral("remainingTime")).value<QObject*>();
    a.userexamId = map.value(QStringLiteral("userexamId")).toString();
    const QVariant index = map.value(QStringLiteral("currentQueIndex"));
    // The type is checked first because toInt turns a missing value into 0, which is a real
    // question index; closing would then jump to the first question. A number sent as text is
    // ignored too.
    if (index.typeId() == QMetaType::Int || index.typeId() == QMetaType::LongLong) a.currentQueIndex = index.toInt();
    return a;
}

// Header, legend and divider stay fixed above the scroll area; only the sections scroll. Nothing
// is read from the store here.
SectionQuestionPallet::SectionQuestionPallet(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("SectionQuestionPallet"));
    setAccessibleName(QStringLiteral("Question Pallet"));
    setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(Space::s20, Space::s16, Space::s20, 0);
    column->setSpacing(Space::s12);
    auto* header = new QHBoxLayout;
    auto* title = new KitText(titleText(), [](const QObject* c) { return AppTokens::titleLg(c); }, this);
    title->setMaxLines(2);
    header->addWidget(title, 1);
    // The handler skips the leave question that Escape and Back ask, since closing goes back into
    // the exam.
    auto* close = new CtaButton(CtaButton::Kind::outline, QString(), QStringLiteral("close"), [this] { closeToAttempt(); }, 40, this);
    close->setFixedWidth(40);
    close->setAccessibleName(QStringLiteral("Close"));
    close_ = close;
    header->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(header);

    // The legend wraps over as many lines as the width needs: a narrow window never cuts a label.
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("palletLegend"));
    auto* legendFlow = new ChipFlowLayout(legend, Space::s16);
    legendFlow->setContentsMargins(0, 0, 0, 0);
    legendFlow->setLineGap(Space::s6);
    legendFlow->setCentreLines(true);
    const QList<std::pair<QString, AnswerCountState>> entries{{QStringLiteral("Attempted"), AnswerCountState::answered},
                                                              {QStringLiteral("Marked for Review"), AnswerCountState::marked},
                                                              {QStringLiteral("Attempted and Marked for Review"), AnswerCountState::answeredMarked},
                                                              {QStringLiteral("Guess"), AnswerCountState::guessed},
                                                              {QStringLiteral("Skipped"), AnswerCountState::skipped},
                                                              {QStringLiteral("Not Visited"), AnswerCountState::notVisited}};
    for (const auto& [label, state] : entries) legendFlow->addWidget(new LegendDot(label, state, legend));
    column->addWidget(legend);
    auto* divider = new QWidget(this);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, AppTokens::border(this));
    divider->setPalette(pal);
    column->addWidget(divider);

    // The page's scroll keeps the sections to the content column on a very wide window.
    const PageScroll scroll = PageScroll::make(this, QMargins(0, 0, 0, Space::s16), Space::s20);
    bodyPage_ = scroll.body;
    body_ = scroll.column;
    // The stretch takes the spare height, so a few short sections stay at the top.
    body_->addStretch(1);
    column->addWidget(scroll.area, 1);
}

// A paper without a name and one with an empty name are treated alike.
QString SectionQuestionPallet::titleText() const {
    const QString name = args_.testData ? args_.testData->examName.value_or(QString()) : QString();
    return name.isEmpty() ? QStringLiteral("Question Pallet") : name;
}

// isHidden tells whether the button itself was hidden, so the answer is right even while the page
// is not on screen; isVisible would be false then.
bool SectionQuestionPallet::showsClose() const { return close_ && !close_->isHidden(); }

void SectionQuestionPallet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (begun_) return;
    // Showing the page again must not connect or load a second time. The flag is set before the
    // store is looked up, so a missing store is not tried again on a later show.
    begun_ = true;
    store_ = AppScope::find<TestCategoryStore>(this);
    if (!store_) return;
    connect(store_, &TestCategoryStore::changed, this, [this](TestCategoryStore::Field f) {
        // The store reports other fields through the same signal; rebuilding for those would throw
        // the cells away for nothing.
        if (f == TestCategoryStore::Field::sectionTestQuePallete) rebuild();
    });
    // Shows the sections the store already has, or the empty text, while the load is running.
    rebuild();
    startTask(QStringLiteral("SectionQuestionPallet.load"), load());
}

QCoro::Task<void> SectionQuestionPallet::load() {
    // The page can be closed and deleted while the request runs, and touching a member after that
    // would crash. The guard turns null in that case.
    QPointer<SectionQuestionPallet> self(this);
    auto get = store_->getSectionQuestionPallete(args_.userexamId);
    co_await std::move(get);
    if (!self) co_return;
    // Draws the outcome whether or not the store signalled a change. The signal comes after it, so
    // listeners find the finished cells.
    rebuild();
    emit loaded();
}

// Throws all blocks away and builds them again from the store's list. The titles, badges and cell
// rows are refilled in step with the blocks, one entry for each section in the same order.
void SectionQuestionPallet::rebuild() {
    if (!store_) return;
    // The closing stretch goes with the rest and comes back, so new blocks sit above it.
    clearLayout(body_, DroppedWidgets::hideThenDeleteLater);
    body_->addStretch(1);
    blockTitles_.clear();
    badges_.clear();
    // These pointers belong to cells that have just been dropped, so they must go before anything
    // reads them.
    cells_.clear();
    const QList<SectionQuestionPalleteModel> sections = store_->sectionTestQuePallete();
    emptyText_ = sections.isEmpty() ? QStringLiteral("No sections") : QString();
    if (sections.isEmpty()) {
        auto* empty = new KitText(emptyText_, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, bodyPage_);
        empty->setAlignment(Qt::AlignHCenter);
        // Index 0 puts the text above the stretch that was just added.
        body_->insertWidget(0, empty);
        return;
    }
    for (int s = 0; s < sections.size(); ++s) {
        const SectionQuestionPalleteModel& section = sections[s];
        auto* block = new QWidget(bodyPage_);
        auto* col = new QVBoxLayout(block);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Space::s8);
        auto* head = new QHBoxLayout;
        const QString title = QStringLiteral("Section ") + section.section.value_or(QString());
        head->addWidget(new KitText(title, [](const QObject* c) { return AppTokens::titleMd(c); }, block), 1);
        const palette_rules::Badge badge = palette_rules::badge(section.status, AppTokens::isDark(this));
        head->addWidget(new BadgePill(badge, block));
        col->addLayout(head);
        // A section without a question list is drawn as one with none: "0 questions" and an empty
        // grid.
        const QList<question_pallete_model::Question> questions = section.questions.value_or(QList<question_pallete_model::Question>());
        col->addWidget(new KitText(palette_rules::countText(int(questions.size())), [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); },
                                   block));
        auto* grid = new QWidget(block);
        auto* g = new QGridLayout(grid);
        g->setContentsMargins(0, Space::s4, 0, 0);
        g->setSpacing(Space::s12);
        QList<QWidget*> row;
        for (int q = 0; q < questions.size(); ++q) {
            // Cells are numbered from 1 within their section, so each section starts again at 1.
            auto* cell = new PaletteCell(q + 1, questions[q], grid);
            // Five to a row: the seventh question has q = 6 and lands in row 1, column 1, both
            // counted from 0.
            g->addWidget(cell, q / 5, q % 5);
            row << cell;
        }
        // The columns in use are 0 to 4. An empty sixth one takes the spare width, which keeps the
        // cells together on the left.
        g->setColumnStretch(5, 1);
        col->addWidget(grid);
        // When section s is added, s blocks stand before it and the stretch comes next, so this
        // index keeps the order and leaves the stretch last.
        body_->insertWidget(s, block);
        blockTitles_ << title;
        badges_ << badge.text;
        cells_ << row;
    }
}

void SectionQuestionPallet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The window is measured, not this page, which may be narrower. On a wide window the button is
    // hidden.
    if (close_) close_->setVisible(!palette_rules::isWide(window()->size()));
}

// The running section screen beneath takes over again, at the question the palette was opened
// on; without one this page simply closes.
void SectionQuestionPallet::closeToAttempt() {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    // The question is changed before the pages are popped, so the exam is already on it when it
    // comes into view. An index past the end of the current list is skipped, and the page still
    // closes.
    if (args_.currentQueIndex)
        if (auto* store = AppScope::find<SectionExamStore>(this); store && *args_.currentQueIndex < store->questionList().size())
            store->changeIndex(*args_.currentQueIndex);
    // A false result means that no exam page was found beneath; then just this page is asked to
    // close.
    if (!nav->popUntilNamed(sectioned_exam::kExamRoute)) nav->maybePop();
}

QCoro::Task<void> SectionQuestionPallet::onBackPressed() {
    QPointer<SectionQuestionPallet> self(this);
    // The kind of leaving depends on whether a mock exit provider is in scope. With one, its
    // question and clean-up apply; without one, the general cancel dialog further down is used.
    if (auto* mockExit = AppScope::find<MockExitDialogProvider>(this)) {
        // The mock's own question: leaving stops the attempt's timer, lets go of its remaining
        // time and takes the student back out of the attempt (the page it was opened from, or
        // the mock categories opened on top). The palette goes with the attempt it belongs to:
        // left beneath, Back would return the student into the palette of an attempt left.
        QPointer<QTimer> timer = args_.timer;
        QPointer<QObject> remaining = args_.remainingTime;
        // The callback holds guarded copies and not the page, so it can run after the page, the
        // timer or the remaining time has gone.
        auto asked = mockExit->confirmLeave(this, std::nullopt, [timer, remaining] {
            if (timer) timer->stop();
            if (remaining) {
                // Disconnecting drops the listeners there are now, and blocking keeps the object
                // silent for any that connect later.
                remaining->disconnect();
                remaining->blockSignals(true);
            }
        });
        const bool left = co_await std::move(asked);
        // The page is tested first, because leaving may already have deleted it. Choosing to stay
        // changes nothing.
        if (!self || !left) co_return;
        // Removes this very page and not the top one, since leaving may have put another page
        // above it.
        if (Navigator* nav = Navigator::of(this)) nav->removePageOf(this);
        co_return;
    }
    // This dialog is handed the timer and the remaining time itself, so no clean-up is done here
    // after a yes; the page only closes.
    auto asked = CustomTestCancelDialogBox::show(this, args_.timer, args_.remainingTime);
    const bool leave = co_await std::move(asked);
    if (!self || !leave) co_return;
    if (Navigator* nav = Navigator::of(this)) nav->maybePop();
}

void SectionQuestionPallet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        // Accepted here so that the key does not travel on to a parent, which could act on it a
        // second time.
        event->accept();
        // A key handler cannot wait for an answer, so the question runs as a task of its own.
        startTask(QStringLiteral("SectionQuestionPallet.back"), onBackPressed());
        return;
    }
    QWidget::keyPressEvent(event);
}

void SectionQuestionPallet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Fills the whole page, so the exam beneath does not show through between the blocks.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
