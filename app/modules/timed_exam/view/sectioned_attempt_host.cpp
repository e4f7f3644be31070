#include "app/modules/timed_exam/view/sectioned_attempt_host.h"
#include "app/core/signal_wait.h"

#include <QCoroSignal>
#include <QLoggingCategory>
#include <QWidget>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/modules/timed_exam/store/hms_text.h"
#include "app/modules/timed_exam/store/test_start_rules.h"
#include "app/services/platform/exam_mode_service.h"
#include "app/widgets/loading_box.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"

namespace {
namespace sectioned_host_detail {

Q_LOGGING_CATEGORY(lcSectionedHost, "pelskora.timed_exam.sectioned")

QCoro::Task<void> awaitResult(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

}  // namespace sectioned_host_detail
}  // namespace

using namespace sectioned_host_detail;

// A timed attempt: while its page lives the program stays quiet (no global keys, update prompts
// or banners) and the screen is kept awake, as over every other running exam.
SectionedAttemptHost::SectionedAttemptHost(Setup setup, SectionedAttemptKeep keep, Backend backend)
    : setup_(std::move(setup)), keep_(std::move(keep)), backend_(std::move(backend)) {
    startTask(QStringLiteral("SectionedAttempt.examMode"), ExamModeService::instance().enter());
}

SectionedAttemptHost::~SectionedAttemptHost() { startTask(QStringLiteral("SectionedAttempt.examMode"), ExamModeService::instance().exit()); }

QWidget* SectionedAttemptHost::createPage(Setup setup, SectionedAttemptKeep keep, Backend backend) {
    auto* host = new SectionedAttemptHost(std::move(setup), std::move(keep), std::move(backend));
    const QPointer<SectionedAttemptHost> self(host);
    shared_attempt::SectionedLaunch launch;
    launch.mode = host->setup_.mode;
    launch.examId = host->setup_.ownerId;
    launch.userExamId = host->setup_.attempt.userExamId;
    launch.title = host->setup_.title;
    launch.questions = host->setup_.questions;
    launch.sections = host->setup_.attempt.sections;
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
        if (self) startTask(QStringLiteral("SectionedAttempt.submit"), self->finish());
    };
    launch.onExit = [self] {
        if (self) startTask(QStringLiteral("SectionedAttempt.leave"), self->confirmLeave());
    };
    QWidget* page = shared_attempt::createSectionedAttempt(std::move(launch));
    host->setParent(page);
    host->page_ = page;
    return page;
}

QCoro::Task<bool> SectionedAttemptHost::confirmDiscard(QWidget* context) {
    auto asked = ExitConfirmDialog::show(context, {QStringLiteral("Discard the paused attempt?"),
                                                   QStringLiteral("Its answers are not submitted or scored. This cannot be undone."),
                                                   QStringLiteral("Keep"), QStringLiteral("Discard"), QStringLiteral("delete")});
    const QVariant discard = co_await std::move(asked);
    co_return discard.toBool();
}

void SectionedAttemptHost::answer(int index, const QString& key, qint64 elapsedMs) {
    const QStringList& ids = setup_.attempt.questionIds;
    if (index < 0 || index >= ids.size()) return;
    ApiService::AnswerWrite w;
    w.userExamId = setup_.attempt.userExamId;
    w.questionId = ids[index];
    w.selectedOption = key;
    w.attempted = true;
    w.time = clockText(elapsedMs / 1000);
    startTask(QStringLiteral("SectionedAttempt.answer"), post(w));
}

// An answer carries the attempt's clock as the timed attempts write it: a test's countdown of
// its whole time (what is left), any other attempt's time used. The server reads the latest
// answer's clock (a test's least time left) as the time the attempt used, so the time spent on
// one question is not what goes here.
QString SectionedAttemptHost::clockText(qint64 usedSeconds) const {
    if (setup_.mode != AttemptMode::test) return test_start_rules::answerTimeText(usedSeconds * 1000);
    qint64 total = 0;
    for (const SectionPlan& s : setup_.attempt.sections) total += s.durationSeconds;
    return hms_text::format(qMax<qint64>(0, total - usedSeconds));
}

// The sections may run out after the last answer: the last answer goes again with the clock at
// the end, so the server counts the whole time the sections used.
void SectionedAttemptHost::stampTimeUsed() {
    const SectionedProgress& p = setup_.attempt.progress;
    if (p.answers.isEmpty()) return;
    int last = -1;
    for (auto it = p.answers.constBegin(); it != p.answers.constEnd(); ++it)
        if (!it.value().isEmpty()) last = qMax(last, it.key());
    if (last >= 0) answer(last, p.answers.value(last), qint64(p.usedSeconds) * 1000);
}

