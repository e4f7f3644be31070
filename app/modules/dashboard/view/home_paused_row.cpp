#include "app/modules/dashboard/view/home_paused_row.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/dashboard/store/home_rules.h"
#include "app/modules/dashboard/view/home_cards.h"
#include "app/widgets/attempt_resume_banner_card.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"

namespace {
const QString kHomePausedRouteFailed = QStringLiteral("Could not resume this item — try again from its home screen");

// The row is called what its attempts are: a timed mock left with its clock running is in
// progress, not paused.
QString rowTitle(const QList<McqSessionState>& sessions) {
    const auto running = int(std::count_if(sessions.begin(), sessions.end(), &resume_meta::clockRunsWhileLeft));
    if (running == 0) return QStringLiteral("Paused attempts");
    if (running == sessions.size()) return QStringLiteral("Attempts in progress");
    return QStringLiteral("Paused and in-progress attempts");
}
}  // namespace

HomePausedRow::HomePausedRow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HomePausedRow"));
    setAccessibleName(QStringLiteral("Paused attempts"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

AttemptEngineServices* HomePausedRow::services() const {
    AppScope* scope = AppScope::of(this);
    return scope ? scope->get<AttemptEngineServices>() : nullptr;
}

void HomePausedRow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    AttemptEngineServices* s = services();
    if (s && !listening_) {
        listening_ = true;
        // Back in the foreground: sessions may have expired or been finished meanwhile.
        connect(&s->lifecycle(), &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
            if (state == AppLifecycleState::resumed) load();
        });
        // The home stays under the attempt it opened: what the cards say follows the saves.
        attempt_engine::followStoredSessions(this, [this] { load(); });
    }
    // Shown again (back from a page over the home): a mock's clock ran on meanwhile, and a card
    // built before says more time is left than there is.
    load();
}

void HomePausedRow::load() {
    AttemptEngineServices* s = services();
    if (!s) return;
    try {
        QList<McqSessionState> listed = s->sessions().listResumable();
        std::stable_sort(listed.begin(), listed.end(),
                         [](const McqSessionState& a, const McqSessionState& b) { return a.lastSaveTimestamp > b.lastSaveTimestamp; });
        sessions_ = listed;
    } catch (const std::exception&) {
        // The row never shows an error: what was shown stays.
    }
    setAccessibleName(rowTitle(sessions_));
    rebuild();
    emit sessionsLoaded();
}

QList<AttemptResumeBannerCard*> HomePausedRow::cards() const { return findChildren<AttemptResumeBannerCard*>(); }

void HomePausedRow::rebuild() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
        strip_ = nullptr;
    }
    if (sessions_.isEmpty()) {
        updateGeometry();
        return;
    }
    content_ = new QWidget(this);
    auto* col = new QVBoxLayout(content_);
    col->setContentsMargins(0, Space::s8, 0, Space::s8);
    col->setSpacing(Space::s8);
    home_cards::SeeAllButton* seeAll = nullptr;
    if (sessions_.size() >= 2) {
        seeAll = new home_cards::SeeAllButton([this] {
            kit_host::openRoute(this, QStringLiteral("continueWatchingScreen"), QVariantMap{{QStringLiteral("tab"), QStringLiteral("mcq")}});
        });
        seeAll->setObjectName(QStringLiteral("PausedSeeAll"));
        seeAll->setAccessibleName(QStringLiteral("See all paused attempts"));
    }
    auto* header = new home_cards::SectionHeader(rowTitle(sessions_), QStringLiteral("Pick up where you left off"), seeAll, content_);
    header->setObjectName(QStringLiteral("PausedHeader"));
    col->addWidget(header);

    // The strip is cut on the line of the headings' titles, as the other sideways rows of the
    // home are, so its first card starts under the title and the last stops at the See all's edge.
    auto* stripBox = new QWidget(content_);
    auto* stripLine = new QHBoxLayout(stripBox);
    stripLine->setContentsMargins(Space::s20, 0, Space::s20, 0);
    strip_ = new QScrollArea(stripBox);
    stripLine->addWidget(strip_);
    strip_->setObjectName(QStringLiteral("PausedAttemptsStrip"));
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    strip_->setWidgetResizable(false);
    strip_->viewport()->setAutoFillBackground(false);
    // The cards lie on the page itself: no box behind the strip.
    strip_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; } QScrollBar:horizontal { height: 0px; }"));
    auto* row = new QWidget;
    auto* cards = new QHBoxLayout(row);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(Space::s12);
    for (const McqSessionState& session : sessions_) {
        const QPointer<HomePausedRow> self(this);
        AttemptResumeCardActions actions;
        actions.open = [self, session] {
            if (self) startTask(QStringLiteral("home paused row resume"), self->resume(session));
        };
        // A timed mock's clock ran on when it was left: it is in progress, not paused, and is
        // handed in rather than let go of from here.
        if (!resume_meta::clockRunsWhileLeft(session))
            actions.dismiss = [self, session] {
                if (self) startTask(QStringLiteral("home paused row discard"), self->discard(session));
            };
        actions.details = [self] {
            if (self) startTask(QStringLiteral("home paused sessions sheet"), attempt_engine::showPausedSessionsSheet(self));
        };
        cards->addWidget(new AttemptResumeBannerCard(ContinueLearningBuilder::fromMcqSession(session), std::move(actions), row));
    }
    strip_->setWidget(row);
    col->addWidget(stripBox);
    column_->addWidget(content_);
    sizeCards();
    content_->show();
    updateGeometry();
}

