/*
 * Keeps the hub's filters, selection and loaded pages, and turns each change into either a new
 * request or a redraw. Filters the server knows go through load(), which restarts at page one and
 * then asks for insights and suggestions; local filters are applied to the loaded pages whenever
 * the visible list is read. Every request carries the generation it began with, and a reply whose
 * generation has passed is dropped. The list and the tree count generations separately, so
 * regrouping does not cancel a list load. Coroutines hold the store through a QPointer, because it
 * may be destroyed while they wait.
 */
#include "app/modules/unified_bookmarks/store/unified_bookmarks_hub_store.h"
#include "app/modules/unified_bookmarks/store/local_bookmark_tree.h"

#include <QPointer>
#include <QRegularExpression>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"

namespace rules = unified_bookmarks_rules;

namespace {
// The two lists are matched by position, so a name added to one needs its label at the same place
// in the other. An unknown name is returned unchanged.
QString hubStoreLabelOf(const QStringList& names, const QStringList& labels, const QString& name) {
    const qsizetype i = names.indexOf(name);
    return i < 0 ? name : labels.value(i);
}
}  // namespace

const QStringList& UnifiedBookmarksHubStore::typeTabs() {
    static const QStringList v{"all", "mcq", "mock", "notes", "video", "textbook"};
    return v;
}
const QStringList& UnifiedBookmarksHubStore::sorts() {
    static const QStringList v{"recent", "topic", "priority", "type"};
    return v;
}
const QStringList& UnifiedBookmarksHubStore::groupings() {
    static const QStringList v{"hierarchy", "topic", "subtopic", "type", "mock", "source"};
    return v;
}
const QStringList& UnifiedBookmarksHubStore::mcqStatusTags() {
    static const QStringList v{"wrong", "guessed", "slow", "correct", "error_book"};
    return v;
}
QString UnifiedBookmarksHubStore::typeLabel(const QString& tab) {
    // The empty name is caught here because the capitalising below needs a first character.
    if (typeTabs().contains(tab) || tab.isEmpty()) return hubStoreLabelOf(typeTabs(), {"All", "MCQ Bank", "Mock Exam", "Notes", "Video", "Textbook"}, tab);
    QString label = tab;
    label.replace(QLatin1Char('_'), QLatin1Char(' '));
    label[0] = label[0].toUpper();
    return label;
}
QStringList UnifiedBookmarksHubStore::furtherKinds(const UnifiedBookmarksStats& stats) {
    QStringList kinds;
    // With "mcq" at 10, "discussion" at 3 and another kind at 0, only "discussion" is returned:
    // the first has a fixed tab and the last has no bookmark.
    for (const auto& [kind, count] : stats.byType)
        if (count >= 1 && !kind.trimmed().isEmpty() && !typeTabs().contains(kind) && !kinds.contains(kind)) kinds << kind;
    return kinds;
}
QString UnifiedBookmarksHubStore::sortLabel(const QString& sort) {
    return hubStoreLabelOf(sorts(), {"Recent", "Topic", "Priority", "Source"}, sort);
}
QString UnifiedBookmarksHubStore::groupingLabel(const QString& groupBy) {
    return hubStoreLabelOf(groupings(), {"Hierarchy", "Topic", "Subtopic", "Content Type", "Mock Exam", "Source"}, groupBy);
}

UnifiedBookmarksHubStore::UnifiedBookmarksHubStore(UnifiedBookmarksService* service, QObject* parent)
    : QObject(parent), service_(service) {}

void UnifiedBookmarksHubStore::open(const rules::HubArguments& arguments) {
    // The error-book view is a local tag filter over the MCQ tab, not one of the MCQ tags sent to
    // the server. Other tab arguments leave the current tab as it is.
    if (arguments.tab == QLatin1String("errors")) {
        tab_ = QStringLiteral("mcq");
        filters_.tagFilter = QStringLiteral("error_book");
    }
    // The ids go into two separate sets: clearing the selection later does not lift the filter
    // that shows them alone.
    for (const QString& id : arguments.preselectedItemIds) {
        filters_.preselectedIds.insert(id);
        selected_.insert(id);
    }
    load();
}

