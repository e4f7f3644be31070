#include "app/modules/dashboard/view/home_screen.h"

#include "app/services/session/sign_in_session.h"

#include "app/widgets/styled_text.h"
#include "app/core/signal_wait.h"

#include <QKeyEvent>
#include <chrono>

#include <QCoroSignal>

#include <QCoreApplication>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QPointer>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "app/api_service/error_book_api.h"
#include "app/shell/embedded_route_view.h"
#include "app/shell/first_in_view.h"
#include "app/api_service/api_service.h"
#include "app/models/get_settings_data_model.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_manager.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/dashboard/store/dashboard_log.h"
#include "app/modules/dashboard/store/home_rules.h"
#include "app/modules/dashboard/store/challenge_resume_check.h"
#include "app/modules/dashboard/store/home_start.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/services/cache/account_http.h"
#include "app/modules/dashboard/view/up_next_strip.h"
#include "app/widgets/reading_order_tab.h"
#include <QApplication>

#include "app/modules/dashboard/view/dashboard_screen.h"
#include "app/modules/dashboard/view/home_action_shelf.h"
#include "app/modules/dashboard/view/home_banners.h"
#include "app/modules/dashboard/view/home_cards.h"
#include "app/modules/dashboard/view/home_paused_row.h"
#include "app/modules/dashboard/view/home_top_bar.h"
#include "app/modules/dashboard/view/home_tour.h"
#include "app/modules/dashboard/view/home_width_limit.h"
#include "app/modules/onboarding/onboarding.h"
#include "app/modules/whats_new/whats_new.h"
#include "app/services/cache/cached_http.h"
#include "app/services/progress/student_activity.h"
#include "app/services/community/daily_streak_service.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/engagement/analytics_service.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/notifications/fcm_token_sync_service.h"
#include "app/services/notifications/notification_inbox_service.h"
#include "app/services/platform/remote_config_service.h"
#include "app/services/platform/unified_update_manager.h"
#include "app/services/deep_links/deep_link_router.h"
#include "app/services/platform/version_check_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/shell/page_style_sheet.h"
#include "app/shell/restart_hint_banner.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/desktop_shortcuts_dialog.h"
#include "app/widgets/prompt_room.h"
#include "app/widgets/kit_host.h"
#include "app/widgets/no_internet_widget.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/widgets/tour_host.h"

namespace {
namespace home_screen_detail {

// The cards under the Essentials are below the fold of a start-up window: their features load
// once the student scrolls down to them, not with the page.
EmbeddedRouteView* belowTheFold(EmbeddedRouteView* place) {
    place->setBuildWhenInView(true);
    return place;
}

template <typename T>
T* fromScope(const QWidget* w) {
    return AppScope::find<T>(w);
}

// The first answer of the cache (a stored reply when there is one) and nothing more.
QCoro::Task<void> warm(QUrl url, qint64 ttlMs, QString token) {
    try {
        auto first = CachedHttp::stream(url, ttlMs, HttpHeaders{{"Authorization", token.toUtf8()}},
                                        [](const CachedHttpResult&) { return false; });
        co_await std::move(first);
    } catch (...) {
        // A warming request that fails costs nothing: the page loads for itself.
    }
}

}  // namespace home_screen_detail
}  // namespace

using namespace home_screen_detail;

HomeScreen::HomeScreen(DashboardScreen* shell, QWidget* parent) : QWidget(parent), shell_(shell) {
    setObjectName(QStringLiteral("HomeScreen"));
    setAccessibleName(QStringLiteral("Home"));
    // The page holds the keys when it is shown (the page keys, the back keys) but is no Tab stop:
    // it draws no ring and Enter does nothing on it.
    setFocusPolicy(Qt::ClickFocus);
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
}

HomeScreen::~HomeScreen() = default;

HomeStore* HomeScreen::store() const { return fromScope<HomeStore>(this); }

bool HomeScreen::offlineShown() const { return offline_ && stack_->currentWidget() == offline_; }

// Back in the foreground (the window activated again), the strip reads this device's resume
// points afresh: another window may have left one meanwhile.
bool HomeScreen::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && started_) refreshContinue();
    return QWidget::event(event);
}

void HomeScreen::keyPressEvent(QKeyEvent* event) {
    const bool reload = event->matches(QKeySequence::Refresh) || (event->key() == Qt::Key_R && event->modifiers() == Qt::ControlModifier);
    DashboardScreen* shell = reload ? DashboardScreen::of(this) : nullptr;
    if (!shell) return QWidget::keyPressEvent(event);
    // Every card loads on the page's first show: a fresh page asks for each of them again.
    event->accept();
    shell->selectTab(shell->currentTab());
}

void HomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) {
        if (storeForgotten_) reloadForgottenStore();
        followStudentWork();
        if (resumeOffer_ == ResumeOffer::awayForResume) {
            resumeOffer_ = ResumeOffer::over;
            emit resumeOfferChanged();
        }
        return;
    }
    started_ = true;
    papersAtErrorBookCard_ = StudentActivity::instance().attemptsSubmitted();
    // The work of a page just closed is often told after the home is back on screen (a lecture's
    // last position is saved as its player closes): the home then reloads at once, as it does on
    // its next show for work told while it was covered.
    StudentActivity::follow(this, StudentActivity::Kind::activityRecorded, [this] {
        continueStale_ = true;
        if (isVisible()) followStudentWork();
    });
    buildPage();
    if (HomeStore* s = store()) {
        connect(s, &HomeStore::userDetailsChanged, this, &HomeScreen::refreshGreeting);
        connect(s, &HomeStore::getHomeListDataChanged, this, &HomeScreen::refreshContinue);
        connect(s, &HomeStore::isLoadingChanged, this, &HomeScreen::refreshContinue);
        connect(s, &HomeStore::isConnectedChanged, this, &HomeScreen::refreshConnection);
        connect(s, &HomeStore::accountForgotten, this, [this] {
            storeForgotten_ = true;
            if (isVisible()) reloadForgottenStore();
        });
    }
    refreshGreeting();
    refreshContinue();
    refreshConnection();
    startLoads();
    // The page's shortcuts work without a click first.
    setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, this, &HomeScreen::afterFirstFrame);
}

// The page stays under the pages pushed over it, so work done on one of them would leave it as
// it was: a paper handed in (the error-book counts it changes are cached for half an hour, and
// dropped when it is taken) would leave the error book's card as it was, or missing for a
// student without errors before; a lecture begun or a test paused would be missing from what is
// in progress.
void HomeScreen::followStudentWork() {
    // A practice answer or a retake moves the error book as a handed-in paper does.
    const bool worked = continueStale_;
    if (continueStale_) {
        continueStale_ = false;
        startTask(QStringLiteral("home reloads what is in progress"), reloadContinue());
    }
    const int papers = StudentActivity::instance().attemptsSubmitted();
    if ((!worked && papers == papersAtErrorBookCard_) || !errorBookCard_) return;
    papersAtErrorBookCard_ = papers;
    errorBookCard_->refresh();
}

// ---- the page -------------------------------------------------------------------------------

QWidget* HomeScreen::limited(QWidget* child, int sides) {
    auto* box = new HomeWidthLimit(child, sides, online_);
    limitedBoxes_ << box;
    return box;
}

void HomeScreen::buildPage() {
    online_ = new QWidget(this);
    auto* outer = new QVBoxLayout(online_);
    outer->setContentsMargins(0, 0, 0, 0);
    PageScroll page = PageScroll::make(online_, QMargins(0, 0, 0, 0), 0);
    // The home keeps a column of its own width (wider than other pages' on a large window).
    PageScroll::keepOwnWidth(page.area);
    outer->addWidget(page.area);
    QVBoxLayout* col = page.column;
    QWidget* body = page.body;

    col->addWidget(new RestartHintBanner(&UnifiedUpdateManager::instance(), body));
    col->addWidget(new home_banners::SeasonalBanner(RemoteConfigService::instance(), body));
    topBar_ = new home_top_bar::HomeTopBar(
        fromScope<NotificationInboxService>(this), fromScope<DailyStreakService>(this),
        {[this](const QString& route) { open(route); },
         [this] {
             if (shell_) shell_->openEndDrawer();
         }},
        body);
    PageStyleSheet::wantToolTips(topBar_);
    // On a wide desktop window the bar keeps to the content's width rather than the far edges.
    col->addWidget(limited(topBar_));
    // The home cards come by their route names, so their module loads with the home's first show.
    col->addWidget(limited(new EmbeddedRouteView(QStringLiteral("homeExamCountdown"), {}, {}, body)));
    // The server's cards keep to the content's column too, so that on a wide window they line
    // up with the bar above and the search below instead of the window's left edge.
    col->addWidget(limited(new EmbeddedRouteView(QStringLiteral("homeServerCardsRail"), {}, {}, body)));
    col->addSpacing(Space::s8);
    col->addWidget(limited(home_banners::HomeUpdateBanner::over(fromScope<VersionCheckService>(this), nullptr)));
    auto* search = new home_top_bar::SearchEntry([this] { open(QStringLiteral("globalSearch")); },
                                                 [this](const QString& typed) {
                                                     kit_host::openRoute(this, QStringLiteral("globalSearch"), QVariantMap{{"typed", typed}});
                                                 },
                                                 nullptr);
    auto* searchBox = limited(search, Space::s20);
    searchBox->setContentsMargins(0, Space::s8, 0, Space::s4);
    col->addWidget(searchBox);
    col->addWidget(limited(new EmbeddedRouteView(QStringLiteral("homeTopShelf"), {}, {}, body)));
    // The tutor's proactive moments, by route name (it hides itself when the tutor has nothing
    // to propose). Its strip scrolls sideways inside the content's column: at full width its
    // first card would start at the window's edge on a wide window, apart from everything else.
    col->addWidget(limited(new EmbeddedRouteView(QStringLiteral("duzeriMomentsBanner"), {}, {}, body)));
    col->addWidget(limited(buildMidShelf(), Space::s20));
    col->addWidget(limited(buildActionShelf(), Space::s20));
    pausedRow_ = new HomePausedRow(nullptr);
    // The paused sessions are listed behind Continue learning's See all too.
    connect(pausedRow_, &HomePausedRow::sessionsLoaded, this, &HomeScreen::showContinueSectionWhenDue);
    col->addWidget(limited(pausedRow_));
    col->addWidget(buildContinueSection());
    // The "Watch & follow" rail by its route name; it takes no room until it has something.
    // Its heading and its row keep 20 in from the column's edges, on the line of the shelves
    // above: the row is cut there, not at the column's own edge, when it scrolls.
    col->addWidget(limited(belowTheFold(new EmbeddedRouteView(QStringLiteral("homeSocialRail"), {}, {}, body)), Space::s20));
    // The scheduled live classes, by route name (the live classes are not a start module), on
    // the same line.
    col->addWidget(limited(belowTheFold(new EmbeddedRouteView(QStringLiteral("homeScheduledClasses"), {}, {}, body)), Space::s20));
    col->addSpacing(Space::s20);
    col->addSpacing(kEndSpace);
    col->addStretch(1);

    stack_->addWidget(online_);
    registerTourSteps();
    arrangeForWidth();
}

