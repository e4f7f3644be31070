/*
 * Plays a run on one screen, with the engine holding the run's state. The engine calls rebuild
 * when something changes and onFinished at the end; rebuild takes a snapshot and passes it to the
 * strip, the card and the coach toast. Picks, keys and the close button only send requests to the
 * engine. The engine is made in the constructor but started at the first show. Two flags steer the
 * end: closing_ stops rebuilding and reports the host as unmounted, and failed_ chooses how the
 * screen is left.
 */
#include "app/modules/challenges/view/challenge_attempt_screen.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/challenges/store/challenge_result_queue.h"
#include "app/modules/challenges/view/challenge_attempt_strip.h"
#include "app/modules/challenges/view/challenge_coach_toast.h"
#include "app/modules/challenges/view/challenge_dialogs.h"
#include "app/modules/challenges/view/challenge_play_screen.h"
#include "app/modules/challenges/view/challenge_question_card.h"
#include "app/modules/challenges/view/challenge_view_parts.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/rounded_box.h"

namespace {

// The summary is taken by value, so the coroutine keeps its own copy after the caller has
// returned.
QCoro::Task<void> attemptToResult(QPointer<Navigator> nav, ChallengeResultSummary summary) {
    if (!nav) co_return;
    auto pushed = nav->pushReplacementNamed(QStringLiteral("challengeResult"), QVariantMap{{QStringLiteral("summary"), QVariant::fromValue(summary)}});
    co_await std::move(pushed);
}

}  // namespace

QString ChallengeAttemptScreen::submitFailedText() {
    return QStringLiteral("Submit failed. Your answers are kept and will be sent when you're back online.");
}

