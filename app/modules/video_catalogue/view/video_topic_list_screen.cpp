/*
 * Shows one subcategory's lectures as foldable topic blocks, with filtering, multiple selection,
 * downloads and a fresh reload after the player closes. The members hold the whole state, and
 * rebuildBar and rebuildBody draw from it, so a handler changes the state first and rebuilds
 * afterwards. Loading begins with the first show: loadAll fetches the topics, starts loadTopics
 * for each, waits for them and then draws. Requests can outlive the page or overtake each other,
 * so the coroutines check a QPointer after waiting, and loadAll also a ticket, before they touch
 * members.
 */
#include "app/modules/video_catalogue/view/video_topic_list_screen.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>
#include <exception>
#include <vector>

#include "app/api_service/api_service.h"
#include "app/core/app_scope.h"
#include "app/core/task_starter.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/haptics.h"
#include "app/helpers/end_points.h"
#include "app/helpers/spacing.h"
#include "app/modules/video_catalogue/store/video_catalogue_hooks.h"
#include "app/modules/video_catalogue/view/video_topic_card.h"
#include "app/modules/video_catalogue/view/video_view_parts.h"
#include "app/helpers/clock.h"
#include "app/services/cache/cached_http.h"
#include "app/helpers/theme_context.h"
#include "app/modules/video_catalogue/store/video_catalogue_log.h"
#include "app/modules/video_catalogue/view/video_tours.h"
#include "app/services/engagement/walkthrough_service.h"
#include "app/services/storage/db_helper.h"
#include "app/shell/navigator.h"
#include "app/widgets/border_line.h"
#include "app/widgets/clear_layout.h"
#include "app/widgets/custom_button.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/cross_fade_cover.h"
#include "app/widgets/page_scroll.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/status_strip.h"

namespace vp = video_view_parts;
namespace tr = topic_list_rules;

namespace {
// Rethrows the stored exception to get its type back: a std::exception gives its own message,
// anything else the general sentence. The pointer must not be null, since rethrowing a null
// exception_ptr is undefined.
QString topicListErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Something went wrong");
    }
}

// The fallback is used for a missing key or a null value. An empty string that is really in the
// map is kept as given.
QString topicListArg(const QVariantMap& map, const char* key, const QString& fallback) {
    const QVariant v = map.value(QString::fromLatin1(key));
    return v.isNull() || !v.isValid() ? fallback : v.toString();
}
}  // namespace

// Each field falls back to the default that Args itself declares, so an empty map gives a default
// Args.
VideoTopicListScreen::Args VideoTopicListScreen::Args::from(const QVariantMap& map) {
    Args a;
    a.subcategoryId = topicListArg(map, "subcategoryId", a.subcategoryId);
    a.subcategoryName = topicListArg(map, "subcategoryName", a.subcategoryName);
    a.categoryName = topicListArg(map, "categoryName", a.categoryName);
    a.initialTab = topicListArg(map, "initialTab", a.initialTab);
    return a;
}

VideoTopicListScreen::VideoTopicListScreen(Args args, QWidget* parent) : QWidget(parent), args_(std::move(args)) {
    setObjectName(QStringLiteral("videoTopicListScreen"));
    // Must come before rebuildBar at the end of the constructor, which draws the active chip from
    // filter_.
    filter_ = tr::resolveInitialTab(args_.initialTab);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    bar_ = new QWidget(this);
    barColumn_ = new QVBoxLayout(bar_);
    barColumn_->setContentsMargins(0, 0, 0, 0);
    barColumn_->setSpacing(0);
    root->addWidget(bar_);
    auto scroll = PageScroll::make(this, QMargins(Space::s16, Space::s8, Space::s16, Space::s16), 0);
    // The list reads at 0.9 of the title bar's type, following the student's text size.
    theme_context::setRelativeTextScale(scroll.area, 0.9);
    page_ = scroll.body;
    // Rebuilds clear only this inner layout. The stretch after it in the scroll column therefore
    // survives and keeps a short list at the top.
    column_ = new QVBoxLayout;
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(Space::s12);
    scroll.column->addLayout(column_);
    scroll.column->addStretch(1);
    root->addWidget(scroll.area, 1);
    rebuildBar();
}

