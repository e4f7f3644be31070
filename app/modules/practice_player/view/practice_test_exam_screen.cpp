#include "app/modules/practice_player/view/practice_test_exam_screen.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/api_service/api_refusal.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/models/update_book_mark_model.h"
#include "app/modules/practice_player/store/practice_player_log.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/coach/brain_service.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/practice/practice_ai_surfaces.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/tappable.h"

using namespace practice_attempt_rules;

namespace {
namespace practice_screen_detail {

// The back arrow of the empty page's bar.
class PracticeBackArrow : public Tappable {
public:
    explicit PracticeBackArrow(QWidget* parent) : Tappable(parent) {
        setAccessibleName(QStringLiteral("Back"));
        setToolTip(QStringLiteral("Back"));
        setFixedSize(40, 40);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void tap() override { kit_host::maybePop(this); }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        KitIcon::paint(p, QRectF(rect()), QStringLiteral("arrow_back_ios_new"), AppTokens::ink(this), 20);
        paintFocusRing(p, QRectF(rect()).adjusted(2, 2, -2, -2), 18);
    }
};

// The attempt's report in place of the player (which closes with the replacement).
QCoro::Task<void> replaceByReport(QPointer<Navigator> nav, QVariantMap args) {
    if (!nav) co_return;
    auto replaced = nav->pushReplacementNamed(QStringLiteral("customtestreportscreen"), std::move(args));
    co_await std::move(replaced);
}

int indexOfQuestion(const QList<test_data::TestData>& list, const QString& id) {
    for (int i = 0; i < list.size(); ++i)
        if (list[i].sId.value_or(QString()) == id) return i;
    return -1;
}

}  // namespace practice_screen_detail
}  // namespace

using namespace practice_screen_detail;

PracticeTestExamScreen::PracticeTestExamScreen(Launch launch, QWidget* parent) : QWidget(parent), launch_(std::move(launch)) {
    setObjectName(QStringLiteral("PracticeTestExamScreen"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    const QString examId = launch_.examId();
    contentId_ = !examId.isEmpty() ? examId : launch_.userExamId;
    remainingSeconds_ = launch_.remainingSeconds;
    if (endsInSubmission(launch_) && remainingSeconds_ && *remainingSeconds_ > 0) timeLimit_ = remainingSeconds_;
}

// Leaving: answers not yet sent go in one last batch (the store drops its list right after, so
// the batch is taken first), then the practice is ended.
PracticeTestExamScreen::~PracticeTestExamScreen() {
    // The window closing takes the page's scope (and the test store) first: the record this page
    // holds is reached directly, never through the scope, and let go of all the same.
    if (!store_) {
        if (isVisible() && session_.sessions()) recordTime();
        session_.release();
        return;
    }
    // A screen left was hidden first and kept its time then; one closed as it shows keeps it now.
    if (isVisible()) recordTime();
    const QList<test_data::TestData> questions = store_->qutestionList();
    startTask(QStringLiteral("practice pause analytics"),
              AnalyticsService::trackPracticeSessionPause(answeredCount(questions), contentId_, int(questions.size())));
    saveAnswers();
    store_->disposeStore();
    session_.release();
}

void PracticeTestExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) start();
}

// Leaving hides the screen before it goes (it may go some time later): the time kept is the time
// the student saw on leaving, not what the clock ran on to by then.
void PracticeTestExamScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (store_) recordTime();
}

