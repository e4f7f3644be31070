#include "app/modules/sectioned_exam/view/section_exam_screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/widgets/attempt/attempt_answer_bar.h"
#include "app/widgets/attempt/attempt_answer_body.h"
#include "app/widgets/attempt/attempt_palette_button.h"
#include "app/widgets/attempt/attempt_progress_row.h"
#include "app/widgets/attempt/attempt_question_heading.h"
#include "app/widgets/attempt/attempt_question_pane.h"
#include "app/widgets/attempt/attempt_text_size_button.h"
#include "app/widgets/attempt/attempt_view_makers.h"
#include "app/widgets/attempt/once_per_turn.h"
#include "app/modules/sectioned_exam/view/palette_summary_strip.h"
#include "app/modules/sectioned_exam/view/section_ending.h"
#include "app/modules/sectioned_exam/view/section_exam_pallet.h"
#include "app/modules/sectioned_exam/view/section_notice_dialog.h"
#include "app/modules/sectioned_exam/view/section_rail_blocks.h"
#include "app/modules/sectioned_exam/view/section_side_rail_palette.h"
#include "app/modules/sectioned_exam/view/section_timer_band.h"
#include "app/modules/sectioned_exam/view/strict_mock_badge.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/save_indicator.h"
#include "app/widgets/attempt/section_transition_overlay.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;
using test_data::TestData;
namespace rules = section_screen_rules;

namespace {
namespace section_exam_detail {

constexpr int kMiniPaletteFrom = 5;
constexpr int kRailSubmitUnder = 301;

// The timed exam's question and option views, the options in this screen's look; each card is
// read out by its letter alone.
// The enlarged view of an option's picture opens over this page and flies out of the picture's
// own box; the tag the picture goes by (set with each question) names it by question and option.
AttemptViewMakers namedOptionViews() {
    AttemptViewMakers makers = timed_exam::examViewMakers();
    const auto name = [](QWidget* card, const AnswerOptionWithShare& option) {
        card->setAccessibleName(QStringLiteral("Option %1").arg(option.value.value_or(QString())));
    };
    makers.makeCard = [make = makers.makeCard, name](const AnswerOptionWithShare& option, bool chosen, std::function<void()> onTap, QWidget* parent) {
        QWidget* card = make(option, chosen, std::move(onTap), parent);
        timed_exam::setOptionLook(card, SectionExamScreen::optionLook());
        name(card, option);
        return card;
    };
    makers.showOption = [show = makers.showOption, name](QWidget* card, const AnswerOptionWithShare& option, bool chosen) {
        show(card, option, chosen);
        name(card, option);
    };
    return makers;
}

}  // namespace section_exam_detail
}  // namespace

using namespace section_exam_detail;

QuestionLook SectionExamScreen::optionLook() {
    // The width shares are the other timed attempts'; the picture's box is lower here.
    const QuestionLook tiered = tieredAttemptQuestionLook();
    QuestionLook look;
    look.optionTextWidthShare = tiered.optionTextWidthShare;
    look.optionImageWidthShare = tiered.optionImageWidthShare;
    look.optionImageHeight = 220;
    return look;
}

SectionExamScreen::SectionExamScreen(SectionExamArgs args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("SectionExamScreen"));
    setAccessibleName(QStringLiteral("Section exam"));
    setFocusPolicy(Qt::StrongFocus);
}

SectionExamScreen::~SectionExamScreen() {
    // In this order: no more hand-off, no more ticks, then the section state, then the engine.
    if (handoff_) handoff_->pop(this);
    if (overall_) overall_->dispose();
    if (section_) section_->dispose();
    // Only this screen's own section is reset: a next section started meanwhile keeps its
    // questions and its periodic save.
    if (store_ && begun_) store_->releaseSection(epoch_);
    if (services_) {
        // However the screen closes (pause, exit, the program quitting), it lets go of the session
        // record it took, saved as it stands: left current, the periodic save would keep writing a
        // paused attempt back after another sitting of the program has submitted it. The next
        // section's screen has taken a record of its own by then and keeps it.
        if (sessionGeneration_) services_->sessions().releaseSessionOf(sessionGeneration_);
        try {
            services_->engine().detach();
        } catch (const std::exception& e) {
            qCDebug(lcSectionedExam) << "engine detach:" << e.what();
        }
    }
}

std::optional<HandoffState> SectionExamScreen::buildHandoffState() const {
    if (args_.userexamId.isEmpty()) return std::nullopt;
    const int index = store_ ? store_->currentQuestionIndex() : 0;
    const int total = int(args_.paper.test.value_or(QList<TestData>()).size());
    const QString name = args_.paper.examName.value_or(QString());
    HandoffState s;
    s.type = HandoffType::mockExam;
    s.sessionId = args_.userexamId;
    s.data = Json{{"session_id", args_.userexamId.toStdString()}, {"exam_id", args_.id.toStdString()}, {"question_index", index},
                  {"total_questions", total}, {"title", name.toStdString()}, {"is_mock", true}};
    s.previewText = QStringLiteral("%1 · Q%2/%3").arg(name.isEmpty() ? QStringLiteral("Test") : name).arg(index + 1).arg(total);
    return s;
}

