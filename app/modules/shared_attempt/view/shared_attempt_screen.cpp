#include "app/modules/shared_attempt/view/shared_attempt_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/shared_attempt.h"
#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/store/attempt_session_record.h"
#include "app/modules/shared_attempt/store/distribution_wording.h"
#include "app/modules/shared_attempt/store/shared_attempt_log.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/modules/shared_attempt/view/attempt_review_views.h"
#include "app/modules/shared_attempt/view/attempt_fab_tile.h"
#include "app/modules/shared_attempt/view/challenge_overlay.h"
#include "app/modules/shared_attempt/view/why_wrong_sheet.h"
#include "app/modules/shared_attempt/store/attempt_solution_form.h"
#include "app/modules/shared_attempt/store/question_actions_api.h"
#include "app/services/enrichment/extracted_table_service.h"
#include "app/modules/solutions/solutions.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/widgets/attempt/draggable_fab_row.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/discuss_button.h"
#include "app/modules/shared_attempt/view/attempt_swipe.h"
#include "app/modules/shared_attempt/view/attempt_tour.h"
#include "app/services/coach/brain_service.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/handoff/handoff_registry.h"
#include <QPropertyAnimation>
#include "app/widgets/highlight_manager_sheet.h"
#include "app/widgets/ink_annotation_layer.h"
#include "app/widgets/ink_annotation_dock.h"
#include "app/widgets/sticky_notes_sheet.h"
#include "app/widgets/shared_views/app_feedback.h"
#include "app/widgets/shared_views/listen_action.h"
#include "app/widgets/shared_views/share_helpers.h"
#include <QClipboard>
#include <QGuiApplication>
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/services/question_insights/distribution_insight_service.h"
#include "app/services/question_insights/question_stats_service.h"
#include "app/modules/shared_attempt/store/time_insight.h"
#include "app/widgets/attempt/exam_font_scale_views.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "app/widgets/attempt/submit_confirm_dialog.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_color.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {

// An answered practice question's stem or options under an ink layer of its own surface; the
// pen takes input only in annotate mode.
InkAnnotationLayer* attemptInkLayer(solution_annotation::AnnotationService* annotations, const QString& collection, const QString& questionId,
                                    const char* surface, QWidget* child, bool drawing, QWidget* parent) {
    auto* layer = new InkAnnotationLayer(annotations, {collection, questionId, QString::fromLatin1(surface)}, child, drawing, parent);
    layer->setObjectName(QStringLiteral("AttemptInk_") + QString::fromLatin1(surface));
    return layer;
}
namespace shared_attempt_screen_detail {

// The new body grows to its height as it is laid out and its pictures arrive: the position is
// taken back as soon as the range reaches it, unless the student has scrolled meanwhile.
void keepScroll(QScrollBar* bar, int value) {
    auto growing = std::make_shared<QMetaObject::Connection>();
    *growing = QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, value, growing](int, int maximum) {
        bar->setValue(std::min(value, maximum));
        if (maximum >= value) QObject::disconnect(*growing);
    });
    // Once the student scrolls (wheel, bar, keys), the position is theirs.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [growing] { QObject::disconnect(*growing); });
    bar->setValue(value);
}

// The room kept free under the answered practice form for the floating buttons.
constexpr int kFloatingRoom = 88;
// A wrong option chosen by this share of the students is shown as the trap of the question.
constexpr double kTrapThreshold = 0.4;

QCoro::Task<void> runLeave(QPointer<SharedAttemptScreen> screen, bool pause) {
    auto asked = ExitConfirmDialog::show(screen, pause ? ExitConfirmDialog::pauseTexts() : ExitConfirmDialog::exitTexts());
    const QVariant confirmed = co_await std::move(asked);
    if (!screen || !confirmed.toBool()) co_return;
    // Every answer and move was written as it happened, so the record stays resumable as it is.
    kit_host::maybePop(screen);
}

QCoro::Task<void> runSubmit(QPointer<SharedAttemptScreen> screen, SubmitConfirmDialog::Options options,
                            std::function<void()> onSubmit, QPointer<AttemptSessionRecord> record) {
    auto asked = SubmitConfirmDialog::show(screen, options);
    const QVariant decided = co_await std::move(asked);
    if (!screen || decided.isNull() || !decided.toBool()) co_return;
    if (record) record->complete();
    if (onSubmit) onSubmit();
}

QCoro::Task<void> runTextSize(QPointer<SharedAttemptScreen> screen, QPointer<SolutionFontScalePref> pref) {
    auto shown = showFontScaleSheet(screen, pref);
    co_await std::move(shown);
}

// The pause limit: the student is told, may open the paused sessions to make room, and the
// screen then leaves (this attempt could not be kept for later).
QCoro::Task<void> runPauseLimit(QPointer<SharedAttemptScreen> screen, int paused, int max) {
    ExitConfirmDialog::Texts texts{QStringLiteral("You've hit the pause limit"),
                                   QStringLiteral("You already have %1 paused exams — the maximum is %2. Submit or discard one "
                                                  "before starting a new attempt.")
                                       .arg(paused)
                                       .arg(max),
                                   QStringLiteral("Back"), QStringLiteral("Manage"), QStringLiteral("pause_circle")};
    auto asked = ExitConfirmDialog::show(screen, texts);
    const QVariant manage = co_await std::move(asked);
    if (!screen) co_return;
    if (manage.toBool()) {
        auto sheet = attempt_engine::showPausedSessionsSheet(screen);
        co_await std::move(sheet);
        if (!screen) co_return;
    }
    kit_host::maybePop(screen);
}