QWidget* HomeScreen::buildMidShelf() {
    auto* shelf = new QWidget;
    midShelf_ = new QVBoxLayout(shelf);
    midShelf_->setContentsMargins(0, Space::s8, 0, Space::s16);
    // The Daily Vozaza card, by its route name.
    vozazaCard_ = new EmbeddedRouteView(QStringLiteral("vozazaHomeCard"), {}, {}, shelf);
    vozazaCard_->setObjectName(QStringLiteral("VozazaHomeCardSlot"));
    // A card becomes a tour step once it is built: an empty place is no step.
    connect(vozazaCard_, &EmbeddedRouteView::built, this, [this] { registerTourSteps(); });
    midShelf_->addWidget(vozazaCard_);
    midShelf_->addSpacing(Space::s12);
    midCards_ = new QGridLayout;
    midCards_->setContentsMargins(0, 0, 0, 0);
    midCards_->setHorizontalSpacing(Space::s12);
    midShelf_->addLayout(midCards_);
    coach_ = home_cards::makeCoachCard([this] { open(QStringLiteral("brainhome")); }, shelf);
    // The error book's card, built by its route name once a light summary call finds an active
    // error, so the home loads the book only for a student who has one.
    errorBookCard_ = new EmbeddedRouteView(QStringLiteral("errorBookHomeCard"), {}, []() -> QCoro::Task<bool> {
        const ErrorBookApi api;
        auto check = api.hasActiveErrors();
        co_return co_await std::move(check);
    }, shelf);
    connect(errorBookCard_, &EmbeddedRouteView::built, this, [this] {
        arrangeMidShelf();
        registerTourSteps();
    });
    connect(errorBookCard_, &EmbeddedRouteView::cleared, this, &HomeScreen::arrangeMidShelf);
    arrangeMidShelf();
    return shelf;
}

void HomeScreen::arrangeMidShelf() {
    if (!midCards_) return;
    const bool errorBook = errorBookCard_->view() != nullptr;
    const bool sideBySide = wide_ && errorBook;
    midCards_->removeWidget(coach_);
    midCards_->removeWidget(errorBookCard_);
    midCards_->addWidget(coach_, 0, 0, Qt::AlignTop);
    midCards_->addWidget(errorBookCard_, sideBySide ? 0 : 1, sideBySide ? 1 : 0, Qt::AlignTop);
    // Equal halves side by side; one column otherwise, 12 between the cards only when both show.
    midCards_->setColumnStretch(0, 1);
    midCards_->setColumnStretch(1, sideBySide ? 1 : 0);
    midCards_->setVerticalSpacing(errorBook && !sideBySide ? Space::s12 : 0);
    const QMargins m = midShelf_->contentsMargins();
    midShelf_->setContentsMargins(m.left(), m.top(), m.right(), errorBook ? Space::s8 : Space::s16);
}

QWidget* HomeScreen::buildActionShelf() {
    actionShelf_ = new HomeActionShelf({[this](const QString& route) { open(route); }, [this](const QString& route) { prefetchForRoute(route); }});
    dailyChallenge_ = actionShelf_->dailyChallenge();
    return actionShelf_;
}

