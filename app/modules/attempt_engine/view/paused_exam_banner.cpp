/*
 * Shows the resumable sessions as tinted cards: one laid straight in the column, several in a
 * strip that scrolls sideways, and no content when there are none. The first showing, a return to
 * the foreground and changes in the stored sessions run load, which sorts the list and lets
 * rebuild make the cards anew. A card reports clicks through two callbacks: resuming acts on the
 * outcome the resumer gives, dismissing asks first, then deletes and loads again. Coroutines that
 * wait hold a QPointer, since the banner may be gone when they go on.
 */
#include "app/modules/attempt_engine/view/paused_exam_banner.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/modules/attempt_engine/store/attempt_engine_services.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/attempt_engine/view/resume_navigation.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/modules/attempt_engine/view/stored_sessions_follower.h"
#include "app/widgets/tappable.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_icon.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace paused_exam_banner_detail {

// The failure message of each route the banner opens.
QString failureFor(const ResumeOutcome& outcome, McqSessionType type) {
    // Tested before the type, so a custom module gets its own message whatever session type it was
    // saved with.
    if (outcome.customModule) return QStringLiteral("Could not open custom module — open from Custom Modules");
    switch (type) {
    case McqSessionType::test:
    case McqSessionType::customTest: return QStringLiteral("Could not open test — try again from MCQ Bank");
    case McqSessionType::mock: return QStringLiteral("Could not open mock — try again from Mock Exams");
    default: return QStringLiteral("Could not open practice — try again from MCQ Bank");
    }
}

}  // namespace paused_exam_banner_detail
}  // namespace

// ---- the close icon ----

ResumeIconButton::ResumeIconButton(QString icon, QString accessibleName, QColor (*color)(const QObject*), QWidget* parent)
    : ResumeTapButton(accessibleName, {}, parent), icon_(std::move(icon)), color_(color) {
    setToolTip(accessibleName);
    setFixedSize(32, 32);
}

// The icon centred; a round veil while hovered or pressed; the kit's ring inside the edge when
// the keys reach it.
void ResumeIconButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The colour comes from a function asked at each paint, so a changed token shows at the next
    // repaint.
    const QColor c = color_(this);
    if (hovered() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(kit_color::at(c, isDown() ? 0.22 : 0.12));
        // The veil lies 2 pixels inside the edge: 28 wide in the default 32-pixel button, 24 in
        // the 28-pixel one of a card.
        p.drawEllipse(QRectF(rect()).adjusted(2, 2, -2, -2));
    }
    KitIcon::paint(p, QRectF(rect()), icon_, c, 18);
    // The radius is half the inset box, which makes the ring a circle: at a width of 28 the box is
    // 26 wide and the radius 13.
    paintFocusRing(p, QRectF(rect()).adjusted(1, 1, -1, -1), width() / 2.0 - 1);
}

// ---- a card ----

