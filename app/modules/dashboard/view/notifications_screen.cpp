/*
 * Shows the notification page: a bar with back and clear actions over one body that is swapped as
 * the store changes. The first show connects the store's three signals to rebuild and starts the
 * first load; after that every change goes through rebuild, which derives the body and the rows
 * anew and replaces the shown widget when they differ. Clearing runs through a dialog that awaits
 * the clear and the reload. The awaits can outlast the screen, the dialog or the store, so what is
 * used after one is first checked through a QPointer.
 */
#include "app/modules/dashboard/view/notifications_screen.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/modules/dashboard/view/page_app_bar.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/shared_views/empty_state.h"
#include "app/widgets/shared_views/skeleton_list.h"
#include "app/widgets/smart_asset_image.h"
#include "app/widgets/status_strip.h"

using sheet_parts::CtaButton;

namespace {
namespace notifications_screen_detail {

constexpr int kListMaxWidth = 760;
constexpr int kAvatarSize = 26;

// The sender's picture, the shipped avatar cut to a circle.
class NotificationAvatar : public QWidget {
public:
    // The picture is fetched once here and kept, so painting only draws it. When it is null the
    // circle is filled with the soft accent colour, and the row keeps its layout.
    explicit NotificationAvatar(QWidget* parent) : QWidget(parent), picture_(SmartAssetImage::shippedImageAt(QStringLiteral("assets/image/avatar.png"), kAvatarSize)) {
        setObjectName(QStringLiteral("NotificationAvatar"));
        setFixedSize(kAvatarSize, kAvatarSize);
    }
    bool hasPicture() const { return !picture_.isNull(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath circle;
        circle.addEllipse(QRectF(rect()));
        // The clip has to be set before drawing, as it is what cuts the square picture to the
        // circle.
        p.setClipPath(circle);
        if (hasPicture()) p.drawImage(QRectF(rect()), picture_);
        else p.fillPath(circle, AppTokens::accentSoft(this));
    }

private:
    QImage picture_;
};

// One notification:
//   (avatar) text, at most 80 % of the row wide          •   <- green dot, top right
//            time line
//   ───────────────────────────────────────────────────────  <- hairline
class NotificationRowView : public QWidget {
public:
    NotificationRowView(const NotificationRow& row, QWidget* parent) : QWidget(parent) {
        // One name for the whole row, such as "Result is out, Today at 09:05 AM"; without a time
        // line there is no trailing comma.
        setAccessibleName(row.timeLine.isEmpty() ? row.text : row.text + QStringLiteral(", ") + row.timeLine);
        auto* line = new QHBoxLayout(this);
        line->setContentsMargins(Space::s4, Space::s12, Space::s16, Space::s12);
        line->setSpacing(Space::s12);
        line->addWidget(new NotificationAvatar(this), 0, Qt::AlignTop);
        texts_ = new QWidget(this);
        auto* col = new QVBoxLayout(texts_);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(Space::s4);
        col->addWidget(sheet_parts::text(row.text, [](const QObject* c) { return sheet_parts::weighted(AppTokens::body(c), 500); }, texts_));
        // A row without a readable time gets no second label at all, so no blank line is left
        // under the text.
        if (!row.timeLine.isEmpty())
            col->addWidget(sheet_parts::text(row.timeLine, [](const QObject* c) { return AppTokens::caption(c).withColor(AppTokens::muted(c)); },
                                             texts_));
        line->addWidget(texts_, 1, Qt::AlignLeft | Qt::AlignTop);
        line->addStretch(0);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        // The cap depends on the row's current width, so it is set again on each resize: a row 500
        // wide gives the texts at most 400. The share is taken of the full row, margins and avatar
        // included.
        texts_->setMaximumWidth(int(width() * 0.8));
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppTokens::success(this));
        // The dot and the hairline are painted on the row itself and take no part in its layout,
        // so neither can shift the texts. The dot is 7 across, placed by its centre from the right
        // and top edges.
        p.drawEllipse(QPointF(width() - Space::s6, Space::s12), 3.5, 3.5);
        p.fillRect(QRectF(0, height() - 0.5, width(), 0.5), AppTokens::border(this));
    }

private:
    QWidget* texts_;
};

// "Do you want to clear notifications?" with "No" (filled) and "Yes" (outlined). "Yes" keeps the
// dialog up, its button turning, until the clear and the reload are both done.
class ClearNotificationsDialog : public QWidget {
public:
    explicit ClearNotificationsDialog(std::function<QCoro::Task<void>()> clearAndReload, QWidget* parent = nullptr)
        : QWidget(parent), clearAndReload_(std::move(clearAndReload)) {
        setAccessibleName(QStringLiteral("Clear notifications"));
        auto* col = new QVBoxLayout(this);
        col->setContentsMargins(Space::s4, Space::s8, Space::s4, 0);
        col->setSpacing(Space::s20);
        col->addWidget(sheet_parts::text(QStringLiteral("Do you want to clear notifications? "), &AppTokens::titleSm, this, Qt::AlignCenter));
        auto* buttons = new QHBoxLayout;
        buttons->setSpacing(Space::s12);
        no_ = new CtaButton(CtaButton::Kind::accent, QStringLiteral("No"), {}, [this] { kit_host::close(this, false); }, 44, this);
        no_->setAccessibleName(QStringLiteral("No"));
        yes_ = new CtaButton(CtaButton::Kind::outline, QStringLiteral("Yes"), {}, [this] { startTask(QStringLiteral("clear notifications"), confirm()); }, 44, this);
        yes_->setAccessibleName(QStringLiteral("Yes"));
        buttons->addWidget(no_, 1);
        buttons->addWidget(yes_, 1);
        col->addLayout(buttons);
        // Focus given to the dialog lands on "No", so a key press made without looking does not
        // start the clearing.
        setFocusProxy(no_);
        setMinimumWidth(320);
    }

private:
    QCoro::Task<void> confirm() {
        // The dialog can be destroyed while the calls run. Members are used freely before the
        // await, but after it only behind the check of this pointer.
        QPointer<ClearNotificationsDialog> self(this);
        yes_->setLoading(true);
        // "No" is switched off while the work runs, since it could otherwise close the dialog in
        // the middle of it.
        no_->setActive(false);
        auto run = clearAndReload_();
        co_await std::move(run);
        if (self) kit_host::close(self, true);
    }

