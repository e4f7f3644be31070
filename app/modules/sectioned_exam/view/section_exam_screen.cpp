#include "app/modules/sectioned_exam/view/section_exam_screen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/modules/sectioned_exam/sectioned_exam.h"
#include "app/modules/sectioned_exam/store/section_screen_rules.h"
#include "app/modules/sectioned_exam/view/palette_summary_strip.h"
#include "app/modules/sectioned_exam/view/section_exam_pallet.h"
#include "app/modules/sectioned_exam/view/section_interstitial_screen.h"
#include "app/modules/sectioned_exam/view/section_notice_dialog.h"
#include "app/modules/sectioned_exam/view/section_rail_blocks.h"
#include "app/modules/sectioned_exam/view/section_side_rail_palette.h"
#include "app/modules/sectioned_exam/view/section_submission_sheet.h"
#include "app/modules/sectioned_exam/view/section_timer_band.h"
#include "app/modules/test_store/test_store.h"
#include "app/modules/timed_exam/timed_exam.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/settings/exam_font_scale.h"
#include "app/shell/navigator.h"
#include "app/widgets/attempt/attempt_controls.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/attempt/exam_header_progress.h"
#include "app/widgets/attempt/exam_keyboard_shortcuts.h"
#include "app/widgets/attempt/mini_palette_strip.h"
#include "app/widgets/attempt/save_indicator.h"
#include "app/widgets/attempt/smart_skip_nudge.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using sheet_parts::CtaButton;
using test_data::TestData;
namespace rules = section_screen_rules;

namespace {
namespace section_exam_detail {

constexpr int kSkipNudgeSeconds = 75;
constexpr int kMiniPaletteFrom = 5;
constexpr int kRailSubmitUnder = 301;

QCoro::Task<void> ignoreExamRoute(QCoro::Task<QVariant> opened) { co_await std::move(opened); }

// The sheet's "Submit": the screen's final submission while the screen is still there.
QCoro::Task<bool> submitThrough(QPointer<SectionExamScreen> screen) {
    if (!screen) co_return false;
    auto submit = screen->finalSubmission();
    co_return co_await std::move(submit);
}

// A badge of the app bar: an icon and a label in the warning colour on its soft tint.
class StrictBadge : public QWidget {
public:
    explicit StrictBadge(QWidget* parent) : QWidget(parent) {
        setAccessibleName(QStringLiteral("Strict Mock"));
        setFixedHeight(30);
        setFixedWidth(QFontMetrics(AppTokens::base(this, 700, 12).font).horizontalAdvance(QStringLiteral("Strict Mock")) + 44);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor tone = AppTokens::warning(this);
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(tone, 0.14));
        p.drawRoundedRect(QRectF(rect()), 15, 15);
        KitIcon::paint(p, QRectF(10, 7, 16, 16), QStringLiteral("lock_clock"), tone, 16);
        p.setFont(AppTokens::base(this, 700, 12).font);
        p.setPen(tone);
        p.drawText(QRectF(32, 0, width() - 38, height()), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Strict Mock"));
    }
};

}  // namespace section_exam_detail
}  // namespace

using namespace section_exam_detail;

SectionExamScreen::SectionExamScreen(SectionExamArgs args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("SectionExamScreen"));
    setAccessibleName(QStringLiteral("Section exam"));
    setFocusPolicy(Qt::StrongFocus);
    sectionListWithCurrent_ = args_.sectionsList;
    sectionListWithCurrent_ << args_.sectionData;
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

    const int wall = args_.resumeWallClockElapsedSeconds > 0 ? args_.resumeWallClockElapsedSeconds : args_.resumeElapsedSeconds;
    const QString overallText = args_.isResuming ? rules::resumeRemainingHms(store_->timeDuration(), wall) : store_->timeDuration();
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
        return;
    }
    try {
        sessions.startSession(section_rules::newSectionSession(args_.paper, args_.userexamId, args_.id));
        sessionGeneration_ = sessions.sessionGeneration();
        persistSectionProgress();
    } catch (const PausedSessionLimitReachedException& e) {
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
    // After "Manage" the back request waits until the student has finished with the paused
    // sessions (asked at once it would cover their sheet). Either way one back request follows,
    // and the screen's own back rule keeps the attempt open: the section goes on without a kept
    // session of its own.
    if (manage) {
        auto sheet = attempt_engine::showPausedSessionsSheet(this);
        co_await std::move(sheet);
        if (!self || !self->isVisible()) co_return;
    }
    auto back = onBackPressed();
    co_await std::move(back);
}

