/*
 * Turns edits, submits and bucket changes into searches and keeps the state the search page draws,
 * announcing updates through changed(). Edits wait on the app clock while submits go straight to
 * startSearch(), and both end in runSearch(), which fills the results, then the recents, then the
 * topic card. Two counters hold this together: pause_ lets only the latest edit's timers fire, and
 * generation_ lets only the latest search write its reply. The coroutines can outlive the store or
 * the service, so they check their guarded pointers after waiting, before touching members again.
 */
#include "app/modules/global_search/store/global_search_store.h"

#include "app/core/network/network_service.h"
#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/adaptive/adaptive_search.h"
#include "app/services/search/global_search_service.h"

GlobalSearchStore::GlobalSearchStore(GlobalSearchService* service, std::optional<SearchBucket> preselected, QObject* parent)
    : QObject(parent), service_(service), bucket_(preselected) {}

// Publishes the lists one at a time: recents come straight from the service and show first, then
// trending, then saved searches, which are not asked for until trending has answered.
QCoro::Task<void> GlobalSearchStore::loadLists() {
    QPointer<GlobalSearchStore> self(this);
    if (!service_) co_return;
    recents_ = service_->getRecents();
    emit changed();
    auto trending = service_->getTrending();
    QStringList t = co_await std::move(trending);
    if (!self || !service_) co_return;
    trending_ = t;
    emit changed();
    auto saved = service_->getSaved();
    QList<SavedSearch> s = co_await std::move(saved);
    if (!self) co_return;
    saved_ = s;
    emit changed();
}

// mid() stops at the end of the list, so with a limit of 5 and 3 trending queries all 3 are
// returned.
QStringList GlobalSearchStore::trendingShown() const { return trending_.mid(0, AdaptiveSearch::resultsPerType()); }

void GlobalSearchStore::onChanged(const QString& text) {
    text_ = text;
    // Each edit takes its own number and both timers below carry it. Typing "he" then "hea"
    // quickly gives 1 and 2; when the timers of 1 fire, pause_ is 2 and they do nothing.
    const int pause = ++pause_;
    const QString query = text.trimmed();
    if (query.size() < 2) {
        ++generation_;  // a reply still on its way no longer applies
        results_.reset();
        loading_ = false;
        clearFailure();
        suggestions_.clear();
        emit changed();
        return;
    }
    QPointer<GlobalSearchStore> self(this);
    Clock::singleShot(AdaptiveSearch::debounceMs(), this, [self, pause, text] {
        if (self && self->pause_ == pause) self->startSearch(text);
    });
    // The strip has its own shorter-lived request outside the generation count; it shares only the
    // pause number with the search.
    Clock::singleShot(kSuggestionDelayMs, this, [self, pause, query] {
        if (self && self->pause_ == pause) startTask(QStringLiteral("search autocomplete"), self->runAutocomplete(query));
    });
    emit changed();
}

void GlobalSearchStore::submit(const QString& text) {
    text_ = text;
    ++pause_;  // the pending pause would search the same text a second time
    startSearch(text);
}

// The new bucket is announced even when the query is too short to search; otherwise the same text
// is submitted again, since the results on hand belong to the old bucket.
void GlobalSearchStore::setBucket(std::optional<SearchBucket> bucket) {
    bucket_ = bucket;
    emit changed();
    if (trimmed().size() >= 2) submit(text_);
}

void GlobalSearchStore::takeSuggestion(const QString& value) {
    suggestions_.clear();
    emit changed();
    submit(value);
}

// Both counters move: pause_ drops timers not yet fired, and generation_ drops a reply already on
// its way, which would otherwise fill the emptied page.
void GlobalSearchStore::clear() {
    text_.clear();
    ++pause_;
    ++generation_;
    results_.reset();
    loading_ = false;
    clearFailure();
    suggestions_.clear();
    emit changed();
}

QString GlobalSearchStore::failureLine() const {
    // Being offline now is not enough: if the server did reply with a failure, the connection was
    // up for that search and the second line is the true one.
    if (!serverAnswered_ && NetworkService::instance().status() == ConnectionStatus::offline)
        return QStringLiteral("You're offline. Check your connection and try again.");
    return QStringLiteral("Something went wrong on our side. Please try again in a moment.");
}

void GlobalSearchStore::clearFailure() {
    failed_ = false;
    fromDevice_ = false;
    serverAnswered_ = false;
}

// The length is tested here as well because submit() does not test it. The generation is taken
// before the task starts, so the previous search is outdated from this moment.
void GlobalSearchStore::startSearch(const QString& query) {
    if (query.trimmed().size() < 2) return;
    const int generation = ++generation_;
    ++searchesStarted_;
    startTask(QStringLiteral("global search"), runSearch(query.trimmed(), generation));
}