// First and later pages are both built here, so they share one set of filters as long as every
// change to those filters starts a new load. The stale, card-tag and preselection filters are left
// out, as they work on loaded rows only.
UnifiedBookmarksQuery UnifiedBookmarksHubStore::queryFor(int pageNo) const {
    UnifiedBookmarksQuery q;
    q.type = tab_;
    q.sort = sort_;
    q.limit = kPageSize;
    q.page = pageNo;
    q.topic = topic_;
    q.tags = mcqTags_;
    q.q = query_;
    return q;
}

QList<UnifiedBookmark> UnifiedBookmarksHubStore::visibleBookmarks() const {
    rules::LocalFilters f = filters_;
    // The search text lives in query_ alone and is copied in here, so typing narrows the loaded
    // rows before the server has answered.
    f.query = query_;
    return rules::visibleBookmarks(page_.bookmarks, f, Clock::now());
}

QList<rules::GroupedRow> UnifiedBookmarksHubStore::flatRows() const { return rules::flatRows(visibleBookmarks()); }

std::optional<Json> UnifiedBookmarksHubStore::treeData() const {
    // The local tree replaces the server's only once that one has arrived; until then the result
    // stays empty even with the stale filter on. The local one covers only loaded bookmarks.
    if (!filters_.staleOnly || !treeData_) return treeData_;
    return Json{{"group_by", groupBy_.toStdString()}, {"tree", local_bookmark_tree::build(visibleBookmarks(), groupBy_)}};
}

int UnifiedBookmarksHubStore::staleCount() const { return rules::staleCount(page_.bookmarks, Clock::now()); }

UnifiedBookmarksStats UnifiedBookmarksHubStore::typeChipStats() const {
    return filters_.staleOnly ? rules::staleStats(page_.bookmarks, page_.stats, Clock::now()) : page_.stats;
}

bool UnifiedBookmarksHubStore::isStale(const UnifiedBookmark& bookmark) const { return rules::isStale(bookmark, Clock::now()); }

QStringList UnifiedBookmarksHubStore::allKnownTags() const {
    QSet<QString> all;
    for (const UnifiedBookmark& b : page_.bookmarks)
        for (const QString& t : b.tags) all.insert(t);
    QStringList out(all.begin(), all.end());
    std::sort(out.begin(), out.end());
    return out;
}

QVariantMap UnifiedBookmarksHubStore::practiceFilterArguments(PracticeFrom from, const QString& value) const {
    const auto list = [](const QStringList& texts) {
        QVariantList out;
        for (const QString& t : texts) out << t;
        return out;
    };
    // No topic travels as an invalid QVariant rather than as an empty text; the key itself is
    // still present.
    const QVariant topic = topic_.isEmpty() ? QVariant() : QVariant(topic_);
    QVariantMap args{{QStringLiteral("stats_topics"), list(page_.stats.topics)}, {QStringLiteral("stats_books"), list(page_.stats.books)}};
    switch (from) {
    case PracticeFrom::quickActions:
        args.insert(QStringLiteral("preselect_tags"), list(mcqTags_));
        args.insert(QStringLiteral("preselect_topic"), topic);
        break;
    case PracticeFrom::drill:
        args.insert(QStringLiteral("preselect_tags"), QVariantList{value});
        args.insert(QStringLiteral("preselect_topic"), topic);
        args.insert(QStringLiteral("mode"), QStringLiteral("practice"));
        break;
    case PracticeFrom::tree:
        // The topic comes from the opened tree node, not from the hub's own topic filter.
        args.insert(QStringLiteral("preselect_topic"), value);
        args.insert(QStringLiteral("mode"), QStringLiteral("practice"));
        break;
    }
    return args;
}

void UnifiedBookmarksHubStore::load() {
    loading_ = true;
    emit changed();
    // Raising the generation as the request starts makes every list, insight and suggestion reply
    // still on its way out of date.
    startTask(QStringLiteral("UnifiedBookmarksHub.load"), loadFirst(++loadGeneration_));
}

