/*
 * Keeps the state of the error book screen and turns the student's presses into requests and
 * practice sets. Most setters change a field and call `reload`, which runs `load`; that fills the
 * fields from the service in stages and emits `changed` after each. `loadGeneration_` and
 * `treeGeneration_` number the requests, so a late reply to an older one is dropped. The practice
 * methods return an outcome that either carries entries to open or a message to say, and
 * `practiceBusy_` and `bulkBusy_` hold off a second press. After an await the members are touched
 * once `self` shows that the store still exists.
 */
#include "app/modules/error_book/store/error_book_store.h"

#include <QHash>
#include <QRandomGenerator>
#include <algorithm>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/error_book/store/error_book_service.h"

namespace {

// 24 × 60 × 60 × 1000 milliseconds.
constexpr qint64 kErrorBookDayMs = 86'400'000;
// The ceiling for the entries requested in one practice fetch; `practiceIds` asks for this many
// outright.
constexpr int kErrorBookMaxSet = 500;

// The division drops the part of a day: 13 days and 23 hours count as 13. A `to` less than a day
// before `from` gives 0.
qint64 errorBookWholeDays(const QDateTime& from, const QDateTime& to) { return (to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) / kErrorBookDayMs; }

QString errorBookEntriesWord(qint64 n) { return n == 1 ? QStringLiteral("entry") : QStringLiteral("entries"); }

QList<ErrorBookEntry> errorBookByPriority(QList<ErrorBookEntry> list) {
    // Highest score first. The sort is stable, so entries with equal scores keep the order in
    // which they came.
    std::stable_sort(list.begin(), list.end(), [](const ErrorBookEntry& a, const ErrorBookEntry& b) { return a.priorityScore > b.priorityScore; });
    return list;
}

QList<ErrorBookEntry> errorBookHighPriority(const QList<ErrorBookEntry>& entries) {
    QList<ErrorBookEntry> out;
    for (const ErrorBookEntry& e : entries)
        if (e.priorityScore >= 80 && !e.isGraduated) out << e;
    return errorBookByPriority(out);
}

}  // namespace

// `scope_` and `scopeId_` are read from `args_`, not from the moved-from parameter. Members are
// initialised in the order of their declaration, so `args_` has to be declared before them.
ErrorBookStore::ErrorBookStore(ErrorBookService* service, Args args, QObject* parent)
    : QObject(parent), service_(service), args_(std::move(args)), scope_(args_.scope), scopeId_(args_.scopeId) {
    // Gives a number from 0 to `bound` - 1, the range `shuffled` relies on for valid positions.
    random_ = [](int bound) { return int(QRandomGenerator::global()->bounded(bound)); };
}

// The lower edge belongs to the band: 80 is high, 79 and 60 are medium, 59 is low.
QString ErrorBookStore::priorityBand(qint64 score) {
    if (score >= 80) return QStringLiteral("high");
    if (score >= 60) return QStringLiteral("medium");
    return QStringLiteral("low");
}

// Narrows the loaded entries by band without a request, which is why `setPriority` needs no
// reload.
QList<ErrorBookEntry> ErrorBookStore::shownEntries() const {
    if (!priority_) return entries_;
    QList<ErrorBookEntry> out;
    for (const ErrorBookEntry& e : entries_)
        if (priorityBand(e.priorityScore) == *priority_) out << e;
    return out;
}

int ErrorBookStore::activeFilterCount() const {
    // Each filter away from its neutral value adds one: source "mock" with the band "high" counts
    // 2. The status and the topic filter are not counted.
    return int(filterType_ != ErrorType::all) + int(sourceType_ != QLatin1String("all")) + int(priority_.has_value()) +
           int(sort_ != SortKind::priority);
}

QList<QPair<QString, qint64>> ErrorBookStore::topperRows(const TopperGap& gap) {
    QList<QPair<QString, qint64>> rows;
    for (auto it = gap.gap.cbegin(); it != gap.gap.cend(); ++it) rows.append({it.key(), it.value()});
    // Largest gap first, then cut to five. Equal gaps keep the order of the source map, and fewer
    // than five are all kept.
    std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return rows.mid(0, 5);
}

ErrorBookFilterDraft ErrorBookStore::filterDraft() const { return ErrorBookFilterDraft{filterType_, sourceType_, priority_, sort_}; }