PausedSessionCard::PausedSessionCard(const McqSessionState& session, std::function<void()> onResume,
                                     std::function<void()> onDiscard, QWidget* parent)
    : QAbstractButton(parent), session_(session) {
    using namespace sheet_parts;
    const ResumeRowMeta meta = resume_meta::resolveResumeMeta(session);
    const ColorRole color = resumeColorRole(meta.color);
    setObjectName(QStringLiteral("PausedSessionCard"));
    // A timed mock's clock ran on when it was left: in progress, not paused, and nothing to let go
    // of here (it is handed in).
    const bool running = resume_meta::clockRunsWhileLeft(session);
    setAccessibleName((running ? QStringLiteral("In progress: ") : QStringLiteral("Paused: ")) + meta.title);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    // A click on the card's body does the same as its Resume button, which is why the card itself
    // needs no keyboard focus. Both callbacks are called unchecked, so each must hold a function:
    // an empty std::function throws when called.
    connect(this, &QAbstractButton::clicked, this, [onResume] { onResume(); });

    // Sized to fit the strip's 168 pixels: a 28-high header, two title lines, the answered
    // line with the chip of the question it goes on at, the bar, and a 36-high button
    // (10 + 28 + 4 + 44 + 4 + 19 + 4 + 4 + 2 + 36 + 10).
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 10, 8, 10);
    col->setSpacing(0);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new ResumeTypePill(meta.typeLabel, color, this));
    if (meta.isSectioned) head->addWidget(new ResumeModePill(QStringLiteral("SECTIONED"), color, this));
    head->addStretch(1);
    close_ = new ResumeIconButton(QStringLiteral("close"), QStringLiteral("Dismiss paused exam"), &AppTokens::muted, this);
    close_->setFixedSize(28, 28);
    connect(close_, &QAbstractButton::clicked, this, [onDiscard] { onDiscard(); });
    close_->setVisible(!running);
    head->addWidget(close_);
    col->addLayout(head);
    col->addSpacing(4);

    auto* title = sheet_parts::text(meta.title, [](const QObject* c) { return weighted(AppTokens::titleSm(c), 700); }, this);
    title->setMaxLines(2);
    col->addWidget(title);
    col->addSpacing(4);
    // The answered line, and beside it the question "Resume" opens, as every resume card names it.
    const AnsweredLine line = AnsweredLine::from(session);
    auto* counts = new QHBoxLayout;
    counts->setSpacing(8);
    // The stretch of 1 gives the text all the width left over, which pushes the position chip,
    // when there is one, to the right.
    counts->addWidget(sheet_parts::text(line.text, [](const QObject* c) { return AppTokens::caption(c); }, this), 1);
    if (meta.positionLabel) counts->addWidget(new ResumeMetaChip(QStringLiteral("place"), *meta.positionLabel, this));
    col->addLayout(counts);
    if (line.showsProgress) {
        col->addSpacing(4);
        auto* bar = new ResumeProgressBar(color, line.fraction, this);
        bar->setFixedHeight(4);
        col->addWidget(bar);
    }
    // Takes up the spare height so that the button stays at the bottom. The sum above is 165, so 3
    // of the 168 pixels land here, and 8 more when the bar and its spacing are left out.
    col->addStretch(1);
    col->addSpacing(2);
    resume_ = new ResumeButton(color, onResume, QStringLiteral("Resume"), QStringLiteral("play_arrow"), true, this);
    resume_->setFixedHeight(36);
    resume_->setAccessibleName(QStringLiteral("Resume ") + meta.title);
    col->addWidget(resume_);
    // Read by paintEvent, which runs only once the card is shown, so setting it last is early
    // enough.
    color_ = color;
}

// A card on the surface tinted with the type colour: a faint diagonal gradient of it and a
// thin border of it, with rounded corners.
void PausedSessionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor c = color_(this);
    // The half-pixel inset puts the middle of the 1-pixel border on pixel centres and keeps the
    // whole border inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    const QColor surface = AppTokens::surface(this);
    // Nine parts surface to one part type colour, channel by channel: a surface of 1.0 and a
    // colour of 0.2 give 0.92. The result is opaque, so nothing behind the card shows through the
    // tint.
    fill.setColorAt(0, QColor::fromRgbF(surface.redF() * 0.9 + c.redF() * 0.1, surface.greenF() * 0.9 + c.greenF() * 0.1,
                                        surface.blueF() * 0.9 + c.blueF() * 0.1));
    fill.setColorAt(1, surface);
    p.setBrush(fill);
    p.setPen(QPen(kit_color::at(c, underMouse() ? 0.55 : 0.3), 1));
    p.drawRoundedRect(box, 16, 16);
}

// ---- the banner ----

PausedExamBanner::PausedExamBanner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PausedExamBanner"));
    setAccessibleName(QStringLiteral("Paused exams"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
}

// Looked up afresh at each use and possibly null, so callers test the result before going on.
AttemptEngineServices* PausedExamBanner::services() const { return resume_navigation::services(this); }

void PausedExamBanner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    AttemptEngineServices* s = services();
    // The flag keeps later showings from connecting twice. It is set only when the services were
    // found, so a showing without them leaves the next one to try again.
    if (s && !listening_) {
        listening_ = true;
        // Back in the foreground: sessions may have expired or been finished meanwhile.
        connect(&s->lifecycle(), &AppLifecycle::stateChanged, this, [this](AppLifecycleState state) {
            if (state == AppLifecycleState::resumed) startTask(QStringLiteral("PausedExamBanner.load"), load());
        });
        // The page stays under the attempt it opened: what the cards say follows the saves.
        new StoredSessionsFollower(s->sessions(), this, [this] { startTask(QStringLiteral("PausedExamBanner.load"), load()); });
    }
    // Later showings do not read the list again: once loaded, the lifecycle connection and the
    // follower keep it up to date.
    if (!loaded_) startTask(QStringLiteral("PausedExamBanner.load"), load());
}

