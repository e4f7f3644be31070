#include "app/modules/custom_tests/view/custom_test_exam_screen.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/models/custom_test_report_by_category_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/custom_tests/custom_tests.h"
#include "app/modules/custom_tests/store/custom_attempt_adapter.h"
#include "app/modules/custom_tests/store/custom_test_durations.h"
#include "app/modules/custom_tests/store/custom_tests_log.h"
#include "app/modules/custom_tests/view/custom_view_parts.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/widgets/attempt/palette_stats_row.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_scroll_bars.h"
#include "app/widgets/page_scroll.h"
#include "app/helpers/spacing.h"


namespace {
PaletteStats examPaletteStats(const custom_attempt_adapter::SubmissionStats& s) {
    PaletteStats p;
    p.total = s.total;
    p.answered = s.answered;
    p.marked = s.marked;
    p.skipped = s.skipped;
    p.notVisited = s.notVisited;
    p.guessed = s.guessed;
    p.markedWithAnswer = s.markedWithAnswer;
    return p;
}
}  // namespace

CustomTestExamScreen::CustomTestExamScreen(custom_exam_session::Launch launch, QWidget* parent)
    : CustomAttemptPage(std::move(launch), {QStringLiteral("custom exam meta"), QStringLiteral("custom answer save")}, parent) {
    setObjectName(QStringLiteral("CustomTestExamScreen"));
}

CustomTestExamScreen::~CustomTestExamScreen() {
    if (handoff_) handoff_->pop(this);
    if (countdown_) countdown_->stop();
    keepTimeLeft();
}

// The session holds the time as the student left it: the 10-second checkpoints alone would
// resume the clock at the last one, not at what the screen showed.
void CustomTestExamScreen::keepTimeLeft() {
    if (!countdown_ || ended_) return;
    // The record this page holds, reached directly (closing with the window, the page's scope is
    // gone first), else the current one of its scope.
    McqSessionPersistence* sessions = heldSessions();
    if (!sessions)
        if (auto* services = AppScope::find<AttemptEngineServices>(this)) sessions = &services->sessions();
    if (!sessions) return;
    const auto& current = sessions->currentSession();
    if (!current || current->userExamId.value_or(QString()) != launch_.userExamId) return;
    const qint64 elapsed = std::max(0, countdown_->totalSeconds() - countdown_->remainingSeconds());
    sessions->updateTimer(elapsed, elapsed);
}

void CustomTestExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!started_) start();
}

void CustomTestExamScreen::start() {
    started_ = true;
    store_ = AppScope::find<TestCategoryStore>(this);
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    if (!launch_.record && !launch_.moduleId.isEmpty()) {
        // A paused module session: its test is loaded, then the held session continues.
        placeholder_ = custom_view_parts::loadingView(this);
        column_->addWidget(placeholder_);
        startTask(QStringLiteral("custom exam resume load"), loadForResume(this));
        return;
    }
    begin();
}

QCoro::Task<void> CustomTestExamScreen::loadForResume(QPointer<CustomTestExamScreen> self) {
    const QString id = self->launch_.moduleId;
    std::optional<my_custom_test_list_model::Data> found;
    try {
        ApiService api;
        auto list = api.customTestList();
        const auto value = co_await std::move(list);
        for (const auto& d : value.data.value_or(QList<my_custom_test_list_model::Data>{}))
            if (d.sId.value_or(QString()) == id) found = d;
    } catch (const std::exception& e) {
        qCWarning(lcCustomTests).noquote() << "[custom exam] loading the paused test failed:" << e.what();
    }
    if (!self) co_return;
    if (found) {
        self->launch_.record = found;
        if (self->launch_.userExamId.isEmpty())
            if (auto* services = AppScope::find<AttemptEngineServices>(self))
                if (const auto& held = services->resume().pendingResume()) self->launch_.userExamId = held->userExamId.value_or(held->sessionId);
    }
    // The loading view goes: the test, or the word that there is none, takes its place (a view
    // still waiting for its deletion would count as the page's message and leave it blank).
    if (self->placeholder_) self->placeholder_->deleteLater();
    self->placeholder_ = nullptr;
    self->begin();
    emit self->ready();
}

