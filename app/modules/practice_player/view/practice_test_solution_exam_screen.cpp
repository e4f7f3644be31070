/*
 * Shows the solutions of a practice attempt and leads from there to its summary. Nothing is loaded
 * until the screen is first shown; `start()` then finds the stores in the scope, launches the
 * loads as separate tasks, and fills the column either with the shared solution screen or with a
 * frame of its own that says there is no data. The frame's own members stay null in the first
 * case, and `solution_` stays null in the second, which is how the event handlers tell the two
 * apart. The loads are coroutines that hold the screen weakly and look again after an await before
 * touching it. The counts they leave in `counts_` feed both summaries.
 */
#include "app/modules/practice_player/view/practice_test_solution_exam_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/practice_player/store/practice_player_log.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/review_queue/review_queue.h"
#include "app/modules/practice_player/view/practice_score_strip.h"
#include "app/modules/practice_player/view/practice_summary_dialog.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/attempt_prev_next_fab.h"
#include "app/widgets/floating_clearance.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using namespace practice_solution_rules;
using sheet_parts::CtaButton;

namespace {
namespace solution_exam_screen_detail {

const QString kBankRoute = QStringLiteral("testcategory");

// The frame's back arrow: it opens the MCQ bank home above the review.
class SolutionBackArrow : public Tappable {
public:
    SolutionBackArrow(std::function<void()> onTap, QWidget* parent) : Tappable(parent), onTap_(std::move(onTap)) {
        setAccessibleName(QStringLiteral("Back to the MCQ bank"));
        setToolTip(accessibleName());
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Called without a check, so the arrow must be given a callable: an empty `std::function`
    // throws when invoked.
    void tap() override { onTap_(); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("arrow_back_ios_new"), AppTokens::ink(this), 20);
        // The inset of 2 on each side leaves a 36 by 36 area of the 40 by 40 button, so the ring
        // is drawn inside the widget's edge, where painting is clipped.
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 18);
    }

private:
    std::function<void()> onTap_;
};

}  // namespace solution_exam_screen_detail
}  // namespace

using namespace solution_exam_screen_detail;

// `questions_` is computed from the member `launch_`, because the parameter has been moved from by
// then. Members initialise in the order of their declaration, so `launch_` has to stay declared
// ahead of `questions_`.
PracticeTestSolutionExamScreen::PracticeTestSolutionExamScreen(SolutionLaunch launch, QWidget* parent)
    : QWidget(parent), launch_(std::move(launch)), questions_(practice_solution_rules::displayedQuestions(launch_)) {
    setObjectName(QStringLiteral("PracticeTestSolutionExamScreen"));
    setFocusPolicy(Qt::StrongFocus);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    const int jump = startJump(questions_, launch_.queNo);
    // A negative result means no jump. Position 0 still counts as one: `index_` is 0 but `atFirst`
    // turns false, which makes Previous available and lets `start()` load the chosen answer.
    if (jump >= 0) {
        index_ = jump;
        steps_.atFirst = false;
    }
}

PracticeTestSolutionExamScreen::~PracticeTestSolutionExamScreen() = default;

void PracticeTestSolutionExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show event comes again whenever the screen is hidden and shown; the flag keeps the
    // connection, the loads and the widgets to a single run.
    if (!started_) start();
}