// The cohort's timing arrives after the tag was first shown with none: the tag is redrawn with it.
QCoro::Task<void> loadTimeStats(QPointer<QWidget> holder, QPointer<QuestionStatsService> service, QString questionId,
                                TimeInsight insight) {
    auto asked = service->get(questionId);
    const QuestionStats stats = co_await std::move(asked);
    if (!holder || !holder->layout()) co_return;
    insight.stats = stats;
    clearLayout(holder->layout());
    holder->layout()->addWidget(new AttemptTimeInsightTag(insight, holder));
}

QCoro::Task<void> loadDistributionNote(QPointer<AttemptDistributionCard> card, QPointer<DistributionInsightService> service,
                                       QString questionId, QString letter, DistributionWording wording) {
    auto asked = service->get(questionId, letter);
    const DistributionInsight note = co_await std::move(asked);
    if (!card || note.isEmpty()) co_return;
    card->setWording(wording.withNote(note.headline, note.body, note.tone));
}

QCoro::Task<void> runWhyWrong(QPointer<SharedAttemptScreen> screen, QString questionId, QPointer<QuestionActionsApi> api) {
    auto asked = WhyWrongSheet::show(screen, questionId, api);
    co_await std::move(asked);
}

QCoro::Task<void> runMore(QPointer<SharedAttemptScreen> screen, SolutionQuestion question, solutions::QuestionToolActions actions) {
    auto shown = solutions::showQuestionTools(screen, std::move(question), std::move(actions));
    co_await std::move(shown);
}

// The question actions answer with a short snack bar of two seconds.
constexpr qint64 kSnackMs = 2000;
void snack(QWidget* screen, const QString& text, QColor (*fill)(const QObject*)) {
    startTask(QStringLiteral("attempt snack bar"), BottomToast::showSnackBar(screen, text, fill(screen), kSnackMs));
}

QCoro::Task<void> runEnrol(QPointer<SharedAttemptScreen> screen, QPointer<QuestionActionsApi> api, QString questionId) {
    try {
        if (!api) throw std::runtime_error("no review queue");
        auto asked = api->enrollManual(questionId);
        const bool enrolled = co_await std::move(asked);
        if (screen) snack(screen, enrolled ? QStringLiteral("Added to Error Book") : QStringLiteral("Already in queue"), &AppTokens::success);
    } catch (const std::exception&) {
        if (screen) snack(screen, QStringLiteral("Could not enrol — try again"), &AppTokens::danger);
    }
}

QCoro::Task<void> runAskFaculty(QPointer<SharedAttemptScreen> screen, SolutionQuestion question) {
    auto shown = solutions::askFaculty(screen, std::move(question));
    co_await std::move(shown);
}

QCoro::Task<void> runReport(QPointer<SharedAttemptScreen> screen, QString displayId, QString questionId, QString attemptId) {
    auto shown = solutions::reportIssue(screen, std::move(displayId), std::move(questionId), QStringLiteral("Question"), std::move(attemptId));
    co_await std::move(shown);
}

QCoro::Task<void> runShare(QPointer<SharedAttemptScreen> screen, QString text) {
    auto shared = ShareHelpers::shareOrCopy(screen, std::move(text), QStringLiteral("Question"));
    co_await std::move(shared);
}

}  // namespace shared_attempt_screen_detail
}  // namespace

using namespace shared_attempt_screen_detail;

SharedAttemptScreen::SharedAttemptScreen(AttemptBundle bundle, QWidget* parent)
    : QWidget(parent), bundle_(std::move(bundle)), state_(new AttemptScreenState(nullptr, this)) {
    setObjectName(QStringLiteral("SharedAttemptScreen"));
    setFocusPolicy(Qt::StrongFocus);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    state_->show(bundle_);
}

// Every registration of the start is undone; the session record is left as it is (resumable).
SharedAttemptScreen::~SharedAttemptScreen() {
    if (shortcuts_ && shortcutId_) shortcuts_->remove(shortcutId_);
    if (handoff_) handoff_->pop(this);
    state_->stopChecks();
    if (health_ && health_->attachedContext() == this) health_->setAttachedContext(nullptr);
}

QString SharedAttemptScreen::collection() const {
    return bundle_.mode == AttemptMode::mock ? QStringLiteral("masterquestion") : QStringLiteral("question");
}

std::optional<HandoffState> SharedAttemptScreen::buildHandoffState() const { return AttemptScreenState::handoffState(bundle_); }

double SharedAttemptScreen::contentFontSize() const {
    // The setting starts at its smallest step; that step draws the stem at the standard 15.
    const double scale = textSize_ ? textSize_->value() / SolutionFontScalePref::kMin : 1.0;
    return 15.0 * std::clamp(scale, 0.25, 3.0);
}

void SharedAttemptScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!booted_) boot();
}