QWidget* HomeScreen::buildContinueSection() {
    auto* section = new QWidget(online_);
    continueSection_ = section;
    auto* col = new QVBoxLayout(section);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* seeAll = new home_cards::SeeAllButton([this] {
        startTask(QStringLiteral("home see all continue"), [](QPointer<HomeScreen> self) -> QCoro::Task<void> {
            if (!self) co_return;
            auto push = kit_host::pushNamed(self, QStringLiteral("continueWatchingScreen"));
            co_await std::move(push);
            if (!self) co_return;
            auto reload = self->reloadContinue();
            co_await std::move(reload);
        }(this));
    });
    seeAll->setObjectName(QStringLiteral("ContinueSeeAll"));
    auto* header = new home_cards::SectionHeader(QStringLiteral("Continue learning"), QStringLiteral("Pick up where you left off"), seeAll, nullptr);
    header->setObjectName(QStringLiteral("ContinueHeader"));
    col->addWidget(limited(header));
    col->addSpacing(Space::s8);
    strip_ = new UpNextStrip({[this](const HomePageWatchingModel& item) { openContinueItem(item); },
                                [this](const ResumeEntry& entry) {
                                    const home_rules::Destination d = home_rules::destinationFor(entry);
                                    if (d.prefetched) open(d.route);
                                    else kit_host::openRoute(this, d.route, d.arguments);
                                },
                                [this](const HomePageWatchingModel& item) { startTask(QStringLiteral("home remove continue item"), removeContinueItem(item)); },
                                [this](const HomePageWatchingModel& item) { startTask(QStringLiteral("home complete continue item"), markContinueComplete(item)); },
                                [this](const ResumeEntry& entry) {
                                    if (auto* attempts = fromScope<AttemptEngineServices>(this)) attempts->smartResume().clear(entry.kind);
                                    QMetaObject::invokeMethod(this, [this] { refreshContinue(); }, Qt::QueuedConnection);
                                }},
                               nullptr);
    col->addWidget(limited(strip_));
    // With no card to show, the heading still stands for what only See all lists; a line says so
    // in the strip's place, so the See all does not stand over nothing.
    auto* elsewhere = namedText(QStringLiteral("Your tests and mocks in progress are under See all, in its MCQ Bank and Mocks tabs."),
                                restyled(&AppTokens::body, 0, &AppTokens::ink2), nullptr, QStringLiteral("ContinueUnderSeeAll"));
    QWidget* elsewhereBox = limited(elsewhere, Space::s16);
    elsewhereBox->hide();
    continueElsewhere_ = elsewhereBox;
    col->addWidget(elsewhereBox);
    return section;
}

// ---- widths -------------------------------------------------------------------------------

void HomeScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeForWidth();
}

void HomeScreen::arrangeForWidth() {
    if (!online_) return;
    const int w = width();
    maxWidth_ = home_rules::maxContentWidth(w);
    for (QWidget* box : limitedBoxes_) static_cast<HomeWidthLimit*>(box)->setMaxWidth(maxWidth_);
    const bool wide = home_rules::isWide(w);
    const int columns = home_rules::dailyColumns(w);
    if (!arranged_ || wide != wide_) {
        wide_ = wide;
        actionShelf_->arrange(wide_);
        arrangeMidShelf();
        registerTourSteps();
    }
    if (!arranged_ || columns != dailyColumns_) {
        dailyColumns_ = columns;
        actionShelf_->setDailyColumns(dailyColumns_);
    }
    arranged_ = true;
}

void HomeScreen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), AppTokens::scaffold(this));
}

// ---- what the store says --------------------------------------------------------------------

void HomeScreen::refreshGreeting() {
    if (!topBar_) return;
    HomeStore* s = store();
    const std::optional<QString> name = s && s->userDetails() ? s->userDetails()->fullname : std::nullopt;
    topBar_->setGreeting(home_rules::greeting(Clock::now().toLocalTime().time().hour()), home_rules::greetingName(name));
}

void HomeScreen::refreshContinue() {
    if (!strip_) return;
    HomeStore* s = store();
    QList<ResumeEntry> resume;
    QList<HomePageWatchingModel> history = s ? s->getHomeListData() : QList<HomePageWatchingModel>{};
    if (auto* attempts = fromScope<AttemptEngineServices>(this)) {
        resume = attempts->smartResume().all();
        // A mock whose hand-in waits on this device is no longer one to go on with, though the
        // server lists it until the hand-in reaches it.
        const PendingSubmissionQueue& queue = attempts->pendingSubmissions();
        history.removeIf([&queue](const HomePageWatchingModel& row) {
            return row.type == QStringLiteral("mockExam") && queue.holdsHandInOf(row.sId.value_or(QString()));
        });
    }
    strip_->setCards(s && s->isLoading(), continueCards(history, resume));
    showContinueSectionWhenDue();
}

// The heading and its See all stand while there is something to continue: the strip's cards (or
// their loading), or what only the library behind See all lists: the tests and mocks of the
// history the strip leaves out, and the sessions paused on this device. With nothing at all the
// heading would promise what is not there.
void HomeScreen::showContinueSectionWhenDue() {
    if (!continueSection_ || !strip_) return;
    HomeStore* s = store();
    const bool history = s && !s->getHomeListData().isEmpty();
    const bool paused = pausedRow_ && !pausedRow_->sessions().isEmpty();
    continueSection_->setVisible(!strip_->isHidden() || history || paused);
    if (continueElsewhere_) continueElsewhere_->setVisible(strip_->isHidden() && (history || paused));
}

void HomeScreen::refreshConnection() {
    HomeStore* s = store();
    const bool online = !s || s->isConnected();
    if (online) {
        stack_->setCurrentWidget(online_);
        return;
    }
    // The offline page is built the first time the connection is lost, not at every start.
    if (!offline_) {
        offline_ = new NoInternetScreen(ConnectivitySources::app(), this);
        stack_->addWidget(offline_);
    }
    stack_->setCurrentWidget(offline_);
}