void PracticeTestSolutionExamScreen::start() {
    started_ = true;
    // The reading preferences change the frame at once (focus mode hides its app bar). The
    // solutions are not built again for a change: the bundle does not depend on the preferences,
    // and a rebuild would send the student back to the first question of the review.
    readingPrefs_ = AppScope::find<ReadingPrefs>(this);
    // With no shared preferences in the scope the screen makes its own, so the connection and the
    // load below have an object to work on.
    if (!readingPrefs_) readingPrefs_ = new ReadingPrefs(nullptr, this);
    // Connected before the load, so a change announced while loading is heard. The app bar does
    // not exist yet at that point, which `applyFocusMode()` allows for.
    connect(readingPrefs_, &ReadingPrefs::changed, this, &PracticeTestSolutionExamScreen::applyFocusMode);
    readingPrefs_->load();
    // Has to precede the tasks below: `loadSelectedAnswer()` gives up without a store, and
    // `loadCounts()` would keep its result on the screen alone.
    store_ = AppScope::find<TestCategoryStore>(this);
    startTask(QStringLiteral("practice solution counts"), loadCounts(this, launch_.userExamId, launch_.type));
    // `enrol()` does not test the id itself, so this condition is what keeps an empty one from
    // reaching the enrolment.
    if (!launch_.userExamId.isEmpty())
        if (auto* enrolment = AppScope::find<ReviewQueueEnrolment>(this))
            startTask(QStringLiteral("practice solution enrolment"), enrol(enrolment, launch_.userExamId));
    // Runs only when the constructor jumped to a question. A question without an id passes an
    // empty string, on which the task returns at once.
    if (steps_.atFirst == false && index_ < questions_.size())
        startTask(QStringLiteral("practice solution answer"), loadSelectedAnswer(this, questions_[index_].sId.value_or(QString())));
    // The student's note of the question it opens at; without a question the store asks nothing.
    if (auto* reports = AppScope::find<ReportsCategoryStore>(this))
        startTask(QStringLiteral("practice solution note"),
                  reports->onGetNotesData(index_ < questions_.size() ? questions_[index_].sId.value_or(QString()) : QString()));
    qCDebug(lcPracticePlayer) << "Get in screen now ";
    if (dataReady()) {
        QPointer<PracticeTestSolutionExamScreen> self(this);
        // The close callback holds the screen weakly, so a call that comes after the screen is
        // gone does nothing.
        solution_ = solutions::createSolutionScreen(buildBundle(), index_, [self] { if (self) kit_host::maybePop(self); }, this);
        column_->addWidget(solution_);
        solution_->show();
        solution_->setFocus(Qt::OtherFocusReason);
        return;
    }
    column_->addWidget(buildFrame());
    // Repeated here because a preference change heard before the frame was built found no app bar
    // to hide.
    applyFocusMode();
}

SolutionReviewBundle PracticeTestSolutionExamScreen::buildBundle() const {
    SolutionReviewBundle b = bundle(launch_, questions_);
    b.studyAids = SolutionStudyAids::practice;
    b.insightCards = true;
    return b;
}

// ---- the frame -----------------------------------------------------------------------------

QWidget* PracticeTestSolutionExamScreen::buildFrame() {
    auto* frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("PracticeSolutionFrame"));
    auto* col = new QVBoxLayout(frame);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    appBar_ = buildAppBar(frame);
    col->addWidget(appBar_);
    auto* body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 16);
    body->setSpacing(16);
    strip_ = new PracticeScoreStrip(frame);
    // The strip is worked out from the questions at hand, not from the server's counts, so it
    // neither waits for `loadCounts()` nor changes when that finishes.
    strip_->setMetrics(calculateExamMetrics(questions_));
    body->addWidget(strip_);
    // This stretch and the equal one after the text share the spare height, which centres the
    // message below the strip.
    body->addStretch(1);
    body->addWidget(sheet_parts::text(QStringLiteral("No filtered data available"), [](const QObject* c) { return AppTokens::body(c); },
                                      frame, Qt::AlignCenter));
    body->addStretch(1);
    col->addLayout(body, 1);
    // Previous and Next float over the frame as they do over a question; Next leads to the
    // end-of-review summary.
    previous_ = new AttemptPrevNextFab(true, !steps_.atFirst, QStringLiteral("Previous"), [this] { showPreviousQuestion(); }, frame);
    next_ = new AttemptPrevNextFab(false, true, QStringLiteral("Next"), [this] { showNextQuestion(); }, frame);
    for (AttemptPrevNextFab* fab : {previous_.data(), next_.data()}) FloatingClearance::track(fab, FloatingClearance::Room::column);
    frame_ = frame;
    // The two buttons are in no layout, so they must be placed again at each resize of the frame.
    // `eventFilter()` compares against `frame_`, which is therefore set first.
    frame->installEventFilter(this);
    return frame;
}

bool PracticeTestSolutionExamScreen::eventFilter(QObject* watched, QEvent* event) {
    // The event is only observed: the base class's answer is returned, so the frame still handles
    // its own resize.
    if (watched == frame_ && event->type() == QEvent::Resize) placeFabs();
    return QWidget::eventFilter(watched, event);
}

void PracticeTestSolutionExamScreen::placeFabs() {
    AttemptPrevNextFab::placeOver(frame_, {previous_.data(), next_.data()});
}