// ---- start-up ----------------------------------------------------------------------------

void SectionExamScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (begun_) return;
    store_ = AppScope::find<SectionExamStore>(this);
    if (!store_) {
        qCWarning(lcSectionedExam) << "no section store in this window";
        return;
    }
    begun_ = true;
    epoch_ = store_->sectionEpoch();
    testStore_ = AppScope::find<TestCategoryStore>(this);
    services_ = AppScope::find<AttemptEngineServices>(this);
    fontScale_ = AppScope::find<ExamFontScale>(this);
    if (services_) {
        feed_ = attempt_engine::createAttemptFeed(services_->engine(), this);
        connect(&services_->lifecycle(), &AppLifecycle::stateChanged, this, &SectionExamScreen::didChangeAppLifecycleState);
        attempt_engine::keepOnWindowClose(this, services_->closeSaves(), [this] { return keepBeforeClose(); });
    }
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    buildChrome();
    startTask(QStringLiteral("SectionExamScreen.init"), init());
    bootSessionPersistence();
}

QCoro::Task<void> SectionExamScreen::init() {
    QPointer<SectionExamScreen> self(this);
    store_->setUserExamId(args_.userexamId);
    // The section's questions: the hub put them in the store; else the lists handed over; else
    // the server.
    if (store_->questionList().isEmpty() && !args_.questionList.isEmpty() && !args_.questionList.first().isEmpty()) {
        int at = -1;
        for (int i = 0; i < args_.sectionsList.size(); ++i)
            if (args_.sectionsList[i].sectionId == args_.sectionData.sectionId) at = i;
        const QList<TestData> source = at >= 0 && at < args_.questionList.size() && !args_.questionList[at].isEmpty() ? args_.questionList[at]
                                                                                                                      : args_.questionList.first();
        store_->setSectionData(source, args_.paper, std::nullopt);
    }
    if (store_->questionList().isEmpty() && args_.sectionData.sectionId) {
        try {
            auto load = store_->onTestApiCall(*args_.sectionData.sectionId);
            co_await std::move(load);
        } catch (const std::exception& e) {
            qCWarning(lcSectionedExam).noquote() << "init: Error loading questions from API: " << e.what();
        }
        if (!self || !store_) co_return;
    }
    if (args_.isResuming) {
        auto reload = reloadResumedAnswers();
        co_await std::move(reload);
        if (!self || !store_) co_return;
    }

    const QString overallText = args_.isResuming ? rules::resumeRemainingHms(store_->timeDuration(), resumedOverallElapsed()) : store_->timeDuration();
    QString sectionText = args_.sectionData.timeDuration.value_or(QStringLiteral("00:00:15"));
    if (args_.isResuming) sectionText = rules::resumeRemainingHms(sectionText, args_.resumeElapsedSeconds);
    // A duration the countdown cannot read would leave the section without an end: such a
    // section runs 15 seconds and the student is told, so the attempt still moves on.
    const auto makeCountdown = [this](const QString& text, const QString& fallback) -> CountdownTimer* {
        try {
            return new CountdownTimer(text, this);
        } catch (const TimeFormatError&) {
            qCWarning(lcSectionedExam) << "unreadable duration" << text;
            startTask(QStringLiteral("SectionExamScreen.badTime"),
                      BottomToast::showSnackBar(this, QStringLiteral("This section's time could not be read; it ends in 15 seconds."),
                                                AppTokens::warning(this), 4000));
            return new CountdownTimer(fallback, this);
        }
    };
    section_ = makeCountdown(sectionText, QStringLiteral("00:00:15"));
    overall_ = makeCountdown(overallText, QStringLiteral("00:00:15"));
    connect(overall_, &CountdownTimer::timeTextChanged, this, &SectionExamScreen::refreshTimers);
    connect(section_, &CountdownTimer::timeTextChanged, this, &SectionExamScreen::refreshTimers);

    if (args_.isResuming && !store_->questionList().isEmpty()) {
        const int index = qBound(0, args_.resumeQuestionIndex, int(store_->questionList().size()) - 1);
        store_->changeIndex(index);
        qCInfo(lcSectionedExam).noquote() << "[resumeMock] section-exam restored sectionId=" << args_.sectionData.sectionId.value_or(QString())
                                          << " index=" << index << " elapsed=" << args_.resumeElapsedSeconds
                                          << " wallClock=" << args_.resumeWallClockElapsedSeconds << " overall=" << overallText
                                          << " section=" << sectionText;
    }
    running_ = true;
    overall_->start({});
    section_->start([this] { startTask(QStringLiteral("SectionExamScreen.timeUp"), onSectionTimeUp()); });
    store_->startTimer();
    refresh();
    refreshTimers();
    emit started();
}