// ---- start --------------------------------------------------------------------------------

// Every load of the page, started at once (but the one its lower cards wait for); each fails on its
// own without a word to the student.
void HomeScreen::startLoads() {
    // Asking the challenges whether a run is unfinished loads them: only once their card is seen.
    FirstInView::watch(dailyChallenge_, [this] { startTask(QStringLiteral("home daily challenge"), loadResumableChallenge()); });
    QPointer<HomeScreen> self(this);
    QPointer<HomeStore> s(store());
    QList<HomeStart::Step> steps;
    steps << HomeStart::Step{QStringLiteral("naturalPause"), []() -> QCoro::Task<void> {
        UnifiedUpdateManager::instance().onNaturalPause();
        co_return;
    }};
    steps << HomeStart::Step{QStringLiteral("packageInfo"), []() -> QCoro::Task<void> {
        qCDebug(lcDashboard).noquote() << QStringLiteral("{appName: %1, version: %2}")
                                              .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
        co_return;
    }};
    if (s) {
        for (const HomeStart::Step& step : HomeStart::storeSteps(*s, this)) steps << step;
    }
    steps << HomeStart::Step{QStringLiteral("settings"), []() -> QCoro::Task<void> {
        ApiService api;
        auto settings = api.getSettingsData();
        co_await std::move(settings);
    }};
    steps << HomeStart::Step{QStringLiteral("theme"), [self]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto theme = self->setTheme();
        co_await std::move(theme);
    }};
    steps << HomeStart::Step{QStringLiteral("topPattern"), [self]() -> QCoro::Task<void> {
        if (!self) co_return;
        auto pattern = self->fetchTopPattern();
        co_await std::move(pattern);
    }};
    // The push token is registered again only when it changed since the last registration.
    steps << HomeStart::Step{QStringLiteral("pushTokenSync"), [self]() -> QCoro::Task<void> {
        QPointer<FcmTokenSyncService> sync(self ? fromScope<FcmTokenSyncService>(self.data()) : nullptr);
        if (!sync) co_return;
        auto run = sync->sync();
        co_await std::move(run);
    }};
    steps << HomeStart::Step{QStringLiteral("dailyStreak"), [self]() -> QCoro::Task<void> {
        QPointer<DailyStreakService> streak(self ? fromScope<DailyStreakService>(self.data()) : nullptr);
        int days = 0;
        if (streak) {
            auto get = streak->get();
            const std::optional<DailyStreakSnapshot> snapshot = co_await std::move(get);
            if (snapshot) days = snapshot->currentStreakDays;
        }
        auto track = AnalyticsService::trackDailyStreak(days);
        co_await std::move(track);
    }};
    start_ = new HomeStart(steps, this);
    start_->run();
}

void HomeScreen::reloadForgottenStore() {
    storeForgotten_ = false;
    HomeStore* s = store();
    // Signed out: nothing to load, and the page is on its way out.
    if (!s || AccountHttp().account().isEmpty()) return;
    (new HomeStart(HomeStart::storeSteps(*s, this), this))->run();
}

// Signed out, or on any failure of the request, the card keeps its default line.
QCoro::Task<void> HomeScreen::fetchTopPattern() {
    QPointer<HomeScreen> self(this);
    const ErrorBookApi api;
    if (api.token().isEmpty()) co_return;
    auto fetch = api.get(QStringLiteral("/patterns"));
    const std::optional<Json> reply = co_await std::move(fetch);
    if (!self || !reply) co_return;
    const std::optional<home_rules::TopPattern> top = home_rules::topPattern(*reply);
    if (!top || !self->coach_) co_return;
    home_cards::showCoachPattern(self->coach_, top->headline, top->severity);
}

void HomeScreen::afterFirstFrame() {
    startTask(QStringLiteral("home resume offer"), offerResume());
    QPointer<HomeScreen> self(this);
    Clock::singleShot(kPromptDelayMs, this, [self] {
        if (self) startTask(QStringLiteral("home first-run prompts"), self->offerPrompts());
    });
    // The tour question never stands over the theme sheet or the intro: when its time comes
    // while they are still open, it waits for them to close.
    Clock::singleShot(kTourPromptDelayMs, this, [self] {
        if (!self) return;
        if (self->promptsOpen_) self->tourWaiting_ = true;
        else startTask(QStringLiteral("home tour prompt"), self->offerTour());
    });
}

