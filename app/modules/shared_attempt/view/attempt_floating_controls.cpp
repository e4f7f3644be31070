#include "app/modules/shared_attempt/view/attempt_floating_controls.h"

#include <QTimer>

#include "app/modules/shared_attempt/store/attempt_screen_state.h"
#include "app/modules/shared_attempt/view/attempt_fab_tile.h"
#include "app/modules/shared_attempt/view/attempt_question_views.h"
#include "app/widgets/attempt/attempt_prev_next_fab.h"
#include "app/modules/shared_attempt/view/challenge_overlay.h"
#include "app/modules/shared_attempt/view/shared_attempt_screen.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/attempt/draggable_fab_row.h"
#include "app/widgets/floating_clearance.h"

namespace {

// A nudge without a Skip goes by itself after this long.
constexpr int kPassingNudgeMs = 6000;
// The nudge stands this far above the screen's bottom edge, clear of the action bar.
constexpr int kNudgeLift = 136;
// Previous / Next stand over the action bar while it shows (unanswered question).
constexpr int kOverActionBar = 56;

}  // namespace

AttemptFloatingControls::AttemptFloatingControls(SharedAttemptScreen* screen, std::function<int()> appBarHeight)
    : screen_(screen), appBarHeight_(std::move(appBarHeight)) {}

ChallengeOverlay* AttemptFloatingControls::challenge() const { return challenge_; }
DraggableFabRow* AttemptFloatingControls::fabRow() const { return fabRow_; }
AttemptFabTile* AttemptFloatingControls::annotateTile() const { return annotateTile_; }
AttemptFabTile* AttemptFloatingControls::moreTile() const { return moreTile_; }

void AttemptFloatingControls::afterRebuild() {
    replacePrevNext();
    // The offer was about the question that was on screen.
    if (nudge_ && nudgeIndex_ != screen_->bundle().currentIndex) nudge_->deleteLater();
    placeSkipNudge();
    syncFabRow();
    syncChallenge();
}

void AttemptFloatingControls::afterStateChange() {
    syncFabRow();
    if (challenge_) syncChallenge();
}

void AttemptFloatingControls::place() {
    placePrevNext();
    placeSkipNudge();
    if (challenge_) placeChallenge();
}

// Practice moves with round buttons at the screen's sides; other modes move with the action bar.
void AttemptFloatingControls::replacePrevNext() {
    // Hidden at once: until the event loop deletes them, the old buttons would still count as
    // floating here, and the row of actions, placed in between, would stand clear of a button
    // that is gone.
    for (AttemptPrevNextFab* old : {previousFab_.data(), nextFab_.data()}) {
        if (!old) continue;
        old->hide();
        old->deleteLater();
    }
    const AttemptBundle& bundle = screen_->bundle();
    if (bundle.mode != AttemptMode::practice) return;
    SharedAttemptScreen* s = screen_;
    const int i = bundle.currentIndex;
    const int last = int(bundle.questions.size()) - 1;
    previousFab_ = new AttemptPrevNextFab(true, i > 0, QString(), [s] { s->act([s](const AttemptBundle& b) { s->state().previous(b); }); }, s);
    nextFab_ = new AttemptPrevNextFab(false, i < last, i >= last ? QStringLiteral("Last question") : QString(),
                                      [s] { s->act([s](const AttemptBundle& b) { s->state().next(b); }); }, s);
    previousFab_->show();
    nextFab_->show();
    // Each round button keeps a column of the page clear at its side, so no option or count
    // ever sits under it.
    FloatingClearance::track(previousFab_, FloatingClearance::Room::column);
    FloatingClearance::track(nextFab_, FloatingClearance::Room::column);
    placePrevNext();
}

void AttemptFloatingControls::placePrevNext() {
    const AttemptQuestion* q = screen_->bundle().current();
    // Lower once the review form replaces the action bar.
    const int offset = q && !q->isAnswered() ? kOverActionBar : 0;
    for (AttemptPrevNextFab* fab : {previousFab_.data(), nextFab_.data()}) {
        if (!fab) continue;
        fab->setGeometry(fab->placeIn(screen_->size(), offset));
        fab->raise();
    }
}