void CustomTestExamScreen::begin() {
    loadMeta();
    if (launch_.record) index_ = custom_attempt_adapter::startIndex(*launch_.record, launch_.queNo);
    // An attempt the pause limit refuses never runs its clock: the screen only tells the student
    // and closes.
    if (!pauseLimitRefuses()) startCountdown();
    bootSession();
    refresh();
}

void CustomTestExamScreen::startCountdown() {
    const QString duration = launch_.record ? launch_.record->timeDuration.value_or(QString()) : QString();
    const std::optional<int> total = custom_test_durations::limitSeconds(duration);
    if (!total) return;  // no limit: no countdown
    int left = *total;
    if (launch_.fromPallete) {
        left = launch_.remainingSeconds.value_or(*total);
    } else if (auto* services = AppScope::find<AttemptEngineServices>(this)) {
        left = custom_exam_session::resumedRemaining(*total, services->resume().pendingResume(), launch_.userExamId).value_or(*total);
    }
    countdown_ = new custom_exam_session::Countdown(*total, left, this);
    QPointer<CustomTestExamScreen> self(this);
    countdown_->onCheckpoint = [self](qint64 elapsed) {
        if (!self) return;
        if (auto* services = AppScope::find<AttemptEngineServices>(self)) {
            const auto& current = services->sessions().currentSession();
            if (current && current->userExamId.value_or(QString()) == self->launch_.userExamId) services->sessions().updateTimer(elapsed, elapsed);
        }
    };
    countdown_->onTimeUp = [self] {
        if (self) self->timeUp();
    };
    // The program closed over the test keeps its time too.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &CustomTestExamScreen::keepTimeLeft);
    countdown_->start();
}

bool CustomTestExamScreen::pauseLimitRefuses() {
    auto* services = AppScope::find<AttemptEngineServices>(this);
    if (!services || launch_.userExamId.isEmpty()) return false;
    const std::optional<McqSessionState>& held = services->resume().pendingResume();
    if (held && held->userExamId.value_or(QString()) == launch_.userExamId) return false;
    try {
        const QList<McqSessionState> paused = services->sessions().listResumable();
        for (const McqSessionState& s : paused)
            if (s.sessionId == launch_.userExamId) return false;
        return paused.size() >= McqSessionPersistence::kMaxResumable;
    } catch (const std::exception&) {
        return false;
    }
}

void CustomTestExamScreen::bootSession() {
    if (launch_.userExamId.isEmpty()) return;
    auto* services = AppScope::find<AttemptEngineServices>(this);
    if (!services) return;
    std::optional<McqSessionState> held = services->resume().consumePendingResume();
    if (held && held->userExamId.value_or(QString()) == launch_.userExamId) {
        services->sessions().attachExistingSession(*held);
        if (held->currentQuestionIndex > 0) index_ = custom_exam_session::resumedIndex(*held, launch_.questionCount());
        return;
    }
    try {
        services->sessions().startSession(custom_exam_session::newSession(launch_, IsoInstant::now()));
    } catch (const PausedSessionLimitReachedException&) {
        // The attempt screen tries the same start when it opens and tells the student.
        qCInfo(lcCustomTests) << "[custom exam] pause limit reached";
    } catch (const std::exception& e) {
        qCWarning(lcCustomTests).noquote() << "[custom exam] starting the session failed:" << e.what();
    }
}

void CustomTestExamScreen::refresh() {
    if (!launch_.record || launch_.questionCount() == 0) {
        if (!placeholder_) {
            placeholder_ = custom_view_parts::messageView(QStringLiteral("No filtered data available"), this);
            column_->addWidget(placeholder_);
        }
        return;
    }
    if (placeholder_) placeholder_->deleteLater();
    placeholder_ = nullptr;
    QPointer<CustomTestExamScreen> self(this);
    AttemptCallbacks hooks = baseHooks();
    // A timed test handed in early is confirmed with its time left and counts; an untimed one
    // has the attempt's own question, then the submission sheet.
    const bool timed = countdown_ && !launch_.practiceFlag();
    hooks.onSubmit = [self, timed] {
        if (!self) return;
        if (timed) self->confirmSubmission();
        else self->timeUp();
    };
    hooks.onToggleBookmark = [self](int i, bool on) { if (self) self->onBookmark(i, on); };
    showAttempt(hooks, launch_.practiceFlag(), countdown_ ? std::optional<int>(countdown_->remainingSeconds()) : std::nullopt, timed);
}