// The resume offer is the first of the prompts: the others wait until it is answered and, when
// the student chose to resume, until the attempt's page has closed and the home is back.
QCoro::Task<void> HomeScreen::offerResume() {
    QPointer<HomeScreen> self(this);
    resumeOffer_ = ResumeOffer::open;
    // Offered to a student looking at the home: over the page a start link opened, the sheet
    // would take the clicks meant for that page. It comes when the student is back.
    auto seen = waitUntilOnScreen();
    co_await std::move(seen);
    if (!self) co_return;
    bool resumed = false;
    try {
        auto offer = attempt_engine::checkOnAppLaunch(this);
        resumed = co_await std::move(offer);
    } catch (const std::exception& e) {
        // An offer that failed holds nothing back: the other prompts still come.
        qCDebug(lcDashboard).noquote() << "[first-run prompts] resume offer failed:" << e.what();
    }
    if (!self) co_return;
    // The server stopped taking the sign-in before the offer was answered: the sign-in pages
    // stand over this home, and nothing is offered over them (the other prompts wait too). A
    // home still shown once the same student is back offers it then.
    if (!resumed && SignInSession::instance().hasEnded()) {
        SignalWait back(&SignInSession::instance(), &SignInSession::resumed);
        co_await back;
        if (self && self->isVisible()) startTask(QStringLiteral("home resume offer"), self->offerResume());
        co_return;
    }
    resumeOffer_ = resumed ? ResumeOffer::awayForResume : ResumeOffer::over;
    emit resumeOfferChanged();
}

// The navigator the home's page is on; none for a home shown on its own.
Navigator* HomeScreen::pageNavigator() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* nav = qobject_cast<Navigator*>(w)) return nav;
    return nullptr;
}

bool HomeScreen::onScreen() const {
    if (auto* links = fromScope<DeepLinkRouter>(this); links && links->startLinkPending()) return false;
    if (!isVisible()) return false;
    Navigator* nav = pageNavigator();
    if (!nav) return true;
    QWidget* top = nav->topPage();
    return !nav->animating() && top && (top == this || top->isAncestorOf(this));
}

QCoro::Task<void> HomeScreen::waitUntilOnScreen() {
    QPointer<HomeScreen> self(this);
    while (self && !self->onScreen()) {
        // The page over the home closes (its navigator's top changes), or the start link opens;
        // a slide that is ending sends neither, so the home looks again a moment later.
        if (auto* links = fromScope<DeepLinkRouter>(self.data()); links && links->startLinkPending()) {
            SignalWait settled(links, &DeepLinkRouter::startLinkSettled, std::chrono::milliseconds(kOnScreenLookMs));
            co_await settled;
            continue;
        }
        if (Navigator* nav = self->pageNavigator()) {
            SignalWait moved(nav, &Navigator::topChanged, std::chrono::milliseconds(kOnScreenLookMs));
            co_await moved;
        } else {
            SignalWait later(self.data(), &HomeScreen::resumeOfferChanged, std::chrono::milliseconds(kOnScreenLookMs));
            co_await later;
        }
    }
}

QCoro::Task<void> HomeScreen::waitForResumeOffer() {
    QPointer<HomeScreen> self(this);
    while (self && resumeOffer_ != ResumeOffer::over) {
        SignalWait changed(this, &HomeScreen::resumeOfferChanged);
        co_await changed;
    }
}

void HomeScreen::promptsClosed() {
    promptsOpen_ = false;
    if (!tourWaiting_) return;
    tourWaiting_ = false;
    offerTourWhenStill();
}

// The intro's page is still sliding away when it reports closed: the question comes once the
// page has gone, not over its last frames.
void HomeScreen::offerTourWhenStill() {
    if (Navigator* nav = Navigator::of(this); nav && nav->animating()) {
        QPointer<HomeScreen> self(this);
        Clock::singleShot(50, this, [self] {
            if (self) self->offerTourWhenStill();
        });
        return;
    }
    startTask(QStringLiteral("home tour prompt"), offerTour());
}

QCoro::Task<void> HomeScreen::offerPrompts() {
    QPointer<HomeScreen> self(this);
    auto mockRunning = [self] {
        auto* attempts = self ? fromScope<AttemptEngineServices>(self.data()) : nullptr;
        return attempts && attempts->sessionHealth().isMockInProgress();
    };
    if (!self) co_return;
    promptsOpen_ = true;
    // One thing at a time: the resume offer first, then the sign-in's toast leaves, and on a
    // dark system's first visit the older theme panel closes first.
    auto offered = waitForResumeOffer();
    co_await std::move(offered);
    if (!self) co_return;
    if (mockRunning()) {
        promptsClosed();
        co_return;
    }
    auto toasts = waitForToasts();
    co_await std::move(toasts);
    if (!self) co_return;
    if (legacyThemeOpen_) {
        qCDebug(lcDashboard).noquote() << "[first-run prompts] waiting for the theme panel";
        SignalWait closed(this, &HomeScreen::legacyThemeClosed);
        co_await closed;
        if (!self) co_return;
    }
    // Each of them waits for its turn: a question already up (the two-device one, say) or a
    // tour the student started is answered first.
    auto room = PromptRoom::waitForRoom(this);
    co_await std::move(room);
    if (!self) co_return;
    auto seen = waitUntilOnScreen();
    co_await std::move(seen);
    if (!self) co_return;
    qCDebug(lcDashboard).noquote() << "[first-run prompts] theme picker";
    auto picker = onboarding::showThemePickerIfFirstLaunch(this);
    co_await std::move(picker);
    if (!self) co_return;
    if (!mockRunning()) {
        auto turn = PromptRoom::waitForRoom(self);
        co_await std::move(turn);
        if (!self) co_return;
        auto back = self->waitUntilOnScreen();
        co_await std::move(back);
        if (!self) co_return;
        qCDebug(lcDashboard).noquote() << "[first-run prompts] what's new";
        auto news = whats_new::showIfFirstLaunch(self);
        co_await std::move(news);
        if (!self) co_return;
    }
    self->promptsClosed();
}