// A resumed section shows the choices the server already holds, without sending them again.
QCoro::Task<void> SectionExamScreen::reloadResumedAnswers() {
    QPointer<SectionExamScreen> self(this);
    if (args_.userexamId.isEmpty() || !args_.sectionData.sectionId) co_return;
    try {
        const ApiService api;
        auto load = api.getRegularSectionQuestions(args_.id, *args_.sectionData.sectionId, args_.userexamId);
        const QList<TestData> questions = co_await std::move(load);
        if (!self || !store_ || questions.isEmpty()) co_return;
        store_->resumeSection(questions, args_.paper, std::nullopt, args_.userexamId);
    } catch (const std::exception& e) {
        qCWarning(lcSectionedExam) << "resume: answers not reloaded:" << e.what();
    }
}

void SectionExamScreen::bootSessionPersistence() {
    if (args_.userexamId.isEmpty() || !services_) return;
    McqSessionPersistence& sessions = services_->sessions();
    const std::optional<McqSessionState> pending = services_->resume().consumePendingResume();
    if (pending && pending->userExamId == args_.userexamId) {
        sessions.attachExistingSession(*pending);
        sessionGeneration_ = sessions.sessionGeneration();
        store_->setSavesEachAnswer(false);
        return;
    }
    // An attempt that already went on over the limit (an earlier section of it, or the same one
    // taken up again from the server) has told the student: its next screens are not told again.
    const bool toldBefore = sessions.unkeptMock(args_.userexamId).has_value();
    try {
        sessions.startSession(section_rules::newSectionSession(args_.paper, args_.userexamId, args_.id, keptUsedSeconds()));
        sessionGeneration_ = sessions.sessionGeneration();
        store_->setSavesEachAnswer(false);
        persistSectionProgress();
    } catch (const PausedSessionLimitReachedException& e) {
        // The attempt goes on with no copy of its answers on the device: only the server keeps
        // them, so each is sent as it is given.
        store_->setSavesEachAnswer(true);
        if (toldBefore) return;
        const QString text = QStringLiteral("You already have %1 paused exams — the maximum is %2. Submit or discard one before starting a new "
                                            "attempt. Tap \"Manage\" to see your paused exams and discard one.")
                                 .arg(e.current())
                                 .arg(e.max());
        startTask(QStringLiteral("SectionExamScreen.pauseLimit"), showPauseLimit(text));
    }
}

QCoro::Task<void> SectionExamScreen::showPauseLimit(QString text) {
    QPointer<SectionExamScreen> self(this);
    auto asked = SectionNoticeDialog::ask(this, {QStringLiteral("You've hit the pause limit"), text, QStringLiteral("Back"), QStringLiteral("Manage"), true});
    const bool manage = co_await std::move(asked);
    if (!self || !self->isVisible()) co_return;
    // After "Manage" the leave question waits until the student has finished with the paused
    // sessions (asked at once it would cover their sheet). Either way the leave question follows,
    // and it keeps the attempt open: the section goes on without a kept session of its own.
    if (manage) {
        auto sheet = attempt_engine::showPausedSessionsSheet(this);
        co_await std::move(sheet);
        if (!self || !self->isVisible()) co_return;
    }
    // Straight to the leave question: the back rule would step to the previous question of an
    // attempt resumed past its first.
    auto shown = showMockInProgress();
    co_await std::move(shown);
}

// The mock's time used when this screen began: what earlier sections left of the overall time
// (the store holds it for this section), and what a resumed section had run.
qint64 SectionExamScreen::overallUsedAtStart() const {
    const qint64 total = rules::hmsToSeconds(rules::effectiveTotalHms(args_.paper).value_or(QString()));
    const qint64 left = rules::hmsToSeconds(store_ ? store_->timeDuration() : QString());
    const qint64 resumed = args_.isResuming ? std::max(args_.resumeWallClockElapsedSeconds, args_.resumeElapsedSeconds) : 0;
    return std::max<qint64>(0, total - left) + resumed;
}

// A resumed attempt's time runs from the server's start of its section, read at the moment it
// is asked (the section's questions and answers may have taken a while to come): the overall
// clock and the kept session's start both take it from here, so a resume offer made later tells
// the time the clock shows. The figure the hub handed over holds when it is further.
qint64 SectionExamScreen::resumedOverallElapsed() const {
    const qint64 handed = args_.resumeWallClockElapsedSeconds > 0 ? args_.resumeWallClockElapsedSeconds : args_.resumeElapsedSeconds;
    if (testStore_)
        if (const auto server = rules::serverElapsed(testStore_->getSectionList(), args_.sectionCreatedAt, Clock::now()))
            return std::max(handed, server->overall);
    return handed;
}

