/*
 * Builds the tabbed live classes screen and keeps the store's class lists fresh while it is in
 * use. The constructor lays out the header, pills and pages and prepares a stopped timer; the
 * first show finds the store, fetches both lists, starts the poll and hands on a pending link.
 * Store signals lead back to the pill badges, while fetches run as tasks whose results arrive
 * through the store. The store pointer stays null until that first show, so the methods that use
 * it check it first.
 */
#include "app/modules/live_classes/view/live_class_main_screen.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/haptics.h"
#include "app/modules/live_classes/store/meeting_store.h"
#include "app/modules/live_classes/view/live_class_lists.h"
#include "app/widgets/pill_tab.h"
#include "app/services/storage/preferences.h"
#include "app/widgets/column_sides.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/sheet_parts.h"

namespace {
namespace live_class_main_detail {

// The order is shared with the pages and with the badge counts: index 0 is the live list, 1 the
// upcoming one, 2 the recordings.
const char* const kTabNames[3] = {"Live", "Upcoming", "Recordings"};

}  // namespace live_class_main_detail
}  // namespace

LiveClassMainScreen::LiveClassMainScreen(Preferences* preferences, QWidget* parent) : QWidget(parent), preferences_(preferences) {
    using sheet_parts::CtaButton;
    setAccessibleName(QStringLiteral("Live Classes"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 8, 16, 4);
    auto* back = new CtaButton(CtaButton::Kind::ghost, QString(), QStringLiteral("arrow_back"), [this] { kit_host::maybePop(this); }, 36, bar);
    back->setAccessibleName(QStringLiteral("Back"));
    barRow->addWidget(back);
    barRow->addWidget(new KitText(QStringLiteral("Live Classes"), [](const QObject* o) { return AppTokens::appBarTitle(o); }, bar), 1);
    column->addWidget(bar);

    // The tab bar: three pills on a recessed track, the selected one raised.
    auto* tabHolder = new QWidget(this);
    auto* holderRow = new QHBoxLayout(tabHolder);
    holderRow->setContentsMargins(16, 4, 16, 8);
    ColumnSides::keep(tabHolder, 16);
    auto* track = new RoundedBox([](const QObject* c) { return AppTokens::surface2(c); }, [](const QObject* c) { return AppTokens::border(c); },
                                 21, tabHolder);
    track->setObjectName(QStringLiteral("liveTabTrack"));
    auto* tabRow = new QHBoxLayout(track);
    tabRow->setContentsMargins(3, 3, 3, 3);
    tabRow->setSpacing(4);
    for (int i = 0; i < 3; ++i) {
        tabs_[i] = new PillTab(QString::fromLatin1(live_class_main_detail::kTabNames[i]), track);
        connect(tabs_[i], &PillTab::tapped, this, [this, i] {
            // Compared before selectTab moves the page, so tapping the tab already open gives no
            // haptic.
            if (currentTab() != i) Haptics::selection();
            selectTab(i);
        });
        tabRow->addWidget(tabs_[i], 1);
    }
    holderRow->addWidget(track, 1);
    column->addWidget(tabHolder);

    pages_ = new QStackedWidget(this);
    // Each tab pulls to refresh its own list; Recordings reloads both class lists.
    pages_->addWidget(new LiveClass([this] { return fetchLive(); }, pages_));
    pages_->addWidget(new LiveClassesUpcoming([this] { return fetchUpcoming(); }, pages_));
    // Pages are added in pill order, since selectTab uses one index for both.
    pages_->addWidget(new LiveClassesCompleted([this] { return refreshBoth(); }, pages_));
    column->addWidget(pages_, 1);

    ticker_ = new QTimer(this);
    ticker_->setInterval(kPollMs);
    connect(ticker_, &QTimer::timeout, this, [this] {
        // The interval keeps running on a hidden screen, but its ticks do nothing; polling resumes
        // with the first tick after it is shown again.
        if (store_ && isVisible()) startTask(QStringLiteral("live classes poll"), store_->pollNowLive());
    });
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &LiveClassMainScreen::onApplicationState);
    // Comes last because it needs both the pages and the pills to exist.
    selectTab(0);
}

int LiveClassMainScreen::currentTab() const { return pages_->currentIndex(); }

// Expects 0 to 2. It switches the page and marks exactly that pill, without fetching anything
// itself.
void LiveClassMainScreen::selectTab(int index) {
    pages_->setCurrentIndex(index);
    for (int i = 0; i < 3; ++i) tabs_[i]->setSelected(i == index);
}

bool LiveClassMainScreen::tickerRunning() const { return ticker_->isActive(); }

void LiveClassMainScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Later shows stop here, so the signals are not connected twice and the lists are not fetched
    // again on each return.
    if (opened_) return;
    opened_ = true;
    AppScope* scope = AppScope::of(this);
    store_ = scope ? scope->get<MeetingStore>() : nullptr;
    if (store_) {
        connect(store_, &MeetingStore::meetingsChanged, this, &LiveClassMainScreen::updateBadges);
        connect(store_, &MeetingStore::meetingUpcomingChanged, this, &LiveClassMainScreen::updateBadges);
        refreshAll();
    }
    // Shows what the store already holds, or zeros without a store, before the fetches bring
    // anything new.
    updateBadges();
    startLiveTicker();
    startTask(QStringLiteral("live class pending link"), consumeNotificationDeepLink());
}

void LiveClassMainScreen::refreshAll() {
    if (!store_) return;
    startTask(QStringLiteral("live classes fetch"), store_->fetchMeetings());
    startTask(QStringLiteral("upcoming classes fetch"), store_->fetchUpComingMeeting());
}

QCoro::Task<void> LiveClassMainScreen::fetchLive() {
    // Without a store the task finishes at once, so a pull to refresh does not hang.
    if (store_) co_await store_->fetchMeetings();
}

QCoro::Task<void> LiveClassMainScreen::fetchUpcoming() {
    if (store_) co_await store_->fetchUpComingMeeting();
}

QCoro::Task<void> LiveClassMainScreen::refreshBoth() {
    if (!store_) co_return;
    // Both requests go out at once; the refresh ends when the slower one has.
    QCoro::Task<void> live = store_->fetchMeetings();
    QCoro::Task<void> upcoming = store_->fetchUpComingMeeting();
    // Both tasks are already running, so the order of the waits costs no time: replies after 2 s
    // and 5 s end the refresh at about 5 s.
    co_await std::move(live);
    co_await std::move(upcoming);
}

// Starting a running timer begins its interval anew: called 40 s into a minute, the next tick
// comes 60 s later.
void LiveClassMainScreen::startLiveTicker() { ticker_->start(); }

// The program in the foreground again reloads both lists and restarts the poll; suspended the
// poll stops until then. A window that only lost the focus (inactive) or was hidden keeps its
// poll: the tick itself skips a screen that is not shown.
void LiveClassMainScreen::onApplicationState(Qt::ApplicationState state) {
    // Before the first show there is no store yet, and the poll must not start early.
    if (!opened_) return;
    if (state == Qt::ApplicationActive) {
        refreshAll();
        startLiveTicker();
    } else if (state == Qt::ApplicationSuspended) {
        ticker_->stop();
    }
}

void LiveClassMainScreen::updateBadges() {
    const qsizetype counts[2] = {store_ ? store_->meetings().size() : 0, store_ ? store_->meetingUpcoming().size() : 0};
    // "Recordings" never carries a badge.
    for (int i = 0; i < 2; ++i) tabs_[i]->setCount(counts[i]);
}

std::optional<QString> LiveClassMainScreen::takePendingLink(Preferences& preferences, qint64 nowMs) {
    const std::optional<QString> id = preferences.getString(QString::fromLatin1(kPendingIdKey));
    const std::optional<qint64> at = preferences.getInt(QString::fromLatin1(kPendingAtKey));
    // A missing or empty id returns before the removals, leaving both keys as they are.
    if (!id || id->isEmpty()) return std::nullopt;
    // Removed before the age check, so a stale link is dropped for good and a fresh one is handed
    // on once.
    preferences.remove(QString::fromLatin1(kPendingIdKey));
    preferences.remove(QString::fromLatin1(kPendingAtKey));
    // The limit itself still passes: a link stored at 1000000 opens at 1600000 and is dropped at
    // 1600001. A link with no stored time counts as fresh.
    if (at && nowMs - *at > kPendingFreshMs) return std::nullopt;
    return id;
}

QCoro::Task<void> LiveClassMainScreen::consumeNotificationDeepLink() {
    QPointer<LiveClassMainScreen> self(this);
    Preferences& prefs = preferences_ ? *preferences_ : Preferences::instance();
    const std::optional<QString> id = takePendingLink(prefs, Clock::nowMs());
    if (!id) co_return;
    // After the first frame, so the detail opens over a painted screen.
    QTimer::singleShot(0, this, [self, meetingId = *id] {
        // Runs from the event loop after the coroutine has ended, hence the id copied into the
        // lambda and the new check that the screen exists and is visible.
        if (self && self->isVisible()) kit_host::openRoute(self, QStringLiteral("liveClassDetail"), QVariantMap{{"meetingId", meetingId}});
    });
}