void CustomTestExamScreen::onBookmark(int index, bool on) {
    if (!launch_.record || index < 0 || index >= launch_.questionCount()) return;
    auto& q = (*launch_.record->test)[index];
    q.bookmarks = on;
    const QString examId = launch_.record->sId.value_or(QString());
    if (auto* reports = AppScope::find<ReportsCategoryStore>(this)) {
        auto send = [](QPointer<ReportsCategoryStore> store, QObject* context, bool on, QString examId, QString id) -> QCoro::Task<void> {
            if (!store) co_return;
            auto sent = store->onBookMarkQuestion(context, on, examId, id);
            co_await std::move(sent);
        };
        startTask(QStringLiteral("custom exam bookmark"), send(reports, this, on, examId, q.sId.value_or(QString())));
    }
    if (auto* services = AppScope::find<AttemptEngineServices>(this))
        services->dailyReviewRecorder().bookmarkToggle(custom_attempt_adapter::reviewQuestion(q), examId, on);
    refresh();
}

// Without a test there is nothing to place on the palette.
void CustomTestExamScreen::openPallet() {
    if (launch_.record) CustomAttemptPage::openPallet();
}

void CustomTestExamScreen::confirmSubmission() {
    if (ended_ || confirming_) return;
    confirming_ = true;
    startTask(QStringLiteral("custom submission confirm"), askToSubmit(this));
}

QCoro::Task<std::optional<CustomTestQuestionPalleteCountModel>> CustomTestExamScreen::loadCounts(QString userExamId) {
    try {
        ApiService api;
        auto get = api.quesPalleteCountCustomTest(userExamId);
        co_return co_await std::move(get);
    } catch (const std::exception& e) {
        qCDebug(lcCustomTests).noquote() << "custom counts failed:" << e.what();
    }
    co_return std::nullopt;
}

// Counts that cannot be loaded read 0: the student may still hand the test in.
QCoro::Task<void> CustomTestExamScreen::askToSubmit(QPointer<CustomTestExamScreen> self) {
    auto load = loadCounts(self->launch_.userExamId);
    const std::optional<CustomTestQuestionPalleteCountModel> counts = co_await std::move(load);
    if (!self) co_return;
    if (self->ended_) {  // the time ran out meanwhile: the time-up sheet is the way on
        self->confirming_ = false;
        co_return;
    }
    const qint64 left = self->countdown_ ? self->countdown_->remainingSeconds() : 0;
    auto asked = shared_attempt::confirmTestSubmission(self, custom_attempt_adapter::submissionSummary(counts, left));
    self->confirm_ = self->window()->findChild<QWidget*>(QStringLiteral("TestSubmissionSheet"));
    const bool confirmed = co_await std::move(asked);
    if (!self) co_return;
    self->confirming_ = false;
    if (!confirmed || self->ended_) co_return;
    self->ended_ = true;
    if (self->countdown_) self->countdown_->stop();
    self->submitToReport();
}

void CustomTestExamScreen::timeUp() {
    if (ended_) return;
    ended_ = true;
    if (countdown_) countdown_->stop();
    // The time ran out over the student's confirmation: it gives way to the time-up sheet.
    if (confirm_) kit_host::close(confirm_, false);
    if (countdown_ && countdown_->remainingSeconds() < 1)
        startTask(QStringLiteral("custom time up toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::accent(this), this, QStringLiteral("Your Exam Time is Up!")));
    // The attempt stays resumable until the server has its submission: a sheet closed, the
    // program quit or a report that cannot load leaves it paused, its time up, not lost.
    startTask(QStringLiteral("custom submission"), openSubmission(this));
}

QCoro::Task<void> CustomTestExamScreen::openSubmission(QPointer<CustomTestExamScreen> self) {
    auto load = loadCounts(self->launch_.userExamId);
    const std::optional<CustomTestQuestionPalleteCountModel> counts = co_await std::move(load);
    if (!self) co_return;
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("CustomTestSubmission"));
    auto* col = new QVBoxLayout(sheet);
    col->setContentsMargins(20, 20, 20, 20);
    col->addWidget(custom_view_parts::text(QStringLiteral("Test Submission"), custom_view_parts::boldRole(18), sheet));
    // The counts and the legend scroll, with a bar that stays, when the sheet is short.
    const PageScroll body = PageScroll::make(sheet, QMargins(0, 0, Space::s12, 0), Space::s12);
    KitScrollBars::keepVisible(body.area);
    body.column->addWidget(new PaletteStatsRow(examPaletteStats(custom_attempt_adapter::submissionStats(counts)), body.body));
    body.column->addWidget(new PaletteLegend(body.body));
    col->addWidget(body.area, 1);
    auto* submit = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::primary, QStringLiteral("Submit"), QString(),
                                              [self] { if (self) self->submitToReport(); }, 48, sheet);
    submit->setObjectName(QStringLiteral("CustomSubmit"));
    col->addWidget(submit);
    self->sheet_ = sheet;
    auto shown = kit_host::showSheet(self, sheet, false);
    co_await std::move(shown);
}