qint64 SectionExamScreen::keptUsedSeconds() const { return args_.isResuming ? resumedOverallElapsed() : overallUsedAtStart(); }

void SectionExamScreen::persistSectionProgress(bool move) {
    if (!services_ || !store_) return;
    try {
        const SectionProgress progress = section_rules::sectionProgress(args_.sectionsList, args_.sectionData, store_->getSectionListModel(),
                                                                        store_->ansList(), store_->currentQuestionIndex());
        if (move) services_->sessions().moveInSection(progress);
        else services_->sessions().updateSectionProgress(progress);
        // An attempt over the pause limit has no session: its note keeps the place instead.
        services_->sessions().noteUnkeptProgress(args_.userexamId, progress);
    } catch (const std::exception& e) {
        qCDebug(lcSectionedExam) << "progress not kept:" << e.what();
    }
}

// ---- layout ------------------------------------------------------------------------------

void SectionExamScreen::buildChrome() {
    // The whole page sits in the section transition listener, whose notice covers it when a
    // section's time runs out.
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* whole = new QWidget;
    transitions_ = new SectionTransitionListener(whole, feed_, this);
    outer->addWidget(transitions_);
    auto* column = new QVBoxLayout(whole);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    column->addWidget(new AttemptProgressRow(feed_, this));

    body_ = new QStackedWidget(this);
    auto* loading = new QWidget(body_);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* spinner = new KitSpinner(36, 3, &AppTokens::accent, loading);
    spinner->setAccessibleName(QStringLiteral("Loading questions"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    body_->addWidget(loading);

    auto* page = new QWidget;
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildMainColumn(page), 1);
    railHolder_ = new QWidget(page);
    railHolder_->setFixedWidth(kRailWidth);
    auto* railColumn = new QVBoxLayout(railHolder_);
    railColumn->setContentsMargins(0, 0, 0, 0);
    railColumn->setSpacing(0);
    rail_ = new SectionSideRailPalette([this](int i) { jump(i); }, railHolder_);
    const QString name = args_.paper.examName.value_or(QString());
    if (!name.isEmpty()) {
        auto* caption = new KitText(name, [](const QObject* c) { return AppTokens::caption(c); }, rail_);
        caption->setSingleLine();
        rail_->setHeader(caption);
    }
    railColumn->addWidget(rail_, 1);
    railSubmit_ = new CtaButton(CtaButton::Kind::danger, QStringLiteral("Submit Exam"), QStringLiteral("check"),
                                [this] { startTask(QStringLiteral("SectionExamScreen.railSubmit"), showSubmitConfirmation()); }, 48, railHolder_);
    railSubmit_->setAccessibleName(QStringLiteral("Submit Exam"));
    railSubmit_->hide();
    auto* submitRow = new QHBoxLayout;
    submitRow->setContentsMargins(Space::s16, Space::s8, Space::s16, Space::s16);
    submitRow->addWidget(railSubmit_);
    railColumn->addLayout(submitRow);
    row->addWidget(railHolder_);

    ExamKeyboardShortcuts::Actions keys;
    keys.next = [this] { startTask(QStringLiteral("SectionExamScreen.next"), next()); };
    keys.previous = [this] { startTask(QStringLiteral("SectionExamScreen.previous"), previous()); };
    keys.selectOption = [this](int i) {
        // A, B, C, D only for options the question has.
        if (store_ && store_->question() && i < store_->question()->options.value_or(QList<AnswerOptionWithShare>()).size()) selectOption(i);
    };
    keys.toggleReview = [this] { toggleMark(); };
    keys.toggleGuess = [this] {
        if (store_ && store_->selectedOptionIndex() >= 0) toggleGuess();
    };
    keys.jump = [this](int i) { jump(i); };
    shortcuts_ = new ExamKeyboardShortcuts(page, keys, 0, body_);
    answering_->setKeys(shortcuts_);
    body_->addWidget(shortcuts_);
    // The focus the screen is given (by the navigator, a click on its bar, a closing dialog)
    // goes to the exam's keys.
    setFocusProxy(shortcuts_);
    column->addWidget(body_, 1);

    SectionExamPallet::Inputs inputs;
    inputs.userExamId = args_.id;
    inputs.title = args_.paper.examName.value_or(QString());
    inputs.sectionData = args_.sectionData;
    inputs.questionList = args_.questionList;
    inputs.sectionsList = args_.sectionsList;
    inputs.holdSubmitUntilLastSection = true;
    inputs.isLastSection = args_.isLastSection;
    pallet_ = new SectionExamPallet(*store_, inputs, this);
    pallet_->hide();
    connect(pallet_, &SectionExamPallet::closeRequested, pallet_, &QWidget::hide);
    connect(pallet_, &SectionExamPallet::submitRequested, this, [this] {
        pallet_->hide();
        startTask(QStringLiteral("SectionExamScreen.sheet"), openBottomSheet());
    });

    connect(store_, &SectionExamStore::isLoadingChanged, this, &SectionExamScreen::refresh);
    connect(store_, &SectionExamStore::questionListChanged, this, &SectionExamScreen::refresh);
    connect(store_, &SectionExamStore::questionChanged, this, &SectionExamScreen::refresh);
    connect(store_, &SectionExamStore::controlsChanged, this, &SectionExamScreen::refresh);
    connect(store_, &SectionExamStore::ansListChanged, this, &SectionExamScreen::refreshPalettes);
    connect(store_, &SectionExamStore::sectionListChanged, this, &SectionExamScreen::refreshPalettes);
    connect(store_, &SectionExamStore::notice, this, [this](const QString& message) {
        startTask(QStringLiteral("SectionExamScreen.notice"), BottomToast::showSnackBar(this, message, AppTokens::danger(this), 4000));
    });
    connect(store_, &SectionExamStore::routeRequested, this, [this](const QString& route) { kit_host::openRoute(this, route); });
    palettes_ = new OncePerTurn([this] { redrawPalettes(); }, this);
    SectionEnding::Host host{[this] { return overall_; }, [this] { return section_; }, [this] { running_ = false; }};
    ending_ = new SectionEnding(this, args_, store_, testStore_, services_, std::move(host));
    updateLayoutMode();
    refresh();
}

QWidget* SectionExamScreen::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("SectionExamAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s16, 10, Space::s16, 10);
    row->setSpacing(Space::s12);
    paletteIcon_ = new AttemptPaletteButton([this] { openPalletDrawer(); }, bar);
    row->addWidget(paletteIcon_);
    row->addStretch(1);
    row->addWidget(new SaveIndicator(feed_, bar));
    row->addWidget(new AttemptTextSizeButton(fontScale_, bar));
    auto* help = new ExamShortcutsHelpButton(bar);
    help->setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    row->addWidget(help);
    row->addStretch(1);
    row->addWidget(new StrictMockBadge(bar));
    return bar;
}

QWidget* SectionExamScreen::buildMainColumn(QWidget* parent) {
    AttemptAnswerBody::Actions actions{[this](int i) { selectOption(i); }, [this](int i) { jump(i); },
                                       [this] { startTask(QStringLiteral("SectionExamScreen.skip"), skip()); }};
    answering_ = new AttemptAnswerBody(namedOptionViews(), feed_, fontScale_, actions, parent);
    band_ = new SectionTimerBand(answering_);
    answering_->addAbove(band_);
    summary_ = new PaletteSummaryStrip(answering_);
    answering_->addAbove(summary_);
    return answering_;
}

void SectionExamScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (pallet_) pallet_->setGeometry(rect());
    updateLayoutMode();
}