// Also returns when a newer load has overtaken it; its own reply is then dropped and loading_ may
// still be true.
QCoro::Task<void> UnifiedBookmarksHubStore::reload() {
    loading_ = true;
    emit changed();
    auto first = loadFirst(++loadGeneration_);
    co_await std::move(first);
}

void UnifiedBookmarksHubStore::refreshOnReturn() {
    if (!service_) return;
    startTask(QStringLiteral("UnifiedBookmarksHub.refresh"), loadFirst(++loadGeneration_));
    if (!treeMode_) return;
    // Must come before startTree(), because loadTree shows the service's cached grouping first and
    // would otherwise put the old tree back.
    service_->invalidateGroupedCache();
    startTree();
}

QCoro::Task<void> UnifiedBookmarksHubStore::loadFirst(quint64 generation) {
    QPointer<UnifiedBookmarksHubStore> self(this);
    auto task = service_->list(queryFor(1));
    UnifiedBookmarksPage reply = co_await std::move(task);
    // A newer load (a quick filter change) owns the screen now.
    if (!self || generation != self->loadGeneration_) co_return;
    self->page_ = std::move(reply);
    self->loading_ = false;
    // A next-page request overtaken by this load returns without lowering its flag, so it is
    // lowered here; otherwise loadMore() would stay blocked.
    self->loadingMore_ = false;
    self->pageNo_ = 1;
    // Large collections switch to the tree by themselves, judged by the server's total and not by
    // the number of rows loaded.
    if (!self->treeMode_ && self->page_.stats.total >= rules::kAutoTreeTotal) {
        self->treeMode_ = true;
        self->startTree();
    }
    emit self->changed();
    // The insights and the suggestions are asked for side by side: neither waits on the other.
    startTask(QStringLiteral("UnifiedBookmarksHub.analysis"), self->loadAnalysis(generation, self->tab_));
    startTask(QStringLiteral("UnifiedBookmarksHub.suggestions"), self->loadSuggestions(generation));
}

// The tab is taken by value, since a reference could dangle or change while the coroutine is
// suspended.
QCoro::Task<void> UnifiedBookmarksHubStore::loadAnalysis(quint64 generation, QString tab) {
    QPointer<UnifiedBookmarksHubStore> self(this);
    auto analyse = service_->analyse(tab);
    std::optional<BookmarkAnalysis> analysis = co_await std::move(analyse);
    if (!self || generation != self->loadGeneration_) co_return;
    // An empty result is stored too, so insights from an earlier tab do not remain under the new
    // one.
    self->analysis_ = std::move(analysis);
    emit self->changed();
}

QCoro::Task<void> UnifiedBookmarksHubStore::loadSuggestions(quint64 generation) {
    QPointer<UnifiedBookmarksHubStore> self(this);
    auto suggest = service_->suggestBookmarks();
    QList<Json> suggestions = co_await std::move(suggest);
    if (!self || generation != self->loadGeneration_) co_return;
    self->suggestions_ = std::move(suggestions);
    emit self->changed();
}

void UnifiedBookmarksHubStore::loadMore() {
    // While a first page is on its way a next page would belong to the list about to be replaced,
    // so none is asked for.
    if (loadingMore_ || !page_.hasMore || loading_) return;
    loadingMore_ = true;
    emit loadingMoreChanged();
    // The current generation is passed without raising it: the next page extends this list, and
    // any new load makes it void.
    startTask(QStringLiteral("UnifiedBookmarksHub.loadMore"), loadNext(loadGeneration_, pageNo_ + 1));
}

QCoro::Task<void> UnifiedBookmarksHubStore::loadNext(quint64 generation, int pageNo) {
    QPointer<UnifiedBookmarksHubStore> self(this);
    auto task = service_->list(queryFor(pageNo));
    UnifiedBookmarksPage reply = co_await std::move(task);
    // The flag is left alone here, since by now it may belong to a newer list's own next-page
    // request.
    if (!self || generation != self->loadGeneration_) co_return;
    self->loadingMore_ = false;
    // pageNo_ does not move on failure: with page 2 loaded and page 3 failed, the next call asks
    // for page 3 again.
    if (reply.loadFailed) {
        emit self->loadingMoreChanged();
        emit self->message(QStringLiteral("Could not load more — pull to refresh."), 2000);
        co_return;
    }
    self->page_ = UnifiedBookmarksPage::appended(self->page_, reply);
    self->pageNo_ = pageNo;
    emit self->changed();
}

