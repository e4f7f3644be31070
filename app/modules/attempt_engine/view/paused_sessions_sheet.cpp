/*
 * Lists the paused sessions in a bottom sheet and runs the resume and discard actions of its rows.
 * load() reads the sessions, sets the subtitle and has rebuildRows() swap the body between a
 * spinner, a single line of text and a scrolling list. A discard waits for the confirmation and
 * then loads again. A resume closes the sheet first and goes on in a free coroutine, which works
 * only with what it was handed because the sheet may be gone by then.
 */
#include "app/modules/attempt_engine/view/paused_sessions_sheet.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/navigator_key.h"
#include "app/modules/attempt_engine/store/attempt_engine_services.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/modules/attempt_engine/store/ignore_result.h"
#include "app/modules/attempt_engine/store/mcq_session_persistence.h"
#include "app/modules/attempt_engine/store/paused_session_resumer.h"
#include "app/modules/attempt_engine/store/resume_meta.h"
#include "app/modules/attempt_engine/view/paused_exam_banner.h"
#include "app/modules/attempt_engine/view/resume_confirm_dialog.h"
#include "app/modules/attempt_engine/view/resume_navigation.h"
#include "app/modules/attempt_engine/view/resume_row_views.h"
#include "app/shell/navigator.h"
#include "app/shell/overlays.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/chip_flow_layout.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/sheet_parts.h"

using namespace sheet_parts;

namespace {
namespace paused_sessions_sheet_detail {

// Pushes on the navigator taken when the resume began, else on the app navigator.
void pushWith(QPointer<Navigator> navigator, const QString& route, const QVariantMap& arguments) {
    // The QPointer turns null if that navigator was destroyed during the wait, and the app
    // navigator then takes over. With neither, the push is dropped.
    if (!navigator) navigator = qobject_cast<Navigator*>(appNavigatorKey().currentContext());
    if (!navigator) return;
    // The push runs as a task of its own, so the resume steps do not wait for the opened page.
    startTask(QStringLiteral("open ") + route, ignoreResult(navigator->pushNamed(route, arguments)));
}

// The shared resume steps after the sheet has closed: nothing here may touch the sheet.
QCoro::Task<void> resumeAfterClosing(AttemptEngineServices* services, QPointer<ResumeQuestionStore> store,
                                     QPointer<Navigator> navigator, McqSessionState session) {
    // The store, the navigator and the session are parameters taken by value, because this
    // coroutine goes on after resume() has returned. A reference to the session could dangle once
    // the rows are deleted.
    try {
        auto steps = services->resumer().resume(session, store.data());
        const ResumeOutcome outcome = co_await std::move(steps);
        if (outcome.kind == ResumeOutcome::Kind::route) pushWith(navigator, outcome.routeName, outcome.arguments);
        // This message needs a page to appear on, so there is no fallback to the app navigator as
        // there is for a route: if the navigator is gone, nothing is said.
        if (outcome.kind == ResumeOutcome::Kind::openElsewhere && navigator) {
            QWidget* page = navigator->topPage() ? navigator->topPage() : navigator.data();
            attempt_engine::sayOpenElsewhere(page);
        }
    } catch (const std::exception& e) {
        qCDebug(lcAttempt).noquote() << "[PausedSessionsSheet] resume failed: type=" + McqSessionTypeX::apiValue(session.sessionType) +
                                            " err=" + QString::fromUtf8(e.what()) + "\n(no stack trace)";
    }
}

}  // namespace paused_sessions_sheet_detail
}  // namespace

QString pausedAgoText(qint64 lastSaveTimestampMs, qint64 nowMs) {
    if (lastSaveTimestampMs <= 0) return QStringLiteral("just now");
    // A save time later than `nowMs` makes this negative, and the next test catches it, so no
    // negative count reaches the texts below.
    const qint64 diff = nowMs - lastSaveTimestampMs;
    if (diff < 60'000) return QStringLiteral("just now");
    // Each division drops its remainder, so ages round down. A save 5,400,000 ms ago gives 90
    // minutes, then 1 hour, and reads "1h ago"; one from 47 hours ago reads "1d ago".
    const qint64 minutes = diff / 60'000;
    if (minutes < 60) return QStringLiteral("%1m ago").arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 24) return QStringLiteral("%1h ago").arg(hours);
    return QStringLiteral("%1d ago").arg(hours / 24);
}