// Handed in (or held to be): the attempt is no longer offered for resuming.
void CustomTestExamScreen::completeSession() {
    auto* services = AppScope::find<AttemptEngineServices>(this);
    if (!services) return;
    const auto& current = services->sessions().currentSession();
    if (current && current->userExamId.value_or(QString()) == launch_.userExamId) services->sessions().completeSession();
}

// The hand-in waits for its answers: the attempt gives way to the page it was opened from, which
// tells the student the hand-in goes once the server can be reached.
void CustomTestExamScreen::leaveHeld() {
    completeSession();
    if (sheet_) kit_host::close(sheet_);
    QWidget* below = parentWidget();
    kit_host::maybePop(this);
    if (below)
        startTask(QStringLiteral("custom held notice"),
                  BottomToast::showSnackBar(below, HeldTestSubmissions::customNotice(), AppTokens::warning(below), 6000));
}

void CustomTestExamScreen::submitToReport() {
    if (submitting_) return;
    submitting_ = true;
    if (sheet_)
        if (auto* button = sheet_->findChild<sheet_parts::CtaButton*>(QStringLiteral("CustomSubmit"))) button->setLoading(true);
    startTask(QStringLiteral("custom report"), fetchReport(this));
}

// Fetching the report is what hands the attempt in, so its answers still waiting to be sent go
// first: while one still waits the hand-in is held, to follow them once the server takes them,
// and the student is told so on the page beneath. Only this attempt's report opens: a report
// that could not be loaded is said so, and "Submit" may be pressed again.
QCoro::Task<void> CustomTestExamScreen::fetchReport(QPointer<CustomTestExamScreen> self) {
    const QString examId = self->launch_.record ? self->launch_.record->sId.value_or(QString()) : QString();
    auto handIn = HeldTestSubmissions::handInCustomTest(AppScope::find<HeldTestSubmissions>(self), self->launch_.userExamId, examId);
    const HeldTestSubmissions::CustomHandIn outcome = co_await std::move(handIn);
    if (!self) co_return;
    self->submitting_ = false;
    auto* button = self->sheet_ ? self->sheet_->findChild<sheet_parts::CtaButton*>(QStringLiteral("CustomSubmit")) : nullptr;
    if (button) button->setLoading(false);
    if (outcome.held) co_return self->leaveHeld();
    if (!outcome.report) {
        // Handed in early, without the time-up sheet: the attempt goes on, its clock with it,
        // and the attempt's "Submit" asks again.
        if (!self->sheet_ && self->countdown_ && self->countdown_->remainingSeconds() > 0) {
            self->ended_ = false;
            self->countdown_->start();
        }
        startTask(QStringLiteral("custom report toast"),
                  BottomToast::showBottomToastOverlay(AppTokens::danger(self), self,
                                                      QStringLiteral("Could not load this attempt's report. Check your connection and press Submit again.")));
        co_return;
    }
    const CustomTestReportByCategoryModel& report = *outcome.report;
    self->completeSession();
    const QString title = self->launch_.record ? self->launch_.record->testName.value_or(QString()) : QString();
    if (self->sheet_) kit_host::close(self->sheet_);
    kit_host::openRoute(self, custom_tests::reportRoute(),
                        QVariantMap{{QStringLiteral("report"), QVariant::fromValue(report)},
                                    {QStringLiteral("title"), title},
                                    {QStringLiteral("userexamId"), self->launch_.userExamId},
                                    {QStringLiteral("examId"), examId}});
}
