/*
 * Builds a page that shows a position but no question, and keeps its header, ask button and arrows
 * in step with a navigation object. The arrows and the swipe end in showNext() or showPrevious(),
 * and those, like Escape, change nav_ before refresh() copies its state to the widgets. Requests
 * to the stores run as coroutines begun through startTask(); they hold the page and the store by
 * QPointer, since either can be destroyed while a coroutine is suspended. The end-of-practice
 * summary is reached in two ways, directly from "Save & Exit" or after a palette count request
 * when next() returns true.
 */
#include "app/modules/solutions/view/mock_practice_fallback.h"

#include "app/core/attempt_palette_source.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/modules/solutions/store/solutions_log.h"
#include "app/modules/test_store/test_store.h"
#include "app/shell/kit_sheet_actions.h"
#include "app/shell/overlays.h"
#include "app/shell/routes.h"
#include "app/widgets/custom_bottom_raise_query_window.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/query_controls.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/tappable.h"

namespace {
namespace mock_practice_fallback_detail {

// Shared by the back button and the summary's own "Save & Exit", so both ways out open the same
// page.
const QString kCatalogueRoute = QStringLiteral("alltestcategory");

// A round control: `size` across, the icon in the middle. On: the accent on its soft fill;
// off: muted on the surface, and presses do nothing.
class CircleButton : public Tappable {
public:
    CircleButton(QString icon, QString name, int size, bool nav, std::function<void()> onTap, QWidget* parent)
        : Tappable(parent), icon_(std::move(icon)), nav_(nav), onTap_(std::move(onTap)) {
        // The button shows only an icon, so the name is its only text, for screen readers and as
        // the tooltip.
        setAccessibleName(name);
        setToolTip(name);
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(size, size);
    }
    // on_ starts true, matching a freshly made enabled widget, so a first setOn(true) returns
    // early with nothing to change. Colour, tappable() and the enabled state must change together
    // here, or the button could look pressable and ignore the press.
    void setOn(bool on) {
        if (on_ == on) return;
        on_ = on;
        setEnabled(on);
        update();
    }
    bool tappable() const override { return on_; }

protected:
    void tap() override {
        // Calling an empty std::function throws, so a button made without an action has to be
        // stopped here.
        if (onTap_) onTap_();
    }
    // ( ← )  a circle with its outline and the icon (18) in the middle.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One pixel is taken off each side so that the outline is not cut at the widget's edge: a
        // 36-pixel button gets a 34-pixel circle, and the pen adds half a pixel around it.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        QColor fill = AppTokens::surface2(this), line = AppTokens::border(this), ink = AppTokens::ink(this);
        // Only the previous and next arrows take their colours from on_; the top bar's circles
        // keep the neutral colours above.
        if (nav_) {
            fill = on_ ? AppTokens::accentSoft(this) : AppTokens::surface(this);
            line = ink = on_ ? AppTokens::accent(this) : AppTokens::muted(this);
        }
        p.setPen(QPen(line, 1));
        p.setBrush(fill);
        p.drawEllipse(box);
        KitIcon::paint(p, box, icon_, ink, 18);
        paintFocusRing(p, box, box.height() / 2);
    }

private:
    QString icon_;
    bool nav_;
    bool on_ = true;
    std::function<void()> onTap_;
};

// The counts of the attempt as the store holds them now (0 for what is not loaded).
review_queue::SmartSummary summaryOf(QWidget* context, const QString& userExamId) {
    review_queue::SmartSummary summary;
    if (auto* tests = AppScope::find<TestCategoryStore>(context); tests && tests->getMockReportPracticeCountData()) {
        const ReportPracticeCountModel& counts = *tests->getMockReportPracticeCountData();
        summary.correct = int(counts.correctAnswers.value_or(0));
        summary.incorrect = int(counts.incorrectAnswers.value_or(0));
        summary.skipped = int(counts.notVisited.value_or(0));
    }
    summary.userExamId = userExamId;
    // The callback is stored in the summary and may run after the page is gone, so it holds a
    // QPointer and then does nothing.
    QPointer<QWidget> self(context);
    summary.onSaveAndExit = [self] {
        if (self) kit_host::openRoute(self, kCatalogueRoute);
    };
    return summary;
}

// Parameters are taken by value because a coroutine keeps its own copies across a suspension,
// while references could dangle. Without a store nothing is awaited and done() runs at once, so
// the caller's busy flag is still cleared. done() is called only while the page exists, and the
// callback relies on that.
QCoro::Task<void> explain(QPointer<MockPracticeFallback> page, QPointer<ReportsCategoryStore> store, QString prompt,
                          std::function<void()> done) {
    if (store) {
        auto asked = store->onGetExplanationCall(std::move(prompt));
        co_await std::move(asked);
    }
    if (page) done();
}

// Waits for the palette counts first. After that wait both pointers are tested again, because page
// and store may have been destroyed meanwhile. The practice count request is started but not
// awaited, and the summary opens right behind it. With no store at all, the summary still opens.
QCoro::Task<void> countsThenSummary(QPointer<MockPracticeFallback> page, QPointer<TestCategoryStore> tests, QString userExamId) {
    if (tests) {
        auto counted = tests->getQuestionPalleteCount(userExamId);
        co_await std::move(counted);
    }
    if (!page) co_return;
    if (tests) startTask(QStringLiteral("practice fallback counts"), tests->onGetMockReportPracticeCountApiCall(userExamId));
    page->showSummary();
}

}  // namespace mock_practice_fallback_detail
}  // namespace

