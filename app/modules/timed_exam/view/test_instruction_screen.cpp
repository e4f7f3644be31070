#include "app/modules/timed_exam/view/test_instruction_screen.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/exam_duration.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/exam_report/exam_report.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/store/exam_launch.h"
#include "app/modules/timed_exam/store/exam_store.h"
#include "app/modules/timed_exam/store/held_test_submissions.h"
#include "app/modules/timed_exam/store/sectioned_resume.h"
#include "app/modules/timed_exam/store/test_start_rules.h"
#include "app/widgets/loading_box.h"
#include "app/modules/timed_exam/view/regular_section_preview.h"
#include "app/modules/timed_exam/view/sectioned_attempt_host.h"
#include "app/modules/timed_exam/view/test_instruction_content.h"
#include "app/modules/timed_exam/view/test_instruction_views.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/mcq_instruction_shell.h"
#include "app/widgets/page_scroll.h"
#include <QScrollArea>
#include "app/widgets/sheet_parts.h"
#include "app/widgets/attempt/section_plan.h"
#include "app/widgets/toast_floor.h"

using sheet_parts::CtaButton;
using test_data::TestData;

namespace {
namespace test_instruction_screen_detail {
QCoro::Task<void> awaitRoute(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

// Offline the API client queues the answer, so it is not lost with the store gone.
QCoro::Task<void> postTestAnswer(QPointer<TestCategoryStore> tests, ApiService::AnswerWrite write) {
    if (tests) {
        auto send = tests->userAnswerTest(write);
        co_await std::move(send);
    } else {
        const ApiService api;
        auto send = api.userAnswerExamTest(write);
        co_await std::move(send);
    }
}

// A test is submitted on the server by asking for its report by submission; the test's attempts
// are read again (the hub lists the new one) and the report opens on the analysis.
QCoro::Task<std::optional<SectionedAttemptHost::ResultPage>> submitTest(QPointer<TestCategoryStore> tests, TestExamPaperListModel paper,
                                                                        QString userExamId) {
    const ApiService api;
    auto submit = api.reportsByExam(userExamId);
    co_await std::move(submit);
    if (tests) {
        auto refresh = tests->onExamAttemptList(paper.sid.value_or(paper.sId.value_or(QString())));
        co_await std::move(refresh);
    }
    co_return SectionedAttemptHost::ResultPage{exam_report::kReportRoute,
                                               {{exam_report::kPaperKey, QVariant::fromValue(paper)}, {exam_report::kUserExamIdKey, userExamId}}};
}
}  // namespace test_instruction_screen_detail
}  // namespace

TestInstructionScreen::Inputs TestInstructionScreen::Inputs::fromArguments(const QVariantMap& arguments) {
    Inputs in;
    in.testType = arguments.value(QStringLiteral("type")).toString();
    const QVariant paper = arguments.value(QStringLiteral("testExamPaperListModel"));
    if (paper.canConvert<TestExamPaperListModel>()) in.paper = paper.value<TestExamPaperListModel>();
    in.hubId = arguments.value(QStringLiteral("id")).toString();
    in.userExamId = arguments.value(QStringLiteral("userExamId")).toString();
    in.continueKept = arguments.value(QStringLiteral("continueKept")).toBool();
    return in;
}

TestInstructionScreen::TestInstructionScreen(Inputs inputs, QWidget* parent) : QWidget(parent), in_(std::move(inputs)) {
    setObjectName(QStringLiteral("testInstructionScreen"));
    sectioned_ = in_.paper.isSectioned();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (sectioned_) {
        buildSectionedLayout();
        return;
    }
    shell_ = new McqInstructionShell({}, this);
    column->addWidget(shell_);
    refreshShell();
}

void TestInstructionScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (tests_) return;
    tests_ = AppScope::find<TestCategoryStore>(this);
    exams_ = AppScope::find<ExamStore>(this);
    attempts_ = AppScope::find<AttemptEngineServices>(this);
    if (tests_) connect(tests_, &TestCategoryStore::isLoadingChanged, this, [this] { setLoading(busy_ || tests_->isLoading()); });
    setLoading(tests_ && tests_->isLoading());
    checkForPausedSession();
    if (in_.continueKept && !keptContinued_) {
        keptContinued_ = true;
        if (const auto saved = pausedSectioned(in_.paper.sId.value_or(QString())))
            startTask(QStringLiteral("TestInstruction.sectioned continue"), continueSectioned(*saved));
    }
}

void TestInstructionScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->pop();
        return;
    }
    QWidget::keyPressEvent(event);
}

// A paused attempt of this test turns the start into "Resume Test"; the sectioned layout has no
// resume (its start is always a fresh one).
void TestInstructionScreen::checkForPausedSession() {
    if (!attempts_ || sectioned_) return;
    try {
        paused_ = test_start_rules::matchPausedSession(attempts_->sessions().listResumable(), in_.hubId, in_.userExamId);
    } catch (const std::exception& error) {
        qCDebug(lcTimedExam) << "saved sessions unreadable:" << error.what();
        return;
    }
    refreshShell();
}

void TestInstructionScreen::refreshShell() {
    if (!shell_) return;
    QPointer<TestInstructionScreen> self(this);
    test_instruction_content::ShellActions actions;
    actions.onStart = [self] {
        if (!self) return;
        if (self->paused_) {
            startTask(QStringLiteral("TestInstruction.resume"), self->resumePausedTest());
            return;
        }
        self->setAccepted(true);
        startTask(QStringLiteral("TestInstruction.start"), self->startExam());
    };
    actions.onMode = [self](bool sectionWise) {
        if (!self) return;
        self->mode_ = sectionWise ? ExamModeChoice::sectionWise : ExamModeChoice::normal;
        // After the redraw, so the chosen card keeps the keyboard focus.
        const int index = sectionWise ? 1 : 0;
        self->refreshShell();
        if (QWidget* extra = self->shell_->props().extra) {
            const auto cards = extra->findChildren<ModeOptionCard*>();
            if (index < cards.size()) cards[index]->setFocus(Qt::TabFocusReason);
        }
    };
    McqInstructionShell::Props props = test_instruction_content::shellProps(in_.paper, paused_, mode_ == ExamModeChoice::sectionWise, actions);
    props.isLoading = busy_ || (tests_ && tests_->isLoading());
    if (in_.paper.negativeMarking.value_or(false)) props.accentColor = AppTokens::warning(this);
    shell_->setProps(std::move(props));
}

void TestInstructionScreen::setLoading(bool loading) {
    if (shell_) shell_->setLoading(loading);
    if (sectionedStart_) {
        sectionedStart_->setLoading(loading);
        refreshStartOpacity();
    }
}

void TestInstructionScreen::setAccepted(bool accepted) {
    accepted_ = accepted;
    if (agreeRow_) agreeRow_->setTicked(accepted);
    refreshStartOpacity();
}

// The sectioned start stays pressable before the agreement (a press says what is missing), so
// only its opacity tells the student it is not ready: whole once agreed and idle, faded otherwise,
// easing between the two rather than jumping.
void TestInstructionScreen::refreshStartOpacity() {
    if (!startFade_) return;
    const double target = accepted_ && !sectionedStart_->loading() ? 1.0 : 0.55;
    if (qFuzzyCompare(startFade_->endValue().toDouble(), target)) return;
    auto* effect = static_cast<QGraphicsOpacityEffect*>(startFade_->targetObject());
    startFade_->stop();
    startFade_->setStartValue(effect->opacity());
    startFade_->setEndValue(target);
    startFade_->start();
}

void TestInstructionScreen::toast(const QString& message, const QColor& colour) {
    startTask(QStringLiteral("TestInstruction.toast"), BottomToast::showBottomToastOverlay(colour, this, message));
}

// ---- sectioned layout ----------------------------------------------------------------------------

