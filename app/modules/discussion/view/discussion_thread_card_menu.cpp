/*
 * Puts a menu button on a thread card, turns the chosen entry into an action, and shows the undo
 * notice after a deletion. A choice goes from open() to run(), which opens the thread, copies or
 * shares at once, or starts a coroutine that asks the student first. The server work goes through
 * one DiscussionCardActions object kept as a child of the list, so it survives the card; its
 * signals bring back snack bars, reloads and the notice. Because a reload can delete the card
 * during a wait, the row, the list and the menu object are held by QPointer and checked again
 * afterwards.
 */
#include "app/modules/discussion/view/discussion_thread_card_menu.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "app/api_service/api_service.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/discussion/store/discussion_card_actions.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/modules/discussion/store/discussion_share_helper.h"
#include "app/modules/discussion/store/discussion_signed_in_user.h"
#include "app/modules/discussion/view/discussion_edit_dialog.h"
#include "app/modules/discussion/view/discussion_report_sheet.h"
#include "app/modules/discussion/view/discussion_thread_row.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/kit_menu.h"

namespace dr = discussion_records;


DiscussionThreadCardMenu::DiscussionThreadCardMenu(DiscussionThreadRow* row, QWidget* host, std::function<void()> reload)
    : QObject(row), row_(row), host_(host), reload_(std::move(reload)) {
    // A bare three-dot icon in the muted ink, no box: the card itself is the surface.
    button_ = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QString(), QStringLiteral("more_vert"), [this] {
        // The menu opens from the event loop, once the button's click handler has returned. With
        // this as the context, the call is dropped if the card is deleted before the timer fires.
        QTimer::singleShot(0, this, &DiscussionThreadCardMenu::open);
    }, 32, row);
    button_->setInk(&AppTokens::muted);
    button_->setIconSize(20);
    button_->setFixedSize(32, 32);
    button_->setToolTip(QStringLiteral("More"));
    button_->setAccessibleName(QStringLiteral("More"));
    button_->setObjectName(QStringLiteral("DiscussionCardMore"));
    row->installEventFilter(this);
    // The title line leaves room for the button.
    if (QLayout* l = row->layout()) {
        // Widens the right margin the row has already set: Space::s16 becomes Space::s16 + 28.
        // Attaching a second menu to the same row would widen it again.
        const QMargins m = l->contentsMargins();
        l->setContentsMargins(m.left(), m.top(), m.right() + 28, m.bottom());
    }
    place();
    // The button lies over the row's laid-out content, outside the layout. It is created after the
    // row's constructor has made its children transparent to the mouse, so it still receives
    // clicks itself.
    button_->raise();
}

DiscussionThreadCardMenu* DiscussionThreadCardMenu::attach(DiscussionThreadRow* row, QWidget* host, std::function<void()> reload) {
    return new DiscussionThreadCardMenu(row, host, std::move(reload));
}

// Both ids must be present: otherwise a signed-out student, with an empty id, would match a
// summary that names no author.
bool DiscussionThreadCardMenu::isMine(const Json& summary, const QString& currentUserId) {
    const QString op = dr::trimmed(summary, "op_user_id");
    return !currentUserId.isEmpty() && !op.isEmpty() && op == currentUserId;
}

// The button is in no layout, so it has to follow the row's size by hand. The event is passed on,
// and the row still handles it.
bool DiscussionThreadCardMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == row_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show)) place();
    return QObject::eventFilter(watched, event);
}

// Keeps the button in the top right corner: in a row 360 wide its left edge is at 328 less
// Space::s6. The check on row_ covers button_ too, which is the row's child.
void DiscussionThreadCardMenu::place() {
    if (row_) button_->move(row_->width() - button_->width() - Space::s6, Space::s6);
}

void DiscussionThreadCardMenu::open() {
    if (!row_) return;
    const Json summary = row_->summary();
    // The list may reload while the menu is open: the menu is nobody's child, and the choice is
    // acted on only when this card is still there.
    QPointer<DiscussionThreadCardMenu> self(this);
    KitMenu menu(button_, false);
    menu.setObjectName(QStringLiteral("DiscussionCardMenu"));
    // The entry's value doubles as the action's object name, which is how the choice reaches run()
    // below.
    for (const DiscussionCardActions::MenuEntry& e : DiscussionCardActions::entries(summary, isMine(summary, discussion_signed_in_user::storedId())))
        menu.addRowAction(rowOf(e, button_), e.value)->setObjectName(e.value);
    QAction* chosen = menu.choose(button_->mapToGlobal(QPoint(0, button_->height())));
    // self is tested first, because run() must not be called on an object that was deleted while
    // the menu was open.
    if (self && chosen) run(chosen->objectName());
}

