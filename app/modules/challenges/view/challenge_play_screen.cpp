/*
 * Ties one challenge engine to its widgets: engine changes come in through onEngineChange, rebuild
 * redraws from the engine's snapshot, and clicks and keys go back through onPick or quit. The
 * constructor builds the widgets, and the first show hands over the result queue and then starts
 * the engine. A versus run also loads a ghost whose own timer triggers redraws between engine
 * changes. Late callbacks are held off by QPointer guards, closing_ and ghostGeneration_, so new
 * asynchronous work here needs the same checks.
 */
#include "app/modules/challenges/view/challenge_play_screen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/modules/challenges/store/challenge_service.h"
#include "app/modules/challenges/store/ghost_race.h"
#include "app/modules/challenges/view/challenge_coach_toast.h"
#include "app/modules/challenges/view/challenge_dialogs.h"
#include "app/modules/challenges/view/challenge_mode_header.h"
#include "app/modules/challenges/view/challenge_question_card.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/focus_return.h"
#include "app/widgets/kit_host.h"

namespace {

// Replaces the play page with the result page; the play page's own push resolves then.
QCoro::Task<void> replaceWithResult(QPointer<Navigator> nav, ChallengeResultSummary summary) {
    // The task holds the navigator weakly and the summary by value, so neither depends on the play
    // page, which goes away during the replacement.
    if (!nav) co_return;
    auto pushed = nav->pushReplacementNamed(QStringLiteral("challengeResult"), QVariantMap{{QStringLiteral("summary"), QVariant::fromValue(summary)}});
    co_await std::move(pushed);
}

}  // namespace

ChallengePlayScreen::ChallengePlayScreen(ChallengeSessionStart start, ChallengePlayEngine::Submitter submit, QWidget* parent)
    : QWidget(parent), start_(std::move(start)) {
    setObjectName(QStringLiteral("ChallengePlayScreen"));
    setFocusPolicy(Qt::StrongFocus);
    QPointer<ChallengePlayScreen> self(this);
    // Both callbacks reach the screen through the QPointer and do nothing once it is gone. The
    // engine is also a child of the screen, so Qt frees it; the destructor only disposes it.
    engine_ = new ChallengePlayEngine([self] { if (self) self->onEngineChange(); },
                                      [self](ChallengeResultSummary s) { if (self) self->navigateToResult(s); }, start_, std::move(submit), nullptr, this);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    spinner_ = challenge_view::loadingState(this);
    col->addWidget(spinner_);
    if (start_.questions.isEmpty()) {
        // Nothing to play (no wrong answers yet, an empty topic): say so, and let it be closed.
        spinner_->hide();
        empty_ = new QWidget(this);
        auto* ec = new QVBoxLayout(empty_);
        ec->addWidget(challenge_view::appBar(empty_, titleFor(start_.type), QStringLiteral("close"), [self] { if (self) kit_host::maybePop(self); }));
        ec->addStretch(1);
        ec->addWidget(challenge_view::emptyState(empty_, QStringLiteral("This challenge has no questions yet. Try another source or mode."),
                                                 QStringLiteral("noQuestionsText")));
        ec->addWidget(challenge_view::button(sheet_parts::CtaButton::Kind::outline, QStringLiteral("Close"), QString(),
                                             [self] { if (self) kit_host::maybePop(self); }, empty_, QStringLiteral("closeEmptyButton")),
                      0, Qt::AlignHCenter);
        ec->addStretch(2);
        col->addWidget(empty_, 1);
    }
    // Built even when there are no questions: rebuild then hides the frame, so frame_ and header_
    // are valid pointers in either case.
    frame_ = new QWidget(this);
    auto* fc = new QVBoxLayout(frame_);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->setSpacing(0);
    // Closing goes through the engine, as Escape does, instead of popping the page directly.
    fc->addWidget(challenge_view::appBar(frame_, titleFor(start_.type), QStringLiteral("close"), [self] { if (self) self->engine_->quit(); }));
    header_ = new ChallengeModeHeader(start_.type, start_.config, frame_);
    fc->addWidget(header_);
    fc->addSpacing(8);
    scroll_ = new QScrollArea(frame_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->viewport()->setAutoFillBackground(false);
    fc->addWidget(scroll_, 1);
    col->addWidget(frame_, 1);
    coach_ = new ChallengeCoachToast(this);
    // The overlay and the coach toast stand outside the layout, so rebuild has to size, place and
    // raise them itself. The zero-width joiner lets a font draw the two emoji as one glyph.
    brokenOverlay_ = challenge_view::text(QStringLiteral("⛓️\u200d💥"), [](const QObject* c) { TextStyle s = AppTokens::displayLg(c); s.font.setPointSizeF(96); return s; },
                                          this, QStringLiteral("brokenStreakOverlay"), Qt::AlignCenter);
    brokenOverlay_->setAttribute(Qt::WA_TransparentForMouseEvents);
    brokenOverlay_->hide();
    // Has to follow the creation of every widget above, since rebuild uses the spinner, frame,
    // scroll area, overlay and toast without null checks.
    rebuild();
    if (start_.type == ChallengeType::versus) startGhost();
}

ChallengePlayScreen::~ChallengePlayScreen() {
    // Set before dispose, so a callback that arrives during it finds the screen closing and
    // returns early. The new generation makes a pending ghost tick stale.
    closing_ = true;
    ++ghostGeneration_;
    engine_->dispose();
}

QString ChallengePlayScreen::titleFor(ChallengeType type) { return challenge_type::label(type); }

bool ChallengePlayScreen::engineHostMounted() const { return !closing_; }

QCoro::Task<bool> ChallengePlayScreen::confirmEndChallenge() { return challenge_dialogs::confirmEnd(this); }

QCoro::Task<bool> ChallengePlayScreen::submitFailed(QString message) { return challenge_dialogs::submitFailed(this, std::move(message)); }

void ChallengePlayScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget can be shown many times, for instance after being covered by another page; the run
    // starts on the first show only.
    if (started_) return;
    started_ = true;
    // A result this run cannot send is kept by the app-wide queue (known once the page is in
    // the window).
    engine_->setResultQueue(AppScope::find<ChallengeResultQueue>(this));
    QPointer<ChallengePlayScreen> self(this);
    // The engine starts from the event loop, after this show event has finished and with the
    // result queue already set. An empty run never starts it.
    if (!empty_)
        QTimer::singleShot(0, this, [self] {
            if (self && !self->closing_) self->engine_->initialise(self.data());
        });
    setFocus();
}