void PracticeTestExamScreen::start() {
    started_ = true;
    store_ = AppScope::find<TestCategoryStore>(this);
    if (!store_) {
        qCWarning(lcPracticePlayer) << "no test store in scope: the practice cannot run";
        refresh();
        return;
    }
    store_->startTimer();
    openedMs_ = Clock::monotonicMs();
    // A paper handed in replaces what an earlier practice left in the store.
    if (!launch_.paperQuestions().isEmpty()) store_->setQutestionList(launch_.paperQuestions());
    index_ = startQuestion(launch_, store_->qutestionList());
    // The student's note of the question it opens at.
    const QList<test_data::TestData>& held = store_->qutestionList();
    if (!held.isEmpty()) loadNote(index_ < held.size() ? held[index_].sId.value_or(QString()) : QString());
    if (store_->qutestionList().isEmpty() && !launch_.userExamId.isEmpty())
        startTask(QStringLiteral("practice hydrate"), hydrate(this, store_, launch_.userExamId));
    else if (!launch_.paperQuestions().isEmpty() && !launch_.userExamId.isEmpty())
        startTask(QStringLiteral("practice merge"), mergeFromServer(this, store_, launch_.userExamId));

    const QString title = launch_.title(QStringLiteral("Practice test"));
    const int count = int(launch_.paperQuestions().size());
    if (!launch_.userExamId.isEmpty())
        if (auto* services = AppScope::find<AttemptEngineServices>(this))
            services->smartResume().recordCustomTest(index_ + 1, launch_.examId(), title, count, launch_.userExamId);
    startTask(QStringLiteral("practice start analytics"), AnalyticsService::trackMcqPracticeStart(contentId_, count, title));
    bootSession();
    refresh();
    startClockIfTimed();
}

// A test given its time, or resumed with the time it was given, runs against what is left; a
// practice is untimed whatever it was given.
void PracticeTestExamScreen::startClockIfTimed() {
    if (clock_ || !timeLimit_ || !remainingSeconds_) return;
    clock_ = new QTimer(this);
    clock_->setInterval(1000);
    connect(clock_, &QTimer::timeout, this, &PracticeTestExamScreen::tickClock);
    clock_->start();
}

void PracticeTestExamScreen::tickClock() {
    if (!remainingSeconds_ || submitting_) return;
    // The attempt screen's tour stops the clock while it is offered and walked.
    if (attempt_ && shared_attempt::clockHeld(attempt_)) return;
    remainingSeconds_ = std::max(0, *remainingSeconds_ - 1);
    if (attempt_) shared_attempt::setClock(attempt_, remainingSeconds_);
    if (*remainingSeconds_ > 0) return;
    clock_->stop();
    submit();
}

// The session record: a pending resume of this attempt, or a stored record of it, is continued
// at its question; otherwise a new record is started. A refusal (the pause limit) is told by the
// attempt screen, which tries the same start when it opens.
void PracticeTestExamScreen::bootSession() {
    if (launch_.userExamId.isEmpty()) return;
    auto* services = AppScope::find<AttemptEngineServices>(this);
    if (!services) return;
    McqSessionPersistence& sessions = services->sessions();
    std::optional<McqSessionState> resumed = services->resume().consumePendingResume();
    if (resumed && resumed->userExamId.value_or(QString()) != launch_.userExamId) resumed.reset();
    if (!resumed) {
        try {
            for (const McqSessionState& stored : sessions.listResumable())
                if (stored.sessionId == launch_.userExamId) resumed = stored;
        } catch (const std::exception& e) {
            qCWarning(lcPracticePlayer).noquote() << "[practice] reading paused sessions failed:" << e.what();
        }
    }
    if (resumed) {
        carriedSeconds_ = std::max<qint64>(resumed->elapsedSeconds, 0);
        // A paused timed test goes on with the time it had left (the pause does not count).
        if (endsInSubmission(launch_) && !launch_.remainingSeconds && resumed->totalTimeLimitSeconds > 0) {
            timeLimit_ = int(std::min<qint64>(resumed->totalTimeLimitSeconds, 86400));
            remainingSeconds_ = int(std::max<qint64>(*timeLimit_ - carriedSeconds_, 0));
        }
        sessions.attachExistingSession(*resumed);
        applySession(*resumed);
        // Opened without a start (a link, a route that gives none), it resumes where every resume
        // card and banner says it does: the question it was left on when that is unanswered,
        // else the one after the furthest answered.
        if (!launch_.startIndex) {
            const int k = launch_.paper && launch_.paper->test ? int(launch_.paper->test->size())
                          : store_                               ? int(store_->qutestionList().size())
                                                                 : 1;
            index_ = std::clamp(resumed->resumeQuestionIndex(), 0, std::max(k - 1, 0));
        }
        carriedQuestion_ = carriedTime(*resumed, index_);
        return;
    }
    if (launch_.paperQuestions().isEmpty()) return;
    try {
        McqSessionState record = sessionRecord(launch_, Clock::now());
        if (timeLimit_) record.totalTimeLimitSeconds = *timeLimit_;
        sessions.startSession(record);
    } catch (const PausedSessionLimitReachedException&) {
        qCInfo(lcPracticePlayer) << "[practice] pause limit reached; the attempt screen tells the student";
    } catch (const std::exception& e) {
        qCWarning(lcPracticePlayer).noquote() << "[practice] starting the session record failed:" << e.what();
    }
}