// Once, when first shown: the content services of the app, the text size, the session record.
void SharedAttemptScreen::boot() {
    // Ink and notes still waiting for their pause go out as the screen closes.
    if (auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this))
        connect(this, &QObject::destroyed, annotations,
                [annotations] { startTask(QStringLiteral("attempt annotations flush"), annotations->flushPending()); });
    booted_ = true;
    env_ = ContentEnv{ImageLoader::of(this), nullptr};
    textSize_ = AppScope::find<SolutionFontScalePref>(this);
    if (!textSize_) {
        textSize_ = new SolutionFontScalePref(Preferences::instance(), this);
        textSize_->load();
    }
    connect(textSize_, &SolutionFontScalePref::valueChanged, this, [this] { rebuild(); });
    auto* engineServices = AppScope::find<AttemptEngineServices>(this);
    if (engineServices) connect(&engineServices->lifecycle(), &AppLifecycle::stateChanged, this, &SharedAttemptScreen::onLifecycle);
    handoff_ = AppScope::find<HandoffRegistry>(this);
    if (handoff_) handoff_->push(this);
    shortcuts_ = AppScope::find<ShortcutBus>(this);
    QPointer<SharedAttemptScreen> self(this);
    if (shortcuts_) shortcutId_ = shortcuts_->add([self](ShortcutAction action) { return self && self->handleShortcut(action); });
    auto* services = bundle_.hostKeepsRecord ? nullptr : engineServices;
    if (services) {
        // Its storage-full notice is shown over this screen while the attempt runs.
        health_ = &services->sessionHealth();
        health_->setAttachedContext(this);
        record_ = new AttemptSessionRecord(services->sessions(), services->resume(), this);
        if (starter_) record_->setStarter(starter_);
        state_->deleteLater();
        state_ = new AttemptScreenState(record_, this);
        state_->show(bundle_);
        connect(record_, &AttemptSessionRecord::stateChanged, this, &SharedAttemptScreen::onRecordState);
        record_->boot(bundle_);
    }
    connect(state_, &AttemptScreenState::skipNudgeDue, this, &SharedAttemptScreen::showSkipNudge);
    // An answer may complete a task of today's study plan.
    connect(state_, &AttemptScreenState::answerTaken, this, [this] {
        if (auto* coach = AppScope::find<BrainService>(this)) startTask(QStringLiteral("attempt plan check"), coach->checkForCompletions());
    });
    connect(state_, &AttemptScreenState::changed, this, [this] {
        syncFabRow();
        syncInk();
        if (challenge_) syncChallenge();
    });
    state_->startChecks([this]() -> const AttemptBundle* { return &bundle_; });
    rebuild();
    onRecordState();
    setFocus(Qt::OtherFocusReason);
    AttemptTour::offer(this, bundle_.mode);
}

void SharedAttemptScreen::setBundle(AttemptBundle bundle) {
    AttemptBundle previous = std::exchange(bundle_, std::move(bundle));
    if (record_) record_->bundleChanged(previous, bundle_);
    state_->show(bundle_);
    if (booted_) rebuild();
}

void SharedAttemptScreen::setClock(std::optional<int> remainingSeconds, std::optional<int> totalRemainingSeconds) {
    const bool chipsChange = remainingSeconds.has_value() != bundle_.remainingSeconds.has_value() ||
                             totalRemainingSeconds.has_value() != bundle_.totalRemainingSeconds.has_value();
    bundle_.remainingSeconds = remainingSeconds;
    bundle_.totalRemainingSeconds = totalRemainingSeconds;
    if (!booted_) return;
    if (chipsChange || !appBar_) return rebuild();
    appBar_->setClock(bundle_);
}

void SharedAttemptScreen::onRecordState() {
    if (!record_ || !booted_) return;
    if (record_->state() == AttemptSessionRecord::State::refused && !limitShown_) {
        limitShown_ = true;
        qCInfo(lcSharedAttempt) << "pause limit reached:" << record_->pausedCount() << "of" << record_->pausedMax();
        startTask(QStringLiteral("attempt pause limit"), runPauseLimit(this, record_->pausedCount(), record_->pausedMax()));
    }
    rebuild();
}

void SharedAttemptScreen::leave() { kit_host::maybePop(this); }

// ---- drawing ----

void SharedAttemptScreen::rebuild() {
    const bool hadFocus = hasFocus() || (focusWidget() && isAncestorOf(focusWidget()));
    // A redraw of the same question (an answer, a mark) keeps where the student had scrolled to.
    const int keptScroll = questionScroll_ && scrolledIndex_ == bundle_.currentIndex ? questionScroll_->verticalScrollBar()->value() : 0;
    if (body_) {
        body_->hide();
        body_->deleteLater();  // a control of the old body may be the one whose click got us here
    }
    if (previousFab_) previousFab_->deleteLater();
    if (nextFab_) nextFab_->deleteLater();
    appBar_ = nullptr;

    auto* body = new QWidget(this);
    body_ = body;
    stemAnchor_ = firstOptionAnchor_ = bottomBarAnchor_ = nullptr;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    AttemptAppBar::Actions bar;
    bar.onBack = [this] {
        if (bundle_.callbacks.onExit) act([](const AttemptBundle& b) { b.callbacks.onExit(); });
        else confirmLeave(false);
    };
    bar.onTextSize = [this] { openTextSize(); };
    bar.onDiscuss = [this] { openDiscussion(); };
    bar.onSaveAndExit = [this] { confirmLeave(true); };
    bar.questionElapsedMs = [this] { return state_->elapsedMs(); };
    appBar_ = new AttemptAppBar(bundle_, bar, body);
    col->addWidget(appBar_);
    if (QWidget* notice = buildRecordNotice()) col->addWidget(notice);
    if (SectionProgressStepper::shownFor(bundle_)) col->addWidget(new SectionProgressStepper(bundle_, body));
    auto* strip = new AttemptPaletteStrip(bundle_, width() >= AttemptPaletteStrip::kPaletteWidth, body);
    col->addWidget(strip);
    // Once per screen, after the first frame: where the number strip landed (layout diagnostics).
    if (!std::exchange(stripMeasured_, true))
        QTimer::singleShot(0, strip, [strip] { qCDebug(lcSharedAttempt) << "palette strip at y" << strip->y() << "height" << strip->height(); });
    col->addWidget(new AttemptProgressSummary(bundle_, body));
    col->addWidget(buildQuestionArea(), 1);
    if (AttemptBottomBar::shownFor(bundle_)) {
        bottomBarAnchor_ = new AttemptBottomBar(bundle_, [this] { submit(); }, body);
        col->addWidget(bottomBarAnchor_);
    }
    column_->addWidget(body);
    // The tour's stops, once they are in this window.
    AttemptTour::mark(AttemptTour::Stop::stem, stemAnchor_);
    AttemptTour::mark(AttemptTour::Stop::firstOption, firstOptionAnchor_);
    AttemptTour::mark(AttemptTour::Stop::bottomBar, bottomBarAnchor_);
    body->show();
    scrolledIndex_ = bundle_.currentIndex;
    if (keptScroll > 0 && questionScroll_) keepScroll(questionScroll_->verticalScrollBar(), keptScroll);

    if (bundle_.mode == AttemptMode::practice) {
        const int i = bundle_.currentIndex;
        const int last = int(bundle_.questions.size()) - 1;
        previousFab_ = new AttemptPrevNextFab(true, i > 0, QString(), [this] { act([this](const AttemptBundle& b) { state_->previous(b); }); }, this);
        nextFab_ = new AttemptPrevNextFab(false, i < last, i >= last ? QStringLiteral("Last question") : QString(),
                                          [this] { act([this](const AttemptBundle& b) { state_->next(b); }); }, this);
        previousFab_->show();
        nextFab_->show();
        placeFloatingControls();
    }
    // The offer was about the question that was on screen.
    if (nudge_ && nudgeIndex_ != bundle_.currentIndex) nudge_->deleteLater();
    placeSkipNudge();
    syncFabRow();
    syncChallenge();
    if (hadFocus) setFocus(Qt::OtherFocusReason);
    emit rebuilt();
    // After the frame that shows the host's answer: a wrong practice answer asks why.
    if (state_->hasWhyWrongQuestion()) QTimer::singleShot(0, this, &SharedAttemptScreen::askWhyWrong);
}