QCoro::Task<void> HomeScreen::waitForToasts() {
    QPointer<HomeScreen> self(this);
    const qint64 until = Clock::nowMs() + kToastWaitMs;
    while (self) {
        const QList<BottomToastOverlayContainer*> shown = BottomToast::visibleToasts(this);
        const qint64 left = until - Clock::nowMs();
        if (shown.isEmpty() || left <= 0) co_return;
        qCDebug(lcDashboard).noquote() << "[first-run prompts] waiting for" << shown.size() << "toast(s)";
        SignalWait gone(shown.last(), &BottomToastOverlayContainer::removed, std::chrono::milliseconds(left));
        co_await gone;
    }
}

QCoro::Task<void> HomeScreen::offerTour() {
    QPointer<HomeScreen> self(this);
    auto offered = waitForResumeOffer();
    co_await std::move(offered);
    if (!self) co_return;
    auto seen = waitUntilOnScreen();
    co_await std::move(seen);
    if (!self) co_return;
    // A tour the student has already taken is not offered again on every visit of the tab.
    auto unseen = WalkthroughService::instance().shouldShow(QString::fromLatin1(kTourId));
    const bool offer = co_await std::move(unseen);
    if (!offer || !self) co_return;
    // The question names the steps this desktop tour walks over the page as it stands: the
    // phone's six stops are not the desktop's, and the strip is no step while it is empty.
    registerTourSteps();
    QStringList shown;
    if (TourHost* host = TourHost::of(this))
        for (const QString& key : home_tour::desktopTour())
            if (host->isMounted(key)) shown << key;
    auto ask = maybePromptForTutorial(this, QString::fromLatin1(kTourId), QStringLiteral("Take a quick tour of Home?"), home_tour::offerText(shown));
    const bool yes = co_await std::move(ask);
    if (yes && self) self->runHomeWalkthroughNow();
}

// On the first home visit made while the system is dark, offer the theme chooser once; a first
// visit in light mode settles it for good.
QCoro::Task<void> HomeScreen::setTheme() {
    QPointer<HomeScreen> self(this);
    Preferences& prefs = Preferences::instance();
    const bool dark = ThemeManager::resolveCurrentTheme(ThemeMode::system) == AppTheme::Dark;
    qCDebug(lcDashboard).noquote() << QStringLiteral("isDarkMode:") << dark;
    const std::optional<bool> firstTime = prefs.getBool(QStringLiteral("first_Time"));
    qCDebug(lcDashboard).noquote() << QStringLiteral("settheme:") << (firstTime ? (*firstTime ? "true" : "false") : "null");
    if (!dark) {
        prefs.setBool(QStringLiteral("first_Time"), false);
        co_return;
    }
    if (firstTime) co_return;
    prefs.setBool(QStringLiteral("first_Time"), true);
    legacyThemeOpen_ = true;
    auto offered = waitForResumeOffer();
    co_await std::move(offered);
    if (!self) co_return;
    auto seen = waitUntilOnScreen();
    co_await std::move(seen);
    if (!self) co_return;
    auto dialog = onboarding::showThemeDialog(this);
    co_await std::move(dialog);
    if (!self) co_return;
    legacyThemeOpen_ = false;
    emit legacyThemeClosed();
}

// ---- navigation ---------------------------------------------------------------------------

void HomeScreen::open(const QString& route) { startTask(QStringLiteral("home opens ") + route, gatedNavigate(route)); }

QCoro::Task<void> HomeScreen::gatedNavigate(QString route) {
    prefetchForRoute(route);
    auto push = kit_host::pushNamed(this, route);
    co_await std::move(push);
}

void HomeScreen::prefetchForRoute(const QString& route) {
    const std::optional<home_rules::Prefetch> prefetch = home_rules::prefetchFor(route);
    if (!prefetch) return;
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    if (token.isEmpty()) return;
    startTask(QStringLiteral("home prefetch ") + route,
              warm(QUrl(ServiceRoots::apiRoot() + prefetch->path), prefetch->maxAgeSeconds * 1000LL, token));
}

void HomeScreen::openContinueItem(const HomePageWatchingModel& item) {
    const std::optional<home_rules::Destination> d = home_rules::destinationFor(item);
    if (!d) return;
    startTask(QStringLiteral("home opens ") + d->route, openDestination(d->route, d->arguments, d->reloadAfter));
}

QCoro::Task<void> HomeScreen::openDestination(QString route, QVariantMap arguments, bool reloadAfter) {
    QPointer<HomeScreen> self(this);
    auto push = kit_host::pushNamed(this, route, arguments);
    co_await std::move(push);
    if (!self || !reloadAfter) co_return;
    auto reload = self->reloadContinue();
    co_await std::move(reload);
}