// The saved session is the device's latest word on the attempt: its choices replace the paper's,
// and nothing is sent again (what it holds was sent when it was given).
void PracticeTestExamScreen::applySession(const McqSessionState& session) {
    if (!store_) return;
    QList<test_data::TestData> questions = store_->qutestionList();
    const SessionFlags flags = overlaySession(questions, session);
    store_->setQutestionList(questions);
    marked_ = flags.marked;
    guessed_ = flags.guessed;
    localChoices_.unite(flags.answered);
}

QCoro::Task<void> PracticeTestExamScreen::mergeFromServer(QPointer<PracticeTestExamScreen> self, QPointer<TestCategoryStore> store,
                                                          QString userExamId) {
    auto load = store->onGetPracticeExamPaperDataApiCall(userExamId, QStringLiteral("All Questions"), true);
    co_await std::move(load);
    if (!self || !store || store->examPracticePaperData().isEmpty()) co_return;
    QList<test_data::TestData> server;
    for (const ExamPaperDataModel& entry : store->examPracticePaperData()) server << fromPaperData(entry);
    QList<test_data::TestData> questions = store->qutestionList();
    const int filled = mergeServerChoices(questions, server, self->localChoices_);
    if (filled + mergeServerBookmarks(questions, server, self->bookmarking_) == 0) co_return;
    store->setQutestionList(questions);
    self->refresh();
}

QCoro::Task<void> PracticeTestExamScreen::hydrate(QPointer<PracticeTestExamScreen> self, QPointer<TestCategoryStore> store,
                                                  QString userExamId) {
    // Asked of the server, not of the response cache: the attempt's choices change as it goes, and a
    // cached copy would show a resumed practice without the answers already given.
    try {
        auto load = store->onGetPracticeExamPaperDataApiCall(userExamId, QStringLiteral("All Questions"), true);
        co_await std::move(load);
    } catch (const std::exception& e) {
        qCDebug(lcPracticePlayer).noquote() << "[practice] _hydrateFromUserExam failed: " + QString::fromUtf8(e.what());
        co_return;
    }
    if (!self || !store || store->examPracticePaperData().isEmpty()) co_return;
    QList<test_data::TestData> questions;
    for (const ExamPaperDataModel& entry : store->examPracticePaperData()) questions << fromPaperData(entry);
    store->setQutestionList(questions);
    // The questions came from the attempt: they become the practice's paper, so that its saved
    // session holds them and every place that lists it can reopen it.
    if (!self->launch_.paper) self->launch_.paper = paperFromAttempt(self->launch_, questions);
    // Open where the student stopped.
    self->bootSession();
    self->refresh();
    self->startClockIfTimed();
    const QString first = questions.isEmpty() ? QString() : questions.first().sId.value_or(QString());
    if (!first.isEmpty()) self->loadNote(first);
    emit self->hydrated();
}

void PracticeTestExamScreen::loadNote(const QString& questionId) {
    if (auto* reports = AppScope::find<ReportsCategoryStore>(this))
        startTask(QStringLiteral("practice note"), reports->onGetNotesData(questionId));
}