void SectionExamScreen::updateLayoutMode() {
    if (!body_) return;
    const bool wide = width() >= kWideBody;
    // The drawer's button wherever the rail is not there to show the sections.
    paletteIcon_->setHidden(wide && window()->width() >= kNarrow);
    if (wide == railHolder_->isHidden()) {
        railHolder_->setHidden(!wide);
        refreshPalettes();
    }
}

void SectionExamScreen::refresh() {
    if (!store_ || !body_) return;
    const bool waiting = store_->isLoading() || store_->questionList().isEmpty();
    body_->setCurrentIndex(waiting ? 0 : 1);
    const int count = int(store_->questionList().size());
    shortcuts_->setQuestionCount(count);
    answering_->heading()->setTexts(headerLeftText(), headerRightText());
    refreshQuestion();
    refreshBottomBar();
    refreshPalettes();
}

bool SectionExamScreen::loadingShown() const { return body_ && body_->currentIndex() == 0; }

QString SectionExamScreen::headerLeftText() const {
    return store_ ? QString::number(store_->currentQuestionIndex() + 1) + QLatin1Char('.') : QString();
}

QString SectionExamScreen::headerRightText() const {
    if (!store_) return {};
    return QStringLiteral("Q %1 / %2").arg(store_->currentQuestionIndex() + 1).arg(store_->questionList().size(), 2, 10, QLatin1Char('0'));
}