    std::function<QCoro::Task<void>()> clearAndReload_;
    CtaButton* no_ = nullptr;
    CtaButton* yes_ = nullptr;
};

}  // namespace notifications_screen_detail
}  // namespace

using namespace notifications_screen_detail;

// Both calls in turn; the store is passed by value so that it outlives the dialog that asks.
QCoro::Task<void> NotificationsScreen::clearThenReload(QPointer<HomeStore> store) {
    // The store is checked before each call, because it may go away during the first await. The
    // reload waits for the clear to finish, so that the list is not fetched while the deletion is
    // still under way.
    if (!store) co_return;
    auto clear = store->onDeleteNotificationCall();
    co_await std::move(clear);
    if (!store) co_return;
    auto load = store->onGetNotificationListApiCall();
    co_await std::move(load);
}

// Only the frame is built here. column_ stays empty until the first show, when rebuild puts a body
// into it.
NotificationsScreen::NotificationsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("NotificationsScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new PageAppBar(QStringLiteral("Notifications"), this);
    clear_ = new IconButton(QStringLiteral("delete"), &AppTokens::ink, QStringLiteral("Clear all"), bar);
    // Stays hidden until rebuild finds something to clear.
    clear_->hide();
    connect(clear_, &IconButton::clicked, this, [this] { startTask(QStringLiteral("NotificationsScreen.confirmClear"), confirmClear()); });
    bar->addAction(clear_);
    bar_ = bar;
    col->addWidget(bar);
    column_ = new QVBoxLayout;
    column_->setContentsMargins(0, 0, 0, 0);
    col->addLayout(column_, 1);
}

// The cast holds because bar_ is assigned once, in the constructor, and always from a PageAppBar.
IconButton* NotificationsScreen::backButton() const { return static_cast<PageAppBar*>(bar_)->backButton(); }

// May be null, and the callers check for it: without a store nothing is loaded or cleared, and
// rebuild works on an empty list.
HomeStore* NotificationsScreen::store() const {
    return AppScope::find<HomeStore>(this);
}

void NotificationsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event every time the page becomes visible again. Without this flag each one
    // would connect the signals once more, and a single store change would then rebuild several
    // times.
    if (started_) return;
    started_ = true;
    HomeStore* s = store();
    if (s) {
        connect(s, &HomeStore::isLoadingChanged, this, &NotificationsScreen::rebuild);
        connect(s, &HomeStore::getNotificationListChanged, this, &NotificationsScreen::rebuild);
        connect(s, &HomeStore::isConnectedChanged, this, &NotificationsScreen::rebuild);
    }
    // Until the first answer the placeholders show, not a "caught up" that the load may deny.
    firstLoad_ = true;
    rebuild();
    startTask(QStringLiteral("NotificationsScreen.load"), firstLoad());
}

QCoro::Task<void> NotificationsScreen::firstLoad() {
    QPointer<NotificationsScreen> self(this);
    auto load = reload();
    co_await std::move(load);
    // The page may have been closed during the load, so no member is touched before this check.
    // Without a store reload returns at once, and the rebuild below moves from the placeholders to
    // the empty state.
    if (!self) co_return;
    firstLoad_ = false;
    rebuild();
}