void SectionExamScreen::persistSectionProgress() {
    if (!services_ || !store_) return;
    try {
        services_->sessions().updateSectionProgress(section_rules::sectionProgress(args_.sectionsList, args_.sectionData, store_->getSectionListModel(),
                                                                                    store_->ansList(), store_->currentQuestionIndex()));
    } catch (const std::exception& e) {
        qCDebug(lcSectionedExam) << "progress not kept:" << e.what();
    }
}

// ---- layout ------------------------------------------------------------------------------

void SectionExamScreen::buildChrome() {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildAppBar());
    auto* progressRow = new QHBoxLayout;
    progressRow->setContentsMargins(Space::s16, 0, Space::s16, Space::s4);
    progressRow->addWidget(new ExamHeaderProgress(feed_, this));
    column->addLayout(progressRow);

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
    updateLayoutMode();
    refresh();
}

QWidget* SectionExamScreen::buildAppBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("SectionExamAppBar"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(Space::s16, 10, Space::s16, 10);
    row->setSpacing(Space::s12);
    auto* palette = new CtaButton(CtaButton::Kind::outline, QString(), QStringLiteral("grid_view"), [this] { openPalletDrawer(); }, 36, bar);
    palette->setAccessibleName(QStringLiteral("Question palette"));
    palette->setFixedWidth(44);
    paletteIcon_ = palette;
    row->addWidget(palette);
    row->addStretch(1);
    row->addWidget(new SaveIndicator(feed_, bar));
    auto* font = new FontScaleControlButton(fontScale_, bar);
    font->setAccessibleName(QStringLiteral("Text size"));
    row->addWidget(font);
    auto* help = new ExamShortcutsHelpButton(bar);
    help->setAccessibleName(QStringLiteral("Keyboard shortcuts"));
    row->addWidget(help);
    row->addStretch(1);
    row->addWidget(new StrictBadge(bar));
    return bar;
}