void PracticeTestSolutionExamScreen::mousePressEvent(QMouseEvent* event) {
    // Only the frame has the drawer: the shared solution screen has its own palette.
    if (!solution_ && event->position().x() <= kDrawerEdgeGrab) {
        // The start point is kept and the press accepted, so the moves that follow come to this
        // widget.
        edgeDragFrom_ = event->position().toPoint();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PracticeTestSolutionExamScreen::mouseMoveEvent(QMouseEvent* event) {
    // Only the horizontal distance to the right counts: a press at x = 5 opens the palette once
    // the pointer reaches 5 + `kDrawerEdgeDrag`. Clearing the start point lets one press trigger
    // this at most once, and the `pallet_` check avoids a second palette while one is held.
    if (edgeDragFrom_ && event->position().x() - edgeDragFrom_->x() >= kDrawerEdgeDrag) {
        edgeDragFrom_.reset();
        if (!pallet_) {
            const TestExamPaperListModel paper = launch_.paper.value_or(TestExamPaperListModel{});
            pallet_ = timed_exam::openQuestionPallet(this, paper, launch_.userExamId, launch_.isPracticeExam);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void PracticeTestSolutionExamScreen::mouseReleaseEvent(QMouseEvent* event) {
    // A press away from the edge does not clear the start point, so without this a later drag from
    // elsewhere would be measured from the old one.
    edgeDragFrom_.reset();
    QWidget::mouseReleaseEvent(event);
}

QWidget* PracticeTestSolutionExamScreen::buildAppBar(QWidget* parent) {
    auto* bar = new QWidget(parent);
    bar->setObjectName(QStringLiteral("PracticeSolutionAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 8, 16, 8);
    row->setSpacing(8);
    // Capturing `this` directly is enough here: the bar sits inside the frame, a child of this
    // screen, so its buttons are destroyed along with it.
    row->addWidget(new SolutionBackArrow([this] { leaveToBank(); }, bar));
    auto* title = new KitText(launch_.title(QStringLiteral("Review")), [](const QObject* c) { return AppTokens::appBarTitle(c); }, bar);
    title->setMaxLines(2);
    row->addWidget(title, 1);
    auto* save = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Save & Exit"), QString(), [this] { openPracticeSummary(); }, 36, bar);
    save->setObjectName(QStringLiteral("SaveExitPill"));
    row->addWidget(save);
    return bar;
}

void PracticeTestSolutionExamScreen::applyFocusMode() {
    // Without preferences the bar stays visible.
    if (appBar_) appBar_->setVisible(!(readingPrefs_ && readingPrefs_->focusMode()));
}

// Both exits put the MCQ bank home above the review; the review stays beneath it.
void PracticeTestSolutionExamScreen::leaveToBank() { kit_host::openRoute(this, kBankRoute); }

void PracticeTestSolutionExamScreen::showNextQuestion() {
    // The summary opens when `next()` returns true. Only `steps_` advances; `index_` stays where
    // the constructor put it.
    if (steps_.next()) startTask(QStringLiteral("practice review summary"), openReviewSummary(this));
    if (previous_) previous_->setAvailable(!steps_.atFirst);
}

void PracticeTestSolutionExamScreen::showPreviousQuestion() {
    steps_.previous();
    if (previous_) previous_->setAvailable(!steps_.atFirst);
}

void PracticeTestSolutionExamScreen::openPracticeSummary() {
    QPointer<PracticeTestSolutionExamScreen> self(this);
    // Uses the counts held at this moment and does not wait for a running load, so a summary
    // opened early shows what `counts_` held before the reply.
    auto* dialog = new PracticeSummaryDialog(QStringLiteral("Practice Test Summary"), PracticeSummaryDialog::practiceTiles(SummaryCounts::from(counts_)),
                                             [self] { if (self) self->leaveToBank(); });
    kit_host::openDialog(this, dialog, true);
    emit summaryOpened(dialog);
}

// The end of the review: the palette counts first, then the summary with the counts this screen
// holds for its own attempt (a fresh load runs for the next opening).
QCoro::Task<void> PracticeTestSolutionExamScreen::openReviewSummary(QPointer<PracticeTestSolutionExamScreen> self) {
    if (!self) co_return;
    const QString userExamId = self->launch_.userExamId;
    if (self->store_ && !userExamId.isEmpty()) {
        auto palette = self->store_->getQuestionPalleteCount(userExamId);
        co_await std::move(palette);
        // The screen may have been closed during the await, so nothing of it may be read before
        // this check.
        if (!self) co_return;
    }
    startTask(QStringLiteral("practice solution counts"), loadCounts(self, userExamId, self->launch_.type));
    QPointer<PracticeTestSolutionExamScreen> owner = self;
    const SummaryCounts counts = SummaryCounts::from(self->counts_);
    // The values are matched by position: correct, incorrect, unanswered, then the attempt id.
    // Swapping two counts would still compile and show wrong figures.
    review_queue::SmartSummary summary{int(counts.correct), int(counts.incorrect), int(counts.unanswered), userExamId, [owner] {
                                           if (owner) owner->leaveToBank();
                                       }};
    startTask(QStringLiteral("practice review summary dialog"), review_queue::showSmartSummary(self, std::move(summary)));
    // The dialog is looked up by its object name, and the signal goes out only if the task started
    // above has already created it under this window.
    if (QWidget* dialog = self->window()->findChild<QWidget*>(QStringLiteral("smartSummaryDialog"))) emit self->summaryOpened(dialog);
}

// A failed enrolment changes nothing the student sees.
QCoro::Task<void> PracticeTestSolutionExamScreen::enrol(QPointer<ReviewQueueEnrolment> enrolment, QString userExamId) {
    try {
        if (enrolment) co_await enrolment->enrollFromAttempt(userExamId);
    } catch (const std::exception& e) {
        qCDebug(lcPracticePlayer).noquote() << "review queue enrolment failed:" << e.what();
    }
}

// The counts are kept on the screen only when loaded for its own attempt: the store's slot is
// shared, and may still hold another attempt's.
QCoro::Task<void> PracticeTestSolutionExamScreen::loadCounts(QPointer<PracticeTestSolutionExamScreen> self, QString userExamId, QString type) {
    if (userExamId.isEmpty()) co_return;
    try {
        // A local of the coroutine, so it stays alive across the await below until the coroutine
        // ends.
        ApiService api;
        auto load = api.getReportCountForPractice(userExamId, type, false);
        const ReportPracticeCountModel counts = co_await std::move(load);
        if (!self) co_return;
        // Stored before the signal, so a listener of `countsLoaded` reads the new counts. After a
        // failure the earlier counts stay and no signal is sent.
        self->counts_ = counts;
        if (self->store_) self->store_->setReportPracticeCount(counts);
        emit self->countsLoaded();
    } catch (const std::exception& e) {
        qCWarning(lcPracticePlayer).noquote() << "Error fetching today quiz: " + QString::fromUtf8(e.what());
    }
}

// The id is taken by value because the coroutine suspends: a reference could outlive the caller's
// string. The answer comes back through the store's shared slot rather than as a result.
QCoro::Task<void> PracticeTestSolutionExamScreen::loadSelectedAnswer(QPointer<PracticeTestSolutionExamScreen> self, QString questionId) {
    if (!self || !self->store_ || questionId.isEmpty()) co_return;
    auto load = self->store_->questionAnswerById(self->launch_.userExamId, questionId);
    co_await std::move(load);
    if (!self || !self->store_) co_return;
    const auto& answer = self->store_->userAnswerExam();
    // Only this question's answer counts: a failed load leaves the previous question's in the store.
    if (!answer || answer->questionId.value_or(QString()) != questionId || self->index_ >= self->questions_.size()) co_return;
    // An answer without a selected option is looked up as an empty string.
    self->chosen_ = chosenOptionOf(self->questions_[self->index_], answer->selectedOption.value_or(QString()));
}

void PracticeTestSolutionExamScreen::keyPressEvent(QKeyEvent* event) {
    // The frame never moves off its start, so the back key always closes the screen.
    if (event->key() == Qt::Key_Escape && !solution_) {
        // Returning without calling the base class leaves the event accepted, so Escape does not
        // travel on to the parent widget.
        kit_host::maybePop(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void PracticeTestSolutionExamScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The colour is asked for at each paint, so a theme change shows at the next repaint.
    p.fillRect(rect(), AppTokens::scaffold(this));
}
