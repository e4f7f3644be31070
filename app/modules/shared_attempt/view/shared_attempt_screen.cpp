#include "app/modules/shared_attempt/view/shared_attempt_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPropertyAnimation>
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
#include "app/modules/shared_attempt/store/shared_attempt_log.h"
#include "app/modules/shared_attempt/view/attempt_chrome_views.h"
#include "app/modules/shared_attempt/view/attempt_exit_dialogs.h"
#include "app/modules/shared_attempt/view/attempt_floating_controls.h"
#include "app/modules/shared_attempt/view/attempt_ink_layers.h"
#include "app/modules/shared_attempt/view/attempt_question_actions.h"
#include "app/modules/shared_attempt/view/attempt_question_body.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/modules/shared_attempt/view/attempt_record_notice.h"
#include "app/modules/shared_attempt/view/attempt_swipe.h"
#include "app/modules/shared_attempt/view/attempt_tour.h"
#include "app/services/annotations/solution_annotation_service.h"
#include "app/services/coach/brain_service.h"
#include "app/services/engagement/desktop_shortcuts.h"
#include "app/services/handoff/handoff_registry.h"
#include "app/services/settings/solution_font_scale_pref.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/focus_return.h"
#include "app/widgets/image_loader.h"
#include "app/widgets/kit_host.h"

namespace {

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
    ink_ = std::make_unique<AttemptInkLayers>(this);
    floating_ = std::make_unique<AttemptFloatingControls>(this, [this] { return appBar_ ? appBar_->sizeHint().height() : 0; });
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
    connect(state_, &AttemptScreenState::skipNudgeDue, this, [this](bool offersSkip) { floating_->showSkipNudge(offersSkip); });
    // An answer may complete a task of today's study plan.
    connect(state_, &AttemptScreenState::answerTaken, this, [this] {
        if (auto* coach = AppScope::find<BrainService>(this)) startTask(QStringLiteral("attempt plan check"), coach->checkForCompletions());
    });
    connect(state_, &AttemptScreenState::changed, this, [this] {
        floating_->afterStateChange();
        ink_->sync();
    });
    state_->startChecks([this]() -> const AttemptBundle* { return &bundle_; });
    rebuild();
    onRecordState();
    setFocus(Qt::OtherFocusReason);
    // The tour question belongs to the start of the attempt: not over an answered question (the
    // student is at work) nor under a countdown (an exam under way). While it or its tour stands,
    // the question's own clock stands still, as does a countdown given meanwhile (its host asks
    // clockHeld).
    AttemptTour::offer(
        this, bundle_.mode,
        [this] {
            if (bundle_.remainingSeconds) return true;
            for (const AttemptQuestion& q : bundle_.questions)
                if (q.isAnswered()) return true;
            return false;
        },
        [self = QPointer<SharedAttemptScreen>(this)](bool held) {
            if (!self) return;
            self->clockHeld_ = held;
            self->state_->setHeld(held);
        });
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
        attempt_exit_dialogs::tellPauseLimit(this, record_->pausedCount(), record_->pausedMax());
    }
    rebuild();
}

void SharedAttemptScreen::leave() { kit_host::maybePop(this); }

// ---- drawing ----

void SharedAttemptScreen::rebuild() {
    const bool hadFocus = hasFocus() || (focusWidget() && isAncestorOf(focusWidget()));
    // The control with the keys (the back button, an option, the next button) is drawn anew
    // with the rest: its twin in the new drawing takes them back, ring and all, so a key that
    // redraws the screen (B, Enter on Next) leaves them where the student sees them. Parked on
    // the screen meanwhile, they do not wander to the next Tab stop as the old drawing hides.
    const FocusReturn keys = FocusReturn::capture(this);
    if (hadFocus && !hasFocus()) setFocus(Qt::OtherFocusReason);
    // A redraw of the same question (an answer, a mark) keeps where the student had scrolled to.
    const int keptScroll = questionScroll_ && scrolledIndex_ == bundle_.currentIndex ? questionScroll_->verticalScrollBar()->value() : 0;
    if (body_) {
        body_->hide();
        body_->deleteLater();  // a control of the old body may be the one whose click got us here
    }
    appBar_ = nullptr;

    auto* body = new QWidget(this);
    body_ = body;
    bottomBarAnchor_ = nullptr;
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    AttemptAppBar::Actions bar;
    bar.onBack = [this] {
        if (bundle_.callbacks.onExit) act([](const AttemptBundle& b) { b.callbacks.onExit(); });
        else attempt_exit_dialogs::confirmLeave(this, false);
    };
    bar.onTextSize = [this] { attempt_exit_dialogs::openTextSize(this, textSize_); };
    bar.onDiscuss = [this] { attempt_question_actions::openDiscussion(this); };
    bar.onSaveAndExit = [this] { attempt_exit_dialogs::confirmLeave(this, true); };
    bar.questionElapsedMs = [this] { return state_->elapsedMs(); };
    appBar_ = new AttemptAppBar(bundle_, bar, body);
    col->addWidget(appBar_);
    // The session record could not be started: said so, with another try.
    if (record_ && record_->state() == AttemptSessionRecord::State::failed) col->addWidget(new AttemptRecordNotice([this] {
        if (record_) record_->retry();
    }));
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
    AttemptTour::mark(AttemptTour::Stop::stem, questionBody_->stem());
    AttemptTour::mark(AttemptTour::Stop::firstOption, questionBody_->firstOption());
    AttemptTour::mark(AttemptTour::Stop::bottomBar, bottomBarAnchor_);
    body->show();
    scrolledIndex_ = bundle_.currentIndex;
    if (keptScroll > 0 && questionScroll_) keepScroll(questionScroll_->verticalScrollBar(), keptScroll);

    floating_->afterRebuild();
    if (hadFocus && !keys.restoreIn(this)) handKeysOnAfterRebuild(keys.ring());
    emit rebuilt();
    // After the frame that shows the host's answer: a wrong practice answer asks why.
    if (state_->hasWhyWrongQuestion()) QTimer::singleShot(0, this, [this] { attempt_question_actions::askWhyWrong(this); });
}

