/*
 * Connects a sectioned attempt page to the server and to the progress kept on the device. The page
 * reports through callbacks: answers are posted one by one, progress is saved, and finishing or
 * leaving runs as a coroutine. The posts and the submission share an in-flight counter, and a
 * finishing flag stops late progress or a second ending from interfering. Finishing saves the
 * attempt as ended, waits for the posts, flushes held answers, submits, and then shows the report
 * or leaves with the attempt still kept. The host can die at any await, so coroutines check a
 * guarded pointer before touching members again.
 */
#include "app/modules/custom_module_hub/view/module_sectioned_attempt.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QWidget>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"

namespace {
namespace module_sectioned_detail {

Q_LOGGING_CATEGORY(lcModuleSectioned, "pelskora.custom_module.sectioned")

// Seconds on the question as "HH:MM:SS", within a day.
QString answerTime(qint64 elapsedMs) {
    const qint64 s = std::clamp<qint64>(elapsedMs / 1000, 0, 86400);
    return QStringLiteral("%1:%2:%3").arg(s / 3600, 2, 10, QLatin1Char('0')).arg((s % 3600) / 60, 2, 10, QLatin1Char('0')).arg(s % 60, 2, 10, QLatin1Char('0'));
}

const QString kHeldNotice = QStringLiteral("Couldn't submit yet: your answers are kept on this device. "
                                           "Open this module's test again to submit them.");

// Takes the task by value so that it lives in this coroutine's frame until the report route
// completes, and discards the route's result.
QCoro::Task<void> awaitReport(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

}  // namespace module_sectioned_detail
}  // namespace

using namespace module_sectioned_detail;

// Starts with neither a parent nor a page; createPage sets both once the page exists.
ModuleSectionedAttempt::ModuleSectionedAttempt(Setup setup, TestCategoryStore* tests)
    : setup_(std::move(setup)), tests_(tests), resume_(Preferences::instance()) {}

// The page becomes the host's parent, so the host is destroyed with it and callers own only the
// returned page. The callbacks hold a guarded pointer and do nothing if the host is already gone.
QWidget* ModuleSectionedAttempt::createPage(Setup setup, TestCategoryStore* tests) {
    auto* host = new ModuleSectionedAttempt(std::move(setup), tests);
    const QPointer<ModuleSectionedAttempt> self(host);
    shared_attempt::SectionedLaunch launch;
    launch.mode = AttemptMode::custom;
    launch.examId = host->setup_.moduleId;
    launch.userExamId = host->setup_.attempt.userExamId;
    launch.title = host->setup_.moduleName;
    launch.questions = host->setup_.questions;
    launch.sections = host->setup_.attempt.sections;
    // Progress is passed on only for a continued attempt; a fresh one leaves the launch's resume
    // value as it was.
    if (host->setup_.resumed) launch.resume = host->setup_.attempt.progress;
    launch.onAnswer = [self](int index, const QString& key, qint64 elapsedMs) {
        if (self) self->answer(index, key, elapsedMs);
    };
    launch.saveProgress = [self](const SectionedProgress& progress) {
        if (self) self->keep(progress);
    };
    // What is kept is forgotten only once the server has the submission (finish).
    launch.clearProgress = [] {};
    launch.onFinish = [self] {
        if (self) startTask(QStringLiteral("CustomModuleSectioned.submit"), self->finish());
    };
    launch.onExit = [self] {
        if (self) startTask(QStringLiteral("CustomModuleSectioned.leave"), self->confirmLeave());
    };
    QWidget* page = shared_attempt::createSectionedAttempt(std::move(launch));
    host->setParent(page);
    host->page_ = page;
    return page;
}

void ModuleSectionedAttempt::answer(int index, const QString& key, qint64 elapsedMs) {
    const QStringList& ids = setup_.attempt.questionIds;
    // The index is a position in questionIds, which must be in the same order as the questions
    // given to the page. An index outside the list is dropped rather than posted under a wrong
    // question.
    if (index < 0 || index >= ids.size()) return;
    ApiService::AnswerWrite w;
    w.userExamId = setup_.attempt.userExamId;
    w.questionId = ids[index];
    w.selectedOption = key;
    w.attempted = true;
    w.time = answerTime(elapsedMs);
    startTask(QStringLiteral("CustomModuleSectioned.answer"), post(w));
}

// Counted while it travels: the submission freezes the attempt, so it waits for every answer.
QCoro::Task<void> ModuleSectionedAttempt::post(ApiService::AnswerWrite write) {
    QPointer<ModuleSectionedAttempt> self(this);
    QPointer<TestCategoryStore> tests = tests_;
    // A QCoro task runs at once up to its first suspension, so the count is already raised when
    // answer() returns and a finish() that follows will see this post.
    ++inFlight_;
    try {
        if (tests) {
            auto send = tests->userAnswerCustomTest(page_, write);
            co_await std::move(send);
        } else {
            const ApiService api;
            auto send = api.userAnswerExamCustomTest(write);
            co_await std::move(send);
        }
    } catch (const std::exception& e) {
        // A failed post is logged and still counted down below; otherwise finish() would wait for
        // it forever.
        qCWarning(lcModuleSectioned).noquote() << "answer not delivered:" << e.what();
    }
    // The page may have closed during the request and taken the host with it, so the counter must
    // not be touched before this check.
    if (!self) co_return;
    if (--inFlight_ == 0) emit answersSettled();
}

// The copy in setup_ is updated along with the stored one because finish() builds the ended state
// from it.
void ModuleSectionedAttempt::keep(const SectionedProgress& progress) {
    if (finishing_) return;  // the ended attempt is kept as ended
    setup_.attempt.progress = progress;
    resume_.save(setup_.moduleId, setup_.attempt);
}

// Leaving keeps the attempt where it stands, its section's clock stopped until it continues.
QCoro::Task<void> ModuleSectionedAttempt::confirmLeave() {
    QPointer<ModuleSectionedAttempt> self(this);
    if (!page_ || finishing_) co_return;
    ExitConfirmDialog::Texts texts = ExitConfirmDialog::pauseTexts();
    texts.message = QStringLiteral("Your answers and the section's time left are kept. Continue from this module's Test.");
    auto asked = ExitConfirmDialog::show(page_, texts);
    const QVariant leave = co_await std::move(asked);
    // The section clock may have ended the attempt while the question was open. The flag is tested
    // again so that leaving does not pop the page in the middle of a submission.
    if (!self || !page_ || !leave.toBool() || finishing_) co_return;
    kit_host::maybePop(page_);
}

QCoro::Task<void> ModuleSectionedAttempt::finish() {
    QPointer<ModuleSectionedAttempt> self(this);
    // Nothing suspends between this test and setting the flag below, so a second call cannot slip
    // through and submit twice.
    if (finishing_) co_return;
    // Kept as ended first: if the program stops before the server has it, continuing the
    // attempt submits it at once.
    SectionedProgress ended = setup_.attempt.progress;
    // Ended means the last section with no time left: with three sections, index 2 and 0 seconds.
    ended.sectionIndex = int(setup_.attempt.sections.size()) - 1;
    ended.sectionRemainingSeconds = 0;
    setup_.attempt.progress = ended;
    resume_.save(setup_.moduleId, setup_.attempt);
    finishing_ = true;
    QPointer<QWidget> box = page_ ? timed_exam::openLoadingBox(page_) : nullptr;
    // The counter is tested again after each signal, so an answer posted in the meantime is waited
    // for as well.
    while (inFlight_ > 0) {
        auto settled = qCoro(this, &ModuleSectionedAttempt::answersSettled);
        co_await std::move(settled);
        if (!self) co_return;
    }
    const QString attempt = setup_.attempt.userExamId;
    auto flush = HeldTestSubmissions::flushAnswersOf(attempt);
    const int waiting = co_await std::move(flush);
    if (!self) co_return;
    std::optional<CustomTestReportByCategoryModel> report;
    // If held answers are still waiting after the flush, the submission is skipped and the attempt
    // stays kept.
    if (waiting == 0) {
        try {
            const ApiService api;
            auto submit = api.reportsByCustomTestExam(attempt);
            report = co_await std::move(submit);
        } catch (const std::exception& e) {
            qCWarning(lcModuleSectioned).noquote() << "submission not delivered:" << e.what();
        }
        if (!self) co_return;
    }
    if (box) kit_host::close(box);
    // A report with no attempt id, or an empty one, is accepted; one that names another attempt is
    // treated like a failed submission.
    const bool ours = report && (!report->userExamId || report->userExamId->isEmpty() || *report->userExamId == attempt);
    if (!ours) co_return leaveHeld();
    // Reached only with an accepted report, so every earlier exit leaves the saved attempt in
    // place.
    resume_.clear(setup_.moduleId);
    showReport(*report);
}

// The submitted attempt's report takes the attempt's place: back from it lands on the hub.
void ModuleSectionedAttempt::showReport(const CustomTestReportByCategoryModel& report) {
    Navigator* nav = page_ ? Navigator::of(page_) : nullptr;
    if (!nav) return;
    const QVariantMap args{{QStringLiteral("report"), QVariant::fromValue(report)},
                           {QStringLiteral("title"), setup_.moduleName},
                           {QStringLiteral("userexamId"), setup_.attempt.userExamId},
                           {QStringLiteral("examId"), setup_.moduleId}};
    // Replacing is right only while the attempt is the top page; with something above it, the
    // report is pushed on top instead.
    auto opened = nav->topPage() == page_ ? nav->pushReplacementNamed(custom_tests::reportRoute(), args)
                                          : nav->pushNamed(custom_tests::reportRoute(), args);
    startTask(QStringLiteral("CustomModuleSectioned.report"), awaitReport(std::move(opened)));
}

void ModuleSectionedAttempt::leaveHeld() {
    if (!page_) return;
    QWidget* below = nullptr;
    // The navigator is looked up before the pop because the notice needs a widget that outlasts
    // the page.
    if (Navigator* nav = Navigator::of(page_)) below = nav;
    kit_host::maybePop(page_);
    if (below) startTask(QStringLiteral("CustomModuleSectioned.held"), BottomToast::showSnackBar(below, kHeldNotice, AppTokens::warning(below), 6000));
}