void TestInstructionScreen::buildSectionedLayout() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    column->setSpacing(0);

    auto* top = new QWidget(this);
    top->setMinimumHeight(56);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(Space::s8, Space::s4, Space::s16, Space::s4);
    CustomButton::Props back;
    back.icon = QStringLiteral("arrow_back");
    back.textColor = &AppTokens::ink;
    back.height = 40;
    back.width = 40;
    back.radius = 20;
    back.onTap = [this] {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->pop();
    };
    auto* backButton = new CustomButton(back, top);
    backButton->setAccessibleName(QStringLiteral("Back"));
    topRow->addWidget(backButton);
    auto* title = new KitText(in_.paper.examName.value_or(QString()), [](const QObject* c) { return AppTokens::titleMd(c); }, top);
    title->setMaxLines(2);
    topRow->addWidget(title, 1);
    column->addWidget(top);

    PageScroll scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s16), Space::s12);
    scroll.body->setObjectName(QStringLiteral("SectionedInstructionBody"));
    QList<QWidget*> cards = test_instruction_content::sectionedCards(in_.paper, scroll.body);
    // The sections themselves come right under the banner.
    sections_ = new RegularSectionPreview(in_.hubId, in_.userExamId, RegularSectionPreview::productionBackend(this, in_.hubId, in_.userExamId),
                                          scroll.body);
    cards.insert(1, sections_);
    for (QWidget* card : cards) scroll.column->addWidget(card);
    scroll.column->addStretch(1);
    column->addWidget(scroll.area, 1);

    QWidget* bar = createBottomBar(this);
    bar->setObjectName(QStringLiteral("SectionedStartBar"));
    ToastFloor::keepToastsAbove(bar);
    bar->setFixedHeight(56 + Space::s16);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s8);
    barRow->setSpacing(Space::s16);
    agreeRow_ = new AgreeCheckRow(false, [this](bool ticked) { setAccepted(ticked); }, bar);
    barRow->addWidget(agreeRow_, 1);
    // Enabled before the agreement, so a press can say what is missing.
    sectionedStart_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Start Exam"), QString(), [this] {
        startTask(QStringLiteral("TestInstruction.start"), startExam());
    }, 50, bar);
    sectionedStart_->setTrailingIcon(QStringLiteral("arrow_forward"));
    sectionedStart_->setFixedWidth(220);
    auto* fade = new QGraphicsOpacityEffect(sectionedStart_);
    fade->setOpacity(0.55);
    sectionedStart_->setGraphicsEffect(fade);
    startFade_ = new QPropertyAnimation(fade, "opacity", this);
    startFade_->setDuration(180);
    startFade_->setEndValue(0.55);
    barRow->addWidget(sectionedStart_);
    column->addWidget(bar);
    setAccepted(false);
}

// ---- starts ----------------------------------------------------------------------------------------

QCoro::Task<void> TestInstructionScreen::startExam() {
    QPointer<TestInstructionScreen> self(this);
    if (!accepted_) {
        toast(QStringLiteral("Please agree to instructions"), ThemeManager::redAlert());
        co_return;
    }
    if (busy_ || !tests_ || !exams_) co_return;
    // A limit the exam could run no clock on is refused here, before the server holds an attempt
    // the student could only ever resume into the same refusal.
    const QString limit = in_.paper.timeDuration.value_or(QString());
    if (const QString refusal = ExamDuration::startRefusal(limit); !refusal.isEmpty()) {
        toast(refusal, AppTokens::danger(this));
        co_return;
    }
    // A section-wise attempt of this paper left part-way is offered first.
    if (const auto saved = pausedSectioned(in_.paper.sId.value_or(QString()))) {
        auto offer = offerPausedSectioned(*saved);
        const std::optional<bool> continued = co_await std::move(offer);
        if (!self || !continued) co_return;
        if (*continued) {
            startTask(QStringLiteral("TestInstruction.sectioned resume"), continueSectioned(*saved));
            co_return;
        }
    }
    const qint64 totalSeconds = parseDurationToSeconds(in_.paper.timeDuration.value_or(QString()));
    const bool sectionWise = mode_ == ExamModeChoice::sectionWise && !sectioned_ &&
                             test_start_rules::offersSectionWise(totalSeconds, int(in_.paper.totalQuestions.value_or(0)));
    // The exam would be refused its paused copy at the limit and close: asked here, before an
    // attempt is made that no one could reach again.
    if (!sectionWise) {
        auto limit = attempt_engine::refusedAtPauseLimit(this);
        const bool refused = co_await std::move(limit);
        if (!self || refused) co_return;
    }
    auto load = loadQuestions();
    co_await std::move(load);
    if (!self) co_return;
    startTask(QStringLiteral("trackExamStart"), AnalyticsService::trackExamStart(in_.paper.sId.value_or(QString())));
    if (sectionWise) {
        auto start = startExamSectioned(totalSeconds);
        co_await std::move(start);
    } else {
        auto start = startExamApiCall();
        co_await std::move(start);
    }
    if (!self) co_return;
    busy_ = false;
    setLoading(tests_ && tests_->isLoading());
}