QCoro::Task<void> HomeScreen::reloadContinue() {
    QPointer<HomeStore> s(store());
    if (!s) co_return;
    auto load = s->onGetHomePageListApiCall();
    co_await std::move(load);
}

QCoro::Task<void> HomeScreen::removeContinueItem(HomePageWatchingModel item) { return dropContinueItem(std::move(item), false); }
QCoro::Task<void> HomeScreen::markContinueComplete(HomePageWatchingModel item) { return dropContinueItem(std::move(item), true); }

// The store takes the card away at once and puts it back when the server refuses; the page
// says how it went.
QCoro::Task<void> HomeScreen::dropContinueItem(HomePageWatchingModel item, bool complete) {
    QPointer<HomeScreen> self(this);
    QPointer<HomeStore> s(store());
    const QString historyId = item.historyId.value_or(QString());
    const QString type = item.type.value_or(QString());
    if (!s || historyId.isEmpty() || type.isEmpty()) co_return;
    auto call = complete ? s->markContinueComplete(historyId, type) : s->removeContinueItem(historyId, type);
    const bool ok = co_await std::move(call);
    if (!self) co_return;
    const QString message = complete ? (ok ? QStringLiteral("Marked as completed") : QStringLiteral("Couldn't mark complete — try again"))
                                     : (ok ? QStringLiteral("Removed from Continue learning") : QStringLiteral("Couldn't remove — try again"));
    startTask(QStringLiteral("home continue snack"), BottomToast::showSnackBar(this, message, AppTokens::ink2(this), 4000));
}

// Once per page: a failed or missing answer leaves the card as "Daily Challenge".
QCoro::Task<void> HomeScreen::loadResumableChallenge() {
    QPointer<HomeScreen> self(this);
    QPointer<ChallengeResumeCheck> check(fromScope<ChallengeResumeCheck>(this));
    if (!check) co_return;
    auto ask = check->hasResumable();
    const bool resumable = co_await std::move(ask);
    if (self && self->dailyChallenge_) home_cards::showDailyChallengeResumable(self->dailyChallenge_, resumable);
}

// ---- tour ---------------------------------------------------------------------------------

void HomeScreen::registerTourSteps() {
    if (!topBar_) return;
    TourHost* host = TourHost::of(this);
    if (!host) return;
    home_tour::Targets targets;
    targets.vozazaButton = topBar_->vozazaButton();
    targets.menu = topBar_->menuButton();
    targets.essentials = actionShelf_->essentials();
    targets.daily = actionShelf_->daily();
    targets.vozazaCard = vozazaCard_ ? vozazaCard_->view() : nullptr;
    targets.errorBookCard = errorBookCard_ ? errorBookCard_->view() : nullptr;
    targets.coach = coach_;
    targets.continueHeader = online_->findChild<QWidget*>(QStringLiteral("ContinueHeader"));
    targets.seeAll = online_->findChild<QWidget*>(QStringLiteral("ContinueSeeAll"));
    targets.continueStrip = strip_;
    targets.wide = wide_;
    home_tour::registerSteps(host, targets);
}

const QStringList& HomeScreen::fullTourKeys() { return home_tour::fullTour(); }

void HomeScreen::runHomeWalkthroughNow() {
    if (!isVisible()) return;
    registerTourSteps();
    WalkthroughService::TourStart start = TourHost::tourStart(this, home_tour::fullTour(), home_tour::desktopTour());
    start.featureId = QString::fromLatin1(kTourId);
    start.version = kTourVersion;
    start.skipOnDesktop = false;
    try {
        WalkthroughService::instance().safeStart(start);
    } catch (const std::exception& e) {
        qCDebug(lcDashboard).noquote() << QStringLiteral("[walkthrough] home tour failed: ") + QString::fromUtf8(e.what());
        return;
    }
    // The shortcuts help keeps its moment after the tour's start, but never comes over a step
    // still on screen then: it waits for the tour to end (walked or skipped), so the keys stay
    // with the tour until it is over.
    QPointer<HomeScreen> self(this);
    Clock::singleShot(kShortcutsDelayMs, this, [self] {
        if (self) startTask(QStringLiteral("home shortcuts help"), self->showShortcutsHelp());
    });
}

QCoro::Task<void> HomeScreen::showShortcutsHelp() {
    QPointer<HomeScreen> self(this);
    auto room = PromptRoom::waitForRoom(this);
    const bool free = co_await std::move(room);
    if (!free || !self || !self->isVisible()) co_return;
    kit_host::openDialog(self, new DesktopShortcutsDialog, true);
}

// The home's cards come in after it is shown, each from its own module: Tab follows the page as
// it reads, not the order the cards arrived in.
// In the shell, what comes after the page's last stop (the bottom bar) is the shell's to say.
bool HomeScreen::focusNextPrevChild(bool next) {
    if (next && DashboardScreen::of(this) && QApplication::focusWidget() == ReadingOrderTab::edgeStop(this, false))
        return QWidget::focusNextPrevChild(next);
    return ReadingOrderTab::move(this, next) || QWidget::focusNextPrevChild(next);
}