QString ErrorBookStore::sourceName(const QString& source) {
    if (source == QLatin1String("mcq_bank")) return QStringLiteral("MCQ Bank");
    if (source == QLatin1String("mock")) return QStringLiteral("Mock exams");
    if (source == QLatin1String("quiz")) return QStringLiteral("Quiz");
    // A source without a wording here is shown by its raw key.
    return source;
}

QList<ErrorBookFilterChip> ErrorBookStore::activeFilterChips() const {
    // Uses the same four conditions as `activeFilterCount`, so the number of chips equals that
    // count. Each chip carries the value that `clearFilter` needs to undo it.
    QList<ErrorBookFilterChip> chips;
    if (filterType_ != ErrorType::all)
        chips.append({error_type::emoji(filterType_) + QLatin1Char(' ') + error_type::label(filterType_), ErrorBookFilterChip::Clears::type});
    if (sourceType_ != QLatin1String("all")) chips.append({sourceName(sourceType_), ErrorBookFilterChip::Clears::source});
    if (priority_) chips.append({QStringLiteral("Priority: ") + *priority_, ErrorBookFilterChip::Clears::priority});
    if (sort_ != SortKind::priority) chips.append({QStringLiteral("Sort: Most recent"), ErrorBookFilterChip::Clears::sort});
    return chips;
}

const QList<ErrorBookGroupByOption>& ErrorBookStore::groupByOptions() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QList<ErrorBookGroupByOption> options{
        {QStringLiteral("hierarchy"), QStringLiteral("Hierarchy"), QStringLiteral("Category → Subcategory → Topic. Mirrors how the subject is organised."),
         QStringLiteral("account_tree")},
        {QStringLiteral("topic"), QStringLiteral("Topic"), QStringLiteral("All errors grouped by topic — default view."), QStringLiteral("topic")},
        {QStringLiteral("subtopic"), QStringLiteral("Subtopic"), QStringLiteral("Topic → subtopic for deeper drill-down."), QStringLiteral("segment")},
        {QStringLiteral("mock"), QStringLiteral("Mock exam"), QStringLiteral("Mock series → individual mock → topic. Mock errors only."),
         QStringLiteral("assignment")},
        {QStringLiteral("source"), QStringLiteral("Source"), QStringLiteral("MCQ Bank practice vs Mock Exams."), QStringLiteral("source")},
        {QStringLiteral("priority"), QStringLiteral("Priority"), QStringLiteral("High → Medium → Low, worst errors first."), QStringLiteral("flag")},
        {QStringLiteral("graduation"), QStringLiteral("Graduation status"), QStringLiteral("Almost there → Started → Not started."),
         QStringLiteral("school")},
    };
    return options;
}

void ErrorBookStore::applyFilters(const ErrorBookFilterDraft& draft) {
    // All four fields are set before the single reload; going through the separate setters would
    // start several loads, each making the one before it stale.
    filterType_ = draft.type;
    // An empty source becomes "all" and an empty band becomes none, because the counts, chips and
    // empty state compare with exactly those neutral values.
    sourceType_ = draft.source.isEmpty() ? QStringLiteral("all") : draft.source;
    priority_ = draft.priority && !draft.priority->isEmpty() ? draft.priority : std::nullopt;
    sort_ = draft.sort;
    reload();
}

void ErrorBookStore::clearFilter(ErrorBookFilterChip::Clears which) {
    // Starts from the current filters, resets the one named and applies the result, so the other
    // three stay as they are.
    ErrorBookFilterDraft draft = filterDraft();
    switch (which) {
    case ErrorBookFilterChip::Clears::type: draft.type = ErrorType::all; break;
    case ErrorBookFilterChip::Clears::source: draft.source = QStringLiteral("all"); break;
    case ErrorBookFilterChip::Clears::priority: draft.priority.reset(); break;
    case ErrorBookFilterChip::Clears::sort: draft.sort = SortKind::priority; break;
    }
    applyFilters(draft);
}

bool ErrorBookStore::setGroupBy(const QString& key) {
    // Returns false when the key is empty or already in use, and then nothing is loaded or
    // emitted.
    if (key.isEmpty() || key == groupBy_) return false;
    groupBy_ = key;
    emit changed();
    startTask(QStringLiteral("error book tree load"), loadTree());
    return true;
}