// ---- a row ----

PausedSessionRow::PausedSessionRow(const McqSessionState& session, qint64 nowMs, std::function<void()> onResume,
                                   std::function<void()> onDiscard, QWidget* parent)
    : QWidget(parent), session_(session) {
    const ResumeRowMeta meta = resume_meta::resolveResumeMeta(session);
    const ColorRole color = resumeColorRole(meta.color);
    setObjectName(QStringLiteral("PausedSessionRow"));
    setAccessibleName(meta.title);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(14, 10, 8, 12);
    col->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    head->addWidget(new ResumeTypePill(meta.typeLabel, color, this));
    if (meta.isSectioned) head->addWidget(new ResumeModePill(QStringLiteral("SECTIONED"), color, this));
    head->addStretch(1);
    discard_ = new ResumeIconButton(QStringLiteral("delete_outline"), QStringLiteral("Discard"), &AppTokens::danger, this);
    // The row only reports the click; asking and deleting are up to the callback. It is called
    // without a check, so it must hold a function.
    connect(discard_, &QAbstractButton::clicked, this, [onDiscard] { onDiscard(); });
    head->addWidget(discard_);
    col->addLayout(head);
    auto* title = text(meta.title, [](const QObject* c) { return weighted(AppTokens::titleSm(c), 700); }, this);
    title->setSingleLine();
    col->addWidget(title);
    const AnsweredLine line = AnsweredLine::from(session);
    col->addWidget(text(line.text, [](const QObject* c) { return AppTokens::caption(c); }, this));
    if (line.showsProgress) col->addWidget(new ResumeProgressBar(color, line.fraction, this));
    // The chips wrap onto a second line in a narrow window rather than pushing the row wider.
    auto* chipHolder = new QWidget(this);
    chipHolder->setObjectName(QStringLiteral("SessionChips"));
    auto* chips = new ChipFlowLayout(chipHolder, 14);
    // Each chip's text is also recorded in `chips_`, so chipTexts() returns the texts in the order
    // in which they are shown.
    const auto addChip = [&](const QString& icon, const QString& value) {
        chips->addWidget(new ResumeMetaChip(icon, value, chipHolder));
        chips_ << value;
    };
    if (meta.positionLabel) addChip(QStringLiteral("place"), *meta.positionLabel);
    if (meta.pausedTime) addChip(QStringLiteral("schedule"), resume_meta::leftAtText(session, *meta.pausedTime));
    // This chip has no condition, so a row has at least one chip even when the position and the
    // paused time are missing.
    addChip(QStringLiteral("history"), pausedAgoText(session.lastSaveTimestamp, nowMs));
    col->addWidget(chipHolder);
    resume_ = new ResumeButton(color, onResume, QStringLiteral("Resume"), QStringLiteral("play_arrow"), false, this);
    resume_->setAccessibleName(QStringLiteral("Resume ") + meta.title);
    col->addWidget(resume_);
}

// A row on the second surface with a thin border and rounded corners.
void PausedSessionRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppTokens::border(this), 1));
    p.setBrush(AppTokens::surface2(this));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
}

// ---- the sheet ----