// Show events come again whenever the page is hidden and shown, so started_ limits the loading and
// the tour to the first one.
void VideoTopicListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (started_) return;
    // Set before rebuildBar, which skips the tour marks as long as this is false.
    started_ = true;
    rebuildBar();  // the player's controls are known once the page is in its scope
    rebuildBody();
    startTask(QStringLiteral("video topic list load"), loadAll(false));
    // If the list is still loading, this only replaces the set of ids, and loadAll draws with it
    // when it ends.
    refreshDownloadedIds();
    QPointer<VideoTopicListScreen> self(this);
    // The page may be closed or hidden during the 1.2 seconds, so both are checked when the timer
    // fires.
    Clock::singleShot(1200, this, [self] {
        if (self && self->isVisible()) startTask(QStringLiteral("video topic list tour"), self->maybeRunWalkthrough());
    });
}

// The list's tour (the chips, search, bulk download with the player's feature, the first card of
// the first open block) is not asked for first, so it is only recorded as seen on the first visit:
// it does not open by itself over the lectures.
QCoro::Task<void> VideoTopicListScreen::maybeRunWalkthrough() {
    QPointer<VideoTopicListScreen> self(this);
    auto should = WalkthroughService::instance().shouldShow(video_tours::topicList().featureId());
    const bool show = co_await std::move(should);
    // Checked again after the wait, as the page can be destroyed or hidden while the answer is on
    // its way.
    if (!show || !self || !self->isVisible()) co_return;
    // Asks whether any topic has lectures at all, regardless of the filter. The answer decides
    // which tour steps are passed on, since without lectures there is no card to point at.
    bool anyLectures = false;
    for (const QList<VideoTopicModel>& lectures : std::as_const(self->topics_)) anyLectures = anyLectures || !lectures.isEmpty();
    // A tour that fails is logged and goes no further; the list stays usable.
    try {
        video_tours::topicList().startUnasked(self, video_tours::topicListOrder(anyLectures));
    } catch (const std::exception& e) {
        qCWarning(lcVideoCatalogue).noquote() << QStringLiteral("[walkthrough] video topic list failed: ") + QString::fromUtf8(e.what());
    }
}

// Loads the topics and then all their lectures. The page shows the spinner from the first rebuild
// until the last request is done, so a half-filled list is not drawn by this method.
QCoro::Task<void> VideoTopicListScreen::loadAll(bool forceRefresh) {
    QPointer<VideoTopicListScreen> self(this);
    // The newest load wins. If a refresh starts while the first load waits, the first holds ticket
    // 1 and loadTicket_ is 2; when the first resumes, the numbers differ and it leaves without
    // touching categories_, the spinner or the error, which now belong to the second.
    const quint64 ticket = ++loadTicket_;
    loading_ = true;
    error_.reset();
    rebuildBody();
    try {
        const ApiService api;
        auto task = api.videoTopicCategoryList(args_.subcategoryId, forceRefresh);
        QList<VideoTopicCategoryModel> list = co_await std::move(task);
        if (!self || ticket != loadTicket_) co_return;
        // Old entries in topics_ are not cleared. Drawing goes by categories_, so the lectures of
        // a topic that has left the list no longer appear.
        categories_ = list;
        // Every topic's lectures at once; each is written as it arrives.
        std::vector<QCoro::Task<void>> loads;
        // QCoro tasks start running when they are called, so pushing them here gets the requests
        // going side by side. A topic without a lookup key is skipped and ends up without
        // lectures.
        for (const VideoTopicCategoryModel& c : list)
            if (const QString key = tr::lookupKey(c); !key.isEmpty()) loads.push_back(loadTopics(key, forceRefresh));
        // Awaiting in turn does not put the requests one after another; it only waits until the
        // slowest is done. loadTopics catches its own request errors, so one failing topic does
        // not turn the whole page into an error.
        for (auto& load : loads) co_await std::move(load);
    } catch (...) {
        // The page is checked first because loadTicket_ is a member and may be gone with it. An
        // error from an overtaken load is dropped, so it cannot replace the newer load's result.
        if (!self) co_return;
        if (ticket == loadTicket_) error_ = topicListErrorText(std::current_exception());
    }
    if (!self || ticket != loadTicket_) co_return;
    // Reached after success and after failure alike, so the spinner ends in both cases and
    // rebuildBody picks the error or the list.
    loading_ = false;
    rebuildBody();
}