QWidget* SectionExamScreen::buildMainColumn(QWidget* parent) {
    auto* main = new QWidget(parent);
    mainColumn_ = main;
    auto* col = new QVBoxLayout(main);
    col->setContentsMargins(Space::s24, Space::s16, Space::s24, Space::s16);
    col->setSpacing(Space::s12);
    band_ = new SectionTimerBand(main);
    col->addWidget(band_);
    summary_ = new PaletteSummaryStrip(main);
    col->addWidget(summary_);
    auto* header = new QHBoxLayout;
    headerLeft_ = new KitText(QString(), [](const QObject* c) { return AppTokens::titleMd(c); }, main);
    headerRight_ = new KitText(QString(), [](const QObject* c) { return AppTokens::base(c, 600, 14, AppTokens::ink2(c)); }, main);
    header->addWidget(headerLeft_);
    header->addStretch();
    header->addWidget(headerRight_);
    col->addLayout(header);
    miniStrip_ = new MiniPaletteStrip({}, [this](int i) { jump(i); }, 36, main);
    col->addWidget(miniStrip_);
    col->addWidget(new SmartSkipNudge(feed_, [this] { startTask(QStringLiteral("SectionExamScreen.skip"), skip()); }, kSkipNudgeSeconds, main));

    questionHost_ = new QWidget;
    questionColumn_ = new QVBoxLayout(questionHost_);
    questionColumn_->setContentsMargins(0, 0, Space::s8, 0);
    questionColumn_->setSpacing(Space::s12);
    questionScroll_ = new QScrollArea(main);
    questionScroll_->setWidget(new FontScaledTextArea(questionHost_, fontScale_));
    questionScroll_->setWidgetResizable(true);
    questionScroll_->widget()->setAutoFillBackground(false);
    questionScroll_->viewport()->setAutoFillBackground(false);
    questionScroll_->setFrameShape(QFrame::NoFrame);
    questionScroll_->setFocusPolicy(Qt::NoFocus);
    // The arrow keys move between questions, not the scroll area.
    questionScroll_->installEventFilter(this);
    col->addWidget(questionScroll_, 1);
    bottomBar_ = new QWidget(main);
    new QVBoxLayout(bottomBar_);
    bottomBar_->layout()->setContentsMargins(0, 0, 0, 0);
    col->addWidget(bottomBar_);
    return main;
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
    headerLeft_->setText(headerLeftText());
    headerRight_->setText(headerRightText());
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
    if (key == shownQuestionKey_) {
        for (int i = 0; i < cards_.size(); ++i)
            if (cards_[i]) timed_exam::setOptionChosen(cards_[i], i == store_->selectedOptionIndex());
        return;
    }
    shownQuestionKey_ = key;
    // The card clicked last has the focus: the keys go back to the exam before it is hidden, or
    // hiding it would hand them to whatever control comes next (and A–D would miss the question).
    if (shortcuts_ && questionHost_->isAncestorOf(QApplication::focusWidget())) shortcuts_->setFocus(Qt::OtherFocusReason);
    // The old views may be the ones whose click led here: they go once the event is over.
    for (QWidget* old : questionHost_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) old->hide();
    clearLayout(questionColumn_);
    cards_.clear();
    if (!q) return;
    // Each new view is shown at once: a layout shows the widgets added to it only on the next
    // turn of the event loop, and a click that came before fell through the missing card.
    QWidget* stem = timed_exam::createQuestionView(*q, questionHost_);
    questionColumn_->addWidget(stem);
    stem->show();
    const auto options = q->options.value_or(QList<AnswerOptionWithShare>());
    for (int i = 0; i < options.size(); ++i) {
        QWidget* card = timed_exam::createOptionCard(options[i], i == store_->selectedOptionIndex(), [this, i] { selectOption(i); }, questionHost_);
        card->setAccessibleName(QStringLiteral("Option %1").arg(options[i].value.value_or(QString::number(i + 1))));
        questionColumn_->addWidget(card);
        card->show();
        cards_ << card;
    }
    questionColumn_->addStretch();
    questionScroll_->verticalScrollBar()->setValue(0);
}

QList<QWidget*> SectionExamScreen::optionCards() const {
    QList<QWidget*> out;
    for (const auto& c : cards_)
        if (c) out << c;
    return out;
}