void ChallengePlayScreen::onEngineChange() {
    if (closing_) return;
    const ChallengePlaySnapshot s = engine_->snapshot();
    if (start_.type == ChallengeType::rapidFire) {
        // Buzzes once per descent: at 5 seconds it fires, and 4 to 1 stay quiet. Only a value
        // above 10 arms it again, so going 5, 8, 5 buzzes once, while 5, 15, 5 buzzes twice.
        if (!lowTimeWarned_ && s.secondsLeft >= 1 && s.secondsLeft <= 5) {
            lowTimeWarned_ = true;
            // The clock's warning is part of the round's pace, not a flourish: it buzzes whatever
            // the haptics switch or the device tier say.
            Haptics::impactDirect(Haptics::Kind::medium);
        }
        if (s.secondsLeft > 10) lowTimeWarned_ = false;
    }
    rebuild();
}

// Runs on every engine change and ghost step, so it has to stay cheap: the header is updated each
// time, the card only when its key differs.
void ChallengePlayScreen::rebuild() {
    if (empty_) {
        frame_->hide();
        return;
    }
    const ChallengeQuestion* q = engine_->currentQuestion();
    spinner_->setVisible(!q);
    frame_->setVisible(q);
    if (!q) return;
    const ChallengePlaySnapshot s = engine_->snapshot();
    header_->update(s, ghost_.get());
    // A snapshot where just the seconds moved gives an equal key and keeps the card, with its
    // focus and scroll position. Picking B changes `selected` from none to B and builds a new one.
    // Anything else the card comes to depend on must join the key, or it will show stale.
    const CardKey key{s.index, s.selected, s.answered, s.revealing};
    if (!(key == cardKey_)) {
        // Must be read before cardKey_ is overwritten on the next line; afterwards the two indexes
        // would always match.
        const bool sameQuestion = cardKey_.index == key.index;
        cardKey_ = key;
        QPointer<ChallengePlayEngine> engine(engine_);
        card_ = new ChallengeQuestionCard(*q, s.selected, s.answered, s.revealing, [engine](QString letter) { if (engine) engine->onPick(letter); },
                                          this);
        auto* holder = new QWidget;
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(16, 0, 16, 16);
        // Adding the card to this layout moves it from the screen to the holder, so it is deleted
        // together with the holder at the next rebuild.
        hl->addWidget(card_);
        hl->addStretch(1);
        // The option that held the keys goes with the old card: while the same question shows
        // (marked as answered, then revealed) its namesake on the new card takes them over, with
        // its ring if it had one, so the keys stay where the student put them instead of falling
        // to the next control of the window. A new question starts with the keys on the page:
        // a second press of the key that picked the last answer must not pick this one too.
        const FocusReturn keys = scroll_->widget() ? FocusReturn::capture(scroll_->widget()) : FocusReturn();
        if (!keys.isEmpty()) setFocus(Qt::OtherFocusReason);
        // takeWidget passes ownership to the caller, hence the delete. On the first build it
        // returns null, which delete ignores.
        delete scroll_->takeWidget();
        scroll_->setWidget(holder);
        if (!keys.isEmpty() && sameQuestion) keys.restoreIn(holder);
        // Has to come after setWidget, which turns the widget's background filling on.
        holder->setAutoFillBackground(false);  // the scaffold shows through
        scroll_->viewport()->setAutoFillBackground(false);
        scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    const bool broken = start_.type == ChallengeType::streakMaster && s.answered && !s.lastCorrect;
    brokenOverlay_->setVisible(broken);
    brokenOverlay_->setGeometry(rect());
    if (broken) brokenOverlay_->raise();
    // A broken streak takes precedence: the toast gets no message while the overlay shows.
    coach_->setMessage(broken ? std::nullopt : s.coachMessage);
    if (s.coachMessage && !broken) {
        coach_->place(width(), 64);
        coach_->raise();
    }
    update();
}

void ChallengePlayScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void ChallengePlayScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (empty_)
            kit_host::maybePop(this);
        else
            engine_->quit();
        return;
    }
    const int pos = challenge_view::optionForKey(event->text());
    const ChallengeQuestion* q = engine_->currentQuestion();
    // The position is checked against this question's options: with four of them, position 4 fails
    // the test and the key goes on to the base class. The engine is given the option's label, not
    // its position.
    if (pos >= 0 && q && pos < q->options.size()) {
        engine_->onPick(q->options[pos].label);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChallengePlayScreen::startGhost() { startTask(QStringLiteral("challenge ghost"), loadGhost()); }

// A failed load is swallowed and leaves ghost_ null, so the versus run goes on without a ghost.
// The weak pointer is taken before the wait, because the screen may be destroyed during it.
QCoro::Task<void> ChallengePlayScreen::loadGhost() {
    QPointer<ChallengePlayScreen> self(this);
    std::optional<GhostOpponentData> ghost;
    try {
        const ChallengeService service;
        auto call = service.getGhostData();
        ghost = co_await std::move(call);
    } catch (const std::exception&) {
    }
    if (!self || self->closing_ || !ghost) co_return;
    ghost_ = std::make_unique<GhostRace>(*ghost);
    rebuild();
    // The ghost's own one-second clock: it runs from its arrival, whatever the player does.
    const quint64 generation = ++ghostGeneration_;
    Clock::singleShot(1000, this, [this, generation] { ghostTick(generation); });
}

// Each tick arms the next, and redraws only when the ghost reports a change. After the tick that
// finishes the race one more timer fires, sees done() and ends the chain.
void ChallengePlayScreen::ghostTick(quint64 generation) {
    if (closing_ || generation != ghostGeneration_ || !ghost_ || ghost_->done()) return;
    if (ghost_->tick()) rebuild();
    Clock::singleShot(1000, this, [this, generation] { ghostTick(generation); });
}

void ChallengePlayScreen::navigateToResult(const ChallengeResultSummary& summary) {
    // Emitted before the checks, so listeners get the result even when no page can be opened.
    emit finished(summary);
    if (closing_) return;
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    startTask(QStringLiteral("challenge result"), replaceWithResult(QPointer<Navigator>(nav), summary));
}

ChallengePlayScreen* challenge_play_router::screenFor(const ChallengeSessionStart& start) {
    switch (start.type) {
    case ChallengeType::rapidFire: return new RapidFireScreen(start);
    case ChallengeType::survival: return new SurvivalScreen(start);
    case ChallengeType::sprint: return new SprintScreen(start);
    case ChallengeType::streakMaster: return new StreakMasterScreen(start);
    case ChallengeType::versus: return new VersusSelfScreen(start);
    }
    // Reached only by a value outside the five modes, which gets the rapid-fire screen. The
    // screens are returned without a parent, so the caller has to take ownership.
    return new RapidFireScreen(start);
}