AttemptBundle PracticeTestExamScreen::buildBundle() const {
    const QList<test_data::TestData> questions = store_ ? store_->qutestionList() : QList<test_data::TestData>{};
    QList<AttemptQuestion> mapped;
    for (const test_data::TestData& q : questions) {
        AttemptQuestion shown = toAttemptQuestion(q, launch_.practiceMode);
        shown.markedForReview = marked_.contains(shown.id);
        shown.isGuess = guessed_.contains(shown.id);
        mapped << shown;
    }
    for (int i = 0; i < std::min<int>(3, questions.size()); ++i) {
        const test_data::TestData& q = questions[i];
        QStringList keys;
        if (q.solutionEnrichment && q.solutionEnrichment->is_object())
            for (auto it = q.solutionEnrichment->begin(); it != q.solutionEnrichment->end(); ++it) keys << QString::fromStdString(it.key());
        qCDebug(lcPracticePlayer).noquote() << QStringLiteral("[V4Bundle] Q%1 display=%2 concise_len=%3 enrichment_keys=%4")
                                                   .arg(i + 1)
                                                   .arg(q.mcqDisplayId.value_or(QString()))
                                                   .arg(q.conciseExplanation.value_or(QString()).size())
                                                   .arg(q.solutionEnrichment ? QLatin1Char('[') + keys.join(QStringLiteral(", ")) + QLatin1Char(']')
                                                                             : QStringLiteral("null"));
    }
    QPointer<PracticeTestExamScreen> self(const_cast<PracticeTestExamScreen*>(this));
    AttemptCallbacks hooks;
    hooks.onAnswer = [self](int i, const QString& key, qint64 ms) { if (self) self->onAnswer(i, key, ms); };
    hooks.onNavigate = [self](int i) { if (self) self->onNavigate(i); };
    hooks.onToggleBookmark = [self](int i, bool) { if (self) self->onBookmark(i); };
    // A test ends in its submission; without one the last question leads nowhere and the test
    // is never scored.
    if (endsInSubmission(launch_)) hooks.onSubmit = [self] { if (self) self->submit(); };
    hooks.paperJsonProvider = [self]() -> std::optional<QString> {
        if (!self || !self->launch_.paper) return std::nullopt;
        TestExamPaperListModel paper = *self->launch_.paper;
        if (self->store_) paper.test = self->store_->qutestionList();
        return QString::fromStdString(paper.toJson().dump());
    };
    std::optional<int> total = launch_.paper ? totalSeconds(launch_.paper->timeDuration) : std::nullopt;
    if (!total) total = timeLimit_;
    AttemptBundle bundle = AttemptBundleBuilder::build(hooks, index_, launch_.examId(), launch_.title(QStringLiteral("Practice")),
                                                       launch_.practiceMode ? AttemptMode::practice : AttemptMode::test, mapped,
                                                       remainingSeconds_, total, launch_.userExamId);
    bundle.resumePlace = launch_.resumeFrom;
    // A practice shows each answered question's solution, and under it the solution action bar
    // (the tutor about that question, why wrong, similar questions…).
    if (launch_.practiceMode) bundle.actionBarExamType = QStringLiteral("regular");
    // The reminder of a past wrong answer helps a practice; in a test it would give the answer away.
    bundle.remindsOfPastErrors = launch_.practiceMode;
    bundle.carriedQuestionTime = carriedQuestion_;
    return bundle;
}

// The player never draws a question of its own (the shared attempt screen does, or the empty
// page stands), so it publishes no tutor context about the question on screen.
void PracticeTestExamScreen::refresh() {
    const int n = store_ ? int(store_->qutestionList().size()) : 0;
    const bool ready = n > 0 && index_ >= 0 && index_ < n;
    if (!ready) {
        if (attempt_) attempt_->deleteLater();
        attempt_ = nullptr;
        if (!empty_) {
            empty_ = buildEmptyPage();
            column_->addWidget(empty_);
        }
        return;
    }
    if (empty_) empty_->deleteLater();
    empty_ = nullptr;
    if (!attempt_) {
        attempt_ = shared_attempt::createAttemptScreen(buildBundle(), this);
        column_->addWidget(attempt_);
        attempt_->show();
        attempt_->setFocus(Qt::OtherFocusReason);
        // Started or resumed by this player, or by the attempt screen just made (its own start).
        if (auto* services = AppScope::find<AttemptEngineServices>(this)) session_.note(services->sessions(), launch_.userExamId);
    } else {
        shared_attempt::showBundle(attempt_, buildBundle());
    }
}

QWidget* PracticeTestExamScreen::buildEmptyPage() {
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("PracticeEmptyPage"));
    auto* col = new QVBoxLayout(page);
    col->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 8, 16, 8);
    bar->addWidget(new PracticeBackArrow(page));
    bar->addWidget(new KitText(QStringLiteral("Practice"),
                               [](const QObject* c) { return AppTokens::base(c, 700, 17, AppTokens::ink(c)); }, page),
                   1);
    col->addLayout(bar);
    auto* back = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Back"), QString(),
                                            [page] { kit_host::maybePop(page); }, 44);
    back->setMinimumWidth(160);
    col->addWidget(new EmptyState(QStringLiteral("search_off"), QStringLiteral("No questions to attempt"),
                                  QStringLiteral("The drill came back empty. Try pulling down to refresh, pick a different filter, "
                                                 "or come back when the network is steady."),
                                  back, page),
                   1);
    return page;
}

void PracticeTestExamScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// ---- hooks ----

void PracticeTestExamScreen::onAnswer(int index, const QString& key, qint64 elapsedMs) {
    if (!store_) return;
    QList<test_data::TestData> list = store_->qutestionList();
    if (index < 0 || index >= list.size()) return;
    list[index].selectedOption = key;
    const QString questionId = list[index].sId.value_or(QString());
    localChoices_.insert(questionId);
    store_->setQutestionList(list);
    refresh();
    // The flags come from the session as resumed too, so a new answer keeps an earlier mark.
    const bool guessed = guessed_.contains(questionId);
    store_->onAns(answerRecord(launch_.userExamId, questionId, key, elapsedMs, marked_.contains(questionId), guessed));
    // Test mode shows no answer's result until it is submitted, but the answer's event says all
    // the same whether the choice is right: the question holds its right option either way.
    const bool correct = !key.isEmpty() && key == list[index].correctOption.value_or(QString());
    // The hook's time is the attempt's clock: the time on this question is not known (as in the timed exam).
    startTask(QStringLiteral("practice answer analytics"),
              AnalyticsService::trackMcqAnswer(questionId, launch_.title(QStringLiteral("Practice test")), correct, 0, guessed));
    startTask(QStringLiteral("practice answer save"),
              saveThenCheckCoach(store_->triggerAction(), AppScope::find<BrainService>(this), AppScope::find<PracticeAiSurfaces>(this)));
    // A right pick takes the question out of the daily review's mistakes, a wrong one puts it in.
    if (auto* services = AppScope::find<AttemptEngineServices>(this)) services->dailyReviewRecorder().recordPick(list[index], key);
    if (auto* streak = AppScope::find<DailyStreakService>(this)) streak->markActivity();
    recordTime();
}

void PracticeTestExamScreen::onNavigate(int index) {
    if (!store_ || index < 0 || index >= store_->qutestionList().size()) return;
    index_ = index;
    refresh();
    saveAnswers();
    recordTime();
}

// The time spent on the practice goes into its saved session (what it had when resumed, and the
// time on this screen since), so the cards that list it say what this screen said.
void PracticeTestExamScreen::recordTime() {
    if (launch_.userExamId.isEmpty() || openedMs_ <= 0) return;
    // The record this page holds, else the current one of its scope.
    McqSessionPersistence* held = session_.sessions();
    if (!held)
        if (auto* services = AppScope::find<AttemptEngineServices>(this)) held = &services->sessions();
    if (!held) return;
    McqSessionPersistence& sessions = *held;
    const std::optional<McqSessionState>& current = sessions.currentSession();
    if (!current || current->sessionId != launch_.userExamId) return;
    const qint64 seconds = carriedSeconds_ + std::max<qint64>(Clock::monotonicMs() - openedMs_, 0) / 1000;
    // The question still open keeps the time its clock shows, so that a resume goes on from it.
    const QList<test_data::TestData> questions = store_ ? store_->qutestionList() : QList<test_data::TestData>{};
    const qint64 onQuestion = attempt_ ? shared_attempt::questionElapsedMs(attempt_) / 1000 : 0;
    if (onQuestion > 0 && index_ >= 0 && index_ < questions.size()) {
        const test_data::TestData& open = questions[index_];
        const QString id = open.sId.value_or(QString());
        // A resumed session holds a record of this question for its time alone: that is no
        // choice, and the time goes on being kept.
        if (open.selectedOption.value_or(QString()).isEmpty())
            sessions.updatePosition(index_, seconds, McqSessionPersistence::QuestionTime{id, index_, onQuestion});
    }
    sessions.updateTimer(seconds, seconds);
}

// The time a resumed session kept for the question it opens at, while that question is still
// unanswered (an answered one shows no clock).
std::optional<AttemptBundle::CarriedTime> PracticeTestExamScreen::carriedTime(const McqSessionState& session, int index) {
    for (const McqQuestionAnswer& a : session.answers)
        if (a.questionIndex == index && !a.isResolved() && a.timeSpentSeconds > 0)
            return AttemptBundle::CarriedTime{index, a.timeSpentSeconds * 1000};
    return std::nullopt;
}