KitMenuRow::Props DiscussionThreadCardMenu::rowOf(const DiscussionCardActions::MenuEntry& entry, const QObject* context) {
    // Delete and report act on someone's post for good: label and icon in the danger colour.
    const QColor danger = AppTokens::danger(context);
    return {entry.icon, entry.label, entry.danger ? danger : AppTokens::muted(context), entry.danger ? danger : AppTokens::ink(context)};
}

// Reads the summary again, as the row's state counts at the time of the choice. Deleting and
// reporting need the opening post's id and do nothing when it is blank; an unknown value is
// ignored as well.
void DiscussionThreadCardMenu::run(const QString& value) {
    if (!row_) return;
    const Json summary = row_->summary();
    const QString opPostId = dr::trimmed(summary, "op_post_id");
    if (value == QLatin1String("edit")) {
        kit_host::openRoute(row_, QStringLiteral("discussionThread"), row_->openArguments());
    } else if (value == QLatin1String("delete")) {
        if (!opPostId.isEmpty()) startTask(QStringLiteral("discussion card delete"), confirmAndDelete(opPostId));
    } else if (value == QLatin1String("report")) {
        if (!opPostId.isEmpty()) startTask(QStringLiteral("discussion card report"), reportFromList(opPostId));
    } else if (value == QLatin1String("copy_link")) {
        if (DiscussionCardActions* a = actions()) a->copyLink(summary);
    } else if (value == QLatin1String("share")) {
        if (DiscussionCardActions* a = actions()) startTask(QStringLiteral("discussion card share"), a->share(summary));
    }
}

// The id is taken by value so that it outlives the caller. After the dialog the list must still
// exist, but the card need not: if it is gone, the actions object is looked up in the list
// instead, and without one nothing is sent.
QCoro::Task<void> DiscussionThreadCardMenu::confirmAndDelete(QString opPostId) {
    QPointer<DiscussionThreadCardMenu> self(this);
    QPointer<QWidget> host(host_);
    auto ask = kit_host::showDialog(row_, new DiscussionDeleteConfirm(QStringLiteral("Delete your doubt?"), QStringLiteral("Can be undone within 24 hours. Replies stay visible.")));
    const bool yes = (co_await std::move(ask)).toBool();
    if (!host || !yes) co_return;
    // The actions belong to the list, which outlives this card's reload.
    QPointer<DiscussionCardActions> actions(self ? self->actions() : host->findChild<DiscussionCardActions*>());
    if (!actions) co_return;
    auto send = actions->remove(opPostId);
    co_await std::move(send);
}

QCoro::Task<void> DiscussionThreadCardMenu::reportFromList(QString opPostId) {
    QPointer<DiscussionThreadCardMenu> self(this);
    QPointer<QWidget> host(host_);
    auto sheet = kit_host::showSheet(row_, new DiscussionReportSheet(QStringLiteral("Report this doubt")));
    const QVariantMap answer = (co_await std::move(sheet)).toMap();
    // An empty answer means there is nothing to report, so it ends here. A map without "reason" or
    // "notes" gives an empty string for that value.
    if (!host || answer.isEmpty()) co_return;
    QPointer<DiscussionCardActions> actions(self ? self->actions() : host->findChild<DiscussionCardActions*>());
    if (!actions) co_return;
    auto send = actions->report(opPostId, answer.value(QStringLiteral("reason")).toString(), answer.value(QStringLiteral("notes")).toString());
    co_await std::move(send);
}