ChallengeAttemptScreen::ChallengeAttemptScreen(ChallengeSessionStart start, ChallengePlayEngine::Submitter submit, QWidget* parent)
    : QWidget(parent), start_(std::move(start)) {
    setObjectName(QStringLiteral("ChallengeAttemptScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // The engine's callbacks and the close button hold this guarded pointer and test it before
    // touching the screen.
    QPointer<ChallengeAttemptScreen> self(this);
    engine_ = new ChallengePlayEngine([self] { if (self) self->rebuild(); }, [self](ChallengeResultSummary s) { if (self) self->onFinished(s); },
                                      start_, std::move(submit), nullptr, this);
    engine_->setStreakBreakEndsRun(false);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    spinner_ = challenge_view::loadingState(this);
    col->addWidget(spinner_, 1);
    frame_ = new QWidget(this);
    auto* fc = new QVBoxLayout(frame_);
    fc->setContentsMargins(0, 0, 0, 0);
    fc->setSpacing(0);
    fc->addWidget(challenge_view::appBar(frame_, ChallengePlayScreen::titleFor(start_.type), QStringLiteral("close"),
                                         [self] { if (self) self->engine_->quit(); }));
    strip_ = new ChallengeAttemptStrip(start_.type, start_.config, frame_);
    fc->addWidget(strip_);
    fc->addSpacing(8);
    scroll_ = new QScrollArea(frame_);
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fc->addWidget(scroll_, 1);
    col->addWidget(frame_, 1);
    coach_ = new ChallengeCoachToast(this);
    // Fills the screen before it is first shown, with the spinner if there is no current question.
    rebuild();
}

ChallengeAttemptScreen::~ChallengeAttemptScreen() {
    // Set before dispose, so a rebuild called from there returns at once. The engine is a child of
    // this screen and still exists here, since children are deleted after this body.
    closing_ = true;
    engine_->dispose();
}

QCoro::Task<bool> ChallengeAttemptScreen::confirmEndChallenge() { return challenge_dialogs::confirmEnd(this, QStringLiteral("End")); }

// No retry here: the run is kept by the queue (the engine keeps it on "false") and the screen
// closes with the snack bar.
QCoro::Task<bool> ChallengeAttemptScreen::submitFailed(QString message) {
    Q_UNUSED(message);
    // Read by onFinished, which then reports the result as unsent and closes the screen instead of
    // opening the result page.
    failed_ = true;
    co_return false;
}

void ChallengeAttemptScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget gets a show event each time it is shown again; the engine must be started only
    // once.
    if (started_) return;
    started_ = true;
    // The queue is handed over before the engine starts, so it is in place from the first
    // question.
    engine_->setResultQueue(AppScope::find<ChallengeResultQueue>(this));
    // Playing from the first frame: the clocks start with the screen.
    if (!start_.questions.isEmpty()) engine_->initialise(this);
    rebuild();  // the clocks and lives read from the configuration
    // Key presses reach this screen only while it has the focus.
    setFocus();
}

void ChallengeAttemptScreen::rebuild() {
    if (closing_) return;
    const ChallengeQuestion* q = engine_->currentQuestion();
    spinner_->setVisible(!q);
    frame_->setVisible(q);
    if (!q) return;
    const ChallengePlaySnapshot s = engine_->snapshot();
    strip_->update(s);
    // The strip is refreshed on every call, but the card is replaced only when one of these four
    // values changes. A change in the seconds alone leaves the card standing. The default index of
    // -1 makes the first question count as a change.
    const CardKey key{s.index, s.selected, s.answered, s.revealing};
    if (!(key == cardKey_)) {
        cardKey_ = key;
        QPointer<ChallengePlayEngine> engine(engine_);
        auto* card = new ChallengeQuestionCard(*q, s.selected, s.answered, s.revealing, [engine](QString letter) { if (engine) engine->onPick(letter); },
                                               this, ChallengeQuestionCard::Style::plain);
        auto* holder = new QWidget;
        auto* hl = new QVBoxLayout(holder);
        hl->setContentsMargins(16, 0, 16, 16);
        hl->addWidget(card);
        hl->addStretch(1);
        // takeWidget gives up ownership, so the old holder and its card are deleted here. On the
        // first pass it returns null, which delete ignores.
        delete scroll_->takeWidget();
        scroll_->setWidget(holder);
        // setWidget turns background filling on for the holder, so it is switched off afterwards.
        holder->setAutoFillBackground(false);
        scroll_->viewport()->setAutoFillBackground(false);
    }
    coach_->setMessage(s.coachMessage);
    if (s.coachMessage) {
        // The strip lies inside frame_, so its lower edge is converted to this screen's
        // coordinates, in which the toast is placed.
        const int top = strip_->mapTo(this, QPoint(0, strip_->height())).y() + 4;  // under the strip, over the card
        coach_->place(width(), top);
        coach_->raise();
    }
    update();
}

void ChallengeAttemptScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void ChallengeAttemptScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        engine_->quit();
        return;
    }
    const int pos = challenge_view::optionForKey(event->text());
    const ChallengeQuestion* q = engine_->currentQuestion();
    // A position beyond the last option, such as 4 when there are four options, falls through to
    // the base class.
    if (pos >= 0 && q && pos < q->options.size()) {
        engine_->onPick(q->options[pos].label);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChallengeAttemptScreen::onFinished(const ChallengeResultSummary& summary) {
    // Emitted before any navigation, and also when the screen is closing or has no navigator.
    emit finished(summary, !failed_);
    if (closing_) return;
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    if (!failed_) {
        startTask(QStringLiteral("challenge attempt result"), attemptToResult(QPointer<Navigator>(nav), summary));
        return;
    }
    // Back to the screen below, which carries the message (this page is gone by then).
    closing_ = true;
    // closing_ is set first, so a late engine callback does not rebuild a leaving page. After the
    // pop, topPage is the page below, and the message takes its parent and colour from the
    // navigator, not from this screen.
    nav->pop();
    startTask(QStringLiteral("challenge attempt failed"), BottomToast::showSnackBar(nav->topPage(), submitFailedText(), AppTokens::ink(nav), kSubmitFailedMs));
}