// Counts over the loaded entries, not the whole book. One entry can raise several counts, for
// example a high-priority one that is also stale.
ErrorBookAggregates ErrorBookStore::aggregatesOf(const QList<ErrorBookEntry>& entries, const QDateTime& now) {
    ErrorBookAggregates a;
    for (const ErrorBookEntry& e : entries) {
        if (e.priorityScore >= 80) ++a.highPriority;
        // The last retry counts as the time the entry was last seen, or its creation if it was
        // never retried. With neither date valid the entry cannot be stale.
        const QDateTime seen = e.lastRetriedAt.isValid() ? e.lastRetriedAt : e.createdAt;
        if (seen.isValid() && errorBookWholeDays(seen, now) >= 14) ++a.stale;
        if (!e.isGraduated && e.retryStreak >= 2) ++a.almostGraduated;
        // Whole days are compared, so an entry that graduated 7 days and 23 hours ago still
        // counts, and at 8 full days it drops out.
        if (e.isGraduated && e.graduatedAt.isValid() && errorBookWholeDays(e.graduatedAt, now) <= 7) ++a.graduatedThisWeek;
    }
    return a;
}

ErrorBookEmptyState ErrorBookStore::emptyState() const {
    // A summary that has not loaded counts as no errors, the same as a total of 0.
    const bool hasErrors = summary_ && summary_->total > 0;
    // The order of the checks matters. The graduated view of an empty book gets its own words
    // first; a book with errors then blames the filter if one is set, and otherwise the scope is
    // clear. With a total of 12 and a band chosen, the answer is that no errors match.
    if (status_ == QLatin1String("graduated") && !hasErrors)
        return {QStringLiteral("No graduated errors yet — keep retrying!"),
                QStringLiteral("Once you nail a question two days in a row, it graduates and shows up here."), false};
    if (hasErrors && (filterType_ != ErrorType::all || status_ == QLatin1String("graduated") || priority_))
        return {QStringLiteral("No errors match this filter."), QStringLiteral("Try the All chip or switch the status above."), false};
    if (hasErrors) return {QStringLiteral("All clear in this scope. Nice work."), {}, false};
    return {QStringLiteral("No errors in your accessible subjects yet"),
            QStringLiteral("Every wrong answer here becomes a review-worthy note. Start practising and the first miss will land in this "
                           "book automatically."),
            true};
}

QCoro::Task<void> ErrorBookStore::load(bool forceRefresh) {
    QPointer<ErrorBookStore> self(this);
    QPointer<ErrorBookService> service = service_;
    // Takes a number for this run. A later call raises the counter, and this run then stops at its
    // next comparison without writing its replies.
    const int generation = ++loadGeneration_;
    // With a summary already on screen the load counts as a refresh; without one it is a first
    // load.
    if (summary_) refreshing_ = true;
    else loading_ = true;
    emit changed();
    // Signed out or without a service, both flags are cleared and the data already held stays as
    // it was.
    if (!service || service->token().isEmpty()) {
        loading_ = refreshing_ = false;
        emit changed();
        co_return;
    }
    ErrorBookListFilters filters{filterType_, filterTopic_, sourceType_, forceRefresh};
    // A QCoro task starts running when it is called, so these eight requests are under way
    // together before the first await. Awaiting each call where it is made would run them one
    // after another.
    auto summaryCall = service->summary(scope_, scopeId_, forceRefresh);
    auto listCall = service->list(100, scope_, scopeId_, sort_, status_, filters);
    auto impactCall = service->impact(scope_, scopeId_);
    auto heatmapCall = service->heatmap();
    auto decayCall = service->decayCandidates();
    auto topperCall = service->vsToppers(scope_, scopeId_);
    auto readingCall = service->readingRecommendations(scope_, scopeId_);
    auto conceptCall = service->byConcept(scope_, scopeId_);
    const std::optional<ErrorBookSummary> summary = co_await std::move(summaryCall);
    const ErrorBookListResult list = co_await std::move(listCall);
    const std::optional<ImpactSummary> impact = co_await std::move(impactCall);
    const QList<HeatmapDay> heatmap = co_await std::move(heatmapCall);
    const QList<ErrorBookEntry> decay = co_await std::move(decayCall);
    const std::optional<TopperGap> topper = co_await std::move(topperCall);
    const QList<ReadingRecommendation> reading = co_await std::move(readingCall);
    const QList<ConceptErrorGroup> concepts = co_await std::move(conceptCall);
    // A stale run leaves the loading flags alone too, since they now belong to the newer run.
    if (!self || generation != self->loadGeneration_) co_return;
    topper_ = topper;
    readingRecs_ = reading;
    conceptGroups_ = concepts;
    heatmapDays_ = heatmap;
    decay_ = decay;
    // The eight replies are written together with no await between them, so the screen does not
    // see a new summary beside old entries.
    summary_ = summary;
    entries_ = list.entries;
    listFailed_ = list.failed;
    impact_ = impact;
    loading_ = refreshing_ = false;
    // Depends on `entries_` having just been replaced.
    aggregates_ = aggregatesOf(entries_, Clock::now());
    // A book with 200 or more active entries switches to the grouped view; a smaller one leaves
    // the view as it is.
    if (!treeView_ && activeCount() >= 200) treeView_ = true;
    emit changed();
    if (treeView_) startTask(QStringLiteral("error book tree load"), loadTree());
    if (!service) co_return;
    // Fetched after the main parts have been announced, so the screen does not wait for the
    // hotspots.
    auto hotspotCall = service->hotspots(status_);
    const QList<TopicHotspot> hotspots = co_await std::move(hotspotCall);
    // Checked again after each later await, because a new load may have begun in the meantime.
    if (!self || generation != self->loadGeneration_) co_return;
    hotspots_ = hotspots;
    emit changed();
    // The patterns and the scopes belong to the whole book and load once there is something to
    // drill; the daily drill and topic mastery sections load their own.
    if (!service || activeCount() < 1) co_return;
    auto patternsCall = service->patterns();
    auto treeCall = service->scopesTree();
    const PatternsPayload found = co_await std::move(patternsCall);
    const ScopesTreeResult tree = co_await std::move(treeCall);
    if (!self || generation != self->loadGeneration_) co_return;
    scopesTree_ = tree;
    patterns_ = found;
    emit changed();
}