ChallengeOverlay* SharedAttemptScreen::challengeOverlay() const { return floating_->challenge(); }
DraggableFabRow* SharedAttemptScreen::fabRow() const { return floating_->fabRow(); }
AttemptFabTile* SharedAttemptScreen::annotateTile() const { return floating_->annotateTile(); }
AttemptFabTile* SharedAttemptScreen::moreTile() const { return floating_->moreTile(); }
void SharedAttemptScreen::openMore() { attempt_question_actions::openMore(this); }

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
    ink_->reset();
    questionBody_ = std::make_unique<AttemptQuestionBody>(AttemptQuestionBody::Context{
        this, env_, ink_.get(), split_, [this](const QString& key) { chooseOption(key); }});
    rightScroll_ = nullptr;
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
        QScrollArea* single = scrolling(questionBody_->question(nullptr));
        questionScroll_ = single;
        swipe(single);
        ink_->placeTools(single);
        return single;
    }
    auto* area = new QWidget;
    auto* row = new QHBoxLayout(area);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    questionScroll_ = scrolling(questionBody_->question(nullptr));
    swipe(questionScroll_);
    row->addWidget(questionScroll_, 55);
    const AttemptQuestion* q = bundle_.current();
    const bool answeredPractice = bundle_.mode == AttemptMode::practice && q && q->isAnswered();
    QWidget* right = answeredPractice ? questionBody_->answeredPane(nullptr) : new AttemptEmptyRightPanel(bundle_.mode == AttemptMode::practice);
    right->setObjectName(answeredPractice ? QStringLiteral("AttemptAnsweredPane") : right->objectName());
    rightScroll_ = scrolling(right);
    row->addWidget(rightScroll_, 45);
    ink_->placeTools(area);
    return area;
}

void SharedAttemptScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void SharedAttemptScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const bool wide = width() >= AttemptPaletteStrip::kPaletteWidth;
    if (booted_ && ((width() >= kSplitWidth) != split_ || wide != widePalette_)) rebuild();
    floating_->place();
}

// ---- input ----

// The control that had the keys is gone from the new drawing (an option, once the question is
// answered, takes no more presses): by the keys they go on to the next question's button, which
// is what a student answering by keys reaches for; else they stay with the screen.
void SharedAttemptScreen::handKeysOnAfterRebuild(bool ring) {
    // The old drawing's button may still be about, hidden, until it is deleted.
    for (QWidget* next : findChildren<QWidget*>(QStringLiteral("AttemptNextFab")))
        if (ring && next->isVisible() && next->isEnabled() && next->focusPolicy() != Qt::NoFocus) return next->setFocus(Qt::TabFocusReason);
    setFocus(Qt::OtherFocusReason);
}

void SharedAttemptScreen::chooseOption(const QString& key) {
    act([this, &key](const AttemptBundle& b) { state_->chooseOption(b, key); });
}

void SharedAttemptScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (bundle_.callbacks.onExit) act([](const AttemptBundle& b) { b.callbacks.onExit(); });
        else attempt_exit_dialogs::confirmLeave(this, false);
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
    QWidget* explanation = questionBody_ ? questionBody_->explanation() : nullptr;
    if (!q || !q->isAnswered() || !rightScroll_ || !explanation || !explanation->isVisible()) return false;
    QScrollBar* bar = rightScroll_->verticalScrollBar();
    const int top = explanation->mapTo(rightScroll_->widget(), QPoint(0, 0)).y();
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

void SharedAttemptScreen::submit() {
    if (bundle_.hostConfirmsSubmit) {
        if (bundle_.callbacks.onSubmit) act([](const AttemptBundle& b) { b.callbacks.onSubmit(); });
        return;
    }
    attempt_exit_dialogs::confirmSubmit(this, record_);
}

namespace shared_attempt {

QWidget* createAttemptScreen(AttemptBundle bundle, QWidget* parent) { return new SharedAttemptScreen(std::move(bundle), parent); }

void showBundle(QWidget* screen, AttemptBundle bundle) {
    if (auto* s = qobject_cast<SharedAttemptScreen*>(screen)) s->setBundle(std::move(bundle));
}

void setClock(QWidget* screen, std::optional<int> remainingSeconds) {
    if (auto* s = qobject_cast<SharedAttemptScreen*>(screen)) s->setClock(remainingSeconds, std::nullopt);
}

bool clockHeld(const QWidget* screen) {
    const auto* s = qobject_cast<const SharedAttemptScreen*>(screen);
    return s && s->clockHeld();
}

qint64 questionElapsedMs(QWidget* screen) {
    auto* s = qobject_cast<SharedAttemptScreen*>(screen);
    return s ? s->state().elapsedMs() : 0;
}

}  // namespace shared_attempt