void UnifiedBookmarksHubStore::startTree() { startTask(QStringLiteral("UnifiedBookmarksHub.tree"), loadTree(++treeGeneration_)); }

QCoro::Task<void> UnifiedBookmarksHubStore::loadTree(quint64 generation) {
    QPointer<UnifiedBookmarksHubStore> self(this);
    // Copied so that the cache lookup and the request use the same grouping even if groupBy_
    // changes meanwhile.
    const QString groupBy = groupBy_;
    std::optional<Json> cached = service_->groupedCached(groupBy);
    // A cached grouping is shown at once while the fresh one is fetched. Without one the present
    // tree stays in place and only the loading flag goes up.
    if (cached) treeData_ = cached;
    treeLoading_ = !cached;
    emit changed();
    auto fresh = service_->grouped(groupBy);
    std::optional<Json> data = co_await std::move(fresh);
    if (!self || generation != self->treeGeneration_) co_return;
    // A failed request falls back to the cached grouping; with neither, the tree becomes empty.
    self->treeData_ = data ? data : cached;
    self->treeLoading_ = false;
    emit self->changed();
}

void UnifiedBookmarksHubStore::setTab(const QString& tab) {
    // A further kind's tab is a plain kind name the server filters by, as the fixed ones are.
    static const QRegularExpression kind(QStringLiteral("^[a-z_]+$"));
    // Accepts the fixed tabs and names such as "discussion"; an empty name or one with capitals or
    // digits is ignored without a load.
    if (!typeTabs().contains(tab) && !kind.match(tab).hasMatch()) return;
    tab_ = tab;
    // Cleared before load() so that the query for notes or videos carries no MCQ tags; other tabs
    // keep them.
    if (tab == QLatin1String("notes") || tab == QLatin1String("video")) mcqTags_.clear();
    load();
}

void UnifiedBookmarksHubStore::toggleMcqTag(const QString& tag) {
    if (mcqTags_.contains(tag)) mcqTags_.removeAll(tag);
    else mcqTags_.append(tag);
    load();
}

void UnifiedBookmarksHubStore::setTopic(const QString& topic) {
    topic_ = topic;
    load();
}

void UnifiedBookmarksHubStore::setSort(const QString& sort) {
    sort_ = sort;
    load();
}

void UnifiedBookmarksHubStore::setQuery(const QString& text) {
    query_ = text.trimmed();
    emit changed();
    // Each change outdates the timers before it. With "a" typed at 0 ms and "ab" at 100 ms, the
    // timer at 350 ms finds generation 1 against 2 and does nothing; the one at 450 ms loads.
    const quint64 generation = ++searchGeneration_;
    Clock::singleShot(kSearchDebounceMs, this, [this, generation] {
        if (generation == searchGeneration_) load();
    });
}

// No request is needed: the list, the chip figures and the tree all read this flag when they are
// next drawn.
void UnifiedBookmarksHubStore::toggleStaleOnly() {
    filters_.staleOnly = !filters_.staleOnly;
    emit changed();
}

void UnifiedBookmarksHubStore::clearLocalSearch() {
    query_.clear();
    filters_.staleOnly = false;
    // Outdates a debounced search still waiting, so its timer does not start a load after the text
    // was cleared.
    ++searchGeneration_;
    emit changed();
}

void UnifiedBookmarksHubStore::toggleTagFilter(const QString& tag) {
    // One card tag applies at a time: choosing the active one lifts it, choosing another replaces
    // it.
    filters_.tagFilter = filters_.tagFilter == tag ? QString() : tag;
    emit changed();
}

void UnifiedBookmarksHubStore::toggleSelect(const QString& id) {
    // QSet::remove tells whether the id was there, so one lookup decides between deselecting and
    // selecting.
    if (!selected_.remove(id)) selected_.insert(id);
    emit changed();
}

