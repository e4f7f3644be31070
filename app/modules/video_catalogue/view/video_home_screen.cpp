/*
 * Draws the video home page and keeps it up to date. Tasks for the categories, the recent videos
 * and the server's widgets start at the first show; each stores its result in members and calls
 * rebuild(), which throws the old cards and rows away and makes new ones from those members. Taps
 * come back through callbacks that change a member and rebuild, or open another route. Everything
 * that outlives a co_await or a closed route goes through a QPointer, because the screen may be
 * gone by then.
 */
#include "app/modules/video_catalogue/view/video_home_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/core/app_scope.h"
#include "app/core/route_types.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/haptics.h"
#include "app/helpers/spacing.h"
#include "app/helpers/theme_context.h"
#include "app/modules/video_catalogue/store/player_arguments.h"
#include "app/modules/video_catalogue/store/video_catalogue_hooks.h"
#include "app/modules/video_catalogue/store/video_category_store.h"
#include "app/modules/video_catalogue/view/study_session_screen.h"
#include "app/modules/video_catalogue/view/video_home_cards.h"
#include "app/modules/video_catalogue/view/video_subject_tree.h"
#include "app/modules/video_catalogue/view/video_tours.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/services/cache/cached_http.h"
#include "app/services/enrichment/video_study_plan_service.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/shell/navigator.h"
#include "app/shell/record_change_follower.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/sideways_row.h"
#include "app/widgets/shared_views/tutorial_prompt.h"
#include "app/modules/video_catalogue/store/video_catalogue_log.h"
#include "app/widgets/status_strip.h"
#include "app/widgets/emoji_button.h"

namespace vp = video_view_parts;
namespace vf = video_home_figures;

namespace {
namespace video_home_screen_parts {

// One filter chip as plain constant data. The color field holds the address of an AppTokens
// member, not a colour value.
struct ChipLook {
    vf::VideoFilter filter;
    const char* label;
    const char* icon;
    VideoTone color;
};

// The order here is the order on screen. The label also becomes part of the chip's object name, as
// in "chip_In progress", so changing a label changes the name the chip is found by.
const ChipLook kVideoHomeChips[] = {
    {vf::VideoFilter::all, "All", "apps", &AppTokens::accent},
    {vf::VideoFilter::bookmarked, "Bookmarked", "bookmark", &AppTokens::accent},
    {vf::VideoFilter::inProgress, "In progress", "timelapse", &AppTokens::warning},
    {vf::VideoFilter::completed, "Completed", "check_circle", &AppTokens::success},
};

// The object name matters beyond styling: showEvent() finds the download button again through the
// name given here.
IconButton* action(const QString& icon, const QString& tooltip, const QString& name, QWidget* parent) {
    auto* b = new IconButton(icon, &AppTokens::ink, tooltip, parent);
    b->setObjectName(name);
    return b;
}

}  // namespace video_home_screen_parts
}  // namespace

using namespace video_home_screen_parts;

// Either service may be null here: store() and planService() then look it up through the scope on
// first need. The constructor only builds the frame and starts no load, since the scope is not
// known until the screen is shown.
VideoHomeScreen::VideoHomeScreen(VideoCategoryStore* store, VideoStudyPlanService* plan, QWidget* parent)
    : QWidget(parent), store_(store), plan_(plan) {
    setObjectName(QStringLiteral("videoHomeScreen"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    auto* coach = new EmojiButton(QStringLiteral("🧠"), QStringLiteral("psychology"), QStringLiteral("Corvane"), this);
    coach->setObjectName(QStringLiteral("coachButton"));
    connect(coach, &EmojiButton::clicked, this, [this] {
        Haptics::selection();
        vp::openRoute(this, QStringLiteral("brainhome"), {}); });
    auto* downloads = action(QStringLiteral("cloud_download"), QStringLiteral("Download manager"), QStringLiteral("downloadButton"), this);
    connect(downloads, &IconButton::clicked, this, [this] {
        Haptics::selection();
        // The hooks are looked up on each click rather than kept, and both the object and its
        // function are tested, as either can be absent.
        auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
        if (hooks && hooks->showDownloadManager) startTask(QStringLiteral("video home download manager"), hooks->showDownloadManager(this));
    });
    downloadButton_ = downloads;
    auto* search = action(QStringLiteral("search"), QStringLiteral("Search videos"), QStringLiteral("searchButton"), this);
    searchButton_ = search;
    connect(search, &IconButton::clicked, this, [this] {
        Haptics::selection();
        vp::openRoute(this, QStringLiteral("globalSearch"), QVariantMap{{QStringLiteral("preFilter"), QStringLiteral("video")}});
    });
    auto* reload = action(QStringLiteral("refresh"), QStringLiteral("Refresh"), QStringLiteral("refreshButton"), this);
    connect(reload, &IconButton::clicked, this, [this] { startTask(QStringLiteral("video home refresh"), refresh()); });
    root->addWidget(vp::appBar(this, QStringLiteral("Videos"), {}, {coach, downloads, search, reload}));
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s12, Space::s16, Space::s12), 0);
    // The body reads at 0.9 of the app bar's type, and grows and shrinks with the student's text
    // size as every page does.
    theme_context::setRelativeTextScale(scroll.area, 0.9);
    page_ = scroll.body;
    // Cards and rows go into this inner layout, so rebuild() can empty it without removing the
    // stretch that follows it in the outer column. That stretch takes the spare height and keeps a
    // short page at the top.
    column_ = new QVBoxLayout;
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    scroll.column->addLayout(column_);
    scroll.column->addStretch(1);
    root->addWidget(scroll.area, 1);
}