// Starts the load without waiting for it. Stored replies may answer the calls that use the cache.
void ErrorBookStore::reload() { startTask(QStringLiteral("error book reload"), load(false)); }

void ErrorBookStore::setStatus(const QString& status) {
    status_ = status;
    reload();
}

void ErrorBookStore::setFilterType(ErrorType type) {
    filterType_ = type;
    reload();
}

void ErrorBookStore::setSort(SortKind sort) {
    sort_ = sort;
    reload();
}

void ErrorBookStore::setSourceType(const QString& source) {
    // Keeps the neutral value in one form, as `applyFilters` does.
    sourceType_ = source.isEmpty() ? QStringLiteral("all") : source;
    reload();
}

// The list request carries no priority: the band narrows the loaded entries on this side.
void ErrorBookStore::setPriority(std::optional<QString> band) {
    priority_ = band && !band->isEmpty() ? band : std::nullopt;
    emit changed();
}

void ErrorBookStore::setFilterTopic(const QString& topic) {
    filterTopic_ = topic;
    emit changed();
}

// Moves between the scope the screen was opened with and its category. Returns true when the scope
// is now the one asked for, and false, with nothing changed, when there is no id for it.
bool ErrorBookStore::switchScope(ScopeKind kind) {
    if (kind == scope_) return true;
    const QString id = kind == args_.scope ? args_.scopeId : args_.categoryId;
    if (id.isEmpty()) return false;
    scope_ = kind;
    scopeId_ = id;
    reload();
    return true;
}

void ErrorBookStore::toggleSelect(const QString& entryId) {
    if (entryId.isEmpty()) return;
    // `removeOne` reports whether the id was there, so one call both tests and removes. An id is
    // in the selection at most once.
    if (!selectedIds_.removeOne(entryId)) selectedIds_ << entryId;
    emit changed();
}

void ErrorBookStore::clearSelection() {
    selectedIds_.clear();
    emit changed();
}