// The exam shows the exam store's questions; the paper carries them too, for the local session.
// The page is busy from here until its caller is done; a modal box covers the load.
QCoro::Task<void> TestInstructionScreen::loadQuestions() {
    QPointer<TestInstructionScreen> self(this);
    busy_ = true;
    setLoading(true);
    QWidget* box = showLoadingDialog(this);
    auto load = exams_->onMcqQuestionListCall(in_.paper.sId.value_or(QString()), QString::fromLatin1(test_start_rules::kAllQuestions));
    co_await std::move(load);
    if (!self || !exams_) co_return;
    kit_host::close(box);
    if (!exams_->questionList().isEmpty()) in_.paper.test = exams_->questionList();
    // Offline the paper's own questions (when the hub had them) are still answerable.
    else if (in_.paper.test && !in_.paper.test->isEmpty()) exams_->setData(*in_.paper.test, QStringLiteral("McqExam"));
}

// Records the visit and creates the attempt; the new id, or empty (the refusal's message shown;
// offline or a failure without a message: the store has logged it and nothing opens).
QCoro::Task<QString> TestInstructionScreen::createUserExam(test_start_rules::StartWindow window) {
    QPointer<TestInstructionScreen> self(this);
    const QString examId = in_.paper.sId.value_or(QString());
    auto history = tests_->onCreateTestHistoryCall(examId, QStringLiteral("exam"));
    co_await std::move(history);
    if (!self || !tests_) co_return QString();
    const QString type = QString::fromLatin1(test_start_rules::kAllQuestions);
    auto create = tests_->startCreateExam(examId, window.start, window.end, false, type, examId);
    const QString userExamId = co_await std::move(create);
    if (!self || !tests_) co_return QString();
    const auto& created = tests_->startExam();
    const QString message = created && created->err ? created->err->message.value_or(QString()) : QString();
    if (!message.isEmpty()) {
        toast(message, AppTokens::danger(this));
        co_return QString();
    }
    co_return userExamId;
}

QCoro::Task<void> TestInstructionScreen::startExamApiCall() {
    QPointer<TestInstructionScreen> self(this);
    const int count = int(in_.paper.test ? in_.paper.test->size() : in_.paper.totalQuestions.value_or(0));
    auto create = createUserExam(test_start_rules::startWindow(Clock::now(), in_.paper.timeDuration.value_or(QString()), count));
    const QString userExamId = co_await std::move(create);
    if (!self || userExamId.isEmpty()) co_return;
    // A paper that has no questions, or that did not arrive, opens no sitting: the student stays
    // here and can start again.
    if (!in_.paper.test || in_.paper.test->isEmpty()) co_return toast(QStringLiteral("Exam Paper Not Found!"), AppTokens::danger(this));
    openExam(userExamId, QString());
}

// Three sections with their own timers, played by the section-by-section player; every answer
// goes to the server on its own as it is given.
QCoro::Task<void> TestInstructionScreen::startExamSectioned(qint64 totalSeconds) {
    QPointer<TestInstructionScreen> self(this);
    auto create = createUserExam(test_start_rules::spanWindow(Clock::now(), totalSeconds));
    const QString userExamId = co_await std::move(create);
    if (!self || userExamId.isEmpty()) co_return;
    if (!in_.paper.test || in_.paper.test->isEmpty())
        co_return toast(QStringLiteral("Could not load questions for this exam. Please try again."), AppTokens::danger(this));
    SectionedAttemptKeep::Saved attempt;
    attempt.userExamId = userExamId;
    for (const TestData& q : *in_.paper.test) attempt.questionIds << q.sId.value_or(QString());
    attempt.sections = synthesizeSections(int(totalSeconds), int(in_.paper.test->size()));
    openSectionedPlayer(std::move(attempt), false);
}