VideoCategoryStore* VideoHomeScreen::store() {
    // Only a successful lookup is kept. While the scope has no store the result stays null and the
    // next call looks again, so callers must test it.
    if (!store_) store_ = AppScope::find<VideoCategoryStore>(this);
    return store_;
}

VideoStudyPlanService* VideoHomeScreen::planService() {
    if (!plan_) plan_ = AppScope::find<VideoStudyPlanService>(this);
    return plan_;
}

// The three loads start once the screen is on screen (its scope is known from then).
void VideoHomeScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again, so without this flag the
    // connections, the loads and the tour timer would be doubled on every return. It is set before
    // the rebuild() below, because markTourTargets() does nothing while it is false.
    if (started_) return;
    started_ = true;
    // Back from a lecture or a topic page: the lectures done and the topics' shares count it.
    new RecordChangeFollower(this, [this] { startTask(QStringLiteral("video home reload"), refresh(RefreshKind::afterWork)); },
                             RecordChangeFollower::WhileShown::readAgain);
    // The download manager belongs to the player's feature: no button until it is there.
    auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
    if (auto* downloads = findChild<QWidget*>(QStringLiteral("downloadButton"))) downloads->setVisible(hooks && hooks->showDownloadManager);
    // The signals are connected before the call starts, so a change reported while the call is
    // still starting is not missed.
    if (VideoCategoryStore* s = store()) {
        connect(s, &VideoCategoryStore::changed, this, [this](VideoCategoryStore::Field f) {
            if (f == VideoCategoryStore::Field::videocategory) rebuild();
        });
        connect(s, &VideoCategoryStore::isLoadingChanged, this, [this] { rebuild(); });
        startTask(QStringLiteral("video home categories"), s->onRegisterApiCall(this, false));
    }
    startTask(QStringLiteral("video home recents"), loadRecents());
    startTask(QStringLiteral("video home server widgets"), loadServerSmartWidgets());
    // Draws a first page without waiting for the loads: either the spinner or the cards with
    // whatever is known so far. Each load draws again when it ends.
    rebuild();
    // The tour offer comes a moment after the screen settles, and only while it is still shown.
    QPointer<VideoHomeScreen> self(this);
    // Both conditions are tested when the timer fires, since the student may have closed the
    // screen or moved on during the 1200 ms.
    Clock::singleShot(1200, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("video home tour offer"), self->offerTour());
    });
}

QCoro::Task<void> VideoHomeScreen::offerTour() {
    QPointer<VideoHomeScreen> self(this);
    auto asked = maybePromptForTutorial(this, QStringLiteral("video_home"), QStringLiteral("Take a quick tour of Videos?"),
                                        QStringLiteral("45 seconds. Search, downloads, hero progress, Today's Plan, Review Due, For You, Watch↔MCQ correlation, continue strip, and subjects."));
    const bool yes = co_await std::move(asked);
    // The prompt can stay open for any length of time, so the screen is checked again after the
    // answer and before any member is touched.
    if (yes && self && self->isVisible()) self->runWalkthroughNow();
}

