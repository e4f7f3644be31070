/*
 * Shows storage use, work still waiting to sync and the mocks scheduled for offline use, with
 * actions to sync now and to clear prefetched notes. The cards are created once, and three refresh
 * functions each empty one card and fill it again from current state. Queue, draft and schedule
 * signals redraw the card they concern, while the storage figures and study event counts come from
 * reload(), which awaits them and keeps them in budget_ and snapshot_. Syncing and clearing both
 * end in a reload, so the figures follow the action.
 */
#include "app/modules/settings/view/offline_settings_screen.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/spacing.h"
#include "app/modules/dashboard/dashboard.h"
#include "app/modules/settings/view/settings_parts.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/device/device_capacity_service.h"
#include "app/services/device/format_bytes.h"
#include "app/services/prefetch/mock_prefetch_service.h"
#include "app/services/prefetch/notes_prefetch_service.h"
#include "app/services/recovery/background_sync_service.h"
#include "app/services/sync/offline_queue.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/app_refresh.h"
#include "app/widgets/styled_text.h"

using sheet_parts::CtaButton;

namespace {
namespace offline_settings_detail {

// label ........................ value
QWidget* valueLine(const QString& label, const QString& value, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(sheet_parts::text(label, [](const QObject* c) { return AppTokens::body(c).withColor(AppTokens::muted(c)); }, row), 1);
    auto* v = boldBody(value, row);
    // The name includes the visible label, as in "value_Device free", so rewording a label also
    // renames its value widget.
    v->setObjectName(QStringLiteral("value_") + label);
    line->addWidget(v);
    return row;
}

// Adds a section with no rows and returns its inner layout for the caller to fill. The constructor
// keeps three of these layouts as members, and the refresh functions clear and refill them.
QVBoxLayout* card(QVBoxLayout* column, const QString& title, QWidget* parent) {
    settings_parts::Card* c = settings_parts::addSection(column, title, {}, parent);
    auto* inner = qobject_cast<QVBoxLayout*>(c->layout());
    inner->setContentsMargins(Space::s16, Space::s16, Space::s16, Space::s16);
    inner->setSpacing(Space::s8);
    return inner;
}

// Gives "…" while no snapshot has been read, or when it is not an object or lacks the key; the
// lookup is reached only for a key that is present. dump() writes JSON text, so the number 12
// shows as 12, but a string would keep its quotes.
QString snapshotValue(const std::optional<Json>& snapshot, const char* key) {
    if (!snapshot || !snapshot->is_object() || !snapshot->contains(key)) return QStringLiteral("…");
    return QString::fromStdString((*snapshot)[key].dump());
}

}  // namespace offline_settings_detail
}  // namespace

using namespace offline_settings_detail;

OfflineSettingsScreen::OfflineSettingsScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OfflineSettingsScreen"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* bar = new PageAppBar(QStringLiteral("Offline & Storage"), this);
    refresh_ = new CtaButton(CtaButton::Kind::link, QString(), QStringLiteral("refresh"),
                             [this] { startTask(QStringLiteral("OfflineSettings.reload"), reload()); }, 36, bar);
    refresh_->setObjectName(QStringLiteral("offlineRefresh"));
    refresh_->setAccessibleName(QStringLiteral("Refresh"));
    refresh_->setToolTip(QStringLiteral("Refresh"));
    bar->addAction(refresh_);
    col->addWidget(bar);
    const PageScroll page = PageScroll::make(this, QMargins(Space::s16, 0, Space::s16, Space::s24), 0);
    // A pull (a scroll up past the top, F5 or Ctrl+R) reads the figures again, as the button does.
    auto* pull = new AppRefresh([this]() -> QCoro::Task<void> { return reload(); }, page.area, this);
    pull->setObjectName(QStringLiteral("offlinePull"));
    col->addWidget(pull, 1);
    storage_ = card(page.column, QStringLiteral("STORAGE"), page.body);
    sync_ = card(page.column, QStringLiteral("SYNC STATUS"), page.body);
    mocks_ = card(page.column, QStringLiteral("SCHEDULED MOCKS (OFFLINE)"), page.body);
    QVBoxLayout* clear = card(page.column, QStringLiteral("CLEAR"), page.body);
    auto* wipe = new settings_parts::SettingsRow(QStringLiteral("menu_book"), &AppTokens::warning, QStringLiteral("Clear notes prefetch cache"), {},
                                                 [this] { startTask(QStringLiteral("OfflineSettings.wipe"), wipeNotes()); }, page.body);
    wipe->setObjectName(QStringLiteral("offlineWipeNotes"));
    // Replaces the side margins set by card() with zero, so the row spans the full width of the
    // card.
    clear->setContentsMargins(0, Space::s4, 0, Space::s4);
    clear->addWidget(wipe);
    page.column->addStretch(1);

    // The services are shared instances that can outlive this screen. Passing `this` as receiver
    // makes Qt drop the connections when the screen is destroyed.
    connect(&OfflineQueue::instance(), &OfflineQueue::pendingCountChanged, this, &OfflineSettingsScreen::refreshSync);
    connect(&DiscussionDraftService::instance(), &DiscussionDraftService::pendingCountChanged, this, &OfflineSettingsScreen::refreshSync);
    connect(&MockPrefetchService::instance(), &MockPrefetchService::scheduleChanged, this, &OfflineSettingsScreen::refreshMocks);
    // Fills the cards before the first reload: storage shows "Reading storage…" and the study
    // figures show "…", while queue, draft and mock entries are already current.
    refreshStorage();
    refreshSync();
    refreshMocks();
}