// Once the batch is saved (or failed), the topics' accuracy the bank's pages show is stale: the
// cache is dropped so they ask again; then the coach compares its plan.
QCoro::Task<void> PracticeTestExamScreen::saveThenCheckCoach(QCoro::Task<void> save, QPointer<BrainService> coach,
                                                             QPointer<PracticeAiSurfaces> insights) {
    try {
        co_await std::move(save);
    } catch (const std::exception& e) {
        qCDebug(lcPracticePlayer).noquote() << "[practice] saving the answers failed:" << e.what();
    }
    if (insights) insights->invalidateAllTopicAccuracy();
    if (!coach) co_return;
    auto check = coach->checkForCompletions();
    co_await std::move(check);
}

void PracticeTestExamScreen::saveAnswers() {
    if (store_) startTask(QStringLiteral("practice answer save"), store_->triggerAction());
}

void PracticeTestExamScreen::submit() {
    if (submitting_ || !store_) return;
    submitting_ = true;
    // A test on a clock is handed in with the time its clock ran (a pause and the tour's hold
    // left out), which its report then shows; an untimed one leaves the time to the server.
    const qint64 clockRan = timeLimit_ && remainingSeconds_ ? qint64(std::max(*timeLimit_ - *remainingSeconds_, 0)) : -1;
    startTask(QStringLiteral("practice submission"), submitToReport(this, store_, launch_.userExamId, clockRan));
}