using namespace mock_practice_fallback_detail;

// nav_ reads the count from in_, not from the moved-from parameter. That depends on in_ being
// declared before nav_ in the class, since members are initialised in declaration order.
MockPracticeFallback::MockPracticeFallback(Inputs inputs, QWidget* parent)
    : QWidget(parent), in_(std::move(inputs)), nav_(in_.questionCount) {
    setObjectName(QStringLiteral("PracticeSolutionEmpty"));
    setFocusPolicy(Qt::StrongFocus);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(12, 8, 12, 12);
    col->setSpacing(10);
    col->addWidget(buildBar());
    col->addWidget(buildHeader());
    auto* message = new KitText(QStringLiteral("No filtered data available"), [](const QObject* c) {
        TextStyle s = AppTokens::body(c);
        s.color = AppTokens::muted(c);
        return s;
    }, nullptr);
    message->setObjectName(QStringLiteral("PracticeSolutionEmptyMessage"));
    message->setAlignment(Qt::AlignCenter);
    QPointer<MockPracticeFallback> self(this);
    review_queue::SwipeNavigation swipe;
    swipe.onPrevious = [self] { if (self) self->showPrevious(); };
    swipe.onNext = [self] { if (self) self->showNext(); };
    // No question is on this page, so none is answered; a fling goes where the buttons go.
    swipe.canGoPrevious = nav_.index() > 0;
    // The count is raised to at least 1, so an empty paper is treated as one position: with 0
    // questions the test at index 0 is 0 < 0, false; with 5 questions it is 0 < 4, true.
    swipe.canGoNext = nav_.index() < std::max(1, in_.questionCount) - 1;
    // The stretch of 1 gives the message the spare height, which keeps the header at the top and
    // the arrows at the bottom.
    col->addWidget(review_queue::wrapWithSwipeNavigation(message, swipe, this), 1);
    col->addWidget(buildNavigation());
    // Must come after buildHeader() and buildNavigation(): refresh() uses header_, ask_, previous_
    // and next_ without a null check, and those two methods set them.
    refresh();
}