// Steps whose control is not on screen (the review card with nothing due, the download button
// without the player's feature) are passed over by the tour.
void VideoHomeScreen::runWalkthroughNow() {
    if (!isVisible()) return;
    try {
        // The order of steps depends on whether there are recent videos at the moment the tour
        // starts, not when it was offered. A standard exception is logged and goes no further, so
        // a failing tour leaves the page usable.
        video_tours::home().start(this, video_tours::homeOrder(!recents_.isEmpty()));
    } catch (const std::exception& e) {
        qCWarning(lcVideoCatalogue).noquote() << QStringLiteral("[walkthrough] video home failed: ") + QString::fromUtf8(e.what());
    }
}

// Runs at the end of a rebuild that drew the cards, because the widgets marked before it have just
// been replaced. A null firstCategory means that no subject row is on the page.
void VideoHomeScreen::markTourTargets(const QHash<QString, QWidget*>& cards, QWidget* firstCategory) {
    if (!started_) return;  // before the first show the screen has no window of its own yet
    const ScreenTour& tour = video_tours::home();
    tour.mark(QString::fromLatin1(video_tours::kSearch), searchButton_);
    tour.mark(QString::fromLatin1(video_tours::kDownloads), downloadButton_);
    for (auto it = cards.constBegin(); it != cards.constEnd(); ++it) tour.mark(it.key(), it.value());
    tour.mark(QString::fromLatin1(video_tours::kSubjects), firstCategory);
}

QCoro::Task<void> VideoHomeScreen::loadRecents() {
    QPointer<VideoHomeScreen> self(this);
    try {
        auto topTask = RecentVideosService::instance().top();
        QList<RecentVideoEntry> top = co_await std::move(topTask);
        auto allTask = RecentVideosService::instance().all();
        QList<RecentVideoEntry> all = co_await std::move(allTask);
        if (!self) co_return;
        // The list and the figures are replaced together after both reads have succeeded, so a
        // failure in the second read cannot leave new recents beside old figures.
        recents_ = std::move(top);
        stats_ = vf::WatchStats::from(all, Clock::now());
        rebuild();
    } catch (...) {
        // The previous values stay: a broken list reads as empty in the service already.
    }
}

QCoro::Task<void> VideoHomeScreen::loadServerSmartWidgets() {
    QPointer<VideoHomeScreen> self(this);
    VideoStudyPlanService* service = planService();
    // Without a service the server values stay empty and the cards are drawn from local data
    // alone.
    if (!service) co_return;
    QPointer<VideoStudyPlanService> guard(service);
    try {
        auto bundleTask = service->homeBundle();
        std::optional<VideoHomeBundle> bundle = co_await std::move(bundleTask);
        if (!self || !guard) co_return;
        // One bundle fills all four values, and a part it lacks clears the old value. Only an
        // empty bundle leads on to the four separate requests; an exception from homeBundle()
        // skips them and goes to the catch below.
        if (bundle) {
            serverPlan_ = bundle->plan;
            serverRecs_ = bundle->recommendations;
            serverReviewDue_ = bundle->reviewDue;
            serverCorrelation_ = bundle->mcqCorrelation;
            rebuild();
            co_return;
        }
        // QCoro tasks start running when they are created, so making all four before the first
        // co_await lets the requests overlap instead of waiting for one another.
        auto todayTask = service->today();
        auto recsTask = service->recommendations();
        auto dueTask = service->reviewDue();
        auto correlationTask = service->mcqCorrelation();
        auto today = co_await std::move(todayTask);
        auto recs = co_await std::move(recsTask);
        auto due = co_await std::move(dueTask);
        auto correlation = co_await std::move(correlationTask);
        if (!self) co_return;
        // Nothing is stored until all four answers are in. If one request throws, none of the four
        // members changes and the cards do not mix old and new answers.
        serverPlan_ = std::move(today);
        serverRecs_ = std::move(recs);
        serverReviewDue_ = std::move(due);
        serverCorrelation_ = std::move(correlation);
        rebuild();
    } catch (...) {
        // The four values stay as they were; the local cards stand in.
    }
}