// Runs both bulk actions; `days` matters for snoozing alone. With an action under way, nothing
// selected or no service, the outcome has an empty message.
QCoro::Task<ErrorBookOutcome> ErrorBookStore::bulk(bool graduate, int days) {
    if (bulkBusy_ || selectedIds_.isEmpty() || !service_) co_return ErrorBookOutcome::say({});
    QPointer<ErrorBookStore> self(this);
    bulkBusy_ = true;
    emit changed();
    // A copy, because the student can change the selection while the request is running.
    const QStringList ids = selectedIds_;
    auto call = graduate ? service_->bulkGraduate(ids) : service_->bulkSnooze(days, ids);
    const std::optional<qint64> updated = co_await std::move(call);
    if (!self) co_return ErrorBookOutcome::say({});
    bulkBusy_ = false;
    if (!updated) {
        // Nothing was saved: the selection stays so the student can try again.
        emit changed();
        co_return ErrorBookOutcome::say(graduate ? QStringLiteral("Graduate failed — try again") : QStringLiteral("Snooze failed"));
    }
    selectedIds_.clear();
    emit changed();
    // A reload without force is enough here, because the service has dropped its cached replies
    // after the change.
    reload();
    // The wording follows the server's count, not the number selected: 1 gives "Graduated 1 entry"
    // and 3 gives "Graduated 3 entries".
    if (graduate)
        co_return ErrorBookOutcome::say(*updated < 1 ? QStringLiteral("Nothing to graduate (already graduated?)")
                                                : QStringLiteral("🎓 Graduated %1 %2").arg(*updated).arg(errorBookEntriesWord(*updated)));
    co_return ErrorBookOutcome::say(*updated < 1 ? QStringLiteral("Snooze failed") : QStringLiteral("💤 Snoozed %1 for %2 days").arg(*updated).arg(days));
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::bulkGraduate() {
    auto run = bulk(true, 0);
    co_return co_await std::move(run);
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::bulkSnooze(int days) {
    auto run = bulk(false, days);
    co_return co_await std::move(run);
}

// Fetches active entries of the current scope, highest priority first, whatever status and filters
// the screen shows. A failed request gives an empty list like a scope with none.
QCoro::Task<QList<ErrorBookEntry>> ErrorBookStore::activeEntries(int limit) {
    if (!service_) co_return QList<ErrorBookEntry>{};
    auto call = service_->list(limit, scope_, scopeId_, SortKind::priority, QStringLiteral("active"));
    const ErrorBookListResult result = co_await std::move(call);
    co_return result.entries;
}

// As many as the summary counts active, at most the largest set; 200 while the count is not
// known.
int ErrorBookStore::practiceAllLimit(qint64 active) { return active < 1 ? 200 : int(std::min<qint64>(active, kErrorBookMaxSet)); }

// One practice start at a time: a second press while the first set is loading does nothing.
QCoro::Task<ErrorBookOutcome> ErrorBookStore::practiceAll() {
    if (practiceBusy_) co_return ErrorBookOutcome::say({});
    QPointer<ErrorBookStore> self(this);
    practiceBusy_ = true;
    emit changed();
    // No summary is passed on as 0, which asks for 200. A count of 37 asks for 37, and 812 is held
    // to 500.
    auto fetch = activeEntries(practiceAllLimit(summary_ ? summary_->active : 0));
    const QList<ErrorBookEntry> entries = co_await std::move(fetch);
    if (!self) co_return ErrorBookOutcome::say({});
    // Released before the result is examined, so the next press works even when nothing was found.
    practiceBusy_ = false;
    emit changed();
    if (entries.isEmpty()) co_return ErrorBookOutcome::say(QStringLiteral("No active errors to practise in this scope."));
    co_return ErrorBookOutcome::open(entries, QStringLiteral("quizMeScreen.bulk"));
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::practiceHighPriority() {
    if (practiceBusy_) co_return ErrorBookOutcome::say({});
    QPointer<ErrorBookStore> self(this);
    // Starts from the entries already loaded, and a request is made just when both counts below
    // exceed what was picked.
    QList<ErrorBookEntry> picked = errorBookHighPriority(entries_);
    if (summary_ && picked.size() < summary_->active && picked.size() < aggregates_.highPriority) {
        practiceBusy_ = true;
        emit changed();
        auto fetch = activeEntries(std::min(aggregates_.highPriority, kErrorBookMaxSet));
        // The fetched entries are in priority order but can include lower scores, so they pass
        // through the same filter.
        const QList<ErrorBookEntry> more = errorBookHighPriority(co_await std::move(fetch));
        if (!self) co_return ErrorBookOutcome::say({});
        practiceBusy_ = false;
        emit changed();
        // An empty result, which a failed request gives as well, does not replace the entries
        // picked from the screen.
        if (!more.isEmpty()) picked = more;
    }
    if (picked.isEmpty()) co_return ErrorBookOutcome::say(QStringLiteral("No high-priority entries in this scope."));
    co_return ErrorBookOutcome::open(picked.mid(0, kErrorBookMaxSet), QStringLiteral("quizMeScreen.highPriority"));
}

ErrorBookOutcome ErrorBookStore::practiceAlmostGraduated() const {
    // Works from the loaded entries without a request, so it can return its outcome directly.
    QList<ErrorBookEntry> picked;
    for (const ErrorBookEntry& e : entries_)
        if (!e.isGraduated && e.retryStreak == 2) picked << e;
    if (picked.isEmpty()) return ErrorBookOutcome::say(QStringLiteral("Nothing close to graduating yet — keep retrying."));
    return ErrorBookOutcome::open(errorBookByPriority(picked), QStringLiteral("quizMeScreen.almostGraduated"));
}

QList<ErrorBookEntry> ErrorBookStore::shuffled(QList<ErrorBookEntry> entries, const RandomBelow& random) {
    // Walks from the last position down to 1 and swaps each with a random one from 0 up to itself.
    // For three entries it asks for a number below 3, then below 2. Lists of none or one skip the
    // loop.
    for (qsizetype i = entries.size() - 1; i > 0; --i) entries.swapItemsAt(i, random(int(i + 1)));
    return entries;
}

ErrorBookOutcome ErrorBookStore::practiceRandom() const {
    QList<ErrorBookEntry> open;
    for (const ErrorBookEntry& e : entries_)
        if (!e.isGraduated) open << e;
    if (open.isEmpty()) return ErrorBookOutcome::say(QStringLiteral("No active errors to practise in this scope."));
    // Shuffled first and cut after, so the ten can come from anywhere in the loaded list. With
    // fewer than ten open entries all are played.
    return ErrorBookOutcome::open(shuffled(open, random_).mid(0, 10), QStringLiteral("quizMeScreen.random"));
}

QList<ErrorBookEntry> ErrorBookStore::entriesFor(const QStringList& entryIds, const QList<ErrorBookEntry>& active) {
    // The lookup table lets the result follow the order of the ids instead of the order of
    // `active`.
    QHash<QString, ErrorBookEntry> byId;
    for (const ErrorBookEntry& e : active) byId.insert(e.id, e);
    // An id named twice plays once, where it was named last.
    QStringList order;
    // For a, b, a the order becomes b, a.
    for (const QString& id : entryIds) {
        order.removeAll(id);
        order << id;
    }
    QList<ErrorBookEntry> out;
    for (const QString& id : order)
        if (const auto it = byId.constFind(id); it != byId.constEnd()) out << *it;
    return out;
}

// Turns ids into full entries for a practice set, and serves the selection, the daily drill and
// both custom sets. An empty id list ends without a message, while ids that match nothing are
// answered with one.
QCoro::Task<ErrorBookOutcome> ErrorBookStore::practiceIds(QStringList ids, QString pageName) {
    if (ids.isEmpty() || !service_) co_return ErrorBookOutcome::say({});
    QPointer<ErrorBookStore> self(this);
    // The ids come from sets that reach past the scope on screen (the server's drills, the
    // selection kept across scopes), so they are looked up among the whole book's active entries.
    auto call = service_->list(kErrorBookMaxSet, ScopeKind::all, QString(), SortKind::priority, QStringLiteral("active"));
    const QList<ErrorBookEntry> active = (co_await std::move(call)).entries;
    if (!self) co_return ErrorBookOutcome::say({});
    const QList<ErrorBookEntry> picked = entriesFor(ids, active);
    if (picked.isEmpty()) co_return ErrorBookOutcome::say(QStringLiteral("Nothing to drill here right now."));
    co_return ErrorBookOutcome::open(picked, pageName);
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::bulkDrill() {
    if (selectedIds_.isEmpty()) co_return ErrorBookOutcome::say({});
    QPointer<ErrorBookStore> self(this);
    auto run = practiceIds(selectedIds_, QStringLiteral("quizMeScreen.bulk"));
    const ErrorBookOutcome outcome = co_await std::move(run);
    // Nothing found to drill: no word, and the selection stays for another action.
    if (!self || outcome.entries.isEmpty()) co_return ErrorBookOutcome::say({});
    // Cleared once there is a set to open, so the same entries do not stay marked after the drill
    // starts.
    selectedIds_.clear();
    emit changed();
    co_return outcome;
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::practiceDaily(QList<DailyDrillEntry> entries) {
    QStringList ids;
    // An empty drill needs no check here, since `practiceIds` ends at once for an empty list.
    for (const DailyDrillEntry& d : entries) ids << d.entryId;
    auto run = practiceIds(ids, QStringLiteral("quizMeScreen.daily"));
    co_return co_await std::move(run);
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::practiceByTopic(QString topic) {
    if (!service_) co_return ErrorBookOutcome::say({});
    QPointer<ErrorBookStore> self(this);
    // A fresh filter set carries just the topic, so the source and error type chosen on screen do
    // not narrow the practice.
    ErrorBookListFilters filters;
    filters.filterTopic = topic;
    auto call = service_->list(200, scope_, scopeId_, SortKind::priority, QStringLiteral("active"), filters);
    const ErrorBookListResult result = co_await std::move(call);
    if (!self) co_return ErrorBookOutcome::say({});
    if (result.entries.isEmpty()) co_return ErrorBookOutcome::say(QStringLiteral("No active errors in %1.").arg(topic));
    co_return ErrorBookOutcome::open(result.entries, QStringLiteral("quizMeScreen.topic"));
}

void ErrorBookStore::setTreeView(bool on) {
    treeView_ = on;
    emit changed();
    // Switching on loads the tree afresh; switching off keeps the last one in `grouped_`.
    if (on) startTask(QStringLiteral("error book tree load"), loadTree());
}

QCoro::Task<void> ErrorBookStore::loadTree() {
    QPointer<ErrorBookStore> self(this);
    QPointer<ErrorBookService> service = service_;
    if (!service || service->token().isEmpty()) co_return;
    // A tree already holding entries is refreshed in place, while an empty one shows its own
    // loading flag.
    if (grouped_.totalEntries > 0) refreshing_ = true;
    else treeLoading_ = true;
    emit changed();
    // A grouping picked while an older tree is on its way wins: the older reply is dropped.
    const int generation = ++treeGeneration_;
    // An unset band is sent as an empty string, which the service leaves out of the query.
    auto call = service->grouped(filterType_, groupBy_, priority_.value_or(QString()), sourceType_, status_, filterTopic_);
    const ErrorBookGroupedResult result = co_await std::move(call);
    if (!self || generation != self->treeGeneration_) co_return;
    grouped_ = result;
    treeLoading_ = refreshing_ = false;
    emit changed();
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::practiceQuizMeCard() {
    QPointer<ErrorBookStore> self(this);
    auto fetch = activeEntries(20);
    const QList<ErrorBookEntry> entries = co_await std::move(fetch);
    // Unlike `practiceAll`, finding nothing gives no message.
    if (!self || entries.isEmpty()) co_return ErrorBookOutcome::say({});
    co_return ErrorBookOutcome::open(entries, QStringLiteral("quizMeScreen"));
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::practiceCustomSet(QList<CustomSetEntry> set) {
    if (!service_ || practiceBusy_) co_return ErrorBookOutcome::say({});
    QPointer<ErrorBookStore> self(this);
    // Set before the await and released after it, so neither this set nor another practice that
    // checks the flag can start meanwhile.
    practiceBusy_ = true;
    QStringList ids;
    // The set carries ids, and `practiceIds` looks up the entries that are played.
    for (const CustomSetEntry& c : set) ids << c.entryId;
    auto run = practiceIds(ids, QStringLiteral("quizMeScreen.custom"));
    ErrorBookOutcome outcome = co_await std::move(run);
    if (self) self->practiceBusy_ = false;
    co_return outcome;
}

QCoro::Task<ErrorBookOutcome> ErrorBookStore::practiceScope(QStringList categoryIds, QStringList topicIds) {
    if (!service_ || practiceBusy_) co_return ErrorBookOutcome::say({});
    QPointer<ErrorBookStore> self(this);
    practiceBusy_ = true;
    // The server chooses up to 20 entries from the categories and topics; their ids are then
    // looked up by `practiceIds`. The flag covers both requests.
    auto build = service_->buildCustomSet(20, topicIds, categoryIds);
    const QList<CustomSetEntry> set = co_await std::move(build);
    if (!self) co_return ErrorBookOutcome::say({});
    QStringList ids;
    for (const CustomSetEntry& c : set) ids << c.entryId;
    auto run = practiceIds(ids, QStringLiteral("quizMeScreen.custom"));
    // A failed build leaves no ids, so this ends at once with an empty message, and the flag is
    // still released below.
    ErrorBookOutcome outcome = co_await std::move(run);
    if (self) self->practiceBusy_ = false;
    co_return outcome;
}