// Counted while it travels: the submission freezes the attempt, so it waits for every answer.
QCoro::Task<void> SectionedAttemptHost::post(ApiService::AnswerWrite write) {
    QPointer<SectionedAttemptHost> self(this);
    ++inFlight_;
    try {
        auto send = backend_.postAnswer(write);
        co_await std::move(send);
    } catch (const std::exception& e) {
        qCWarning(lcSectionedHost).noquote() << "answer not delivered:" << e.what();
    }
    if (!self) co_return;
    if (--inFlight_ == 0) emit answersSettled();
}

void SectionedAttemptHost::keep(const SectionedProgress& progress) {
    if (finishing_) return;  // the ended attempt is kept as ended
    setup_.attempt.progress = progress;
    keep_.save(setup_.ownerId, setup_.attempt);
    if (backend_.kept) backend_.kept(setup_.attempt);
}

void SectionedAttemptHost::forget() {
    keep_.clear(setup_.ownerId);
    if (backend_.forgotten) backend_.forgotten();
}

// Leaving keeps the attempt where it stands, its section's clock stopped until it continues.
QCoro::Task<void> SectionedAttemptHost::confirmLeave() {
    QPointer<SectionedAttemptHost> self(this);
    if (!page_ || finishing_) co_return;
    ExitConfirmDialog::Texts texts = ExitConfirmDialog::pauseTexts();
    texts.message = setup_.leaveMessage;
    auto asked = ExitConfirmDialog::show(page_, texts);
    const QVariant leave = co_await std::move(asked);
    if (!self || !page_ || !leave.toBool() || finishing_) co_return;
    kit_host::maybePop(page_);
}

QCoro::Task<void> SectionedAttemptHost::finish() {
    QPointer<SectionedAttemptHost> self(this);
    if (finishing_) co_return;
    // Kept as ended first: if the program stops before the server has it, continuing the
    // attempt submits it at once.
    SectionedProgress ended = setup_.attempt.progress;
    ended.sectionIndex = int(setup_.attempt.sections.size()) - 1;
    ended.sectionRemainingSeconds = 0;
    keep(ended);
    finishing_ = true;
    stampTimeUsed();
    QPointer<QWidget> box = page_ ? showLoadingDialog(page_) : nullptr;
    while (inFlight_ > 0) {
        SignalWait settled(this, &SectionedAttemptHost::answersSettled);
        co_await settled;
        if (!self) co_return;
    }
    const QString attempt = setup_.attempt.userExamId;
    // Answers the offline queue holds go first: the submission freezes the attempt.
    auto flush = HeldTestSubmissions::flushAnswersOf(attempt);
    const int waiting = co_await std::move(flush);
    if (!self) co_return;
    std::optional<ResultPage> result;
    if (waiting == 0) {
        try {
            auto submit = backend_.submit(attempt);
            result = co_await std::move(submit);
        } catch (const std::exception& e) {
            qCWarning(lcSectionedHost).noquote() << "submission not delivered:" << e.what();
        }
        if (!self) co_return;
    }
    if (box) kit_host::close(box);
    if (!result) co_return leaveUnsent();
    forget();
    showResult(*result);
}

// The submitted attempt's result takes the attempt's place: back from it lands on the page the
// attempt was started from.
void SectionedAttemptHost::showResult(const ResultPage& result) {
    Navigator* nav = page_ ? Navigator::of(page_) : nullptr;
    if (!nav) return;
    auto opened = nav->topPage() == page_ ? nav->pushReplacementNamed(result.route, result.arguments)
                                          : nav->pushNamed(result.route, result.arguments);
    startTask(QStringLiteral("SectionedAttempt.result"), awaitResult(std::move(opened)));
}

void SectionedAttemptHost::leaveUnsent() {
    if (backend_.handOver && backend_.handOver(setup_.attempt.userExamId)) forget();
    if (!page_) return;
    QWidget* below = Navigator::of(page_);
    kit_host::maybePop(page_);
    if (below && !setup_.unsentNotice.isEmpty())
        startTask(QStringLiteral("SectionedAttempt.unsent"), BottomToast::showSnackBar(below, setup_.unsentNotice, AppTokens::warning(below), 6000));
}