QCoro::Task<void> VideoHomeScreen::refresh(RefreshKind kind) {
    QPointer<VideoHomeScreen> self(this);
    // The lists in memory and the stored responses are dropped together. With only the first
    // cleared, opening a category could be answered again with the response from before the
    // refresh.
    subcats_.clear();
    loadingSubcats_.clear();
    CachedHttp::clearByPrefix(EndPoints::videoSubCategory());
    // The quiet reload runs on its own each time the student comes back from a lecture: left
    // alone, the row the student was working from would turn into "Tap to load subjects"
    // behind every lecture watched from it. So only then are the open rows' subjects fetched
    // again; a refresh the student asked for leaves them to be opened again.
    if (kind == RefreshKind::afterWork) {
        for (const QString& id : std::as_const(expanded_)) {
            // The id is marked as loading before its fetch starts, so the rebuild() below draws
            // the row as loading and a tap meanwhile does not start a second fetch. The loop may
            // start tasks while walking expanded_ because fetchSubcategories() does not change
            // that set.
            loadingSubcats_.insert(id);
            startTask(QStringLiteral("video home subjects of a category"), fetchSubcategories(id));
        }
    }
    rebuild();
    if (VideoCategoryStore* s = store()) {
        auto load = s->onRegisterApiCall(this, true);
        co_await std::move(load);
    }
    // The loads run one after another, and the screen can be closed during any of them. The next
    // member call would then use a deleted object, hence a check after each wait.
    if (!self) co_return;
    auto recents = loadRecents();
    co_await std::move(recents);
    if (!self) co_return;
    auto server = loadServerSmartWidgets();
    co_await std::move(server);
}

// Needs no request: rebuild() filters the categories already loaded, and openSubcategory() later
// hands the same filter on as the topic list's first tab.
void VideoHomeScreen::setFilter(vf::VideoFilter filter) {
    Haptics::selection();
    filter_ = filter;
    rebuild();
}

void VideoHomeScreen::toggleCard(const QString& key) {
    Haptics::selection();
    // remove() returns true only when the key was there, so this one line toggles: a first tap
    // finds nothing and inserts the key, a second tap removes it and inserts nothing.
    if (!expandedCards_.remove(key)) expandedCards_.insert(key);
    justToggled_ = key;
    rebuild();
    // The key is set for this one rebuild only. Left in place, it would make the card animate
    // again whenever a load finishes and redraws the page.
    justToggled_.clear();
}

void VideoHomeScreen::toggleCategory(const QString& categoryId) {
    // A tap ticks even when the category it names has no id to open.
    Haptics::selection();
    if (categoryId.isEmpty()) return;
    const bool wasOpen = expanded_.remove(categoryId);
    if (!wasOpen) expanded_.insert(categoryId);
    // Has to be worked out before the id joins loadingSubcats_ on the next line, which would make
    // it false. Opening a category fetches only when no list is held and no fetch is running;
    // closing one never fetches. A held list counts even when it is empty.
    const bool fetch = !wasOpen && !subcats_.contains(categoryId) && !loadingSubcats_.contains(categoryId);
    if (fetch) loadingSubcats_.insert(categoryId);
    justToggledCategory_ = categoryId;
    rebuild();
    justToggledCategory_.clear();
    // Started last, after the row has been drawn as loading and the animation mark cleared, so a
    // redraw made by the fetch does not animate the row again.
    if (fetch) startTask(QStringLiteral("video home subjects of a category"), fetchSubcategories(categoryId));
}

// A failed fetch is remembered as an empty list until the next refresh.
QCoro::Task<void> VideoHomeScreen::fetchSubcategories(QString categoryId) {
    // The id is taken by value because the coroutine's frame must own it across the wait: callers
    // pass references to strings in a set or in a callback, which can be gone before the answer
    // comes.
    QPointer<VideoHomeScreen> self(this);
    QList<VideoSubCategoryModel> list;
    try {
        const ApiService api;
        auto task = api.videoSubCategoryList(categoryId);
        list = co_await std::move(task);
    } catch (...) {
        list.clear();
    }
    if (!self) co_return;
    // The list is stored and the loading mark removed before the redraw, on failure as well, so a
    // row cannot stay in its loading state after its fetch has ended.
    subcats_.insert(categoryId, list);
    loadingSubcats_.remove(categoryId);
    rebuild();
}

void VideoHomeScreen::openRecent(const RecentVideoEntry& entry, bool withSources) {
    Haptics::selection();
    QPointer<VideoHomeScreen> self(this);
    // The second function runs when the player closes, and rereads the recents because watching
    // may have changed their order or progress.
    vp::openRoute(this, QStringLiteral("videoplaydetail"), player_arguments::fromRecent(entry, withSources), [self] {
        if (self) startTask(QStringLiteral("video home recents after the player"), self->loadRecents());
    });
}

