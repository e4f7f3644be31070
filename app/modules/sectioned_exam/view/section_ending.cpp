#include "app/modules/sectioned_exam/view/section_ending.h"

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "app/modules/sectioned_exam/view/section_interstitial_screen.h"
#include "app/modules/sectioned_exam/view/section_submission_sheet.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/kit_host.h"

namespace rules = section_screen_rules;

namespace {
namespace section_ending_detail {

QCoro::Task<void> ignoreNextRoute(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

// The sheet's "Submit": the final submission while the section's ending is still there.
QCoro::Task<bool> submitThrough(QPointer<SectionEnding> ending) {
    if (!ending) co_return false;
    auto submit = ending->finalSubmission();
    co_return co_await std::move(submit);
}

// What a countdown shows, "00:00:00" without one.
QString timeLeft(const CountdownTimer* countdown) { return countdown ? countdown->timeText() : QStringLiteral("00:00:00"); }

}  // namespace section_ending_detail
}  // namespace

using namespace section_ending_detail;

SectionEnding::SectionEnding(QWidget* screen, const SectionExamArgs& args, QPointer<SectionExamStore> store, QPointer<TestCategoryStore> tests,
                             QPointer<AttemptEngineServices> services, Host host)
    : QObject(screen), screen_(screen), args_(args), store_(std::move(store)), testStore_(std::move(tests)), services_(std::move(services)),
      host_(std::move(host)) {
    sectionListWithCurrent_ = args_.sectionsList;
    sectionListWithCurrent_ << args_.sectionData;
}

void SectionEnding::end() {
    ended_ = true;
    if (host_.stopAnswering) host_.stopAnswering();
}

QCoro::Task<void> SectionEnding::onSectionTimeUp() {
    QPointer<SectionEnding> self(this);
    if (!store_ || store_->isSubmit() || ended_) co_return;
    if (CountdownTimer* overall = host_.overall()) overall->stop();
    QPointer<QWidget> box = timed_exam::openLoadingBox(screen_);
    PendingSubmissionQueue* queue = services_ ? &services_->pendingSubmissions() : nullptr;
    auto save = store_->sectionTimeUp(queue, args_.id, args_.userexamId, args_.isLastSection);
    co_await std::move(save);
    if (!self) co_return;
    if (box) kit_host::close(box);
    if (args_.isLastSection) {
        auto sheet = openBottomSheet();
        co_await std::move(sheet);
        co_return;
    }
    auto end = onSubmit(true);
    co_await std::move(end);
}

QCoro::Task<void> SectionEnding::onSubmit(bool timedOut) {
    QPointer<SectionEnding> self(this);
    if (!store_ || ended_) co_return;
    end();
    const QString handed = section_rules::handedOnTime(timeLeft(host_.overall())).value_or(QStringLiteral("00:00:01"));
    const QuestionStatusCounts counts = analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()));
    SectionInterstitialArgs pause;
    pause.answered = counts.isAttempted + counts.isAttemptedMarkedForReview;
    pause.autoAdvanceSeconds = timedOut ? 2 : 5;
    pause.sectionName = args_.sectionData.section.value_or(QString());
    pause.marked = counts.isMarkedForReview + counts.isAttemptedMarkedForReview;
    pause.notVisited = qMax(0, counts.notVisited);
    pause.skipped = counts.isSkipped;
    pause.timeOnSection = section_rules::timeUsed(args_.sectionData.timeDuration, timeLeft(host_.section()))
                              .value_or(QStringLiteral("—"));
    pause.totalQuestions = int(store_->questionList().size());
    pause.nextSectionName = rules::nextSectionName(store_->getSectionListModel(), args_.sectionData);
    auto shown = SectionInterstitialScreen::show(screen_, pause);
    co_await std::move(shown);
    if (!self || !store_) co_return;

    SectionHubArgs hub;
    hub.paper = args_.paper;
    hub.userexamId = args_.userexamId;
    hub.priorSectionMarker = args_.isFirstSection;
    hub.remainingTime = handed;
    hub.sectionsList = sectionListWithCurrent_;
    Navigator* nav = Navigator::of(screen_);
    if (!nav) co_return;
    startTask(QStringLiteral("SectionEnding.nextHub"),
              ignoreNextRoute(nav->pushReplacementNamed(sectioned_exam::kHubRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(hub)}})));
    // The section's answers and questions are archived now; the next hub loads the next one.
    store_->disposeSectiomStore(handed);
}