ChallengeOverlay* SharedAttemptScreen::challengeOverlay() const { return challenge_; }
DraggableFabRow* SharedAttemptScreen::fabRow() const { return fabRow_; }
AttemptFabTile* SharedAttemptScreen::annotateTile() const { return annotateTile_; }
AttemptFabTile* SharedAttemptScreen::moreTile() const { return moreTile_; }

// In a challenge, the countdown runs over the page while the question is unanswered; it lives
// across redraws of one question and restarts for the next.
void SharedAttemptScreen::syncChallenge() {
    const AttemptQuestion* q = bundle_.current();
    const bool timing = bundle_.isChallengeMode && q && !q->isAnswered();
    if (!timing) {
        if (challenge_) challenge_->deleteLater();
        challenge_ = nullptr;
        return;
    }
    if (!challenge_) {
        challenge_ = new ChallengeOverlay(bundle_.challengeSecondsPerQuestion, bundle_.currentIndex, state_->streak(), [this] {
            act([this](const AttemptBundle& b) { state_->challengeTimedOut(b); });
        }, this);
        challenge_->show();
    } else {
        challenge_->setQuestion(bundle_.challengeSecondsPerQuestion, bundle_.currentIndex, state_->streak());
    }
    challenge_->setGeometry(challenge_->placeIn(size(), appBar_ ? appBar_->sizeHint().height() : 0));
    challenge_->raise();
}

// Once a practice question is answered: the draggable row of "Annotate" and "More".
void SharedAttemptScreen::syncFabRow() {
    const AttemptQuestion* q = bundle_.current();
    const bool shown = bundle_.mode == AttemptMode::practice && q && q->isAnswered();
    if (!shown) {
        if (fabRow_) fabRow_->deleteLater();
        fabRow_ = nullptr;
        return;
    }
    if (!fabRow_) {
        annotateTile_ = new AttemptFabTile(QStringLiteral("edit_note"), QStringLiteral("Annotate this question"),
                                           [this] { state_->setAnnotating(!state_->annotating()); });
        annotateTile_->setObjectName(QStringLiteral("AttemptAnnotateTile"));
        moreTile_ = new AttemptFabTile(QStringLiteral("more_vert"), QStringLiteral("More question actions"), [this] { openMore(); });
        moreTile_->setObjectName(QStringLiteral("AttemptMoreTile"));
        DraggableFabRow::Props props;
        props.buttons = {annotateTile_.data(), moreTile_.data()};
        props.storageKey = QStringLiteral("attemptV4FabRowPos_practice");
        props.anchor = FabRowGeometry::Anchor::bottomRight;
        props.margin = QMarginsF(16, 16, 16, 16);
        props.bottomReserve = 96;
        fabRow_ = new DraggableFabRow(props, Preferences::instance(), this);
        fabRow_->show();
    }
    const bool annotating = state_->annotating();
    annotateTile_->setHighlighted(annotating);
    annotateTile_->setIcon(annotating ? QStringLiteral("brush") : QStringLiteral("edit_note"));
    annotateTile_->setLabel(annotating ? QStringLiteral("Stop annotating") : QStringLiteral("Annotate this question"));
    moreTile_->setShowDot(q->bookmarked);
    fabRow_->raise();
}

void SharedAttemptScreen::askWhyWrong() {
    if (!isVisible()) return;
    const std::optional<QString> id = state_->takeWhyWrongQuestion();
    if (!id) return;
    startTask(QStringLiteral("attempt why wrong"), runWhyWrong(this, *id, AppScope::find<QuestionActionsApi>(this)));
}