void VideoHomeScreen::openServer(const QVariantMap& args, bool reloadRecents) {
    Haptics::selection();
    QPointer<VideoHomeScreen> self(this);
    vp::openRoute(this, QStringLiteral("videoplaydetail"), args, [self, reloadRecents] {
        // The server widgets are read again after every video opened from a server row; the
        // recents only when the row asked for it.
        if (!self) return;
        if (reloadRecents) startTask(QStringLiteral("video home recents after the player"), self->loadRecents());
        startTask(QStringLiteral("video home server widgets after the player"), self->loadServerSmartWidgets());
    });
}

void VideoHomeScreen::openSubcategory(const VideoSubCategoryModel& s, const QString& categoryName) {
    Haptics::selection();
    const QString id = video_subject_tree::subcategoryId(s);
    // A subject without an id cannot be opened, so the tap gives its tick and nothing else.
    if (id.isEmpty()) return;
    vp::openRoute(this, QStringLiteral("videotopiclist"),
                  QVariantMap{{QStringLiteral("subcategoryId"), id},
                              {QStringLiteral("subcategoryName"), s.subcategoryName.value_or(QString())},
                              {QStringLiteral("categoryName"), categoryName},
                              {QStringLiteral("initialTab"), vf::initialTabOf(filter_)}});
}

void VideoHomeScreen::openStudySession() {
    Haptics::selection();
    Navigator* nav = Navigator::of(this);
    if (!nav) return;
    auto route = std::make_shared<PageRoute>(RouteTransition::platform, std::nullopt, [] { return new StudySessionScreen(); });
    auto push = nav->push(route);
    // The task is passed in as a parameter, so it is moved into the coroutine's own frame. A
    // capture would live in the temporary lambda, which is destroyed at the end of this statement
    // while the coroutine is still waiting for the page to close.
    startTask(QStringLiteral("video home study session"), [](QCoro::Task<QVariant> pushed) -> QCoro::Task<void> {
        co_await std::move(pushed);
    }(std::move(push)));
}

void VideoHomeScreen::openSmartReview() {
    Haptics::selection();
    auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
    // The due set is dereferenced below, so it must hold a value; before the server has answered,
    // the tap only ticks.
    if (!hooks || !hooks->openSmartReview || !serverReviewDue_) return;
    startTask(QStringLiteral("video home smart review"), hooks->openSmartReview(this, *serverReviewDue_, 30));
}

void VideoHomeScreen::addChips() {
    auto* chips = new SidewaysRow(page_, QStringLiteral("filterChips"), QMargins(), Space::s6);
    for (const ChipLook& look : kVideoHomeChips) {
        // Copied so that the callback holds the filter itself. The selected state is fixed when
        // the chip is made, which is why setFilter() redraws the whole page.
        const vf::VideoFilter f = look.filter;
        auto* chip = new VideoFilterChip(QString::fromUtf8(look.label), QString::fromLatin1(look.icon), look.color, f == filter_,
                                         [this, f] { setFilter(f); }, chips);
        chip->setObjectName(QStringLiteral("chip_") + QString::fromUtf8(look.label));
        chips->row()->addWidget(chip);
    }
    chips->fit();
    column_->addWidget(chips);
}