void SectionExamScreen::refreshBottomBar() {
    const int count = int(store_->questionList().size());
    const int index = store_->currentQuestionIndex();
    const bool chosen = store_->selectedOptionIndex() >= 0;
    const QString key = QStringLiteral("%1/%2/%3%4%5").arg(index).arg(count).arg(chosen).arg(store_->isMarkedForReview()).arg(store_->isGuess());
    if (key == bottomBarKey_) return;
    bottomBarKey_ = key;
    const bool hadFocus = bottomBar_->isAncestorOf(QApplication::focusWidget());
    ExamBottomControls::Setup setup;
    setup.marked = store_->isMarkedForReview();
    setup.guessed = store_->isGuess();
    setup.chosen = chosen;
    setup.onMark = [this] { toggleMark(); };
    setup.onGuess = [this] { toggleGuess(); };
    setup.navigation.isFirst = index <= 0;
    // Only the last section's last question offers the submission; elsewhere "Next" is off there.
    setup.navigation.isLast = args_.isLastSection && count > 0 && index >= count - 1;
    setup.navigation.nextEnabled = count > 0 && index < count - 1;
    setup.navigation.onPrevious = [this] { startTask(QStringLiteral("SectionExamScreen.previous"), previous()); };
    setup.navigation.onNext = [this] { startTask(QStringLiteral("SectionExamScreen.next"), next()); };
    setup.navigation.onSubmit = [this] { startTask(QStringLiteral("SectionExamScreen.submitTap"), submitExamTap()); };
    setup.navigation.submitLabel = QStringLiteral("Submit exam");
    setup.navigation.submitColor = [](const QObject* c) { return AppTokens::danger(c); };
    const ExamBottomControls controls = ExamBottomControls::rebuild(bottomBar_, setup);
    mark_ = controls.mark;
    guess_ = controls.guess;
    prevNext_ = controls.prevNext;
    if (hadFocus && shortcuts_) shortcuts_->setFocus(Qt::OtherFocusReason);
}

void SectionExamScreen::refreshPalettes() {
    if (palettesPending_) return;
    palettesPending_ = true;
    QMetaObject::invokeMethod(this, [this] {
        palettesPending_ = false;
        if (!store_ || !summary_) return;
        const int count = int(store_->questionList().size());
        summary_->setCounts(section_rail::summaryCounts(store_->ansList(), count));
        const auto cells = section_rail::sectionCells(store_->questionList(), store_->ansList(), store_->currentQuestionIndex());
        miniStrip_->setVisible(mainColumn_->width() < kNarrow && count >= kMiniPaletteFrom);
        miniStrip_->setCells(cells);
        if (!railHolder_->isHidden()) {
            section_rail::RailInputs in{args_.sectionsList, args_.sectionData, store_->getSectionListModel(), store_->questionList(),
                                        store_->ansList(), store_->currentQuestionIndex()};
            rail_->setBlocks(section_rail::buildBlocks(in));
        }
        if (pallet_ && pallet_->isVisible()) pallet_->refresh();
    }, Qt::QueuedConnection);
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

bool SectionExamScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == questionScroll_ && event->type() == QEvent::KeyPress && shortcuts_) {
        QApplication::sendEvent(shortcuts_, event);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SectionExamScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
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
    if (!services_) return;
    try {
        ExamEngine& engine = services_->engine();
        if (!engine.state() || engine.state()->attemptId != args_.userexamId) return;
        if (chosen.isEmpty()) engine.clearAnswer(index);
        else engine.selectAnswer(index, chosen);
        const ExamState* state = engine.state();
        const auto& section = state->sections.value(state->currentSectionIndex);
        if (index < 0 || index >= section.answers.size()) return;
        const QuestionAnswer& a = section.answers[index];
        if (a.markedForReview != marked) engine.toggleReview(index);
        if (a.guessed != guessed) engine.toggleGuess(index);
    } catch (const std::exception& e) {
        qCDebug(lcSectionedExam) << "engine mirror skipped:" << e.what();
    }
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
    if (i >= int(store_->questionList().size()) - 1) co_return;
    auto save = saveAns(true);
    co_await std::move(save);
    if (!self || !store_) co_return;
    store_->changeIndex(i + 1);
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
    refresh();
}

void SectionExamScreen::jump(int index) {
    if (!store_ || !running_ || index < 0 || index >= store_->questionList().size()) return;
    store_->changeIndex(index);
    refresh();
}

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
    if (sectionText() == QLatin1String("00:00:00")) {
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
    auto shown = SectionNoticeDialog::notice(this, section_texts::kMockInProgress, section_texts::kScreenBackText, section_texts::kContinueExam);
    co_await std::move(shown);
}