// The button actions capture a plain `this`, which holds because each button is a descendant of
// the page and is destroyed with it.
QWidget* MockPracticeFallback::buildBar() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // The back arrow opens the mock catalogue over this page; the system back closes it.
    auto* back = new CircleButton(QStringLiteral("arrow_back"), QStringLiteral("Back to mock tests"), 36, false,
                                  [this] { kit_host::openRoute(this, kCatalogueRoute); }, bar);
    back->setObjectName(QStringLiteral("PracticeFallbackBack"));
    row->addWidget(back);
    auto* palette = new CircleButton(QStringLiteral("grid_view"), QStringLiteral("Question palette"), 36, false, [this] { openPalette(); }, bar);
    palette->setObjectName(QStringLiteral("PracticeFallbackPalette"));
    row->addWidget(palette);
    row->addStretch(1);
    auto* debrief = new IconButton(QStringLiteral("psychology"), &AppTokens::accent, QStringLiteral("Corvane debrief"), bar);
    debrief->setObjectName(QStringLiteral("PracticeCorvaneDebrief"));
    debrief->setAccessibleName(QStringLiteral("Corvane debrief"));
    debrief->setFocusPolicy(Qt::StrongFocus);
    connect(debrief, &QAbstractButton::clicked, this, &MockPracticeFallback::openDebrief);
    row->addWidget(debrief);
    // Does not leave the page itself: it opens the summary, whose save-and-exit callback then
    // opens the catalogue.
    auto* exit = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Save & Exit"), QStringLiteral("logout"),
                                            [this] { showSummary(); }, 36, bar);
    exit->setObjectName(QStringLiteral("PracticeSaveExit"));
    row->addWidget(exit);
    return bar;
}

// The palette source is looked up at the moment of the press; when the scope has none, the press
// does nothing.
void MockPracticeFallback::openPalette() {
    if (auto* source = AppScope::find<AttemptPaletteSource>(this)) source->open(this, in_.paletteArguments);
}

QWidget* MockPracticeFallback::buildHeader() {
    auto* head = new QWidget(this);
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(4, 4, 0, 4);
    row->setSpacing(10);
    // Created empty; refresh() fills in the position, at the end of the constructor and after
    // later moves.
    header_ = new KitText(QString(), [](const QObject* c) { return AppTokens::titleSm(c).withColor(AppTokens::ink(c)); }, head);
    header_->setObjectName(QStringLiteral("PracticeFallbackHeader"));
    row->addWidget(header_);
    row->addStretch(1);
    ask_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::accent, QStringLiteral("Ask Rerazu.RA"), {}, [this] { askExplanation(); }, 36, head);
    ask_->setObjectName(QStringLiteral("PracticeFallbackAsk"));
    row->addWidget(ask_);
    auto* query = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Raise Query"), {}, [this] { raiseQuery(); }, 36, head);
    query->setObjectName(QStringLiteral("PracticeFallbackQuery"));
    row->addWidget(query);
    return head;
}

QWidget* MockPracticeFallback::buildNavigation() {
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    previous_ = new CircleButton(QStringLiteral("arrow_back"), QStringLiteral("Previous question"), 52, true, [this] { showPrevious(); }, bar);
    previous_->setObjectName(QStringLiteral("PracticeFallbackPrevious"));
    next_ = new CircleButton(QStringLiteral("arrow_forward"), QStringLiteral("Next question"), 52, true, [this] { showNext(); }, bar);
    next_->setObjectName(QStringLiteral("PracticeFallbackNext"));
    row->addWidget(previous_);
    row->addStretch(1);
    row->addWidget(next_);
    return bar;
}

// The running explanation is passed to both arrow checks as well as to the button's loading state,
// so askExplanation() has to refresh when the flag rises and again when it falls. changed() is
// emitted on each call, even if nothing moved.
void MockPracticeFallback::refresh() {
    header_->setText(nav_.header());
    ask_->setLoading(explaining_);
    // The casts are unchecked and hold because buildNavigation() puts a CircleButton in both
    // pointers. The header can only call them QWidget, as the class is local to this source file.
    static_cast<CircleButton*>(previous_)->setOn(nav_.canGoPrevious(explaining_));
    static_cast<CircleButton*>(next_)->setOn(nav_.canGoNext(explaining_));
    emit changed();
}