void UnifiedBookmarksHubStore::clearSelection() {
    if (selected_.isEmpty()) return;
    selected_.clear();
    emit changed();
}

void UnifiedBookmarksHubStore::toggleTree() {
    treeMode_ = !treeMode_;
    // The tree data outlives switching the mode off, so coming back asks the server only when
    // there is none.
    if (treeMode_ && !treeData_) startTree();
    emit changed();
}

void UnifiedBookmarksHubStore::setGroupBy(const QString& groupBy) {
    if (!groupings().contains(groupBy)) return;
    groupBy_ = groupBy;
    // Dropped first because loadTree keeps the present tree on a cache miss, which would show the
    // old grouping under the new name.
    treeData_.reset();
    startTree();
}

// Changes only the local list; the service is not told, and the next load replaces the list with
// its reply.
void UnifiedBookmarksHubStore::dismissSuggestion(const QString& questionId) {
    suggestions_.erase(std::remove_if(suggestions_.begin(), suggestions_.end(),
                                      [&](const Json& s) { return json_kit::textForm(json_kit::valueAt(s, "question_id")) == questionId; }),
                       suggestions_.end());
    emit changed();
}

QCoro::Task<int> UnifiedBookmarksHubStore::removeSelected() {
    QPointer<UnifiedBookmarksHubStore> self(this);
    // Taken before the wait, so the request covers the selection as it stood at the call; ids
    // picked while waiting are not sent but are cleared with the rest.
    const QStringList ids(selected_.begin(), selected_.end());
    auto task = service_->bulkRemove(ids);
    const int removed = co_await std::move(task);
    if (!self) co_return removed;
    // Whatever the count, the selection ends and the list is asked again: part of it may be gone.
    self->selected_.clear();
    self->load();
    co_return removed;
}

QCoro::Task<int> UnifiedBookmarksHubStore::removeOne(UnifiedBookmark bookmark) {
    QPointer<UnifiedBookmarksHubStore> self(this);
    auto task = service_->bulkRemove({bookmark.id});
    const int removed = co_await std::move(task);
    // Nothing is read again when nothing was removed, so the list keeps its loaded pages instead
    // of falling back to the first.
    if (self && removed > 0) self->load();
    co_return removed;
}

QCoro::Task<int> UnifiedBookmarksHubStore::tagSelected(QStringList tags) {
    QPointer<UnifiedBookmarksHubStore> self(this);
    const QStringList ids(selected_.begin(), selected_.end());
    auto task = service_->bulkTag(ids, tags);
    const int updated = co_await std::move(task);
    // The count still reaches the caller when the store is gone; only the follow-up on its state
    // is skipped.
    if (!self) co_return updated;
    self->selected_.clear();
    self->load();
    co_return updated;
}

QStringList UnifiedBookmarksHubStore::selectedPracticeQuestionIds() const {
    QStringList questionIds;
    // Walks all loaded rows, not just the visible ones, so a selected question hidden by a local
    // filter is included. The ids follow the list's order, not the order of selection.
    for (const UnifiedBookmark& b : page_.bookmarks)
        if (selected_.contains(b.id) && b.isMcq() && b.questionId) questionIds.append(*b.questionId);
    return questionIds;
}

QCoro::Task<std::optional<QString>> UnifiedBookmarksHubStore::practiceSelected() {
    QPointer<UnifiedBookmarksHubStore> self(this);
    const QStringList questionIds = selectedPracticeQuestionIds();
    // Ends before the service is asked when the selection holds no usable question.
    if (questionIds.isEmpty()) co_return std::nullopt;
    auto task = service_->startBookmarkPractice(QStringLiteral("practice"), questionIds,
                                                QStringLiteral("%1 bookmarks").arg(questionIds.size()));
    std::optional<QString> id = co_await std::move(task);
    // A missing or empty id keeps the selection, so the user can try again without picking the
    // rows anew.
    if (self && id && !id->isEmpty()) self->clearSelection();
    co_return id;
}