// The question's actions; each reads the bundle of the moment it runs.
void SharedAttemptScreen::openMore() {
    const AttemptQuestion* q = bundle_.current();
    if (!q) return;
    QPointer<SharedAttemptScreen> self(this);
    auto run = [self](void (SharedAttemptScreen::*action)()) {
        return [self, action] {
            if (self) (self->*action)();
        };
    };
    solutions::QuestionToolActions actions;
    actions.onDiscuss = run(&SharedAttemptScreen::openDiscussion);
    if (bundle_.callbacks.onToggleBookmark)
        actions.onBookmark = [self] {
            if (self) self->act([self](const AttemptBundle& b) { self->state_->toggleBookmark(b); });
        };
    if (!q->id.isEmpty()) {
        actions.onErrorBook = run(&SharedAttemptScreen::enrolCurrent);
        actions.onAskFaculty = [self] {
            if (self) startTask(QStringLiteral("attempt ask faculty"), runAskFaculty(self, attempt_solution_form::toSolutionQuestion(self->bundle_)));
        };
        actions.onReport = [self] {
            const AttemptQuestion* cur = self ? self->bundle_.current() : nullptr;
            if (cur) startTask(QStringLiteral("attempt report"), runReport(self, cur->mcqDisplayId, cur->id, self->bundle_.sessionId));
        };
    }
    if (auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this); annotations && !q->id.isEmpty()) {
        QPointer<solution_annotation::AnnotationService> svc(annotations);
        const QString id = q->id;
        const QString explanation = q->explanation;
        actions.onStickyNotes = [self, svc, id] {
            if (!self || !svc) return;
            // The sheet's Draw hands over to annotate mode (or back out of it).
            auto toggle = [self] {
                if (self) self->state_->setAnnotating(!self->state_->annotating());
            };
            startTask(QStringLiteral("attempt sticky notes"),
                      StickyNotesSheet::show(self, svc, self->collection(), id, self->state_->annotating(), toggle));
        };
        actions.onManageHighlights = [self, svc, id, explanation] {
            if (self && svc)
                startTask(QStringLiteral("attempt manage highlights"),
                          HighlightManagerSheet::show(self, svc, self->collection(), id, explanation));
        };
    }
    actions.onCopy = run(&SharedAttemptScreen::copyCurrent);
    actions.onShare = [self] {
        const AttemptQuestion* cur = self ? self->bundle_.current() : nullptr;
        if (cur) startTask(QStringLiteral("attempt share"), runShare(self, AttemptScreenState::shareText(*cur)));
    };
    actions.onListen = run(&SharedAttemptScreen::listenCurrent);
    startTask(QStringLiteral("attempt more"), runMore(this, attempt_solution_form::toSolutionQuestion(bundle_), std::move(actions)));
}

void SharedAttemptScreen::enrolCurrent() {
    const AttemptQuestion* q = bundle_.current();
    if (!q || q->id.isEmpty()) return;
    startTask(QStringLiteral("attempt enrol"), runEnrol(this, AppScope::find<QuestionActionsApi>(this), q->id));
}

void SharedAttemptScreen::copyCurrent() {
    const AttemptQuestion* q = bundle_.current();
    if (!q) return;
    QGuiApplication::clipboard()->setText(AttemptScreenState::shareText(*q));
    snack(this, QStringLiteral("Copied"), &AppTokens::success);
}

// The question's explanation, read aloud; a question without one says so.
void SharedAttemptScreen::listenCurrent() {
    const AttemptQuestion* q = bundle_.current();
    if (!q) return;
    if (q->explanation.trimmed().isEmpty()) return snack(this, QStringLiteral("No explanation to read out yet"), &AppTokens::ink);
    startTask(QStringLiteral("attempt listen"), listen_action::toggle(this, q->explanation));
}

void SharedAttemptScreen::showSkipNudge(bool offersSkip) {
    if (nudge_) nudge_->deleteLater();
    std::function<void()> onSkip;
    if (offersSkip) onSkip = [this] { act([this](const AttemptBundle& b) { state_->next(b); }); };
    auto* nudge = new AttemptSkipNudge(onSkip, this);
    nudge_ = nudge;
    nudgeIndex_ = bundle_.currentIndex;
    // Without an action to take it goes by itself; with one it stays until used or closed.
    if (!offersSkip) QTimer::singleShot(6000, nudge, &QWidget::hide);
    nudge->show();
    placeSkipNudge();
}

void SharedAttemptScreen::placeSkipNudge() {
    if (!nudge_) return;
    const int w = std::min(600, width() - 32);
    const int h = nudge_->heightForWidth(w) > 0 ? nudge_->heightForWidth(w) : nudge_->sizeHint().height();
    nudge_->setGeometry((width() - w) / 2, height() - h - 136, w, h);
    nudge_->raise();
}

void SharedAttemptScreen::placeFloatingControls() {
    const AttemptQuestion* q = bundle_.current();
    // Over the action bar while it shows (unanswered), lower once the review form replaces it.
    const int offset = q && !q->isAnswered() ? 56 : 0;
    for (AttemptPrevNextFab* fab : {previousFab_.data(), nextFab_.data()}) {
        if (!fab) continue;
        fab->setGeometry(fab->placeIn(size(), offset));
        fab->raise();
    }
}

QScrollArea* SharedAttemptScreen::scrolling(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setWidget(content);
    content->setAutoFillBackground(false);  // the scroll area turns it on: the page's fill shows
    return scroll;
}