// Spinner while the first load runs; otherwise the cards, the chips and the subjects.
void VideoHomeScreen::rebuild() {
    // A subject opened or closed, a card unfolded, a reload: the page stays where the student is.
    for (QWidget* up = page_->parentWidget(); up; up = up->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            PageScroll::holdPlace(area);
            break;
        }
    clearLayout(column_);
    VideoCategoryStore* s = store();
    const QList<VideoCategoryModel> all = s ? s->videocategory() : QList<VideoCategoryModel>();
    // The spinner shows only when there is nothing to draw. A reload with categories already
    // present keeps them on the page, and a missing store falls through to the empty state below.
    if (s && s->isLoading() && all.isEmpty()) {
        auto* spinner = new KitSpinner(32, 3, &AppTokens::accent, page_);
        spinner->setObjectName(QStringLiteral("homeSpinner"));
        column_->addSpacing(Space::s24 * 4);
        column_->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    VideoHomeCardInput in;
    // The totals cover every category while visible holds just those that pass the filter, so
    // choosing a chip does not change the overall progress. A missing count adds 0.
    for (const VideoCategoryModel& c : all) {
        in.total += int(c.video.value_or(0));
        in.done += int(c.completedVideoCount.value_or(0));
        in.saved += int(c.bookmarkVideoCount.value_or(0));
        if (vf::categoryMatches(c, filter_)) in.visible.append(c);
    }
    // Done 10 of 40 gives 0.25; a done count above the total, such as 45 of 40, is held at 1.0. A
    // total of 0 gives 0.0 without dividing.
    in.ratio = in.total >= 1 ? std::clamp(double(in.done) / in.total, 0.0, 1.0) : 0.0;
    in.recents = recents_;
    in.stats = stats_;
    in.serverPlan = serverPlan_;
    in.serverRecs = serverRecs_;
    in.serverReviewDue = serverReviewDue_;
    in.serverCorrelation = serverCorrelation_;
    in.expandedCards = expandedCards_;
    // Pages that appear at once (tests, the reduced-motion setting of the navigator) open and
    // close their cards at once too.
    if (Navigator::animationsEnabled()) in.justToggled = justToggled_;
    in.now = Clock::now();
    auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
    in.smartReviewAvailable = hooks && bool(hooks->openSmartReview);
    // The callbacks are handed to widgets and could be called after the screen is gone, so they
    // hold a guarded pointer and do nothing once it is null.
    QPointer<VideoHomeScreen> self(this);
    VideoHomeCardActions act;
    act.toggleCard = [self](const QString& key) { if (self) self->toggleCard(key); };
    act.openRecent = [self](const RecentVideoEntry& e, bool withSources) { if (self) self->openRecent(e, withSources); };
    act.openServer = [self](const QVariantMap& args, bool reload) { if (self) self->openServer(args, reload); };
    act.toggleCategory = [self](const QString& id) { if (self) self->toggleCategory(id); };
    act.playAll = [self] { if (self) self->openStudySession(); };
    act.smartReview = [self] { if (self) self->openSmartReview(); };
    QHash<QString, QWidget*> tourCards;
    // A null card adds neither widget, gap nor tour entry, so the page shows no hole where it
    // would have been. The calls below set the order on the page.
    const auto add = [this, &tourCards](QWidget* card, int gap, const char* tourKey = nullptr) {
        if (!card) return;
        column_->addWidget(card);
        column_->addSpacing(gap);
        if (tourKey) tourCards.insert(QString::fromLatin1(tourKey), card);
    };
    add(video_home_cards::heroCard(in, act, page_), Space::s12, video_tours::kHero);
    add(video_home_cards::continueCard(in, act, page_), Space::s12, video_tours::kContinue);
    add(video_home_cards::planCard(in, act, page_), Space::s12, video_tours::kPlan);
    add(video_home_cards::reviewCard(in, act, page_), Space::s12, video_tours::kReview);
    add(video_home_cards::recommendCard(in, act, page_), Space::s12, video_tours::kForYou);
    add(video_home_cards::coverageCard(in, act, page_), Space::s12);
    add(video_home_cards::correlationCard(in, act, page_), Space::s16, video_tours::kCorrelation);
    addChips();
    column_->addSpacing(Space::s8);
    // The cards and chips are already in place at this point, so a filter that matches nothing
    // still leaves the student the chips to choose another.
    if (in.visible.isEmpty()) {
        column_->addWidget(vp::emptyState(QStringLiteral("video_library"), &AppTokens::muted, {},
                                          filter_ == vf::VideoFilter::all ? QStringLiteral("No video lectures available yet")
                                                                          : QStringLiteral("No videos match this filter"),
                                          page_));
        markTourTargets(tourCards, nullptr);
        return;
    }
    VideoSubjectTreeInput tree{filter_, subcats_, expanded_, loadingSubcats_,
                               Navigator::animationsEnabled() ? justToggledCategory_ : QString()};
    QWidget* firstCategory = nullptr;
    for (const VideoCategoryModel& c : in.visible) {
        QWidget* row = video_subject_tree::categoryRow(
            c, tree, [self](const QString& id) { if (self) self->toggleCategory(id); },
            [self](const VideoSubCategoryModel& sub, const QString& name) { if (self) self->openSubcategory(sub, name); }, page_);
        // The tour points at the first row drawn, so its subjects step follows the current filter.
        if (!firstCategory) firstCategory = row;
        column_->addWidget(row);
        column_->addSpacing(Space::s6);
    }
    markTourTargets(tourCards, firstCategory);
}

void VideoHomeScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        startTask(QStringLiteral("video home refresh"), refresh());
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->maybePop();
        // Escape ends here even when there is no page to go back to. Other keys go to QWidget,
        // which ignores them so that they can travel on to the parent.
        return;
    }
    QWidget::keyPressEvent(event);
}