// The first card that needs the actions creates them and later cards find that same child, so the
// first card's reload callback serves the whole list. It is copied into the connection below, as
// the card may be deleted long before the list.
DiscussionCardActions* DiscussionThreadCardMenu::actions() {
    if (!host_) return nullptr;
    if (auto* existing = host_->findChild<DiscussionCardActions*>(QString(), Qt::FindDirectChildrenOnly)) return existing;
    DiscussionCardActions::Dependencies d;
    d.headers = []() -> QCoro::Task<HttpHeaders> {
        auto task = ApiService().standardHeaders(ApiService::TokenMode::WhenPresent);
        co_return co_await std::move(task);
    };
    d.share = [](QString text, QString subject) { return DiscussionShareHelper::shareText(text, subject); };
    d.copy = [](QString text) {
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(text);
    };
    auto* a = new DiscussionCardActions(d, host_);
    QPointer<QWidget> host(host_);
    std::function<void()> reload = reload_;
    connect(a, &DiscussionCardActions::snackBar, host_, [host](const QString& text, int ms) {
        if (host) startTask(QStringLiteral("discussion snack bar"), BottomToast::showSnackBar(host, text, AppTokens::ink2(host), ms));
    });
    connect(a, &DiscussionCardActions::reloadWanted, host_, [reload] { if (reload) reload(); });
    connect(a, &DiscussionCardActions::deletedNotice, host_, [host, a](const QString& id) {
        if (!host) return;
        // The notice can stay on screen after the actions object is gone, so Undo goes through a
        // guarded pointer and then does nothing.
        QPointer<DiscussionCardActions> actions(a);
        DiscussionUndoNotice::show(host, QStringLiteral("Doubt deleted."), [actions, id] {
            if (actions) startTask(QStringLiteral("discussion card undo"), actions->undo(id));
        });
    });
    return a;
}

DiscussionUndoNotice* DiscussionUndoNotice::show(QWidget* host, const QString& text, std::function<void()> onUndo) {
    // One message at a time: the notice replaces an earlier notice and whatever snack bar is
    // still on screen.
    BottomToast::hideAll(host);
    // Old notices are collected before the new one is created, otherwise it would be among those
    // deleted.
    for (auto* old : host->findChildren<DiscussionUndoNotice*>(QString(), Qt::FindDirectChildrenOnly)) old->deleteLater();
    auto* notice = new DiscussionUndoNotice(host, text, std::move(onUndo));
    // The class's own static show() hides the inherited one, hence the qualified call.
    notice->QWidget::show();
    notice->raise();
    return notice;
}

DiscussionUndoNotice::DiscussionUndoNotice(QWidget* host, const QString& text, std::function<void()> onUndo) : QWidget(host) {
    setObjectName(QStringLiteral("DiscussionUndoNotice"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(Space::s16, Space::s8, Space::s8, Space::s8);
    row->addWidget(sheet_parts::text(text, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::surface(c)); }, this), 1);
    // The notice goes away after a tap whatever the undo brings. deleteLater() is needed because
    // the button, a child of the notice, is still running this handler.
    auto* undo = new sheet_parts::CtaButton(sheet_parts::CtaButton::Kind::link, QStringLiteral("Undo"), QString(), [this, onUndo] {
        if (onUndo) onUndo();
        deleteLater();
    }, 30, this);
    undo->setAccessibleName(QStringLiteral("Undo"));
    // The accent itself barely shows on the ink band (about 1.35:1 in both themes); its soft
    // tint is the band's opposite in each theme (pale on the light theme's dark band, deep on the
    // dark theme's light one), so the action reads and still looks like the accent's.
    undo->setInk(&AppTokens::accentSoft);
    row->addWidget(undo);
    host->installEventFilter(this);
    // Comes last because place() reads sizeHint(), which depends on the text and button already
    // being in the layout.
    place();
}

bool DiscussionUndoNotice::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) place();
    return QWidget::eventFilter(watched, event);
}

// Centres the notice near the bottom of the list, at most 520 wide. A host 1000 wide gives a left
// edge of (1000 - 520) / 2 = 240; in a narrow one Space::s16 stays free on both sides.
void DiscussionUndoNotice::place() {
    auto* host = parentWidget();
    if (!host) return;
    const int w = std::min(host->width() - 2 * Space::s16, 520);
    const int h = sizeHint().height();
    setGeometry((host->width() - w) / 2, host->height() - h - Space::s16, w, h);
}

// A dark rounded band, as the app's snack bars are.
void DiscussionUndoNotice::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(AppTokens::ink2(this));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
}