QCoro::Task<void> SectionEnding::openBottomSheet() {
    QPointer<SectionEnding> self(this);
    if (!store_) co_return;
    SectionSubmissionSheet::Inputs in;
    in.current = currentCounts();
    in.recount = [self] { return self ? self->currentCounts() : section_screen_rules::CurrentCounts{}; };
    in.finished = args_.sectionsList;
    in.storeSections = store_->getSectionListModel();
    in.currentName = args_.sectionData.section.value_or(QString());
    in.cancellable = timeLeft(host_.section()) != QLatin1String("00:00:00");
    auto* sheet = new SectionSubmissionSheet(in, [self] { return submitThrough(self); });
    sheet->setBusy(store_->isLoading());
    connect(store_, &SectionExamStore::isLoadingChanged, sheet, [sheet, this] { sheet->setBusy(store_ && store_->isLoading()); });
    auto shown = kit_host::showDialog(screen_, sheet, false);
    const QVariant submitted = co_await std::move(shown);
    if (!self || !submitted.toBool()) co_return;
    openMockPage();
}

section_screen_rules::CurrentCounts SectionEnding::currentCounts() const {
    if (!store_) return {};
    const QuestionStatusCounts c = analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()));
    return {c.isAttempted, c.isMarkedForReview, c.isAttemptedMarkedForReview, c.isSkipped, c.isGuess, c.notVisited};
}

QCoro::Task<void> SectionEnding::showSubmitConfirmation() {
    QPointer<SectionEnding> self(this);
    if (!store_) co_return;
    if (timeLeft(host_.section()) == QLatin1String("00:00:00")) {
        auto sheet = openBottomSheet();
        co_await std::move(sheet);
        co_return;
    }
    const QuestionStatusCounts c = analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()));
    SubmitConfirmDialog::Options o;
    o.answered = c.isAttempted + c.isAttemptedMarkedForReview;
    o.total = int(store_->questionList().size());
    o.remainingSeconds = int(exam_type_rules::parseHmsToSeconds(timeLeft(host_.section())));
    o.totalSeconds = 0;
    o.mode = args_.isLastSection ? submit_rules::Mode::mock : submit_rules::Mode::section;
    o.sectionLabel = (QStringLiteral("Section ") + args_.sectionData.section.value_or(QString())).trimmed();
    auto asked = SubmitConfirmDialog::show(screen_, o);
    const QVariant answer = co_await std::move(asked);
    if (!self || !answer.toBool()) co_return;
    auto submit = doFinalSubmit();
    co_await std::move(submit);
}

QCoro::Task<void> SectionEnding::doFinalSubmit() {
    QPointer<SectionEnding> self(this);
    auto submit = finalSubmission();
    const bool done = co_await std::move(submit);
    if (!self || !done) co_return;
    openMockPage();
}

// Every answer not yet sent goes first; only then is the attempt's state cleared and the paused
// session completed. Offline or refused, nothing is discarded and the student is told.
QCoro::Task<bool> SectionEnding::finalSubmission() {
    QPointer<SectionEnding> self(this);
    if (!store_) co_return false;
    auto submit = store_->submitAttempt(services_ ? &services_->sessions() : nullptr);
    const bool done = co_await std::move(submit);
    if (!self || !done) co_return false;
    Haptics::medium();
    end();
    if (CountdownTimer* overall = host_.overall()) overall->stop();
    if (CountdownTimer* section = host_.section()) section->stop();
    if (QPointer<TestCategoryStore> tests = testStore_) {
        // The server takes the mock as submitted when its report is asked for by submission; the
        // answers went out above. Without this the attempt stayed open there: the mock's page
        // showed no marks and the leaderboard no attempt.
        const QString examId = args_.id;
        auto submitted = tests->onReportMasterExamApiCall(args_.userexamId);
        co_await std::move(submitted);
        if (tests) startTask(QStringLiteral("SectionEnding.attempts"), tests->onAllExamAttemptList(examId));
    }
    co_return true;
}

// The handed-in mock's own page, drawn afresh with this attempt among its attempts; its
// "Analysis" opens the attempt's report. The screen leaves first and the page takes the place of
// the mock's page the exam was opened over, from the sheet as after the confirmation: replacing
// only the screen would leave two copies of that page, Back from one landing on the other. A mock
// resumed over another page (the home, a list) keeps that page beneath.
void SectionEnding::openMockPage() {
    Navigator* nav = Navigator::of(screen_);
    if (!nav) return;
    const QVariantMap args = rules::mockPageArguments(args_.paper, args_.isTrend);
    // The mock's page by its name, as the timed exam opens it, not through its module.
    const QString route = QStringLiteral("allselecttestlist");
    // Nothing of this screen is touched after its pop.
    nav->pop();
    const QStringList names = nav->routeNames();
    const bool overItsPage = !names.isEmpty() && names.last() == route;
    startTask(route, ignoreNextRoute(overItsPage ? nav->pushReplacementNamed(route, args) : nav->pushNamed(route, args)));
}