// The server scores what it holds, so every answer is sent first: one still unsaved after that
// batch stops the submission. Fetching the report is what submits the attempt on the server; a
// report that does not come (or is another attempt's) leaves the test open to be submitted again.
QCoro::Task<void> PracticeTestExamScreen::submitToReport(QPointer<PracticeTestExamScreen> self, QPointer<TestCategoryStore> store,
                                                         QString userExamId, qint64 clockRan) {
    startTask(QStringLiteral("practice submission toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(self), self, QStringLiteral("Submitting your test…")));
    auto save = store->triggerAction();
    co_await std::move(save);
    if (!self || !store) co_return;
    const QList<ExamAnsModel>& answers = store->ansList();
    const bool allSent = std::all_of(answers.begin(), answers.end(), [](const ExamAnsModel& a) { return a.isSaved; });
    std::optional<CustomTestReportByCategoryModel> report;
    if (allSent) {
        try {
            ApiService api;
            auto get = api.reportsByCustomTestExam(userExamId, clockRan);
            report = co_await std::move(get);
        } catch (const std::exception& e) {
            qCWarning(lcPracticePlayer).noquote() << "[practice] submitting the test failed:" << e.what();
        }
        if (!self) co_return;
    }
    self->submitting_ = false;
    const bool ours = report && (!report->userExamId || report->userExamId->isEmpty() || *report->userExamId == userExamId);
    if (!ours) {
        startTask(QStringLiteral("practice submission toast"),
                  BottomToast::showBottomToastOverlay(
                      AppTokens::danger(self), self,
                      QStringLiteral("Couldn't submit your test. Your answers are kept: check your connection and press Submit again.")));
        co_return;
    }
    self->openReport(*report);
}

// Submitted: the attempt is no longer one to resume, and its report replaces the player.
void PracticeTestExamScreen::openReport(const CustomTestReportByCategoryModel& report) {
    if (auto* services = AppScope::find<AttemptEngineServices>(this)) {
        McqSessionPersistence& sessions = services->sessions();
        if (sessions.currentSession() && sessions.currentSession()->sessionId == launch_.userExamId) sessions.completeSession();
        for (const ResumeEntry& card : services->smartResume().all())
            if (card.kind == ResumeKind::customTest && card.primaryId == launch_.userExamId) services->smartResume().clear(ResumeKind::customTest);
    }
    // The server names the attempt (a test built from bookmarks has no paper of its own here).
    const QString title = report.categoryName.value_or(QString()).isEmpty() ? launch_.title(QStringLiteral("Practice test")) : *report.categoryName;
    const QVariantMap args{{QStringLiteral("report"), QVariant::fromValue(report)},
                           {QStringLiteral("title"), title},
                           {QStringLiteral("userexamId"), launch_.userExamId},
                           // A practice the server made (of bookmarks) has no paper id: it is
                           // named by the exam it was opened for, else by its own attempt, so a
                           // retake asks for those same questions rather than for no exam at all.
                           {QStringLiteral("examId"), launch_.sessionExamId()}};
    if (Navigator* nav = Navigator::of(this)) startTask(QStringLiteral("practice report"), replaceByReport(nav, args));
}

// The bookmark changes on screen once the server took it; clicks on a question whose request is
// still out are ignored, so two quick clicks send one request.
void PracticeTestExamScreen::onBookmark(int index) {
    if (!store_ || index < 0 || index >= store_->qutestionList().size()) return;
    index_ = index;
    const test_data::TestData question = store_->qutestionList().at(index);
    const QString id = question.sId.value_or(QString());
    if (bookmarking_.contains(id)) return;
    bookmarking_.insert(id);
    Haptics::medium();
    // A practice reopened from its attempt id has no paper of its own: its questions name their exam.
    const QString examId = !launch_.examId().isEmpty() ? launch_.examId() : question.examId.value_or(QString());
    startTask(QStringLiteral("practice bookmark"), sendBookmark(this, question, examId, !question.bookmarks.value_or(false)));
}

QCoro::Task<void> PracticeTestExamScreen::sendBookmark(QPointer<PracticeTestExamScreen> self, test_data::TestData question,
                                                       QString examId, bool bookmarked) {
    const QString id = question.sId.value_or(QString());
    bool accepted = false;
    bool offline = false;
    QString refusal;
    // Through the reports store, which sends nothing offline and says "No Internet Connection!".
    if (QPointer<ReportsCategoryStore> reports = AppScope::find<ReportsCategoryStore>(self)) {
        auto send = reports->onBookMarkQuestion(self, bookmarked, examId, id);
        accepted = co_await std::move(send);
        offline = !accepted && reports && !reports->isConnected();
        if (!accepted && reports) refusal = reports->lastRefusal();
    } else {
        try {
            ApiService api;
            auto send = api.bookMarkQuestion(bookmarked, examId, id);
            co_await std::move(send);
            accepted = true;
        } catch (const ApiRefusal& e) {
            qCWarning(lcPracticePlayer).noquote() << "Error updating bookmark:" << e.what();
            refusal = e.reason();
        } catch (const std::exception& e) {
            qCWarning(lcPracticePlayer).noquote() << "Error updating bookmark:" << e.what();
        }
    }
    if (!self) co_return;
    self->bookmarkOutcome(question, examId, bookmarked, accepted, offline, refusal);
}

void PracticeTestExamScreen::bookmarkOutcome(const test_data::TestData& question, const QString& examId, bool bookmarked,
                                             bool accepted, bool offline, const QString& refusal) {
    const QString id = question.sId.value_or(QString());
    bookmarking_.remove(id);
    if (!accepted && offline) return;  // the offline notice is already up
    if (!accepted) {
        // A refusal says what was refused and the server's why; trying again would not help.
        const QString what = bookmarked ? QStringLiteral("Couldn't bookmark this question") : QStringLiteral("Couldn't remove this bookmark");
        startTask(QStringLiteral("bookmark toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(this), this,
                                                      refusal.isEmpty() ? QStringLiteral("Couldn't update the bookmark. Try again.")
                                                                        : what + QStringLiteral(": ") + refusal + QLatin1Char('.')));
        return;
    }
    if (store_) {
        QList<test_data::TestData> list = store_->qutestionList();
        const int at = indexOfQuestion(list, id);
        if (at >= 0) {
            list[at].bookmarks = bookmarked;
            store_->setQutestionList(list);
        }
    }
    if (auto* services = AppScope::find<AttemptEngineServices>(this)) services->dailyReviewRecorder().bookmarkToggle(question, examId, bookmarked);
    startTask(QStringLiteral("bookmark toast"),
              BottomToast::showBottomToastOverlay(AppTokens::accent(this), this,
                                                  bookmarked ? QStringLiteral("Question Bookmarked Successfully!")
                                                             : QStringLiteral("Bookmark Removed!")));
    refresh();
}