PausedSessionsSheet::PausedSessionsSheet(AttemptEngineServices* services, QWidget* parent) : QWidget(parent), services_(services) {
    setObjectName(QStringLiteral("PausedSessionsSheet"));
    setAccessibleName(QStringLiteral("Paused exams"));
    // Its top corners are rounded a little more than the kit's sheets.
    setProperty(kit_host::kSheetCornerRadiusProperty, 24.0);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(20, 8, 20, 20);
    col->setSpacing(0);
    col->addWidget(new GrabHandle(44, this), 0, Qt::AlignHCenter);
    col->addSpacing(14);
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    head->addWidget(new IconBadge(QStringLiteral("pause"), &AppTokens::warning, &AppTokens::warningSoft, 40, 22, 12, this));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(text(QStringLiteral("Paused exams"), [](const QObject* c) { return weighted(AppTokens::titleMd(c), 800); }, this));
    subtitle_ = text(QStringLiteral("Loading…"), [](const QObject* c) { return AppTokens::caption(c); }, this);
    subtitle_->setObjectName(QStringLiteral("SlotsLine"));
    titles->addWidget(subtitle_);
    head->addLayout(titles, 1);
    auto* close = new ResumeIconButton(QStringLiteral("close"), QStringLiteral("Close"), &AppTokens::muted, this);
    connect(close, &QAbstractButton::clicked, this, [this] { Overlays::close(this); });
    head->addWidget(close, 0, Qt::AlignTop);
    col->addLayout(head);
    col->addSpacing(16);
    // This layout shows one thing at a time: the spinner, the empty line or the list.
    // rebuildRows() does the swapping.
    body_ = new QVBoxLayout;
    body_->setSpacing(0);
    col->addLayout(body_);
    // The spinner sits in `placeholder_`, the same field as the empty line, so the first
    // rebuildRows() removes it without a special case.
    placeholder_ = new KitSpinner(24, 2.5, &AppTokens::accent, this);
    body_->addWidget(placeholder_, 0, Qt::AlignHCenter);
    keepCentred(this, 640);
}

QString PausedSessionsSheet::subtitle() const { return subtitle_->text(); }

// Searches all descendants, since the rows sit inside the scroll area's list and not directly
// under the sheet.
QList<PausedSessionRow*> PausedSessionsSheet::rows() const { return findChildren<PausedSessionRow*>(); }

void PausedSessionsSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // show() has already loaded by the time the sheet appears, and this test avoids a second read.
    // A sheet placed in any other way gets its first load here. A failed load also sets `loaded_`,
    // so showing the sheet again does not retry.
    if (!loaded_) load();
}

void PausedSessionsSheet::load() {
    try {
        // Missing services count as an empty list and not as a failure: the sheet then says "0 of
        // 5 slots used" and "No paused exams."
        sessions_ = services_ ? services_->sessions().listResumable() : QList<McqSessionState>{};
        failed_ = false;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[PausedSessionsSheet] load failed: " + QString::fromUtf8(e.what());
        // The throw comes before the assignment, so `sessions_` keeps its former value. Rows from
        // an earlier load stay under the failure subtitle, and "Try again in a moment." appears
        // only when that list is empty.
        failed_ = true;
    }
    loaded_ = true;
    // `kSlots` feeds only this text. The list is not cut to it, so each session that was read gets
    // a row.
    subtitle_->setText(failed_ ? QStringLiteral("Could not read the paused exams")
                               : QStringLiteral("%1 of %2 slots used").arg(sessions_.size()).arg(kSlots));
    rebuildRows();
}