QWidget* SharedAttemptScreen::buildQuestionArea() {
    split_ = width() >= kSplitWidth;
    widePalette_ = width() >= AttemptPaletteStrip::kPaletteWidth;
    stemInk_ = nullptr;
    inkTools_ = nullptr;
    optionsInk_ = nullptr;
    explanationInk_ = nullptr;
    rightScroll_ = nullptr;
    explanationAnchor_ = nullptr;
    auto swipe = [this](QWidget* area) {
        new AttemptSwipe(area, [this](AttemptSwipe::Direction d) {
            const bool forward = d == AttemptSwipe::Direction::next;
            if (forward ? bundle_.isLast() : bundle_.currentIndex <= 0) return false;
            if (forward) act([this](const AttemptBundle& b) { state_->next(b); });
            else act([this](const AttemptBundle& b) { state_->previous(b); });
            return true;
        });
    };
    if (!split_) {
        QScrollArea* single = scrolling(buildQuestionBody(nullptr));
        questionScroll_ = single;
        swipe(single);
        placeInkTools(single);
        return single;
    }
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    questionScroll_ = scrolling(buildQuestionBody(nullptr));
    swipe(questionScroll_);
    row->addWidget(questionScroll_, 55);
    const AttemptQuestion* q = bundle_.current();
    const bool answeredPractice = bundle_.mode == AttemptMode::practice && q && q->isAnswered();
    QWidget* right = answeredPractice ? buildAnsweredPane(nullptr) : new AttemptEmptyRightPanel;
    right->setObjectName(answeredPractice ? QStringLiteral("AttemptAnsweredPane") : right->objectName());
    rightScroll_ = scrolling(right);
    row->addWidget(rightScroll_, 45);
    placeInkTools(area);
    return area;
}

QWidget* SharedAttemptScreen::buildExplanationWithInk(QWidget* parent) {
    const AttemptQuestion* q = bundle_.current();
    if (!q) return nullptr;
    // The solution review's own card, in its original version.
    if (q->explanation.trimmed().isEmpty() && q->explanationImages.isEmpty()) return nullptr;
    QWidget* explanation = solutions::createExplanationCard(attempt_solution_form::toSolutionQuestion(bundle_), collection(), env_,
                                                            contentFontSize() / 15.0, parent);
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    if (!explanation || !stemInk_ || !annotations) return explanation;
    explanationInk_ = attemptInkLayer(annotations, collection(), q->id, "explanation", explanation, state_->annotating(), parent);
    return explanationInk_;
}

// One set of tools for the question: the explanation's layer leads (the stem's when the
// question has no explanation), the stem and options follow. The annotate tile ends the mode;
// "Done" folds the tools to their button. The dock goes with `owner`, the question's area.
void SharedAttemptScreen::placeInkTools(QWidget* owner) {
    inkOwner_ = owner;
    if (!state_->annotating() || !stemInk_ || !owner) return;
    InkAnnotationLayer* primary = explanationInk_ ? explanationInk_.data() : stemInk_.data();
    QList<InkAnnotationLayer*> others;
    for (InkAnnotationLayer* l : {stemInk_.data(), optionsInk_.data()})
        if (l && l != primary) others.append(l);
    QPointer<SharedAttemptScreen> self(this);
    auto* tools = new InkAnnotationDock(primary, others, this, InkAnnotationDock::Options::screen(primary, [self] {
        if (self) self->state_->setAnnotating(false);
    }), owner);
    tools->setObjectName(QStringLiteral("AttemptInkToolbar"));
    inkTools_ = tools;
}

void SharedAttemptScreen::syncInk() {
    const bool on = state_->annotating();
    for (InkAnnotationLayer* l : {stemInk_.data(), optionsInk_.data(), explanationInk_.data()})
        if (l) l->setDrawingEnabled(on);
    if (on && !inkTools_) placeInkTools(inkOwner_);
    else if (!on && inkTools_) delete inkTools_.data();
}

QWidget* SharedAttemptScreen::buildQuestionBody(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("AttemptQuestionBody"));
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(20, 16, split_ ? 4 : 20, 16);
    col->setSpacing(12);
    const AttemptQuestion* q = bundle_.current();
    if (!q) {
        col->addStretch(1);
        return box;
    }
    const bool review = bundle_.mode == AttemptMode::practice && q->isAnswered();
    col->addWidget(new AttemptQuestionHeader(bundle_, box));
    if (!review) {
        if (auto* meta = QuestionMetadataStrip::make(attemptMetadata(*q), box)) {
            // The body's margins already inset it.
            meta->layout()->setContentsMargins(0, 4, 0, 4);
            col->addWidget(meta);
        }
    }
    QWidget* stem = buildQuestionStem(*q, env_, contentFontSize(), box, AppScope::find<ExtractedTableService>(this));
    stemAnchor_ = stem;
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    InkAnnotationLayer* stemInk = nullptr;
    if (review && annotations && !q->id.isEmpty()) {
        stemInk = attemptInkLayer(annotations, collection(), q->id, "question_stem", stem, state_->annotating(), box);
        stem = stemInk;
    }
    col->addWidget(stem);
    col->addSpacing(4);
    auto* stats = AppScope::find<QuestionStatsService>(this);
    auto* notes = AppScope::find<DistributionInsightService>(this);
    if (review) {
        if (const std::optional<int> seconds = state_->secondsFor(bundle_.currentIndex)) {
            const TimeInsight insight = TimeInsight::of(*seconds, q->isCorrect().value_or(false));
            auto* holder = new QWidget(box);
            holder->setObjectName(QStringLiteral("AttemptTimeInsight"));
            auto* holderCol = new QVBoxLayout(holder);
            holderCol->setContentsMargins(0, 0, 0, 0);
            holderCol->addWidget(new AttemptTimeInsightTag(insight, holder));
            col->addWidget(holder);
            if (stats && !q->id.isEmpty())
                startTask(QStringLiteral("attempt time stats"), loadTimeStats(holder, stats, q->id, insight));
        }
    }
    if (!review) {
        for (const AttemptOption& option : q->options) {
            const bool selected = q->selectedOption && *q->selectedOption == option.key;
            auto* card = new AttemptOptionCard(option, selected, env_, [this, key = option.key] { chooseOption(key); }, box);
            if (&option == &q->options.first()) firstOptionAnchor_ = card;
            col->addWidget(card);
        }
        col->addStretch(1);
        return box;
    }
    const SolutionQuestion solution = attempt_solution_form::toSolutionQuestion(bundle_);
    QWidget* options = solutions::createOptionsCard(solution, kTrapThreshold, env_, box);
    if (stemInk) {
        auto* optionsInk = attemptInkLayer(annotations, collection(), q->id, "options", options, state_->annotating(), box);
        options = optionsInk;
        stemInk_ = stemInk;
        optionsInk_ = optionsInk;
    }
    col->addWidget(options);
    col->addWidget(solutions::createResultStrip(solution, box));
    if (!q->id.isEmpty()) {
        auto* discussRow = new QHBoxLayout;
        discussRow->addWidget(DiscussButton::pill(q->id, q->mcqDisplayId, box));
        discussRow->addStretch(1);
        col->addLayout(discussRow);
    }
    if (const auto wording = DistributionWording::of(*q)) {
        auto* card = new AttemptDistributionCard(*wording, box);
        col->addWidget(card);
        if (notes && !q->id.isEmpty())
            startTask(QStringLiteral("attempt distribution note"),
                      loadDistributionNote(card, notes, q->id, q->selectedOption.value_or(QString()), *wording));
    }
    if (!split_) {
        if (QWidget* ai = buildAiInsights(box)) col->addWidget(ai);
        if (QWidget* explanation = buildExplanationWithInk(box)) col->addWidget(explanation);
        if (QWidget* cards = buildInsightCards(box)) col->addWidget(cards);
    }
    col->addSpacing(kFloatingRoom);
    col->addStretch(1);
    return box;
}

