#include "app/services/community/discussion_count_cache.h"

#include <cmath>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/models/json_kit.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"

namespace {

const QString kPrefKey = QStringLiteral("discussion_count_cache_v1");

int truncatedCount(const Json& v) {
    if (v.is_number_integer()) return int(v.get<qint64>());
    if (v.is_number_float() && std::isfinite(v.get<double>())) return int(std::trunc(v.get<double>()));
    return 0;
}

}  // namespace

DiscussionCountCache::DiscussionCountCache(QObject* parent) : QObject(parent) {}

void DiscussionCountCache::resetForTests() {
    entries_.clear();
    loaded_ = false;
    ++persistGeneration_;
}

bool DiscussionCountCache::fresh(const Entry& e, const QDateTime& now) const {
    return e.fetchedAt.isValid() && e.fetchedAt.msecsTo(now) <= kFreshSec * 1000;
}

std::optional<int> DiscussionCountCache::peek(const QString& questionId) const {
    const auto it = entries_.constFind(questionId);
    if (it == entries_.constEnd() || !fresh(*it, Clock::now())) return std::nullopt;
    return it->count;
}

void DiscussionCountCache::hydrateOnce() {
    if (loaded_) return;
    loaded_ = true;
    try {
        const std::optional<QString> stored = Preferences::instance().getString(kPrefKey);
        if (!stored) return;
        const Json all = json_kit::parse(stored->toUtf8());
        if (!all.is_object()) return;
        for (auto it = all.begin(); it != all.end(); ++it) {
            if (!it.value().is_object()) return;
            Entry e;
            e.count = truncatedCount(it.value().value("count", Json(0)));
            const Json ts = it.value().value("ts", Json(0));
            e.fetchedAt = QDateTime::fromMSecsSinceEpoch(ts.is_number() ? ts.get<qint64>() : 0).toLocalTime();
            entries_.insert(QString::fromStdString(it.key()), e);
        }
    } catch (const std::exception&) {
        // A damaged stored form is given up; what was read before stays.
    }
}

QCoro::Task<QHash<QString, int>> DiscussionCountCache::fetchMany(QStringList questionIds, std::optional<QString> authToken) {
    QHash<QString, int> result;
    if (questionIds.isEmpty()) co_return result;
    hydrateOnce();
    const QDateTime now = Clock::now();
    QStringList missing;
    for (const QString& id : questionIds) {
        const auto it = entries_.constFind(id);
        if (it != entries_.constEnd() && fresh(*it, now)) result.insert(id, it->count);
        else if (!missing.contains(id)) missing << id;
    }
    if (missing.isEmpty()) co_return result;
    HttpRequest request;
    // Each id is encoded on its own, so a "," or "&" inside an id cannot split or extend the list.
    QStringList encoded;
    for (const QString& id : missing) encoded << QString::fromUtf8(QUrl::toPercentEncoding(id));
    request.url = QUrl(EndPoints::api(QStringLiteral("/discussion/counts")) + QStringLiteral("?question_ids=") + encoded.join(QLatin1Char(',')));
    if (authToken && !authToken->isEmpty()) request.headers.set(QStringLiteral("Authorization"), *authToken);
    try {
        HttpTransport* client = client_ ? client_ : &HttpTransport::current();
        // No time-out of its own; a minute bounds a call that never ends.
        auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, 60'000);
        const HttpReply reply = co_await std::move(call);
        if (reply.statusCode != 200) co_return result;
        const Json body = json_kit::parse(reply.body);
        // The parser answers a body that is not JSON with a discarded value instead of throwing;
        // such a reply says nothing about the counts, so it must not store every id as 0.
        if (body.is_discarded()) co_return result;
        const Json data = body.is_object() && body.contains("data") && body["data"].is_object() ? body["data"] : Json::object();
        for (const QString& id : missing) {
            const std::string key = id.toStdString();
            const int count = data.contains(key) && data[key].is_number() ? truncatedCount(data[key]) : 0;
            entries_.insert(id, Entry{count, now});
            result.insert(id, count);
        }
        persistLater();
    } catch (const std::exception&) {
        // The ids stay out of the answer; a later call asks again.
    }
    co_return result;
}

QCoro::Task<QHash<QString, int>> DiscussionCountCache::fetchManySignedIn(QStringList questionIds) {
    std::optional<QString> token;
    try {
        auto read = SecureTokenStore::instance().readToken();
        token = co_await std::move(read);
    } catch (const std::exception&) {
        token.reset();  // counted without a token rather than not at all
    }
    auto fetch = fetchMany(std::move(questionIds), token);
    co_return co_await std::move(fetch);
}

void DiscussionCountCache::invalidate(const QString& questionId) {
    entries_.remove(questionId);
    persistLater();
}

void DiscussionCountCache::invalidateIfStale(const QString& questionId) {
    const auto it = entries_.constFind(questionId);
    if (it == entries_.constEnd() || it->fetchedAt.msecsTo(Clock::now()) <= kStaleAfterSec * 1000) return;
    entries_.remove(questionId);
    persistLater();
}

void DiscussionCountCache::persistLater() {
    // A burst of changes is written once, kPersistDelayMs after its last change.
    const int generation = ++persistGeneration_;
    Clock::singleShot(kPersistDelayMs, this, [this, generation] {
        if (generation == persistGeneration_) persist();
    });
}

void DiscussionCountCache::persist() {
    Json all = Json::object();
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it)
        all[it.key().toStdString()] = Json{{"count", it->count}, {"ts", it->fetchedAt.toMSecsSinceEpoch()}};
    Preferences::instance().setString(kPrefKey, QString::fromStdString(all.dump()));
}
