/*
 * Talks to the platform's search endpoints and keeps the list of recent queries in the local
 * preferences. Requests that want data go through successReply(), which checks the status and the
 * "success" flag and catches exceptions in one place; deletions, read marks and click logs are
 * sent directly and their outcome is dropped. Only the main search falls back on the offline index
 * when the server gives no usable object. Without a token no request is sent.
 */
#include "app/services/search/global_search_service.h"

#include <QLoggingCategory>
#include <algorithm>
#include <QPointer>

#include "app/helpers/http/http_message.h"
#include "app/services/search/offline_search_index.h"
#include "app/services/storage/preferences.h"

Q_LOGGING_CATEGORY(lcGlobalSearch, "pelskora.search")

namespace {
// All requests of this file are built here, so the switched-off retry and the explicit time limit
// hold for each of them.
PlatformRequest globalSearchRequest(QByteArray method, QString path, qint64 timeoutMs, QByteArray body = {}) {
    PlatformRequest r;
    r.method = std::move(method);
    r.path = std::move(path);
    r.timeoutMs = timeoutMs;
    r.body = std::move(body);
    r.retrying = false;  // one request per call, with its own limit
    return r;
}

// No bucket becomes the word "all", both in the type of a search and in the bucket of a saved one.
QString globalSearchWire(const std::optional<SearchBucket>& bucket) {
    return bucket ? search_bucket::wireName(*bucket) : QStringLiteral("all");
}

// The result may refer into `data`, so callers keep the decoded value in a local while they loop.
const Json& globalSearchArray(const Json& data, const char* key) { return json_kit::asArray(json_kit::valueAt(data, key)); }
}  // namespace

GlobalSearchService::GlobalSearchService(PlatformHttp http, OfflineSearchIndex* index, QObject* parent)
    : QObject(parent), http_(std::move(http)), index_(index) {}

QCoro::Task<std::optional<Json>> GlobalSearchService::successData(PlatformRequest request) const {
    auto task = successReply(std::move(request));
    co_return (co_await std::move(task)).data;
}

// Separates two facts: whether the server answered at all, and whether the answer was usable. A
// reply of 500 gives no data but counts as answered; no reply gives neither.
QCoro::Task<GlobalSearchService::Reached> GlobalSearchService::successReply(PlatformRequest request) const {
    bool answered = false;
    try {
        auto sent = http_.send(std::move(request));
        const std::optional<HttpReply> reply = co_await std::move(sent);
        // Set before any check, so an exception from decoding still reports an answer.
        answered = reply.has_value();
        if (!reply || reply->statusCode != 200) co_return Reached{std::nullopt, answered};
        const Json body = json_kit::parse(reply->body);
        const Json& success = json_kit::valueAt(body, "success");
        // The type is tested first because get<bool>() throws on other types; 1 or "true" do not
        // count as success.
        if (!success.is_boolean() || !success.get<bool>()) co_return Reached{std::nullopt, answered};
        // A missing "data" becomes a JSON null inside a filled optional, which is not the same as
        // nothing.
        co_return Reached{json_kit::valueAt(body, "data"), answered};
    } catch (const std::exception&) {
        co_return Reached{std::nullopt, answered};
    }
}

QCoro::Task<std::optional<SearchResults>> GlobalSearchService::search(QString query, std::optional<SearchBucket> bucket) {
    auto answer = searchAnswer(std::move(query), bucket);
    co_return (co_await std::move(answer)).results;
}