QWidget* SharedAttemptScreen::buildAnsweredPane(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* col = new QVBoxLayout(box);
    col->setContentsMargins(4, 16, 20, 16);
    col->setSpacing(12);
    if (QWidget* ai = buildAiInsights(box)) col->addWidget(ai);
    if (QWidget* explanation = buildExplanationWithInk(box)) {
        explanationAnchor_ = explanation;  // where "show explanation" scrolls to
        col->addWidget(explanation);
    }
    if (QWidget* cards = buildInsightCards(box)) col->addWidget(cards);
    col->addSpacing(kFloatingRoom);
    col->addStretch(1);
    return box;
}

// The AI insights card of an answered practice question, from the enrichment its record carries.
QWidget* SharedAttemptScreen::buildAiInsights(QWidget* parent) {
    const AttemptQuestion* q = bundle_.current();
    if (!q || bundle_.mode != AttemptMode::practice || !q->isAnswered()) return nullptr;
    solutions::AiInsightsPanelInputs in;
    in.enrichment = q->solutionEnrichment;
    in.correctOptionKey = q->correctOption.value_or(QString());
    in.selectedOptionKey = q->selectedOption;
    in.questionId = q->id;
    in.sourceLabel = collection();
    return solutions::createAiInsightsPanel(in, env_, parent);
}

// Under an answered practice question: how others answered, the student's history and the
// other per-question insight cards, each loaded when the section first shows.
QWidget* SharedAttemptScreen::buildInsightCards(QWidget* parent) {
    const AttemptQuestion* q = bundle_.current();
    if (!q || q->id.isEmpty() || bundle_.mode != AttemptMode::practice || !q->isAnswered()) return nullptr;
    solutions::QuestionInsightCardsInputs in;
    in.questionId = q->id;
    in.mcqDisplayId = q->mcqDisplayId;
    for (const AttemptOption& o : q->options) {
        if (o.key.isEmpty()) continue;
        in.optionKeys << o.key;
        in.optionTexts.insert(o.key.toUpper(), o.text);
    }
    in.selectedOption = q->selectedOption;
    return solutions::createQuestionInsightCards(std::move(in), parent);
}

// The session record could not be started: say so and offer another try (answers given
// meanwhile are kept and written once it starts).
QWidget* SharedAttemptScreen::buildRecordNotice() {
    if (!record_ || record_->state() != AttemptSessionRecord::State::failed) return nullptr;
    auto* notice = new RoundedBox([](const QObject* c) { return AppTokens::warningSoft(c); },
                                  [](const QObject* c) { return kit_color::at(AppTokens::warning(c), 0.4); }, 12);
    notice->setObjectName(QStringLiteral("AttemptRecordNotice"));
    auto* row = new QHBoxLayout(notice);
    row->setContentsMargins(14, 10, 10, 10);
    row->setSpacing(10);
    row->addWidget(new KitIconView(QStringLiteral("sync_problem"), 20, &AppTokens::warning, notice));
    auto* text = new KitText(QStringLiteral("This attempt isn't being saved for later on this device, so you can't pause and "
                                            "resume it yet."),
                             [](const QObject* c) { return AppTokens::base(c, 500, 13, AppTokens::ink(c)); }, notice);
    row->addWidget(text, 1);
    auto* retry = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Retry"), QStringLiteral("refresh"),
                                             [this] {
                                                 if (record_) record_->retry();
                                             },
                                             36, notice);
    retry->setObjectName(QStringLiteral("AttemptRecordRetry"));
    retry->setAccessibleName(QStringLiteral("Retry saving this attempt"));
    row->addWidget(retry);
    auto* wrap = new QWidget;
    auto* pad = new QVBoxLayout(wrap);
    pad->setContentsMargins(16, 4, 16, 8);
    pad->addWidget(notice);
    return wrap;
}

void SharedAttemptScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void SharedAttemptScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= AttemptPaletteStrip::kPaletteWidth;
    if (booted_ && ((width() >= kSplitWidth) != split_ || wide != widePalette_)) rebuild();
    placeFloatingControls();
    placeSkipNudge();
    if (challenge_) challenge_->setGeometry(challenge_->placeIn(size(), appBar_ ? appBar_->sizeHint().height() : 0));
}

// ---- input ----