// `key` is taken by value on purpose: the caller's string ends right after the call, while this
// coroutine still needs it after its wait.
QCoro::Task<void> VideoTopicListScreen::loadTopics(QString key, bool forceRefresh) {
    QPointer<VideoTopicListScreen> self(this);
    QList<VideoTopicModel> lectures;
    try {
        const ApiService api;
        auto task = api.videoTopicList(key, forceRefresh);
        lectures = co_await std::move(task);
    } catch (...) {
        // A failed topic is stored as an empty list, so buildList leaves its block out and the
        // other topics still show.
        lectures.clear();
    }
    if (self) topics_.insert(key, lectures);
}

void VideoTopicListScreen::refreshDownloadedIds() {
    try {
        const QStringList ids = DbHelper().getAllDownloadedVideoTitleIds();
        // Assigned only once the ids have been read, so an exception on the way leaves the set
        // untouched.
        downloaded_ = QSet<QString>(ids.begin(), ids.end());
    } catch (...) {
        // The previous set stays.
    }
    // During a load the body shows only the spinner, and loadAll rebuilds it at the end with the
    // new set.
    if (!loading_) rebuildBody();
}

void VideoTopicListScreen::setFilter(tr::VFilter filter) {
    Haptics::selection();
    filter_ = filter;
    // The offline filter is decided by the downloaded ids, so they are read again before it is
    // drawn.
    if (filter == tr::VFilter::offline) refreshDownloadedIds();
    // The chips on screen stay and blend to their new look; the rest of the bar does not change.
    bool chipsShown = false;
    if (!selectMode_)
        for (VideoFilterChip* chip : bar_->findChildren<VideoFilterChip*>()) {
            // Matches by the property that filterChips stores on each chip, not by position or
            // label.
            chip->setSelected(chip->property("filter").toInt() == int(filter_));
            chipsShown = true;
        }
    // Covers a bar that holds no chips, as in select mode, where the selection bar takes their
    // place.
    if (!chipsShown) rebuildBar();
    rebuildBody();
}

// A change of selection: the cards' frames (and the check marks) blend from the old look to the
// new one over 160 ms rather than jump.
void VideoTopicListScreen::rebuildWithFrameFade() {
    // The picture has to be taken before the rebuild, which throws the old cards away. Callers
    // change selectMode_ and selected_ first, so the rebuild already draws the new look. Only the
    // page body fades; the bar switches at once.
    const QPixmap before = CrossFadeCover::picture(page_);
    rebuildBar();
    rebuildBody();
    CrossFadeCover::start(page_, before, kFrameChangeMs, QEasingCurve::OutCubic);
}

// Collects the lectures passing the filter, in the order they appear on screen. Folding is not
// considered: with one block folded and one open, the lectures of both are returned, so "Select
// all" and "Download all visible" include the folded ones.
QList<VideoTopicModel> VideoTopicListScreen::flatVisible() const {
    QList<VideoTopicModel> out;
    for (const VideoTopicCategoryModel& c : categories_)
        for (const VideoTopicModel& v : topics_.value(tr::lookupKey(c)))
            if (tr::matchesFilter(v, filter_, downloaded_)) out.append(v);
    return out;
}