void SectionExamScreen::didChangeAppLifecycleState(AppLifecycleState state) {
    if (!overall_ || !section_ || ending_) return;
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

// ---- section end and final submission ------------------------------------------------------

QCoro::Task<void> SectionExamScreen::onSectionTimeUp() {
    QPointer<SectionExamScreen> self(this);
    if (!store_ || store_->isSubmit() || ending_) co_return;
    if (overall_) overall_->stop();
    QPointer<QWidget> box = timed_exam::openLoadingBox(this);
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

QCoro::Task<void> SectionExamScreen::onSubmit(bool timedOut) {
    QPointer<SectionExamScreen> self(this);
    if (!store_ || ending_) co_return;
    ending_ = true;
    running_ = false;
    const QString handed = section_rules::handedOnTime(overall_ ? overall_->timeText() : QStringLiteral("00:00:00")).value_or(QStringLiteral("00:00:01"));
    const QuestionStatusCounts counts = analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()));
    SectionInterstitialArgs pause;
    pause.answered = counts.isAttempted + counts.isAttemptedMarkedForReview;
    pause.autoAdvanceSeconds = timedOut ? 2 : 5;
    pause.sectionName = args_.sectionData.section.value_or(QString());
    pause.marked = counts.isMarkedForReview + counts.isAttemptedMarkedForReview;
    pause.notVisited = qMax(0, counts.notVisited);
    pause.skipped = counts.isSkipped;
    pause.timeOnSection = section_rules::timeUsed(args_.sectionData.timeDuration, section_ ? section_->timeText() : QStringLiteral("00:00:00"))
                              .value_or(QStringLiteral("—"));
    pause.totalQuestions = int(store_->questionList().size());
    pause.nextSectionName = rules::nextSectionName(store_->getSectionListModel(), args_.sectionData);
    auto shown = SectionInterstitialScreen::show(this, pause);
    co_await std::move(shown);
    if (!self || !store_) co_return;

    SectionHubArgs hub;
    hub.paper = args_.paper;
    hub.userexamId = args_.userexamId;
    hub.priorSectionMarker = args_.isFirstSection;
    hub.remainingTime = handed;
    hub.sectionsList = sectionListWithCurrent_;
    Navigator* nav = Navigator::of(this);
    if (!nav) co_return;
    startTask(QStringLiteral("SectionExamScreen.nextHub"),
              ignoreExamRoute(nav->pushReplacementNamed(sectioned_exam::kHubRoute, QVariantMap{{sectioned_exam::kArgsKey, QVariant::fromValue(hub)}})));
    // The section's answers and questions are archived now; the next hub loads the next one.
    store_->disposeSectiomStore(handed);
}

QCoro::Task<void> SectionExamScreen::openBottomSheet() {
    QPointer<SectionExamScreen> self(this);
    if (!store_) co_return;
    SectionSubmissionSheet::Inputs in;
    in.current = currentCounts();
    in.recount = [self] { return self ? self->currentCounts() : section_screen_rules::CurrentCounts{}; };
    in.finished = args_.sectionsList;
    in.storeSections = store_->getSectionListModel();
    in.currentName = args_.sectionData.section.value_or(QString());
    in.cancellable = sectionText() != QLatin1String("00:00:00");
    auto* sheet = new SectionSubmissionSheet(in, [self] { return submitThrough(self); });
    sheet->setBusy(store_->isLoading());
    connect(store_, &SectionExamStore::isLoadingChanged, sheet, [sheet, this] { sheet->setBusy(store_ && store_->isLoading()); });
    auto shown = kit_host::showDialog(this, sheet, false);
    const QVariant submitted = co_await std::move(shown);
    if (!self || !submitted.toBool()) co_return;
    openDetailPage(false);
}

section_screen_rules::CurrentCounts SectionExamScreen::currentCounts() const {
    if (!store_) return {};
    const QuestionStatusCounts c = analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()));
    return {c.isAttempted, c.isMarkedForReview, c.isAttemptedMarkedForReview, c.isSkipped, c.isGuess, c.notVisited};
}