void MockPracticeFallback::showNext() {
    // Cleared before the move, and also when the position stays the same, so the explanation can
    // be asked for again.
    explained_ = false;
    // A true result from next() leads to the summary. The call only starts a task, so refresh()
    // below does not wait for the counts.
    if (nav_.next()) openCountsThenSummary();
    refresh();
}

void MockPracticeFallback::showPrevious() {
    explained_ = false;
    nav_.previous();
    refresh();
}

// Asked once per position: the tutor's explanation lands in the reports store.
void MockPracticeFallback::askExplanation() {
    // explaining_ stops a second press while a request runs; explained_ stops one after it has
    // ended, until showNext() or showPrevious() clears it.
    if (explained_ || explaining_) return;
    // Must be set before the task is created. A QCoro task runs at once up to its first
    // suspension, so without a store the callback below finishes inside this call; setting the
    // flag afterwards would leave the button loading for good.
    explaining_ = true;
    refresh();
    // No question is on this page, so every part of the prompt is empty.
    const QString prompt = PracticeFallbackNavigation::explanationPrompt(QString(), QString(), {});
    qCDebug(lcSolutions).noquote() << QStringLiteral("question12 :") << prompt;
    QPointer<MockPracticeFallback> self(this);
    // The callback uses self without testing it, because explain() checks the page just before
    // calling it.
    startTask(QStringLiteral("practice fallback explanation"), explain(this, AppScope::find<ReportsCategoryStore>(this), prompt, [self] {
                  self->explaining_ = false;
                  self->explained_ = true;
                  self->refresh();
              }));
}

void MockPracticeFallback::raiseQuery() {
    // With no question on the page, the window gets two empty texts and options made from an empty
    // list.
    startTask(QStringLiteral("practice fallback query"),
              CustomBottomRaiseQueryWindow::show(this, QString(), QString(), query_controls::letteredOptions({}), kit_sheet_actions::mockQueries()));
}

// Copies the counts out of the store at this moment; counts that arrive later do not alter a
// summary already handed over.
void MockPracticeFallback::showSummary() {
    startTask(QStringLiteral("practice fallback summary"), review_queue::showSmartSummary(this, summaryOf(this, in_.userExamId)));
}

void MockPracticeFallback::openCountsThenSummary() {
    // The exam id is copied into the coroutine, so it stays valid even if the page and in_ are
    // destroyed during the wait.
    startTask(QStringLiteral("practice fallback palette counts"), countsThenSummary(this, AppScope::find<TestCategoryStore>(this), in_.userExamId));
}

void MockPracticeFallback::openDebrief() {
    if (in_.mockId.isEmpty()) return;
    QWidget* sheet = Routes::buildPage(QStringLiteral("brainmockdebrief"),
                                       QVariantMap{{QStringLiteral("mock_id"), in_.mockId}, {QStringLiteral("mock_name"), in_.mockName}});
    // No page could be built for the route, so there is nothing to show.
    if (!sheet) return;
    QPointer<MockPracticeFallback> self(this);
    startTask(QStringLiteral("practice solution debrief"), [self, sheet]() -> QCoro::Task<void> {
        if (!self) co_return;
        // The captures are read only before the co_await. In a lambda coroutine they live in the
        // lambda object and not in the coroutine's frame, so using them after a suspension would
        // need that object to be still alive.
        auto shown = Overlays::showSheet(self, sheet);
        co_await std::move(shown);
    });
}

void MockPracticeFallback::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // True from back() means that there is no earlier position to show, so the host is asked
        // to close the page; false means that the position changed and the widgets must follow.
        if (nav_.back()) kit_host::maybePop(this);
        else refresh();
        // Accepting ends the key's journey here; otherwise it would travel on to the parent
        // widget, which could react to the same Escape.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