// Only the first show reads the figures. Later shows rely on the signals, the refresh button or a
// pull.
void OfflineSettingsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    started_ = true;
    startTask(QStringLiteral("OfflineSettings.reload"), reload());
}

// A failed read ends the reload with a message, so the refresh button works again.
QCoro::Task<void> OfflineSettingsScreen::reload() {
    // The first show, the button, a pull, syncNow() and wipeNotes() all come through here. A call
    // during a running reload returns at once instead of starting a second read.
    if (loading_) co_return;
    QPointer<OfflineSettingsScreen> self(this);
    loading_ = true;
    refresh_->setLoading(true);
    // Results stay in locals during the waits, because the screen may be destroyed meanwhile;
    // members are written only after the check on `self`.
    std::optional<StorageBudget> budget;
    std::optional<Json> snapshot;
    QString error;
    // The reads run in order under one try. If the budget read throws, the events are not read; if
    // only the events read throws, the new budget is still used and the message still appears.
    try {
        auto readBudget = DeviceCapacityService::instance().currentBudget();
        budget = co_await std::move(readBudget);
        auto readEvents = OfflineAnalyticsService::instance().debugSnapshot();
        snapshot = co_await std::move(readEvents);
    } catch (const std::exception&) {
        error = QStringLiteral("Couldn't read storage details. Click refresh to try again.");
    }
    if (!self) co_return;
    loading_ = false;
    refresh_->setLoading(false);
    readError_ = error;
    // A value that could not be read leaves the earlier one in place, so a failed reload does not
    // blank figures already on the page.
    if (budget) budget_ = budget;
    if (snapshot) snapshot_ = snapshot;
    // Runs as its own task, so the cards below are redrawn without waiting for the message to
    // finish.
    if (!error.isEmpty()) startTask(QStringLiteral("OfflineSettings.error"), BottomToast::showSnackBar(window(), error, AppTokens::danger(this), 4000));
    refreshStorage();
    refreshSync();
}

void OfflineSettingsScreen::refreshStorage() {
    clearLayout(storage_);
    // The layout's parent widget is the card, which becomes the parent of the new contents.
    QWidget* parent = storage_->parentWidget();
    if (!budget_) {
        storage_->addWidget(mutedCaption(QStringLiteral("Reading storage…"), parent));
        return;
    }
    auto* head = new QHBoxLayout;
    const StorageTier tier = budget_->tier;
    // Critical is shown in the danger colour and tight in the warning colour; any other tier
    // counts as success.
    settings_parts::ColorFor tint = tier == StorageTier::critical ? &AppTokens::danger : tier == StorageTier::tight ? &AppTokens::warning : &AppTokens::success;
    head->addWidget(new KitIconView(QStringLiteral("storage"), 20, tint, parent));
    auto* tierText = boldBody(QStringLiteral("Tier: ") + storageTierName(tier).toUpper(), parent);
    tierText->setObjectName(QStringLiteral("offlineTier"));
    head->addWidget(tierText, 1);
    storage_->addLayout(head);
    storage_->addWidget(valueLine(QStringLiteral("Device free"), formatBytes(budget_->freeBytes), parent));
    storage_->addWidget(valueLine(QStringLiteral("App cache used"), formatBytes(budget_->appCachedBytes), parent));
    storage_->addWidget(valueLine(QStringLiteral("Cache budget remaining"), formatBytes(budget_->remainingBytes()), parent));
}