// Cards are 380 wide on a wide window, two to a row on a middle one, one on a narrow one; the
// strip is 168 high unless a card needs more (a sectioned mock with its hint line).
void HomePausedRow::sizeCards() {
    if (!strip_ || !strip_->widget()) return;
    const int width = int(home_rules::pausedCardWidth(window() ? window()->width() : this->width()));
    int height = kStripHeight;
    for (AttemptResumeBannerCard* card : cards()) height = std::max(height, card->sizeHint().height());
    for (AttemptResumeBannerCard* card : cards()) card->setFixedSize(std::max(width, 240), height);
    strip_->widget()->adjustSize();
    strip_->setFixedHeight(height + strip_->horizontalScrollBar()->sizeHint().height());
}

void HomePausedRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sizeCards();
}

// Asked first, as the paused sessions sheet asks: one click on the small close button must not
// lose the attempt's saved answers and timer.
QCoro::Task<void> HomePausedRow::discard(McqSessionState session) {
    QPointer<HomePausedRow> self(this);
    auto asked = attempt_engine::confirmDiscardPaused(this, session);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed) co_return;
    if (AttemptEngineServices* s = services()) {
        try {
            s->sessions().discardSessionById(session.sessionId);
        } catch (const std::exception&) {
            // Ignored: the reload shows the attempt again when it was not deleted.
        }
    }
    // Not while the card that asked is still handling its click.
    QMetaObject::invokeMethod(this, [this] { load(); }, Qt::QueuedConnection);
}

// The one resume path of the attempt engine: the staged session with its answers and timers,
// opened on the screen of its type.
QCoro::Task<void> HomePausedRow::resume(McqSessionState session) {
    QPointer<HomePausedRow> self(this);
    AttemptEngineServices* s = services();
    AppScope* scope = AppScope::of(this);
    if (!s || !scope) co_return;
    ResumeQuestionStore* questions = scope->get<ResumeQuestionStore>();
    if (!questions) questions = &s->questionStore();
    auto steps = s->resumer().resumeFromList(session, questions);
    const ResumeOutcome outcome = co_await std::move(steps);
    if (!self) co_return;
    if (outcome.kind == ResumeOutcome::Kind::challengeDeleted) {
        // A challenge is not taken up again: its session is gone, and so is its card.
        self->load();
        co_return;
    }
    if (outcome.kind == ResumeOutcome::Kind::openElsewhere) co_return attempt_engine::sayOpenElsewhere(self);
    if (outcome.kind != ResumeOutcome::Kind::route) {
        const QString text = outcome.kind == ResumeOutcome::Kind::noExamId
                                 ? QStringLiteral("This attempt was saved by an older version — start it again from its home screen")
                                 : kHomePausedRouteFailed;
        startTask(QStringLiteral("home paused row toast"), BottomToast::showSnackBar(self, text, AppTokens::ink2(self), 3000));
        co_return;
    }
    kit_host::openRoute(self, outcome.routeName, outcome.arguments);
}
