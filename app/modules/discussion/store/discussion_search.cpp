/*
 * Runs the thread search from typed text to stored results. Typing only restarts a timer; when it
 * fires, or a filter or sort changes under a query of two or more characters, runSearch() records
 * the query, raises the generation and starts send(). Once the reply is in, send() compares its
 * generation with the current one before it writes any state, then signals the change. A query
 * enters the recent list, kept in the preferences, only after it succeeded.
 */
#include "app/modules/discussion/store/discussion_search.h"

#include <QPointer>
#include <QRegularExpression>
#include <QUrl>

#include "app/core/task_starter.h"
#include "app/modules/discussion/store/discussion_records.h"
#include "app/services/storage/preferences.h"

namespace dr = discussion_records;

DiscussionSearch::DiscussionSearch(HttpTransport* client, QObject* parent) : QObject(parent), api_(client) {
    debounce_.setSingleShot(true);
    debounce_.setInterval(kDebounceMs);
    connect(&debounce_, &QTimer::timeout, this, [this] { runSearch(pendingText_.trimmed()); });
    recent_ = Preferences::instance().getStringList(recentKey()).value_or(QStringList());
}

void DiscussionSearch::onQueryChanged(const QString& text) {
    pendingText_ = text;
    debounce_.start();
}

QString DiscussionSearch::requestPath(const QString& query) const {
    QString path = QStringLiteral("/discussion/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)) + QStringLiteral("&sort=") +
                   QString::fromLatin1(QUrl::toPercentEncoding(sort_));
    if (facultyOnly_) path += QStringLiteral("&has_faculty=true");
    if (aiOnly_) path += QStringLiteral("&has_ai=true");
    return path;
}

void DiscussionSearch::runSearch(const QString& query) {
    // A direct call cancels the waiting timer, so text typed just before it does not start a
    // second search.
    debounce_.stop();
    // Raised even for a query too short to send, so that a reply still under way cannot refill the
    // cleared results.
    const int generation = ++generation_;
    query_ = query;
    if (query.size() < 2) {
        results_.clear();
        total_ = 0;
        searchType_.clear();
        error_.clear();
        loading_ = false;
        emit changed();
        return;
    }
    loading_ = true;
    error_.clear();
    emit changed();
    startTask(QStringLiteral("discussion search"), send(query, generation));
}

QCoro::Task<void> DiscussionSearch::send(QString query, int generation) {
    // The object may be deleted while the request is awaited, so this pointer is checked after
    // resuming, on success and on failure, before a member is touched.
    QPointer<DiscussionSearch> self(this);
    QList<Json> results;
    qint64 total = 0;
    QString type, error;
    try {
        auto call = api_.send("GET", requestPath(query), HttpHeaders{{"Content-Type", "application/json"}});
        const DiscussionReply r = co_await std::move(call);
        if (!self) co_return;
        const Json data = r.dataOf200("search failed");
        if (data.contains("results") && data["results"].is_array())
            for (const Json& hit : data["results"])
                if (hit.is_object()) results.append(hit);
        // Without a numeric total, the number of hits kept stands in: four entries of which three
        // are objects give 3.
        total = data.contains("total") && data["total"].is_number() ? qint64(data["total"].get<double>()) : results.size();
        type = dr::text(data, "search_type");
    } catch (const std::exception& e) {
        if (!self) co_return;
        error = QString::fromStdString(e.what());
    }
    // A newer query (or a cleared one) has been asked meanwhile: this reply is stale.
    if (generation != generation_) co_return;
    loading_ = false;
    // A failed search empties the list, so hits of an earlier query do not stand beside the new
    // error.
    results_ = error.isEmpty() ? results : QList<Json>();
    total_ = error.isEmpty() ? total : 0;
    searchType_ = type;
    error_ = error;
    if (error.isEmpty()) persistRecent(query);
    emit changed();
}

void DiscussionSearch::setFilter(bool aiOnly, bool facultyOnly) {
    aiOnly_ = aiOnly;
    facultyOnly_ = facultyOnly;
    if (query_.size() >= 2) runSearch(query_);
    else emit changed();
}

void DiscussionSearch::setSort(const QString& key) {
    if (key.isEmpty() || key == sort_) return;
    sort_ = key;
    if (query_.size() >= 2) runSearch(query_);
    else emit changed();
}

QString DiscussionSearch::sortLabel(const QString& key) {
    if (key == QLatin1String("upvotes")) return QStringLiteral("Upvoted");
    if (key == QLatin1String("recent")) return QStringLiteral("Recent");
    if (key == QLatin1String("posts")) return QStringLiteral("Discussed");
    return QStringLiteral("Relevance");
}

bool DiscussionSearch::looksLikeDisplayId(const QString& query) {
    // Letter case is ignored and at least one character must follow the hyphen: "zvk-12a" matches,
    // "ZVK-" does not.
    static const QRegularExpression id(QStringLiteral("^ZVK-[A-Za-z0-9\\-]+$"), QRegularExpression::CaseInsensitiveOption);
    return id.match(query.trimmed()).hasMatch();
}

void DiscussionSearch::persistRecent(const QString& query) {
    const QString q = query.trimmed();
    if (q.isEmpty()) return;
    QStringList list = Preferences::instance().getStringList(recentKey()).value_or(QStringList());
    // Removing the query first moves a repeat to the front: with a, b, c stored, searching c gives
    // c, a, b.
    list.removeAll(q);
    list.prepend(q);
    while (list.size() > kMaxRecent) list.removeLast();
    // The copy in memory changes only when the write succeeded, so the two do not drift apart
    // here.
    if (Preferences::instance().setStringList(recentKey(), list)) recent_ = list;
}
