/*
 * Takes a student from the briefing page into a mock: it works out the attempt's time window, puts
 * the visit in the history, loads the questions, creates the attempt and replaces this page with
 * the exam or the practice screen. The briefing's start button runs the whole sequence as one
 * coroutine. The store is looked up when the page is shown, and until it is found a start does
 * nothing. The running flag spans the awaited steps, so it both blocks a second start and keeps
 * the button busy between store calls.
 */
#include "app/modules/timed_exam/view/instruction_screen.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/exam_duration.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/instruction_rules.h"
#include "app/modules/timed_exam/view/redesigned_instruction_screen.h"
#include "app/widgets/bottom_toast.h"
#include "app/shell/navigator.h"

namespace {
// Awaits the navigation and drops its result, since replaceWith has no use for what the opened
// page returns.
QCoro::Task<void> ignoreOpened(QCoro::Task<QVariant> opened) { co_await std::move(opened); }
}  // namespace

InstructionScreen::InstructionScreen(QString type, TestExamPaperListModel testData, bool showPredictive, QWidget* parent)
    : QWidget(parent), type_(std::move(type)), paper_(std::move(testData)), showPredictive_(showPredictive) {
    setObjectName(QStringLiteral("InstructionScreen"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    briefing_ = new RedesignedInstructionScreen(paper_, [this] { startTask(QStringLiteral("InstructionScreen.start"), startMasterExamApiCall()); }, this);
    column->addWidget(briefing_);
}

// A page can be shown many times, but once the store is found the early return keeps the signal
// from being connected twice. A failed lookup is tried again at the next show.
void InstructionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (store_) return;
    store_ = AppScope::find<TestCategoryStore>(this);
    if (!store_) return;
    briefing_->setLoading(store_->isLoading());
    connect(store_, &TestCategoryStore::isLoadingChanged, this, [this] { briefing_->setLoading(running_ || store_->isLoading()); });
}

void InstructionScreen::fail(const QString& message) {
    startTask(QStringLiteral("InstructionScreen.toast"), BottomToast::showBottomToastOverlay(AppTokens::danger(this), this, message));
}

QCoro::Task<void> InstructionScreen::startMasterExamApiCall() {
    // The page may be destroyed during an await, so self is tested after each one before a member
    // is touched.
    QPointer<InstructionScreen> self(this);
    // One start at a time: the button stays busy for the whole sequence, not only its steps.
    if (!store_ || running_) co_return;
    const QString examId = paper_.sId.value_or(QString());
    // Worked out before the first server call, so a duration that gives no window ends here with a
    // message and no attempt is created.
    const auto window = instruction_rules::attemptWindow(Clock::now(), paper_.timeDuration.value_or(QString()));
    if (!window) {
        const QString refusal = ExamDuration::startRefusal(paper_.timeDuration.value_or(QString()));
        fail(refusal.isEmpty() ? ExamDuration::kCannotStart : refusal);
        co_return;
    }
    // A practice of the mock is refused its paused copy at the limit and closes (a timed mock
    // goes on without one): asked here, before an attempt is made that no one could reach again.
    if (paper_.isPracticeMode != std::optional<bool>(false)) {
        // An unset mode counts as practice here, as it does when the next page is chosen: only an
        // explicit false is a timed mock. The flag is dropped after the check so a refusal leaves
        // the page usable, and nothing suspends before it is raised again.
        running_ = true;
        auto limit = attempt_engine::refusedAtPauseLimit(this);
        const bool refused = co_await std::move(limit);
        if (!self) co_return;
        running_ = false;
        if (refused) co_return;
    }
    running_ = true;
    briefing_->setLoading(true);
    auto history = store_->onCreateTestHistoryCall(examId, QStringLiteral("mockExam"));
    co_await std::move(history);
    if (!self) co_return;
    auto load = store_->onGetMaterExamPaperDataApiCall(examId);
    co_await std::move(load);
    if (!self) co_return;
    // The questions are copied into the paper because both next pages receive the paper as an
    // argument.
    QList<test_data::TestData> questions;
    for (const auto& q : store_->materExamPaperData()) questions << instruction_rules::paperQuestion(q.toJson());
    paper_.test = questions;
    auto create = store_->startCreateMaterExam(examId, window->start, window->end, paper_.isPracticeMode);
    co_await std::move(create);
    if (!self) co_return;
    // Lowered before the button is refreshed, so from here the busy state follows the store alone.
    running_ = false;
    briefing_->setLoading(store_->isLoading());
    const auto& created = store_->startMasterExam();
    // A non-empty id also proves that created holds a value, which the later reads of its exam id
    // and practice flag rely on.
    const QString userExamId = created && created->sId ? *created->sId : QString();
    const QString message = created && created->err ? created->err->message.value_or(QString()) : QString();
    if (questions.isEmpty()) co_return fail(QStringLiteral("Exam Paper Not Found!"));
    if (!message.isEmpty()) co_return fail(message);
    // A start the server refused says why (a mock not open yet), not "try again".
    if (const QString refused = store_->startMasterExamRefusal(); !refused.isEmpty()) co_return fail(refused);
    // Without an attempt made for this paper there is nothing to answer into.
    if (userExamId.isEmpty() || (created->examId && *created->examId != examId))
        co_return fail(QStringLiteral("Could not start the exam. Please try again."));
    if (paper_.isPracticeMode == std::optional<bool>(false)) {
        ExamLaunch launch;
        launch.paper = paper_;
        launch.id = examId;
        launch.userexamId = userExamId;
        launch.type = QStringLiteral("MockExam");
        // In place of this page, so the exam closes back to the catalogue.
        replaceWith(QStringLiteral("examScreen"), launch.toArguments());
        co_return;
    }
    // The practice flag comes from the attempt the server made, not from the paper, and counts as
    // false when it is absent.
    const QVariantMap args{{QStringLiteral("testData"), QVariant::fromValue(paper_)},
                           {QStringLiteral("userexamId"), userExamId},
                           {QStringLiteral("isPracticeExam"), created->isPractice.value_or(false)},
                           {QStringLiteral("id"), examId},
                           {QStringLiteral("category_id"), paper_.categoryId.value_or(QString())},
                           {QStringLiteral("type"), type_},
                           {QStringLiteral("showPredictive"), showPredictive_}};
    replaceWith(QStringLiteral("practicemastertestExams"), args);
}

void InstructionScreen::replaceWith(const QString& route, const QVariantMap& arguments) {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    startTask(QStringLiteral("InstructionScreen.open ") + route, ignoreOpened(nav->pushReplacementNamed(route, arguments)));
}