void SharedAttemptScreen::chooseOption(const QString& key) {
    act([this, &key](const AttemptBundle& b) { state_->chooseOption(b, key); });
}

void SharedAttemptScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (bundle_.callbacks.onExit) act([](const AttemptBundle& b) { b.callbacks.onExit(); });
        else confirmLeave(false);
        event->accept();
        return;
    }
    bool handled = false;
    act([&](const AttemptBundle& b) { handled = state_->handleKey(b, event->key(), event->modifiers()); });
    if (!handled && event->modifiers() == Qt::NoModifier) handled = scrollQuestion(event->key());
    if (handled) event->accept();
    else QWidget::keyPressEvent(event);
}

bool SharedAttemptScreen::scrollQuestion(int key) {
    if (!questionScroll_) return false;
    QScrollBar* bar = questionScroll_->verticalScrollBar();
    switch (key) {
    case Qt::Key_Up: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_Down: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderPageStepSub); return true;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderPageStepAdd); return true;
    case Qt::Key_Home: bar->triggerAction(QAbstractSlider::SliderToMinimum); return true;
    case Qt::Key_End: bar->triggerAction(QAbstractSlider::SliderToMaximum); return true;
    default: return false;
    }
}

bool SharedAttemptScreen::handleShortcut(ShortcutAction action) {
    if (!isVisible()) return false;
    const AttemptBundle b = bundle_;  // a hook may replace the bundle
    const AttemptQuestion* q = b.current();
    const auto pick = [&](int position) {
        if (!q || position >= q->options.size()) return false;
        state_->chooseOptionAt(b, position);
        return true;
    };
    switch (action) {
    case ShortcutAction::pickA: return pick(0);
    case ShortcutAction::pickB: return pick(1);
    case ShortcutAction::pickC: return pick(2);
    case ShortcutAction::pickD: return pick(3);
    case ShortcutAction::submitNext:
    case ShortcutAction::next:
        if (b.isLast()) return false;
        state_->next(b);
        return true;
    case ShortcutAction::previous:
        if (b.currentIndex <= 0) return false;
        state_->previous(b);
        return true;
    case ShortcutAction::markForReview:
        if (!b.callbacks.onToggleMark) return false;
        state_->toggleMark(b);
        return true;
    case ShortcutAction::showExplanation: return showExplanation();
    default: return false;
    }
}

// Only the wide layout's right pane holds the explanation beside an answered question; elsewhere
// the action is left to other handlers.
bool SharedAttemptScreen::showExplanation() {
    const AttemptQuestion* q = bundle_.current();
    if (!q || !q->isAnswered() || !rightScroll_ || !explanationAnchor_ || !explanationAnchor_->isVisible()) return false;
    QScrollBar* bar = rightScroll_->verticalScrollBar();
    const int top = explanationAnchor_->mapTo(rightScroll_->widget(), QPoint(0, 0)).y();
    const int target = std::clamp(top - int(rightScroll_->viewport()->height() * 0.05), bar->minimum(), bar->maximum());
    auto* slide = new QPropertyAnimation(bar, "value", bar);
    slide->setDuration(250);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setEndValue(target);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
    return true;
}

// Back in front, annotations are fetched afresh (another device may have drawn); on the way to
// the background the pending ones are saved at once.
void SharedAttemptScreen::onLifecycle(AppLifecycleState state) {
    auto* annotations = AppScope::find<solution_annotation::AnnotationService>(this);
    if (!annotations) return;
    if (state == AppLifecycleState::resumed) annotations->invalidateAll();
    else if (state == AppLifecycleState::paused || state == AppLifecycleState::inactive)
        startTask(QStringLiteral("attempt annotations flush"), annotations->flushPending());
}

void SharedAttemptScreen::confirmLeave(bool pause) {
    startTask(pause ? QStringLiteral("attempt pause") : QStringLiteral("attempt exit"), runLeave(this, pause));
}

void SharedAttemptScreen::openTextSize() {
    startTask(QStringLiteral("attempt text size"), runTextSize(this, textSize_));
}

void SharedAttemptScreen::openDiscussion() {
    const AttemptQuestion* q = bundle_.current();
    if (!q || q->id.isEmpty()) return;
    kit_host::openRoute(this, QStringLiteral("discussionThread"),
                        QVariantMap{{QStringLiteral("questionId"), q->id}, {QStringLiteral("mcqDisplayId"), q->mcqDisplayId}});
}

void SharedAttemptScreen::submit() {
    if (bundle_.hostConfirmsSubmit) {
        if (bundle_.callbacks.onSubmit) act([](const AttemptBundle& b) { b.callbacks.onSubmit(); });
        return;
    }
    SubmitConfirmDialog::Options options;
    options.answered = bundle_.answeredCount();
    options.total = int(bundle_.questions.size());
    options.remainingSeconds = bundle_.remainingSeconds.value_or(0);
    options.totalSeconds = bundle_.timeLimitSeconds.value_or(0);
    options.mode = bundle_.mode == AttemptMode::mock      ? submit_rules::Mode::mock
                   : bundle_.mode == AttemptMode::section ? submit_rules::Mode::section
                                                          : submit_rules::Mode::exam;
    options.sectionLabel = bundle_.sectionLabel;
    startTask(QStringLiteral("attempt submit"), runSubmit(this, options, bundle_.callbacks.onSubmit, record_));
}

namespace shared_attempt {

QWidget* createAttemptScreen(AttemptBundle bundle, QWidget* parent) { return new SharedAttemptScreen(std::move(bundle), parent); }

void showBundle(QWidget* screen, AttemptBundle bundle) {
    if (auto* s = qobject_cast<SharedAttemptScreen*>(screen)) s->setBundle(std::move(bundle));
}

}  // namespace shared_attempt