QCoro::Task<GlobalSearchService::Answer> GlobalSearchService::searchAnswer(QString query, std::optional<SearchBucket> bucket) {
    if (http_.token().isEmpty()) co_return Answer{};
    QPointer<GlobalSearchService> self(this);
    // Both texts go in with one arg() call. Chained calls would take the "%2" of an encoded comma,
    // "%2C", in the query for the second placeholder.
    const QString path = QStringLiteral("/v2/search?q=%1&type=%2&limit=20&sort=relevance")
                             .arg(PlatformHttp::q(query), PlatformHttp::q(globalSearchWire(bucket)));
    auto task = successReply(globalSearchRequest("GET", path, 15'000));
    const Reached reached = co_await std::move(task);
    // A good reply without hits ends here too; the offline index is not asked to fill it.
    if (reached.data && reached.data->is_object()) co_return Answer{SearchResults::fromJson(*reached.data)};
    // The service may have been destroyed during the wait, and the fallback reads its index, so
    // the guard comes first.
    if (!self) co_return Answer{std::nullopt, true, false, reached.answered};
    std::optional<SearchResults> offline = self->offlineFallback(query);
    const bool failed = !offline;
    co_return Answer{std::move(offline), failed, !failed, reached.answered};
}

std::optional<SearchResults> GlobalSearchService::offlineFallback(const QString& query) const {
    if (!index_) return std::nullopt;
    try {
        const QList<OfflineSearchHit> rows = index_->search(query);
        // No rows gives nothing rather than an empty result, so searchAnswer() reports a failure.
        if (rows.isEmpty()) return std::nullopt;
        SearchBucketResult mcq, bookmark;
        for (const OfflineSearchHit& row : rows) {
            SearchHit hit;
            hit.id = row.refId;
            hit.title = row.label;
            if (row.kind == QLatin1String("mcq_id")) {
                hit.bucket = SearchBucket::mcq;
                hit.mcqDisplayId = row.label;
                mcq.results.append(hit);
            } else if (row.kind == QLatin1String("bookmark")) {
                hit.bucket = SearchBucket::bookmark;
                hit.questionId = row.refId;
                bookmark.results.append(hit);
            }
        }
        SearchResults out;
        // The counts are set first because append() stores copies of the buckets. With 3 mcq_id
        // rows and no bookmarks the output has one group, of count 3.
        mcq.count = mcq.results.size();
        bookmark.count = bookmark.results.size();
        if (mcq.count > 0) out.grouped.append({SearchBucket::mcq, mcq});
        if (bookmark.count > 0) out.grouped.append({SearchBucket::bookmark, bookmark});
        out.totalCount = rows.size();
        return out;
    } catch (const std::exception& e) {
        qCDebug(lcGlobalSearch).noquote() << QStringLiteral("GlobalSearch offline fallback failed: ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

QCoro::Task<QList<AutocompleteSuggestion>> GlobalSearchService::autocomplete(QString prefix) {
    const QString trimmed = prefix.trimmed();
    QList<AutocompleteSuggestion> out;
    // Measured after trimming, so " a " has length 1 and sends nothing.
    if (trimmed.size() < 2 || http_.token().isEmpty()) co_return out;
    auto task = successData(globalSearchRequest("GET", QStringLiteral("/v2/search/autocomplete?prefix=%1&limit=8").arg(PlatformHttp::q(trimmed)), 4'000));
    const std::optional<Json> data = co_await std::move(task);
    if (!data) co_return out;
    // Entries that are not objects or have no value are skipped, so the list can be shorter than
    // the server's.
    for (const Json& e : globalSearchArray(*data, "suggestions"))
        if (e.is_object())
            if (AutocompleteSuggestion s = AutocompleteSuggestion::fromJson(e); !s.value.isEmpty()) out.append(s);
    co_return out;
}

QCoro::Task<QStringList> GlobalSearchService::getTrending() {
    QStringList out;
    if (http_.token().isEmpty()) co_return out;
    auto task = successData(globalSearchRequest("GET", QStringLiteral("/v2/search/trending"), 8'000));
    const std::optional<Json> data = co_await std::move(task);
    if (!data) co_return out;
    for (const Json& e : globalSearchArray(*data, "trending"))
        if (e.is_object())
            if (const QString q = json_kit::textForm(json_kit::valueAt(e, "q")); !q.isEmpty()) out.append(q);
    co_return out;
}

QCoro::Task<std::optional<TopicOverview>> GlobalSearchService::fetchTopicOverview(QString topic) {
    if (http_.token().isEmpty()) co_return std::nullopt;
    auto task = successData(globalSearchRequest("GET", QStringLiteral("/v2/search/topic-overview?topic=") + PlatformHttp::q(topic), 8'000));
    const std::optional<Json> data = co_await std::move(task);
    // A success without data arrives as JSON null, so a filled optional alone is not enough.
    if (!data || !data->is_object()) co_return std::nullopt;
    co_return TopicOverview::fromJson(*data);
}

QCoro::Task<QList<SavedSearch>> GlobalSearchService::getSaved() {
    QList<SavedSearch> out;
    if (http_.token().isEmpty()) co_return out;
    auto task = successData(globalSearchRequest("GET", QStringLiteral("/v2/search/saved"), 8'000));
    const std::optional<Json> data = co_await std::move(task);
    if (!data) co_return out;
    for (const Json& e : globalSearchArray(*data, "saved"))
        if (e.is_object()) out.append(SavedSearch::fromJson(e));
    co_return out;
}

QCoro::Task<bool> GlobalSearchService::saveSearch(QString query, std::optional<SearchBucket> bucket) {
    if (http_.token().isEmpty()) co_return false;
    const Json body{{"q", query.toStdString()}, {"bucket", globalSearchWire(bucket).toStdString()}};
    auto task = successData(globalSearchRequest("POST", QStringLiteral("/v2/search/saved"), 8'000, PlatformHttp::encode(body)));
    const std::optional<Json> data = co_await std::move(task);
    // Success alone counts; what the server put into "data" is not looked at.
    co_return data.has_value();
}

// Ends the same way whether the deletion worked or not, so a caller that needs certainty has to
// read getSaved() again.
QCoro::Task<void> GlobalSearchService::deleteSaved(QString id) {
    if (http_.token().isEmpty()) co_return;
    try {
        auto sent = http_.send(globalSearchRequest("DELETE", QStringLiteral("/v2/search/saved/") + PlatformHttp::seg(id), 6'000));
        co_await std::move(sent);
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> GlobalSearchService::markSavedRead(QString id) {
    if (http_.token().isEmpty()) co_return;
    try {
        auto sent = http_.send(globalSearchRequest("POST", QStringLiteral("/v2/search/saved/%1/read").arg(PlatformHttp::seg(id)), 6'000));
        co_await std::move(sent);
    } catch (const std::exception&) {
    }
}

QCoro::Task<void> GlobalSearchService::logClick(SearchBucket bucket, QString hitId, QString query) {
    if (http_.token().isEmpty()) co_return;
    const Json body{{"q", query.toStdString()}, {"bucket", search_bucket::wireName(bucket).toStdString()}, {"id", hitId.toStdString()}};
    // An exception is dropped here, so the caller of a click log never sees one.
    try {
        auto sent = http_.send(globalSearchRequest("POST", QStringLiteral("/v2/search/click"), 4'000, PlatformHttp::encode(body)));
        co_await std::move(sent);
    } catch (const std::exception&) {
    }
}

// The recent queries live in the local preferences alone and need no token; a list never stored
// reads as empty.
QStringList GlobalSearchService::getRecents() const {
    return http_.preferences().getStringList(QString::fromLatin1(kRecentsKey)).value_or(QStringList());
}

// The order matters: older spellings of the query are removed, the new one goes to the front, then
// the tail is cut. Pushing " heart " onto Heart, Lung gives heart, Lung.
void GlobalSearchService::pushRecent(const QString& query) {
    const QString q = query.trimmed();
    if (q.size() < 2) return;
    QStringList list = getRecents();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const QString& e) { return e.toLower() == q.toLower(); }), list.end());
    list.prepend(q);
    while (list.size() > kMaxRecents) list.removeLast();
    http_.preferences().setStringList(QString::fromLatin1(kRecentsKey), list);
}

void GlobalSearchService::clearRecents() { http_.preferences().remove(QString::fromLatin1(kRecentsKey)); }