QCoro::Task<void> GlobalSearchStore::runSearch(QString query, int generation) {
    QPointer<GlobalSearchStore> self(this);
    if (!service_) co_return;
    loading_ = true;
    clearFailure();
    // The old topic card goes before the request is sent, so it never stands beside the results of
    // another query.
    overview_.reset();
    emit changed();
    auto search = service_->searchAnswer(query, bucket_);
    GlobalSearchService::Answer answer = co_await std::move(search);
    if (!self || generation != generation_) co_return;  // closed, or a newer query has started
    // A reference into answer, which lives in the coroutine's frame and so stays valid across the
    // later wait.
    const std::optional<SearchResults>& reply = answer.results;
    loading_ = false;
    failed_ = answer.failed;
    fromDevice_ = answer.fromDevice;
    serverAnswered_ = answer.serverAnswered;
    results_ = reply;
    suggestions_.clear();
    emit changed();
    // A search the server failed is not one the student would want to pick again from the
    // recents, even when the device's index stood in; nor is the server asked for its topic.
    if (failed_ || fromDevice_) co_return;
    if (service_) {
        service_->pushRecent(query);
        recents_ = service_->getRecents();
        emit changed();
    }
    if (reply && reply->direct) emit directHit(*reply->direct);
    if (!service_) co_return;
    auto overview = service_->fetchTopicOverview(query);
    std::optional<TopicOverview> topic = co_await std::move(overview);
    // Checked a second time because the topic card has its own wait, during which a newer search
    // may have started.
    if (!self || generation != generation_) co_return;
    if (!topic && !overview_) co_return;  // no card before, none now: nothing to draw again
    overview_ = topic;
    emit changed();
}

QCoro::Task<void> GlobalSearchStore::runAutocomplete(QString prefix) {
    QPointer<GlobalSearchStore> self(this);
    if (!service_) co_return;
    auto ask = service_->autocomplete(prefix);
    QList<AutocompleteSuggestion> got = co_await std::move(ask);
    // Matched by text rather than by number: a reply for "hea" is dropped once the field holds
    // "heart", but still applies to "hea " because both sides are trimmed.
    if (!self || self->trimmed() != prefix) co_return;
    suggestions_ = got;
    emit changed();
}

QCoro::Task<void> GlobalSearchStore::clearRecents() {
    QPointer<GlobalSearchStore> self(this);
    if (service_) service_->clearRecents();
    if (!self) co_return;
    recents_.clear();
    emit changed();
}

// Returns false without asking the service when the query is under 2 characters. After a
// successful save the list is fetched again instead of being extended locally, and the result is
// returned even if the store has gone meanwhile.
QCoro::Task<bool> GlobalSearchStore::saveSearch() {
    QPointer<GlobalSearchStore> self(this);
    if (!service_ || trimmed().size() < 2) co_return false;
    auto save = service_->saveSearch(trimmed(), bucket_);
    const bool ok = co_await std::move(save);
    if (!self || !service_) co_return ok;
    if (ok) {
        auto saved = service_->getSaved();
        QList<SavedSearch> s = co_await std::move(saved);
        if (!self) co_return ok;
        saved_ = s;
        emit changed();
    }
    co_return ok;
}

QCoro::Task<void> GlobalSearchStore::deleteSaved(QString id) {
    QPointer<GlobalSearchStore> self(this);
    if (!service_) co_return;
    auto del = service_->deleteSaved(id);
    // The outcome of the delete is not examined; the list fetched next decides which rows remain.
    co_await std::move(del);
    if (!self || !service_) co_return;
    auto saved = service_->getSaved();
    QList<SavedSearch> s = co_await std::move(saved);
    if (!self) co_return;
    saved_ = s;
    emit changed();
}

// Keeps the first hit of each key and the order of the rest. A hit with a display id is never
// matched against one without, even when their texts agree.
QList<SearchHit> GlobalSearchStore::dedupErrors(const QList<SearchHit>& hits) {
    QList<SearchHit> out;
    QSet<QString> seen;
    for (const SearchHit& hit : hits) {
        QString key;
        // The prefix keeps ids and texts apart: id "12" becomes "mcq:12" and cannot collide with a
        // hit whose text is "12".
        if (hit.mcqDisplayId && !hit.mcqDisplayId->isEmpty()) key = QStringLiteral("mcq:") + *hit.mcqDisplayId;
        else key = (hit.questionText ? *hit.questionText : hit.title).trimmed();
        // Hits with no id and no text have nothing to compare, so they are all kept rather than
        // folded into one.
        if (!key.isEmpty()) {
            if (seen.contains(key)) continue;
            seen.insert(key);
        }
        out << hit;
    }
    return out;
}