QCoro::Task<void> SectionExamScreen::showSubmitConfirmation() {
    QPointer<SectionExamScreen> self(this);
    if (!store_) co_return;
    if (sectionText() == QLatin1String("00:00:00")) {
        auto sheet = openBottomSheet();
        co_await std::move(sheet);
        co_return;
    }
    const QuestionStatusCounts c = analyzeQuestionStatus(store_->ansList(), int(store_->questionList().size()));
    SubmitConfirmDialog::Options o;
    o.answered = c.isAttempted + c.isAttemptedMarkedForReview;
    o.total = int(store_->questionList().size());
    o.remainingSeconds = int(exam_type_rules::parseHmsToSeconds(sectionText()));
    o.totalSeconds = 0;
    o.mode = args_.isLastSection ? submit_rules::Mode::mock : submit_rules::Mode::section;
    o.sectionLabel = (QStringLiteral("Section ") + args_.sectionData.section.value_or(QString())).trimmed();
    auto asked = SubmitConfirmDialog::show(this, o);
    const QVariant answer = co_await std::move(asked);
    if (!self || !answer.toBool()) co_return;
    auto submit = doFinalSubmit();
    co_await std::move(submit);
}

QCoro::Task<void> SectionExamScreen::doFinalSubmit() {
    QPointer<SectionExamScreen> self(this);
    auto submit = finalSubmission();
    const bool done = co_await std::move(submit);
    if (!self || !done) co_return;
    openDetailPage(true);
}

// Every answer not yet sent goes first; only then is the attempt's state cleared and the paused
// session completed. Offline or refused, nothing is discarded and the student is told.
QCoro::Task<bool> SectionExamScreen::finalSubmission() {
    QPointer<SectionExamScreen> self(this);
    if (!store_) co_return false;
    auto submit = store_->submitAttempt(services_ ? &services_->sessions() : nullptr);
    const bool done = co_await std::move(submit);
    if (!self || !done) co_return false;
    Haptics::medium();
    ending_ = true;
    running_ = false;
    if (overall_) overall_->stop();
    if (section_) section_->stop();
    if (QPointer<TestCategoryStore> tests = testStore_) {
        // The server takes the mock as submitted when its report is asked for by submission; the
        // answers went out above. Without this the attempt stayed open there: the mock's page
        // showed no marks and the leaderboard no attempt.
        auto submitted = tests->onReportMasterExamApiCall(args_.userexamId);
        co_await std::move(submitted);
        if (tests) startTask(QStringLiteral("SectionExamScreen.attempts"), tests->onAllExamAttemptList(args_.id));
    }
    co_return true;
}

void SectionExamScreen::openDetailPage(bool replaceBeneath) {
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    // The paper as the series listed it predates this attempt: the page shows the attempt only
    // for a paper marked as attempted.
    TestExamPaperListModel paper = args_.paper;
    paper.isAttempt = true;
    const QVariantMap detail{{QStringLiteral("id"), args_.paper.sId.value_or(QString())},
                             {QStringLiteral("type"), QStringLiteral("topic")},
                             {QStringLiteral("showPredictive"), true},
                             {QStringLiteral("testExamPaperListModel"), QVariant::fromValue(paper)},
                             {QStringLiteral("count"), args_.paper.remainingAttempts.value_or(0) - 1},
                             {QStringLiteral("isTrend"), args_.isTrend}};
    // After the confirmation this screen is the top page: it goes, and the page it was opened
    // from (the mock's detail page as it was before this attempt) gives way to the fresh one.
    // Nothing of this screen is touched after its pop.
    if (replaceBeneath && nav->depth() > 1) nav->pop();
    startTask(QStringLiteral("SectionExamScreen.detail"), ignoreExamRoute(nav->pushReplacementNamed(QStringLiteral("allselecttestlist"), detail)));
}