// Does not rebuild by itself: new data reaches the screen through the store's signals. Nothing of
// the screen is used after the await, so it may be destroyed meanwhile.
QCoro::Task<void> NotificationsScreen::reload() {
    QPointer<HomeStore> s(store());
    if (!s) co_return;
    auto load = s->onGetNotificationListApiCall();
    co_await std::move(load);
}

QCoro::Task<void> NotificationsScreen::confirmClear() {
    QPointer<HomeStore> s(store());
    if (!s) co_return;
    // The lambda captures the store pointer and not the screen. clearThenReload copies that
    // pointer into its own coroutine frame, so the work can go on after the dialog and its stored
    // function are gone.
    auto* dialog = new ClearNotificationsDialog([s] { return clearThenReload(s); });
    auto ask = kit_host::showDialog(this, dialog, true);
    co_await std::move(ask);
}

void NotificationsScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        PageAppBar::goBack(this);
        return;
    }
    QWidget::keyPressEvent(event);
}

void NotificationsScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

void NotificationsScreen::rebuild() {
    HomeStore* s = store();
    const QList<NotificationListModel> models = s ? s->getNotificationList() : QList<NotificationListModel>();
    // A missing store counts as connected, so it never leads to the offline page. During the first
    // load firstLoad_ alone is enough to keep the placeholders.
    const NotificationsBody next = notificationsBody(firstLoad_ || (s && s->isLoading()), models.isEmpty(), !s || s->isConnected());
    // The time lines are worded anew on each call, so a row that read "Today at 11:40 PM" turns
    // into its date at the first rebuild after midnight.
    QList<NotificationRow> rows = NotificationRow::listFrom(models, Clock::now().toLocalTime().date());
    clear_->setVisible(!models.isEmpty());
    // The offline page and the placeholders hold no rows: rebuilding them would only restart
    // their own state (a running connection check, the shimmer).
    const bool same = shown_ && next == body_ && (next != NotificationsBody::list || [&] {
        // Only what the user can read is compared; two times that differ by seconds give the same
        // line and keep the existing widgets, and with them the scroll position.
        if (rows.size() != rows_.size()) return false;
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].text != rows_[i].text || rows[i].timeLine != rows_[i].timeLine) return false;
        return true;
    }());
    // Stored after the comparison, which needs the old rows, and before buildBody, which reads the
    // new ones from rows_.
    rows_ = std::move(rows);
    if (same) return;
    body_ = next;
    if (shown_) {
        column_->removeWidget(shown_);
        // Deleted later rather than at once, because a rebuild can come while the old body's own
        // pull-to-refresh is still waiting for its load.
        shown_->deleteLater();
    }
    shown_ = buildBody(next);
    column_->addWidget(shown_, 1);
}

QWidget* NotificationsScreen::buildBody(NotificationsBody body) {
    switch (body) {
    case NotificationsBody::placeholder:
        return new SkeletonList(6, 90, QMargins(Space::s16, Space::s16, Space::s16, Space::s16), this);
    case NotificationsBody::empty:
        return new EmptyState(QStringLiteral("notifications_off"), QStringLiteral("You’re all caught up"),
                              QStringLiteral("New notifications will appear here as they arrive."), nullptr, this);
    case NotificationsBody::offline:
        return new NoInternetWidget(ConnectivitySources::app(), this);
    case NotificationsBody::list:
        break;
    }
    auto* host = new QWidget(this);
    auto* hostColumn = new QVBoxLayout(host);
    hostColumn->setContentsMargins(0, 0, 0, 0);
    const PageScroll page = PageScroll::make(host, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), 0);
    // On a wide window the rows keep a reading width, centred, rather than spanning it.
    auto* rowsBox = new QWidget(page.body);
    rowsBox->setMaximumWidth(kListMaxWidth);
    auto* rows = new QVBoxLayout(rowsBox);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const NotificationRow& row : rows_) rows->addWidget(new NotificationRowView(row, rowsBox));
    auto* centre = new QHBoxLayout;
    centre->addStretch(1);
    // The box takes nearly all the width until its maximum stops it. In a column 1000 wide it ends
    // at 760 and the two sides share the other 240, about 120 each; in one 500 wide the sides get
    // only about 5 each.
    centre->addWidget(rowsBox, 100);
    centre->addStretch(1);
    page.column->addLayout(centre);
    // Takes up the spare height, so that a few rows stay at the top.
    page.column->addStretch(1);
    hostColumn->addWidget(new AppRefresh(
        [self = QPointer<NotificationsScreen>(this)]() -> QCoro::Task<void> {
            // The captured pointer is read only before the await. The closure may go away with the
            // body during the load, so nothing after the await may use it.
            if (!self) co_return;
            auto again = self->reload();
            co_await std::move(again);
        },
        page.area, host));
    return host;
}