void VideoTopicListScreen::toggleCategory(const QString& key) {
    // QSet::remove says whether the key was there. On an open block it finds nothing and the key
    // is inserted, which folds it; the next tap removes the key and opens it again. As only folded
    // blocks are stored, a topic seen for the first time starts open.
    if (!collapsed_.remove(key)) collapsed_.insert(key);
    rebuildBody();
}

void VideoTopicListScreen::enterSelectMode(const VideoTopicModel& v) {
    Haptics::heavy();
    selectMode_ = true;
    // selected_ is empty outside select mode, because both ways out leave it so. The long-pressed
    // lecture is therefore the first one in the selection.
    selected_.insert(tr::videoKey(v));
    rebuildWithFrameFade();
}

void VideoTopicListScreen::toggleSelect(const VideoTopicModel& v) {
    Haptics::selection();
    const QString key = tr::videoKey(v);
    // Selection is kept by key, so a lecture without one could not be told apart from others like
    // it and is left out.
    if (key.isEmpty()) return;
    if (!selected_.remove(key)) selected_.insert(key);
    // Taking away the last lecture also ends select mode. With A and B selected, a tap on A leaves
    // "1 selected", and a tap on B then brings the normal bar back.
    if (selected_.isEmpty()) selectMode_ = false;
    rebuildWithFrameFade();
}

void VideoTopicListScreen::selectAll() {
    Haptics::selection();
    // Only adds: lectures already selected stay selected, and a second press changes nothing.
    for (const VideoTopicModel& v : flatVisible())
        if (const QString key = tr::videoKey(v); !key.isEmpty()) selected_.insert(key);
    rebuildWithFrameFade();
}

void VideoTopicListScreen::exitSelectMode() {
    Haptics::selection();
    selectMode_ = false;
    // Cleared together with the mode, so the next long press starts a new selection.
    selected_.clear();
    rebuildWithFrameFade();
}

void VideoTopicListScreen::downloadAllVisible() {
    auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
    const QList<VideoTopicModel> visible = flatVisible();
    // The download hook is optional. Without it, or with nothing passing the filter, the tap has
    // no effect.
    if (!hooks || !hooks->enqueueMultipleVideos || visible.isEmpty()) return;
    // Turns the hook's Task<int> into the Task<void> passed to startTask; the number queued is not
    // used here. The task goes in as a parameter, which a coroutine keeps in its own frame, while
    // captures would be lost with the temporary lambda.
    startTask(QStringLiteral("video topic list downloads all"), [](QCoro::Task<int> queued) -> QCoro::Task<void> {
        co_await std::move(queued);
    }(hooks->enqueueMultipleVideos(this, visible)));
}

void VideoTopicListScreen::bulkDownloadSelected() {
    auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
    QList<VideoTopicModel> chosen;
    // selected_ holds only keys, so the models are looked up through the visible list, which also
    // queues them in screen order.
    for (const VideoTopicModel& v : flatVisible())
        if (selected_.contains(tr::videoKey(v))) chosen.append(v);
    if (!hooks || !hooks->enqueueMultipleVideos || chosen.isEmpty()) return;
    QPointer<VideoTopicListScreen> self(this);
    startTask(QStringLiteral("video topic list downloads the selection"), [](QCoro::Task<int> queued, QPointer<VideoTopicListScreen> page) -> QCoro::Task<void> {
        const int n = co_await std::move(queued);
        // The selection is dropped only if something was queued. With 0 it stays, and the student
        // can try again without selecting anew.
        if (page && n > 0) page->exitSelectMode();
    }(hooks->enqueueMultipleVideos(this, chosen), self));
}