// The first two counts are asked from their services on each redraw, but the study figures come
// from the last snapshot. A redraw caused by a signal can therefore show a new queue count beside
// older study minutes.
void OfflineSettingsScreen::refreshSync() {
    clearLayout(sync_);
    QWidget* parent = sync_->parentWidget();
    sync_->addWidget(valueLine(QStringLiteral("Queued actions"), QString::number(OfflineQueue::instance().pendingCount()), parent));
    sync_->addWidget(valueLine(QStringLiteral("Discussion drafts pending"), QString::number(DiscussionDraftService::instance().pendingCount()), parent));
    sync_->addWidget(valueLine(QStringLiteral("Unsynced study events"), snapshotValue(snapshot_, "unsynced_events"), parent));
    sync_->addWidget(valueLine(QStringLiteral("Today study minutes"), snapshotValue(snapshot_, "today_minutes"), parent));
    // The button lives in the same layout that was cleared above, so it has to be made again on
    // each redraw.
    auto* now = new CtaButton(CtaButton::Kind::accent, QStringLiteral("Sync now"), QStringLiteral("sync"),
                              [this] { startTask(QStringLiteral("OfflineSettings.sync"), syncNow()); }, 44, parent);
    now->setObjectName(QStringLiteral("offlineSyncNow"));
    now->setAccessibleName(QStringLiteral("Sync now"));
    sync_->addWidget(now);
}

// Called at construction and on scheduleChanged; reload() does not touch this card. A ready entry
// shows its file size, any other shows that it is waiting for WiFi.
void OfflineSettingsScreen::refreshMocks() {
    clearLayout(mocks_);
    QWidget* parent = mocks_->parentWidget();
    const auto& schedule = MockPrefetchService::instance().schedule();
    if (schedule.isEmpty()) {
        mocks_->addWidget(mutedCaption(QStringLiteral("No mocks scheduled for offline. From a mock detail, tap \"Download for offline\" before you head out."), parent));
        return;
    }
    for (const MockPrefetchEntry& entry : schedule) {
        auto* row = new QHBoxLayout;
        row->setSpacing(Space::s12);
        row->addWidget(new KitIconView(entry.ready ? QStringLiteral("check_circle") : QStringLiteral("cloud_download"), 20,
                                       entry.ready ? &AppTokens::success : &AppTokens::muted, parent));
        auto* texts = new QVBoxLayout;
        texts->addWidget(boldBody(entry.examName, parent));
        texts->addWidget(mutedCaption(entry.ready ? QStringLiteral("Ready · ") + formatBytes(entry.fileBytes) : QStringLiteral("Waiting for WiFi…"), parent));
        row->addLayout(texts, 1);
        // The exam id is copied because `entry` is gone once the loop ends. The handler does not
        // redraw the list itself; the row disappears when scheduleChanged leads back to
        // refreshMocks().
        auto* remove = new CtaButton(CtaButton::Kind::dangerLink, QString(), QStringLiteral("delete"), [id = entry.examId] {
            startTask(QStringLiteral("OfflineSettings.unschedule"), MockPrefetchService::instance().unschedule(id));
        }, 36, parent);
        remove->setAccessibleName(QStringLiteral("Remove ") + entry.examName);
        row->addWidget(remove);
        mocks_->addLayout(row);
    }
}

// The four steps run strictly one after another: background cycle, action queue, study events,
// discussion drafts. They use only shared services and no members, so leaving the page does not
// stop them. Just the message and the reload need the screen, hence the single check after the
// last step.
QCoro::Task<void> OfflineSettingsScreen::syncNow() {
    QPointer<OfflineSettingsScreen> self(this);
    auto cycle = BackgroundSyncService::instance().scheduleOneShot();
    co_await std::move(cycle);
    auto flush = OfflineQueue::instance().flush();
    co_await std::move(flush);
    auto events = OfflineAnalyticsService::instance().sync();
    co_await std::move(events);
    auto drafts = DiscussionDraftService::instance().postPending();
    co_await std::move(drafts);
    if (!self) co_return;
    startTask(QStringLiteral("OfflineSettings.synced"), BottomToast::showSnackBar(window(), QStringLiteral("Sync triggered."), AppTokens::ink2(this), 4000));
    // Reads the storage and event figures again, since the cached budget_ and snapshot_ still date
    // from before the sync.
    auto again = reload();
    co_await std::move(again);
}

QCoro::Task<void> OfflineSettingsScreen::wipeNotes() {
    QPointer<OfflineSettingsScreen> self(this);
    auto wipe = NotesPrefetchService::instance().wipe();
    // wipe() returns the byte count shown in the message. The wait may outlast the screen, in
    // which case there is no message and no reload.
    const qint64 bytes = co_await std::move(wipe);
    if (!self) co_return;
    startTask(QStringLiteral("OfflineSettings.wiped"),
              BottomToast::showSnackBar(window(), QStringLiteral("Cleared notes prefetch (") + formatBytes(bytes) + QStringLiteral(")."), AppTokens::ink2(this), 4000));
    // Updates the storage card, whose "App cache used" and "Cache budget remaining" lines come
    // from the cached budget_.
    auto again = reload();
    co_await std::move(again);
}