void SectionExamScreen::refreshQuestion() {
    const auto& q = store_->question();
    const QString key = q ? q->sId.value_or(QString()) + QLatin1Char('#') + QString::number(store_->currentQuestionIndex()) : QString();
    AttemptQuestionPane* pane = answering_->pane();
    // The card clicked last has the focus: the keys go back to the exam when another question
    // comes, or the focus would stay on a card of the question that left.
    if (key != pane->shownKey() && shortcuts_ && pane->holdsFocus()) shortcuts_->setFocus(Qt::OtherFocusReason);
    pane->showQuestion(q ? &*q : nullptr, key, store_->selectedOptionIndex());
    // The option pictures go by the question and the option's place, not by their address: two
    // options (or two questions) may show the same picture.
    const QString questionId = q ? q->sId.value_or(QString()) : QString();
    const QList<QWidget*> cards = pane->optionCards();
    for (int i = 0; i < cards.size(); ++i)
        timed_exam::setOptionHeroTag(cards[i], QStringLiteral("section-attempt-opt-") + questionId + QLatin1Char('-') + QString::number(i));
}

QList<QWidget*> SectionExamScreen::optionCards() const { return answering_ ? answering_->pane()->optionCards() : QList<QWidget*>(); }
MarkGuessButton* SectionExamScreen::markButton() const { return answering_ ? answering_->answerBar()->mark() : nullptr; }
MarkGuessButton* SectionExamScreen::guessButton() const { return answering_ ? answering_->answerBar()->guess() : nullptr; }
PrevNextRow* SectionExamScreen::prevNextRow() const { return answering_ ? answering_->answerBar()->prevNext() : nullptr; }
MiniPaletteStrip* SectionExamScreen::miniPalette() const { return answering_ ? answering_->strip() : nullptr; }

void SectionExamScreen::refreshBottomBar() {
    const int count = int(store_->questionList().size());
    const int index = store_->currentQuestionIndex();
    const bool chosen = store_->selectedOptionIndex() >= 0;
    ExamBottomControls::Setup setup;
    setup.marked = store_->isMarkedForReview();
    setup.guessed = store_->isGuess();
    setup.chosen = chosen;
    setup.onMark = [this] { toggleMark(); };
    setup.onGuess = [this] { toggleGuess(); };
    setup.navigation.isFirst = index <= 0;
    // Only the last section's last question offers the submission; on an earlier section's last
    // question "Next" is off, since only the section's timer moves the attempt on from there.
    setup.navigation.isLast = args_.isLastSection && count > 0 && index >= count - 1;
    setup.navigation.nextEnabled = count > 0 && index < count - 1;
    setup.navigation.onPrevious = [this] { startTask(QStringLiteral("SectionExamScreen.previous"), previous()); };
    setup.navigation.onNext = [this] { startTask(QStringLiteral("SectionExamScreen.next"), next()); };
    setup.navigation.onSubmit = [this] { startTask(QStringLiteral("SectionExamScreen.submitTap"), submitExamTap()); };
    setup.navigation.submitLabel = QStringLiteral("Submit exam");
    setup.navigation.submitColor = [](const QObject* c) { return AppTokens::danger(c); };
    answering_->answerBar()->showFor(index, count, setup);
}

void SectionExamScreen::refreshPalettes() {
    if (palettes_) palettes_->request();
}

void SectionExamScreen::redrawPalettes() {
    if (!store_ || !summary_) return;
    const int count = int(store_->questionList().size());
    summary_->setCounts(section_rail::summaryCounts(store_->ansList(), count));
    const auto cells = section_rail::sectionCells(store_->questionList(), store_->ansList(), store_->currentQuestionIndex());
    answering_->strip()->setVisible(answering_->width() < kNarrow && count >= kMiniPaletteFrom);
    answering_->strip()->setCells(cells);
    if (!railHolder_->isHidden()) {
        section_rail::RailInputs in{args_.sectionsList, args_.sectionData, store_->getSectionListModel(), store_->questionList(),
                                    store_->ansList(), store_->currentQuestionIndex()};
        rail_->setBlocks(section_rail::buildBlocks(in));
    }
    if (pallet_ && pallet_->isVisible()) pallet_->refresh();
}

void SectionExamScreen::refreshTimers() {
    if (!overall_ || !section_ || !band_) return;
    const QString sectionLeft = section_->timeText();
    band_->setValues(QStringLiteral("Section ") + args_.sectionData.section.value_or(QString()), int(exam_type_rules::parseHmsToSeconds(sectionLeft)),
                     int(exam_type_rules::parseHmsToSeconds(args_.sectionData.timeDuration.value_or(QStringLiteral("00:00:00")))),
                     int(exam_type_rules::parseHmsToSeconds(overall_->timeText())));
    railSubmit_->setVisible(args_.isLastSection && exam_type_rules::parseHmsToSeconds(sectionLeft) < kRailSubmitUnder);
}

QString SectionExamScreen::overallText() const { return overall_ ? overall_->getCurrentTime() : QStringLiteral("00:00:00"); }
QString SectionExamScreen::sectionText() const { return section_ ? section_->timeText() : QStringLiteral("00:00:00"); }

void SectionExamScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void SectionExamScreen::keyPressEvent(QKeyEvent* event) {
    // Escape is the desktop's "leave?" key, as in every timed exam: it says why this mock cannot
    // be left, whatever the question (the Left arrow steps back). The system Back key keeps the
    // page's back rule.
    if (event->key() == Qt::Key_Escape) {
        startTask(QStringLiteral("SectionExamScreen.leave"), showMockInProgress());
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Back) {
        startTask(QStringLiteral("SectionExamScreen.back"), onBackPressed());
        event->accept();
        return;
    }
    // The exam's keys act from the top bar's controls too (a closed dialog gives the focus back
    // to the button that opened it), but not while the palette drawer covers the question.
    if (shortcuts_ && !(pallet_ && pallet_->isVisible()) && shortcuts_->handle(*event)) return event->accept();
    QWidget::keyPressEvent(event);
}

// ---- answering ---------------------------------------------------------------------------

QString SectionExamScreen::chosenValue() const {
    const auto& q = store_->question();
    const int i = store_->selectedOptionIndex();
    if (!q || i < 0) return {};
    const auto options = q->options.value_or(QList<AnswerOptionWithShare>());
    return i < options.size() ? options[i].value.value_or(QString()) : QString();
}

QCoro::Task<void> SectionExamScreen::saveAns(bool leaving) {
    QPointer<SectionExamScreen> self(this);
    if (!store_ || !store_->question()) co_return;
    const QString questionId = store_->question()->sId.value_or(QString());
    const QString chosen = chosenValue();
    const ExamAnsModel* existing = store_->section().answerFor(questionId);
    previousSelected_ = section_rules::previousSelection(existing, chosen, leaving, previousSelected_);
    const bool marked = store_->isMarkedForReview();
    const bool guessed = store_->isGuess();
    store_->onAns(section_rules::sectionAnswer({args_.userexamId, questionId, chosen, marked, guessed, overallText(), store_->tracker().getCurrentTime()}),
                  previousSelected_);
    if (leaving) previousSelected_.reset();
    mirrorToEngine(store_->currentQuestionIndex(), chosen, marked, guessed);
    if (services_) {
        try {
            services_->sessions().updateAnswer(questionId, store_->currentQuestionIndex(), chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen),
                                               guessed, marked);
        } catch (const std::exception& e) {
            qCDebug(lcSectionedExam) << "session answer skipped:" << e.what();
        }
    }
    persistSectionProgress();
    co_return;
}

void SectionExamScreen::mirrorToEngine(int index, const QString& chosen, bool marked, bool guessed) {
    if (services_) attempt_engine_mirror::mirrorAnswer(services_->engine(), args_.userexamId, index, chosen, marked, guessed);
}

void SectionExamScreen::selectOption(int index) {
    if (!store_ || !store_->question() || !running_) return;
    if (store_->selectedOptionIndex() == index) {
        store_->onOptionSelect(-1);
        store_->changeMarkReview(false);
        store_->changeGuess(false);
    } else {
        store_->onOptionSelect(index);
    }
    refresh();
    startTask(QStringLiteral("SectionExamScreen.saveAns"), saveAns(false));
}

void SectionExamScreen::toggleMark() {
    if (!store_ || !store_->question() || !running_) return;
    store_->changeGuess(false);
    store_->changeMarkReview(!store_->isMarkedForReview());
    refresh();
    startTask(QStringLiteral("SectionExamScreen.saveAns"), saveAns(true));
}

void SectionExamScreen::toggleGuess() {
    if (!store_ || !store_->question() || !running_) return;
    if (store_->selectedOptionIndex() < 0) {
        startTask(QStringLiteral("SectionExamScreen.guessHint"),
                  BottomToast::showSnackBar(this, QStringLiteral("Pick an option first, then mark it as a guess."), AppTokens::ink(this), 2000));
        return;
    }
    store_->changeGuess(!store_->isGuess());
    store_->changeMarkReview(false);
    refresh();
    startTask(QStringLiteral("SectionExamScreen.saveAns"), saveAns(true));
}

QCoro::Task<void> SectionExamScreen::next() {
    QPointer<SectionExamScreen> self(this);
    if (!store_ || !running_) co_return;
    const int i = store_->currentQuestionIndex();
    // The forward key goes no further than the last question; the submission is only ever
    // asked for by its own button.
    if (i >= int(store_->questionList().size()) - 1) co_return;
    auto save = saveAns(true);
    co_await std::move(save);
    if (!self || !store_) co_return;
    store_->changeIndex(i + 1);
    keepPosition();
    refresh();
}

QCoro::Task<void> SectionExamScreen::previous() {
    QPointer<SectionExamScreen> self(this);
    if (!store_ || !running_) co_return;
    const int i = store_->currentQuestionIndex();
    if (i <= 0) co_return;
    auto save = saveAns(false);
    co_await std::move(save);
    if (!self || !store_) co_return;
    store_->changeIndex(i - 1);
    keepPosition();
    refresh();
}