std::optional<SectionedAttemptKeep::Saved> TestInstructionScreen::pausedSectioned(const QString& examId) const {
    if (examId.isEmpty()) return std::nullopt;
    if (auto kept = TestSectionedResume(Preferences::instance()).peek(examId)) return kept;
    if (!attempts_) return std::nullopt;
    if (const auto card = sectioned_resume::peek(attempts_->smartResume(), examId)) return sectioned_resume::savedOf(*card);
    return std::nullopt;
}

QCoro::Task<std::optional<bool>> TestInstructionScreen::offerPausedSectioned(SectionedAttemptKeep::Saved saved) {
    QPointer<TestInstructionScreen> self(this);
    const QString examId = in_.paper.sId.value_or(QString());
    auto asked = SectionedResumePrompt::ask(this, sectioned_resume::promptTexts(sectioned_resume::snapshotOf(saved, examId), Clock::nowMs()));
    const QVariant answer = co_await std::move(asked);
    if (!self || !answer.isValid()) co_return std::nullopt;
    // A fresh start leaves the kept attempt where it is: the new attempt's first save takes its
    // place, and until then the kept one is still offered at the next start.
    co_return answer.toBool();
}

// The section-by-section player over the paper's questions in the attempt's order, fresh or
// where the kept attempt stopped. Its end submits the test and opens its report in the player's
// place; a submission that cannot reach the server now is held and sent once it can.
void TestInstructionScreen::openSectionedPlayer(SectionedAttemptKeep::Saved attempt, bool resumed) {
    const QString examId = in_.paper.sId.value_or(QString());
    const TestExamPaperListModel paper = in_.paper;
    QPointer<TestCategoryStore> tests = tests_;
    QPointer<AttemptEngineServices> services(attempts_);
    QPointer<HeldTestSubmissions> held = AppScope::find<HeldTestSubmissions>(this);
    SectionedAttemptHost::Setup setup;
    setup.ownerId = examId;
    setup.title = in_.paper.examName.value_or(QStringLiteral("Test"));
    setup.mode = AttemptMode::test;
    setup.questions = test_start_rules::attemptQuestions(in_.paper.test.value_or(QList<TestData>()));
    setup.attempt = std::move(attempt);
    setup.resumed = resumed;
    setup.leaveMessage = QStringLiteral("Your answers and the section's time left are kept. Continue from this test's page.");
    setup.unsentNotice = held ? HeldTestSubmissions::notice()
                              : QStringLiteral("Couldn't submit yet: your answers are kept on this device. Open this test again to submit them.");
    SectionedAttemptHost::Backend backend;
    backend.postAnswer = [tests](ApiService::AnswerWrite write) { return test_instruction_screen_detail::postTestAnswer(tests, std::move(write)); };
    backend.submit = [tests, paper](QString userExamId) { return test_instruction_screen_detail::submitTest(tests, paper, userExamId); };
    backend.handOver = [held, examId](QString userExamId) {
        if (!held) return false;
        held->hold(userExamId, examId);
        return true;
    };
    const int total = int(setup.questions.size());
    // Kept, the attempt is a paused timed test for every place that offers one (the launch
    // prompt, the home's paused attempts), which brings the student back here to continue it.
    const QString paperJson = QString::fromStdString(paper.toJson().dump());
    // A fresh start over a kept attempt leaves that one offered until this attempt's first keep
    // takes its place: then the paper has one paused attempt again.
    const auto before = TestSectionedResume(Preferences::instance()).peek(examId);
    const QString replaced = before && before->userExamId != setup.attempt.userExamId ? before->userExamId : QString();
    backend.kept = [services, examId, title = setup.title, total, paperJson, replaced](const SectionedAttemptKeep::Saved& saved) {
        if (!services) return;
        if (!replaced.isEmpty()) {
            sectioned_resume::forget(services->smartResume(), replaced);
            services->sessions().deleteSessionById(replaced);
        }
        sectioned_resume::save(services->smartResume(), examId, title, total, saved.userExamId, saved.sections, saved.progress);
        services->sessions().keepRecord(sectioned_resume::sessionOf(saved, examId, title, paperJson));
    };
    backend.forgotten = [services, userExamId = setup.attempt.userExamId] {
        if (!services) return;
        sectioned_resume::forget(services->smartResume(), userExamId);
        services->sessions().deleteSessionById(userExamId);
    };
    openSectioned(SectionedAttemptHost::createPage(std::move(setup), TestSectionedResume(Preferences::instance()), std::move(backend)));
}