void VideoTopicListScreen::showDownloadManager() {
    auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
    if (!hooks || !hooks->showDownloadManager) return;
    QPointer<VideoTopicListScreen> self(this);
    // The page is handed over as a parameter, not captured: the lambda object is gone after this
    // statement, but the coroutine's parameters live until the sheet's task is finished.
    startTask(QStringLiteral("video topic list download manager"), [](QCoro::Task<void> sheet, QPointer<VideoTopicListScreen> page) -> QCoro::Task<void> {
        co_await std::move(sheet);
        // Downloads can have changed while the manager was open, so the ids are read again for the
        // offline filter.
        if (page) page->refreshDownloadedIds();
    }(hooks->showDownloadManager(this), self));
}

// The next catalogue screens read fresh counts: the cached catalogue replies go before the player
// opens, and the list reloads fresh when it closes.
void VideoTopicListScreen::openTopic(const VideoTopicModel& v, const VideoTopicCategoryModel& c) {
    Haptics::selection();
    // Clearing goes by prefix, so it covers each cached reply whose address begins with one of
    // these paths, whatever follows it.
    const QString root = EndPoints::apiRoot();
    for (const char* path : {"/v3/getAllVideoCategory", "/v3/getVideoCategoryId", "/v3/getVideoBySubcategoryId"})
        CachedHttp::clearByPrefix(root + QString::fromLatin1(path));
    QPointer<VideoTopicListScreen> self(this);
    // The callback can come after this page is gone, hence the guarded pointer. It passes true to
    // loadAll to ask for fresh data.
    vp::openRoute(this, QStringLiteral("videoplaydetail"), tr::playerArguments(v, c), [self] {
        if (self) startTask(QStringLiteral("video topic list reload after the player"), self->loadAll(true));
    });
}