QCoro::Task<void> PausedExamBanner::load() {
    QPointer<PausedExamBanner> self(this);
    AttemptEngineServices* s = services();
    // Leaves loaded_ false, so the next showing starts another load.
    if (!s) co_return;
    try {
        // Works on a local list and assigns it only after sorting, so an exception leaves
        // sessions_ whole. The newest save comes first, and sessions with equal timestamps keep
        // the order of the listing.
        QList<McqSessionState> listed = s->sessions().listResumable();
        std::stable_sort(listed.begin(), listed.end(), [](const McqSessionState& a, const McqSessionState& b) {
            return a.lastSaveTimestamp > b.lastSaveTimestamp;
        });
        sessions_ = listed;
    } catch (const std::exception& e) {
        // Counted as loaded: what was shown stays.
        qCWarning(lcAttempt).noquote() << "[PausedExamBanner] load failed: " + QString::fromUtf8(e.what());
    }
    loaded_ = true;
    rebuild();
    co_return;
}

// The search goes through all levels, so it finds a single card as well as those inside the strip.
// Just after a rebuild it also finds the old cards, until their deferred deletion has run.
QList<PausedSessionCard*> PausedExamBanner::cards() const { return findChildren<PausedSessionCard*>(); }

void PausedExamBanner::rebuild() {
    // A reload can start from one of these cards, so the old content is deleted later, not under
    // its own click handler. Hiding it first keeps it from showing beside the new content, and the
    // null pointer marks that there is none if the list is empty.
    if (content_) {
        content_->hide();
        content_->deleteLater();
        content_ = nullptr;
    }
    // The margins go to zero as well, so an empty banner leaves no gap on the page.
    if (sessions_.isEmpty()) {
        column_->setContentsMargins(0, 0, 0, 0);
        updateGeometry();
        return;
    }
    column_->setContentsMargins(16, 12, 16, 0);
    // Each callback holds its own copy of the session, so it stays valid when a later load
    // replaces sessions_.
    const auto makeCard = [this](const McqSessionState& session, QWidget* parent) {
        auto* card = new PausedSessionCard(
            session, [this, session] { startTask(QStringLiteral("PausedExamBanner.resume"), resumeSession(session)); },
            [this, session] { startTask(QStringLiteral("PausedExamBanner.discard"), discardSession(session)); }, parent);
        return card;
    };
    if (sessions_.size() == 1) {
        content_ = makeCard(sessions_.first(), this);
    } else {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("PausedExamStrip"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setFixedHeight(kStripHeight + 14);
        // The strip keeps its own size and scrolls when it is wider than the view, where a
        // resizable widget would be fitted to the view.
        scroll->setWidgetResizable(false);
        scroll->viewport()->setAutoFillBackground(false);
        // The cards lie on the page itself: no box behind the strip.
        scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
        auto* strip = new QWidget;
        strip->setAutoFillBackground(false);
        auto* row = new QHBoxLayout(strip);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(12);
        for (const McqSessionState& session : sessions_) {
            PausedSessionCard* card = makeCard(session, strip);
            card->setFixedSize(kCardWidth, kStripHeight);
            row->addWidget(card);
        }
        // Must come after the cards are added and before setWidget, as the scroll area will not
        // size the strip itself. Three cards make it three card widths plus two gaps of 12. The
        // strip was made without a parent; setWidget takes ownership of it.
        strip->adjustSize();
        scroll->setWidget(strip);
        content_ = scroll;
    }
    column_->addWidget(content_);
    content_->show();
    updateGeometry();
}

void PausedExamBanner::push(const QString& route, const QVariantMap& arguments, const QString& failureMessage) {
    // The navigation reports failure by returning false, not by throwing, so the message for this
    // route is shown here.
    if (!resume_navigation::open(this, route, arguments)) toast(failureMessage);
}

void PausedExamBanner::toast(const QString& message) {
    // A message that comes when the banner is no longer on screen is dropped.
    if (!isVisible()) return;
    startTask(QStringLiteral("PausedExamBanner.toast"), BottomToast::showSnackBar(this, message, AppTokens::warning(this), 3000));
}

// Takes the session by value: the card that started this may be deleted by a reload while the
// coroutine waits, and its callback's copy with it.
QCoro::Task<void> PausedExamBanner::resumeSession(McqSessionState session) {
    QPointer<PausedExamBanner> self(this);
    AttemptEngineServices* s = services();
    if (!s) co_return;
    try {
        auto steps = s->resumer().resume(session, resume_navigation::questionStore(this));
        const ResumeOutcome outcome = co_await std::move(steps);
        // Past this wait the banner may be gone, so no member is touched before this test. The
        // branches that wait again touch nothing of the banner afterwards, so they need no second
        // one.
        if (!self) co_return;
        switch (outcome.kind) {
        case ResumeOutcome::Kind::noExamId: {
            auto prompt = promptDiscardStaleSession(session);
            co_await std::move(prompt);
            break;
        }
        case ResumeOutcome::Kind::openElsewhere:
            if (isVisible()) attempt_engine::sayOpenElsewhere(this);
            break;
        // The attempt can no longer be resumed, so the list is read again in place of opening
        // anything.
        case ResumeOutcome::Kind::challengeDeleted: {
            auto reload = load();
            co_await std::move(reload);
            break;
        }
        case ResumeOutcome::Kind::route:
            push(outcome.routeName, outcome.arguments, paused_exam_banner_detail::failureFor(outcome, session.sessionType));
            break;
        }
    } catch (const std::exception& e) {
        // The handler also covers exceptions from the prompt, the reload and the navigation above,
        // not just from the resumer. The log needs nothing of the banner, so only the toast
        // depends on its being alive.
        qCDebug(lcAttempt).noquote() << "[PausedExamBanner] resume failed: type=" + McqSessionTypeX::apiValue(session.sessionType) +
                                            " err=" + QString::fromUtf8(e.what()) + "\n(no stack trace)";
        if (self) toast(QStringLiteral("Could not resume this session — try again from its home screen"));
    }
}

QCoro::Task<void> PausedExamBanner::discardSession(McqSessionState session) {
    QPointer<PausedExamBanner> self(this);
    const QString name = session.examName.isEmpty() ? QStringLiteral("Untitled") : session.examName;
    auto asked = ResumeConfirmDialog::ask(
        this, {ResumeConfirmDialog::Layout::stacked, QStringLiteral("delete"), &AppTokens::danger,
               QStringLiteral("Dismiss paused exam?"),
               QStringLiteral("You will lose your saved answers and timer for \"%1\". This cannot be undone.").arg(name),
               QStringLiteral("Dismiss"), QStringLiteral("Keep")});
    // An answer without a value counts as Keep: only an explicit true deletes.
    const std::optional<bool> answer = co_await std::move(asked);
    if (self && answer == true) deleteAndReload(session);
}

void PausedExamBanner::deleteAndReload(const McqSessionState& session) {
    if (AttemptEngineServices* s = services()) {
        // A failed deletion is passed over without a message. The reload that follows reads the
        // store again, so a session that is still there comes back as a card and the banner shows
        // what is really kept.
        try {
            s->sessions().discardSessionById(session.sessionId);
        } catch (...) {
        }
    }
    startTask(QStringLiteral("PausedExamBanner.load"), load());
}

// Runs when the resumer finds no exam id to open. The session is left in the store unless the
// student chooses to discard it, so its source screen can still offer it.
QCoro::Task<void> PausedExamBanner::promptDiscardStaleSession(McqSessionState session) {
    QPointer<PausedExamBanner> self(this);
    auto asked = ResumeConfirmDialog::ask(
        this, {ResumeConfirmDialog::Layout::stacked, QStringLiteral("info"), &AppTokens::warning,
               QStringLiteral("Resume info is incomplete"),
               QStringLiteral("This paused session was saved by an older app version and is missing the exam id needed to resume. "
                              "Open the source screen for \"%1\" and the resume option will appear there.\n\n"
                              "Want to discard this stale session?")
                   .arg(session.examName),
               QStringLiteral("Discard"), QStringLiteral("Keep")});
    const std::optional<bool> answer = co_await std::move(asked);
    if (self && answer == true) deleteAndReload(session);
}