void PausedSessionsSheet::rebuildRows() {
    // deleteLater() waits for the event loop, so the old widget is hidden first; a hidden widget
    // takes no room in the layout beside its replacement.
    if (placeholder_) {
        placeholder_->hide();
        placeholder_->deleteLater();
        placeholder_ = nullptr;
    }
    if (scroll_) {
        scroll_->hide();
        scroll_->deleteLater();
        // Clearing the pointer matters on the empty path below: a later resize calls
        // fitListHeight(), which must not find the old list.
        scroll_ = nullptr;
    }
    if (sessions_.isEmpty()) {
        placeholder_ = new QWidget(this);
        placeholder_->setObjectName(QStringLiteral("EmptyLine"));
        auto* empty = new QVBoxLayout(placeholder_);
        empty->setContentsMargins(0, 20, 0, 28);
        empty->addWidget(text(failed_ ? QStringLiteral("Try again in a moment.") : QStringLiteral("No paused exams."),
                              [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, placeholder_,
                              Qt::AlignCenter));
        body_->addWidget(placeholder_);
        return;
    }
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("PausedSessionList"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->viewport()->setAutoFillBackground(false);
    // The rows lie on the sheet itself: no box behind the list.
    scroll_->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    // One clock reading serves the whole list, so the ages of the rows are measured from the same
    // moment.
    const qint64 now = Clock::nowMs();
    for (const McqSessionState& session : sessions_) {
        // The lambdas hold their own copy of the session, because the next load() replaces
        // `sessions_` and a reference into it would dangle.
        rows->addWidget(new PausedSessionRow(
            session, now, [this, session] { resume(session); },
            [this, session] { startTask(QStringLiteral("PausedSessionsSheet.discard"), discard(session)); }, list));
    }
    // Takes up any spare height, so the rows are not stretched when the viewport is taller than
    // they need.
    rows->addStretch(1);
    // The scroll area takes ownership of the parentless `list`, so deleting `scroll_` later frees
    // the rows as well.
    scroll_->setWidget(list);
    body_->addWidget(scroll_);
    fitListHeight();
}

void PausedSessionsSheet::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitListHeight();
}

int PausedSessionsSheet::maxListHeight() const {
    // The height noted by show() comes first, because the sheet is not yet in a window when it is
    // first loaded. A sheet that is its own window must not measure itself, so it falls back to
    // 800.
    const int windowHeight = windowHeight_ > 0 ? windowHeight_ : (window() && window() != this ? window()->height() : 800);
    // A window height of 700 allows a list of 350. The floor of 160 applies below 320: a height of
    // 280 still allows 160, which is more than half.
    return qMax(160, windowHeight / 2);
}

// The list takes the height it needs, at most half the window, and scrolls inside it.
void PausedSessionsSheet::fitListHeight() {
    // Resize events also arrive before the first load and while the empty line is shown, when
    // there is no list to fit.
    if (!scroll_ || !scroll_->widget()) return;
    const int wanted = scroll_->widget()->sizeHint().height();
    // With a limit of 350, rows needing 240 get 240 and do not scroll, while rows needing 600 get
    // 350 and scroll.
    scroll_->setFixedHeight(qMin(wanted, maxListHeight()));
}

QCoro::Task<bool> PausedSessionsSheet::askDiscard(QWidget* context, McqSessionState session) {
    // The name is quoted in the message, so an empty one is replaced to avoid a pair of empty
    // quotes.
    const QString name = session.examName.isEmpty() ? QStringLiteral("Untitled") : session.examName;
    auto asked = ResumeConfirmDialog::ask(
        context, {ResumeConfirmDialog::Layout::inline_, QStringLiteral("delete"), &AppTokens::danger,
                  QStringLiteral("Discard this paused exam?"),
                  QStringLiteral("You will lose your saved answers and timer for \"%1\". This cannot be undone.").arg(name),
                  QStringLiteral("Discard"), QStringLiteral("Cancel")});
    const std::optional<bool> answer = co_await std::move(asked);
    // An empty optional does not equal true, so closing the dialog without choosing counts as a
    // refusal, just like Cancel.
    co_return answer == true;
}

QCoro::Task<void> PausedSessionsSheet::discard(McqSessionState session) {
    // The sheet can be destroyed while the question is open. `self` then turns null, and it has to
    // be checked after the wait before any member is touched.
    QPointer<PausedSessionsSheet> self(this);
    auto asked = askDiscard(this, session);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed) co_return;
    // An exception from the discard is dropped, and load() below runs either way, so the list is
    // read again instead of being edited by hand.
    try {
        if (services_) services_->sessions().discardSessionById(session.sessionId);
    } catch (...) {
    }
    load();
}

void PausedSessionsSheet::resume(const McqSessionState& session) {
    // Without services there is nothing to resume with, and the sheet stays open.
    if (!services_) return;
    // The navigator is taken before the sheet goes, and the sheet closes before anything opens.
    QPointer<Navigator> navigator = Navigator::of(this);
    // Looked up from the sheet while it is still in place, for the same reason as the navigator.
    QPointer<ResumeQuestionStore> store = resume_navigation::questionStore(this);
    // Copied to a local so that no member is read once the sheet has been closed. It is a plain
    // pointer, so the services must outlive the resume steps.
    AttemptEngineServices* services = services_;
    Overlays::close(this);
    startTask(QStringLiteral("PausedSessionsSheet.resume"),
              paused_sessions_sheet_detail::resumeAfterClosing(services, store, navigator, session));
}

QCoro::Task<void> PausedSessionsSheet::show(QWidget* context) {
    auto* sheet = new PausedSessionsSheet(resume_navigation::services(context));
    // Read before it is placed, so the sheet opens at the height of its rows.
    sheet->windowHeight_ = context && context->window() ? context->window()->height() : 0;
    sheet->load();
    auto shown = Overlays::showSheet(context, sheet);
    co_await std::move(shown);
}