void SectionExamScreen::jump(int index) {
    if (!store_ || !running_ || index < 0 || index >= store_->questionList().size()) return;
    store_->changeIndex(index);
    keepPosition();
    refresh();
}

// The question on screen is kept with the attempt at every move, so a resume reopens it however
// the program ends (the save of an answer keeps the question it was given on).
void SectionExamScreen::keepPosition() { persistSectionProgress(true); }

QCoro::Task<void> SectionExamScreen::skip() {
    QPointer<SectionExamScreen> self(this);
    if (!store_ || !running_) co_return;
    store_->changeMarkReview(true);
    auto save = saveAns(true);
    co_await std::move(save);
    if (!self || !store_) co_return;
    const int i = store_->currentQuestionIndex();
    if (i < int(store_->questionList().size()) - 1) {
        store_->onChange(store_->questionList().at(i + 1));
        keepPosition();
        refresh();
    }
}

void SectionExamScreen::openPalletDrawer() {
    if (!pallet_) return;
    pallet_->setGeometry(rect());
    pallet_->raise();
    pallet_->show();
    pallet_->refresh();
    pallet_->setFocus(Qt::OtherFocusReason);
}

QCoro::Task<void> SectionExamScreen::submitExamTap() {
    // No section follows the last one: waiting for its timer would only keep a finished mock
    // from being handed in, so its "Submit exam" asks for the submission at once.
    if (args_.isLastSection || sectionText() == QLatin1String("00:00:00")) {
        auto confirm = showSubmitConfirmation();
        co_await std::move(confirm);
        co_return;
    }
    auto snack = BottomToast::showSnackBar(this, rules::lastQuestionNotice(sectionText()), AppTokens::ink(this), 3000);
    co_await std::move(snack);
}

// ---- back, lifecycle ---------------------------------------------------------------------

QCoro::Task<void> SectionExamScreen::onBackPressed() {
    if (store_ && store_->currentQuestionIndex() >= 1) {
        auto back = previous();
        co_await std::move(back);
        co_return;
    }
    auto shown = showMockInProgress();
    co_await std::move(shown);
}

QCoro::Task<void> SectionExamScreen::showMockInProgress() {
    auto shown = SectionNoticeDialog::notice(this, section_texts::kMockInProgress, section_texts::kScreenBackText, section_texts::kContinueExam);
    co_await std::move(shown);
}

void SectionExamScreen::didChangeAppLifecycleState(AppLifecycleState state) {
    if (!overall_ || !section_ || (ending_ && ending_->ended())) return;
    if (state == AppLifecycleState::paused) {
        overall_->pause();
        section_->pause();
        persistSectionProgress();
        if (services_) services_->sessions().markPaused();
    } else if (state == AppLifecycleState::resumed) {
        // The countdowns measure wall-clock time: a section that ran out meanwhile ends now.
        overall_->resume({});
        section_->resume([this] { startTask(QStringLiteral("SectionExamScreen.timeUp"), onSectionTimeUp()); });
    }
}

// The window is closing: the attempt is kept as on going to the background, and the answers the
// server does not hold yet go before the window does (a resumed section shows the server's).
QCoro::Task<void> SectionExamScreen::keepBeforeClose() {
    QPointer<SectionExamScreen> self(this);
    if (!store_ || !running_) co_return;
    didChangeAppLifecycleState(AppLifecycleState::paused);
    auto send = store_->sendUnsaved();
    const bool sent = co_await std::move(send);
    if (!sent) qCWarning(lcSectionedExam) << "the window closed with answers the server has not taken";
}

// ---- section end and final submission ------------------------------------------------------

QCoro::Task<void> SectionExamScreen::onSectionTimeUp() {
    if (!ending_) co_return;
    auto end = ending_->onSectionTimeUp();
    co_await std::move(end);
}

QCoro::Task<void> SectionExamScreen::onSubmit(bool timedOut) {
    if (!ending_) co_return;
    auto end = ending_->onSubmit(timedOut);
    co_await std::move(end);
}

QCoro::Task<void> SectionExamScreen::openBottomSheet() {
    if (!ending_) co_return;
    auto sheet = ending_->openBottomSheet();
    co_await std::move(sheet);
}

QCoro::Task<void> SectionExamScreen::showSubmitConfirmation() {
    if (!ending_) co_return;
    auto confirm = ending_->showSubmitConfirmation();
    co_await std::move(confirm);
}

QCoro::Task<void> SectionExamScreen::doFinalSubmit() {
    if (!ending_) co_return;
    auto submit = ending_->doFinalSubmit();
    co_await std::move(submit);
}

QCoro::Task<bool> SectionExamScreen::finalSubmission() {
    if (!ending_) co_return false;
    auto submit = ending_->finalSubmission();
    co_return co_await std::move(submit);
}