void AttemptFloatingControls::showSkipNudge(bool offersSkip) {
    if (nudge_) nudge_->deleteLater();
    std::function<void()> onSkip;
    SharedAttemptScreen* s = screen_;
    if (offersSkip) onSkip = [s] { s->act([s](const AttemptBundle& b) { s->state().next(b); }); };
    auto* nudge = new AttemptSkipNudge(onSkip, s);
    nudge_ = nudge;
    nudgeIndex_ = s->bundle().currentIndex;
    // Without an action to take it goes by itself; with one it stays until used or closed.
    if (!offersSkip) QTimer::singleShot(kPassingNudgeMs, nudge, &QWidget::hide);
    nudge->show();
    placeSkipNudge();
}

void AttemptFloatingControls::placeSkipNudge() {
    if (!nudge_) return;
    const int width = screen_->width();
    const int w = std::min(600, width - 32);
    const int h = nudge_->heightForWidth(w) > 0 ? nudge_->heightForWidth(w) : nudge_->sizeHint().height();
    nudge_->setGeometry((width - w) / 2, screen_->height() - h - kNudgeLift, w, h);
    nudge_->raise();
}

// In a challenge, the countdown runs over the page while the question is unanswered; it lives
// across redraws of one question and restarts for the next.
void AttemptFloatingControls::syncChallenge() {
    const AttemptBundle& bundle = screen_->bundle();
    const AttemptQuestion* q = bundle.current();
    const bool timing = bundle.isChallengeMode && q && !q->isAnswered();
    if (!timing) {
        if (challenge_) challenge_->deleteLater();
        challenge_ = nullptr;
        return;
    }
    AttemptScreenState& state = screen_->state();
    if (!challenge_) {
        SharedAttemptScreen* s = screen_;
        challenge_ = new ChallengeOverlay(bundle.challengeSecondsPerQuestion, bundle.currentIndex, state.streak(), [s] {
            s->act([s](const AttemptBundle& b) { s->state().challengeTimedOut(b); });
        }, s);
        challenge_->show();
    } else {
        challenge_->setQuestion(bundle.challengeSecondsPerQuestion, bundle.currentIndex, state.streak());
    }
    placeChallenge();
    challenge_->raise();
}

void AttemptFloatingControls::placeChallenge() { challenge_->setGeometry(challenge_->placeIn(screen_->size(), appBarHeight_())); }

// Once a practice question is answered: the draggable row of "Annotate" and "More".
void AttemptFloatingControls::syncFabRow() {
    const AttemptBundle& bundle = screen_->bundle();
    const AttemptQuestion* q = bundle.current();
    const bool shown = bundle.mode == AttemptMode::practice && q && q->isAnswered();
    if (!shown) {
        if (fabRow_) fabRow_->deleteLater();
        fabRow_ = nullptr;
        return;
    }
    SharedAttemptScreen* s = screen_;
    if (!fabRow_) {
        annotateTile_ = new AttemptFabTile(QStringLiteral("edit_note"), QStringLiteral("Annotate this question"),
                                           [s] { s->state().setAnnotating(!s->state().annotating()); });
        annotateTile_->setObjectName(QStringLiteral("AttemptAnnotateTile"));
        moreTile_ = new AttemptFabTile(QStringLiteral("more_vert"), QStringLiteral("More question actions"), [s] { s->openMore(); });
        moreTile_->setObjectName(QStringLiteral("AttemptMoreTile"));
        DraggableFabRow::Props props;
        props.buttons = {annotateTile_.data(), moreTile_.data()};
        props.storageKey = QStringLiteral("attemptV4FabRowPos_practice");
        props.anchor = FabRowGeometry::Anchor::bottomRight;
        props.margin = QMarginsF(16, 16, 16, 16);
        props.bottomReserve = 96;
        fabRow_ = new DraggableFabRow(props, Preferences::instance(), s);
        fabRow_->show();
        // The row keeps a column of the page clear at its side, as the round buttons do: room
        // below the content only helps once the page is scrolled to its end, and until then an
        // option or the explanation's text would pass under the row.
        FloatingClearance::track(fabRow_, FloatingClearance::Room::column);
    }
    const bool annotating = s->state().annotating();
    annotateTile_->setHighlighted(annotating);
    annotateTile_->setIcon(annotating ? QStringLiteral("brush") : QStringLiteral("edit_note"));
    annotateTile_->setLabel(annotating ? QStringLiteral("Stop annotating") : QStringLiteral("Annotate this question"));
    moreTile_->setShowDot(q->bookmarked);
    fabRow_->raise();
}