// Replaces the whole bar with either the selection bar or the normal one with its chips. The
// widgets are new each time, so pointers to earlier ones must not be kept.
void VideoTopicListScreen::rebuildBar() {
    clearLayout(barColumn_);
    // Looked up on every rebuild, because the scope may not be reachable yet when the constructor
    // draws the first bar. Each player control appears only if its hook is set.
    auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
    const bool canBulk = hooks && hooks->enqueueMultipleVideos;
    if (selectMode_) {
        auto* row = new QWidget(bar_);
        row->setObjectName(QStringLiteral("selectBar"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(Space::s8, Space::s8, Space::s16, Space::s8);
        line->setSpacing(Space::s8);
        auto* close = new IconButton(QStringLiteral("close"), &AppTokens::ink, QStringLiteral("Close selection"), row);
        connect(close, &IconButton::clicked, this, [this] { exitSelectMode(); });
        line->addWidget(close);
        auto* count = vp::text(QStringLiteral("%1 selected").arg(selected_.size()), &AppTokens::appBarTitle, row, 1);
        count->setObjectName(QStringLiteral("selectedCount"));
        line->addWidget(count, 1);
        auto* all = new IconButton(QStringLiteral("select_all"), &AppTokens::ink, QStringLiteral("Select all"), row);
        all->setObjectName(QStringLiteral("selectAllButton"));
        connect(all, &IconButton::clicked, this, [this] { selectAll(); });
        line->addWidget(all);
        if (canBulk) {
            // With nothing selected the button gets an empty callback. That is enough because each
            // change of the selection rebuilds the bar.
            auto* download = new CustomButton({.onTap = selected_.isEmpty() ? std::function<void()>() : [this] { bulkDownloadSelected(); },
                                               .text = QStringLiteral("Download"), .height = 36, .icon = QStringLiteral("download"),
                                               .backgroundColor = &AppTokens::accent, .textColor = &AppTokens::onAccent},
                                              row);
            download->setObjectName(QStringLiteral("downloadSelected"));
            line->addWidget(download);
        }
        barColumn_->addWidget(row);
        return;
    }
    QList<QWidget*> actions;
    if (canBulk) {
        auto* all = new IconButton(QStringLiteral("download_for_offline"), &AppTokens::ink, QStringLiteral("Download all visible"), bar_);
        all->setObjectName(QStringLiteral("downloadAllButton"));
        connect(all, &IconButton::clicked, this, [this] { downloadAllVisible(); });
        actions << all;
    }
    if (hooks && hooks->showDownloadManager) {
        auto* manager = new IconButton(QStringLiteral("cloud_download"), &AppTokens::ink, QStringLiteral("Download manager"), bar_);
        connect(manager, &IconButton::clicked, this, [this] { showDownloadManager(); });
        actions << manager;
    }
    auto* search = new IconButton(QStringLiteral("search"), &AppTokens::ink, QStringLiteral("Search videos"), bar_);
    search->setObjectName(QStringLiteral("searchButton"));
    connect(search, &IconButton::clicked, this, [this] {
        Haptics::selection();
        vp::openRoute(this, QStringLiteral("notessearch"), {});
    });
    actions << search;
    auto* refresh = new IconButton(QStringLiteral("refresh"), &AppTokens::ink, QStringLiteral("Refresh"), bar_);
    refresh->setObjectName(QStringLiteral("refreshButton"));
    connect(refresh, &IconButton::clicked, this, [this] { startTask(QStringLiteral("video topic list refresh"), loadAll(true)); });
    actions << refresh;
    barColumn_->addWidget(vp::appBar(this, args_.subcategoryName, args_.categoryName, actions));
    QWidget* chips = video_topic_views::filterChips(filter_, [this](tr::VFilter f) { setFilter(f); }, bar_);
    barColumn_->addWidget(chips);
    if (!started_) return;  // the page has no window of its own before it is shown
    const ScreenTour& tour = video_tours::topicList();
    // Marks are set anew on every rebuild, since the chips and the search button they point at
    // have been replaced.
    tour.mark(QString::fromLatin1(video_tours::kListFilters), chips);
    tour.mark(QString::fromLatin1(video_tours::kListSearch), search);
    // The bulk button is made only when the hook allows it, so it is looked up by name and its
    // step is marked only if it is found.
    if (QWidget* bulk = bar_->findChild<QWidget*>(QStringLiteral("downloadAllButton"))) tour.mark(QString::fromLatin1(video_tours::kListBulk), bulk);
}

// Draws exactly one of three states. Loading comes first, so a reload hides the earlier list, then
// the error, then the list.
void VideoTopicListScreen::rebuildBody() {
    clearLayout(column_);
    if (loading_) {
        column_->addSpacing(Space::s24 * 3);
        auto* spinner = new KitSpinner(32, 3, &AppTokens::accent, page_);
        spinner->setObjectName(QStringLiteral("topicSpinner"));
        column_->addWidget(spinner, 0, Qt::AlignHCenter);
        return;
    }
    if (error_) {
        // Retry passes false, so unlike Refresh it does not force fresh data.
        column_->addWidget(video_topic_views::errorState(*error_, [this] { startTask(QStringLiteral("video topic list retry"), loadAll(false)); }, page_));
        return;
    }
    buildList();
}

void VideoTopicListScreen::buildList() {
    // No topics at all is kept apart from topics whose lectures the filter hides. The second case
    // is handled at the end, with a line that depends on the filter.
    if (categories_.isEmpty()) {
        column_->addWidget(vp::emptyState(QStringLiteral("video_library"), &AppTokens::muted, QStringLiteral("No videos yet"),
                                          QStringLiteral("New lectures will show up here as they're published."), page_));
        return;
    }
    auto* hooks = AppScope::find<VideoCatalogueHooks>(this);
    int blocks = 0;
    // Together with blocks == 1 below, this marks one card at most. If the first block is folded,
    // no card is marked, even when later blocks are open.
    bool tourCardMarked = false;
    QPointer<VideoTopicListScreen> self(this);
    for (const VideoTopicCategoryModel& c : categories_) {
        QList<VideoTopicModel> passing;
        qint64 seconds = 0;
        // Filtering comes before drawing because the header needs the count and the total of the
        // passing lectures. A missing or negative length adds 0: lengths of 300, none and -5 give
        // a total of 300.
        for (const VideoTopicModel& v : topics_.value(tr::lookupKey(c)))
            if (tr::matchesFilter(v, filter_, downloaded_)) {
                passing.append(v);
                seconds += std::max<qint64>(0, v.duration.value_or(0));
            }
        // A topic with nothing to show gets no block and is not counted, so `blocks` stays 0 when
        // the filter hides everything.
        if (passing.isEmpty()) continue;
        ++blocks;
        const QString collapseKey = tr::collapseKey(c);
        // A folded block keeps its header with the full count; only the divider and the cards are
        // left out.
        const bool expanded = !collapsed_.contains(collapseKey);
        auto* block = new RoundedBox(&AppTokens::surface, &AppTokens::border, 14, page_);
        block->setObjectName(QStringLiteral("topicBlock"));
        auto* inner = new QVBoxLayout(block);
        inner->setContentsMargins(Space::s2, Space::s2, Space::s2, Space::s8);
        inner->setSpacing(Space::s8);
        inner->addWidget(video_topic_views::header(c, passing.size(), seconds, expanded,
                                                   [self, collapseKey] { if (self) self->toggleCategory(collapseKey); }, block));
        if (expanded) {
            auto* divider = new BorderLine(block);
            divider->setObjectName(QStringLiteral("topicDivider"));
            inner->addWidget(divider);
            for (const VideoTopicModel& v : passing) {
                video_topic_views::CardInput in{v, selectMode_, selected_.contains(tr::videoKey(v)), {}};
                if (hooks && hooks->downloadChip) {
                    // The hook is copied, so the card's factory does not depend on the hooks
                    // object.
                    const VideoCatalogueHooks::DownloadChip chip = hooks->downloadChip;
                    in.downloadChip = [chip, v](QWidget* parent) {
                        return chip(v, v.categoryId.value_or(QString()), v.subcategoryId.value_or(QString()), parent);
                    };
                }
                // The callbacks copy the lecture and the topic, because `passing` ends with this
                // round of the loop and categories_ may be replaced by a reload. selectMode_ is
                // read at the moment of the tap, not when the card is built.
                auto* card = video_topic_views::card(
                    in,
                    [self, v, c] {
                        if (!self) return;
                        self->selectMode_ ? self->toggleSelect(v) : self->openTopic(v, c);
                    },
                    [self, v] {
                        if (!self) return;
                        self->selectMode_ ? self->toggleSelect(v) : self->enterSelectMode(v);
                    },
                    block);
                // The tour's card step points at the first card of the first block.
                if (!tourCardMarked && blocks == 1 && started_) {
                    video_tours::topicList().mark(QString::fromLatin1(video_tours::kListCard), card);
                    tourCardMarked = true;
                }
                auto* wrap = new QHBoxLayout;
                wrap->setContentsMargins(Space::s8, 0, Space::s8, 0);
                wrap->addWidget(card);
                inner->addLayout(wrap);
            }
        }
        column_->addWidget(block);
    }
    if (blocks == 0)
        column_->addWidget(vp::emptyState(QStringLiteral("video_library"), &AppTokens::muted, QStringLiteral("Nothing to show"),
                                          tr::emptyLine(filter_), page_));
}

// F5 does the same as the refresh button, and it does so in select mode too.
void VideoTopicListScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        startTask(QStringLiteral("video topic list refresh"), loadAll(true));
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Escape goes back one step at a time: the first press leaves select mode, and the next
        // one leaves the page.
        if (selectMode_) {
            exitSelectMode();
            return;
        }
        // The key counts as handled even when there is no page to go back to, so it is not passed
        // on to the base class.
        if (Navigator* nav = Navigator::of(this); nav && nav->canPop()) nav->maybePop();
        return;
    }
    QWidget::keyPressEvent(event);
}