// Reopens a kept section-wise attempt where it stopped (the same attempt on the server), loading
// the paper first when the hub gave none; its questions in the order it was started with.
QCoro::Task<void> TestInstructionScreen::continueSectioned(SectionedAttemptKeep::Saved saved) {
    QPointer<TestInstructionScreen> self(this);
    if (!in_.paper.test || in_.paper.test->isEmpty()) {
        const QString id = in_.paper.sId.value_or(QString());
        if (id.isEmpty())
            co_return toast(QStringLiteral("Cannot resume — exam id missing. Please re-open from MCQ Bank."), AppTokens::danger(this));
        QList<TestData> questions;
        try {
            const ApiService api;
            auto load = api.getExamQuestionsList(QString::fromLatin1(test_start_rules::kAllQuestions), id);
            questions = co_await std::move(load);
        } catch (const std::exception& error) {
            qCDebug(lcTimedExam) << "sectioned resume paper:" << error.what();
            if (self) toast(QStringLiteral("Could not load the question paper. Check your connection and try again."), AppTokens::danger(this));
            co_return;
        }
        if (!self) co_return;
        in_.paper.test = questions;
        if (questions.isEmpty()) co_return toast(QStringLiteral("Question paper is empty. Please contact support."), AppTokens::danger(this));
    }
    if (saved.questionIds.isEmpty()) {
        // Left by an earlier version, which kept no order: the paper's, as it was started with.
        for (const TestData& q : *in_.paper.test) saved.questionIds << q.sId.value_or(QString());
    } else {
        const QList<TestData> ordered = SectionedAttemptKeep::inAttemptOrder(*in_.paper.test, saved.questionIds);
        if (ordered.isEmpty())
            co_return toast(QStringLiteral("Could not load the question paper. Check your connection and try again."), AppTokens::danger(this));
        in_.paper.test = ordered;
    }
    openSectionedPlayer(std::move(saved), true);
}

// In place of this page: this page leaves first, then the attempt opens on the same navigator,
// so closing the attempt returns to the hub.
void TestInstructionScreen::openSectioned(QWidget* attempt) {
    Navigator* nav = Navigator::of(this);
    if (!nav) {
        delete attempt;
        return;
    }
    auto route = std::make_shared<PageRoute>(RouteTransition::platform, RouteSettings{QStringLiteral("sectionedAttempt"), {}},
                                             [attempt] { return attempt; });
    nav->pop();
    startTask(QStringLiteral("TestInstruction.open sectionedAttempt"), test_instruction_screen_detail::awaitRoute(nav->push(route)));
}

// "Resume Test" continues the paused attempt itself: its answers, position and time left come
// from the saved session, and no second attempt is created on the server.
QCoro::Task<void> TestInstructionScreen::resumePausedTest() {
    QPointer<TestInstructionScreen> self(this);
    if (!paused_ || busy_ || !exams_ || !attempts_) co_return;
    const McqSessionState session = *paused_;
    attempts_->resume().setPendingResume(session);
    auto load = loadQuestions();
    co_await std::move(load);
    if (!self) co_return;
    busy_ = false;
    setLoading(tests_ && tests_->isLoading());
    if (!in_.paper.test || in_.paper.test->isEmpty())
        co_return toast(QStringLiteral("Could not load the test paper. Pull to refresh and try Resume again."), AppTokens::danger(this));
    setAccepted(true);
    openExam(session.userExamId.value_or(QString()), test_start_rules::remainingTimeOf(session));
}

void TestInstructionScreen::openExam(const QString& userExamId, const QString& remainingTime) {
    ExamLaunch launch;
    launch.paper = in_.paper;
    launch.id = in_.paper.sId.value_or(QString());
    launch.userexamId = userExamId;
    launch.remainingTime = remainingTime;
    launch.type = QStringLiteral("McqExam");
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    // In place of this page, so leaving the exam returns to the hub.
    startTask(QStringLiteral("TestInstruction.open examScreen"),
              test_instruction_screen_detail::awaitRoute(nav->pushReplacementNamed(QStringLiteral("examScreen"), launch.toArguments())));
}
