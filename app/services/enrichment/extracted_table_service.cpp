/*
 * Answers table look-ups by image URL from a hash in memory and sends one POST for whatever that
 * hash cannot answer. fetchMany drives the work: its first call with URLs loads the copy stored in
 * the preferences, then it splits the URLs into fresh and missing, and after a readable reply it
 * writes the whole hash back. peek reads the same hash without loading it, so it finds nothing
 * until a fetchMany call has filled it. Exceptions while loading or fetching end in a log line,
 * and the caller gets the tables found so far.
 */
#include "app/services/enrichment/extracted_table_service.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/models/json_kit.h"
#include "app/services/enrichment/enrichment_log.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

ExtractedTableService::ExtractedTableService(Preferences& preferences, QObject* parent) : QObject(parent), preferences_(preferences) {}

std::optional<ExtractedTableEntry> ExtractedTableService::peek(const QString& url) const {
    const auto found = cache_.constFind(url);
    // An age of exactly 7 days (604,800,000 ms) still counts as fresh. An older entry stays in the
    // hash, unseen, until a later fetch overwrites it.
    if (found == cache_.constEnd() || !isFresh(*found, Clock::nowMs())) return std::nullopt;
    return ExtractedTableEntry{found->markdown};
}

// The stored cache, once per run; a broken store leaves what was read before the fault.
void ExtractedTableService::hydrateOnce() {
    if (hydrated_) return;
    // Set before the read, so a stored cache that is empty or cannot be parsed is not tried again
    // in this run.
    hydrated_ = true;
    const QString stored = preferences_.getString(QString::fromLatin1(kPreferenceKey)).value_or(QString());
    if (stored.isEmpty()) return;
    try {
        const Json all = json_kit::parse(stored.toUtf8());
        if (!all.is_object()) return;
        for (const auto& [url, value] : all.items()) {
            if (!value.is_object()) continue;
            Entry e;
            e.markdown = QString::fromStdString(value.value("markdown", std::string()));
            e.confidence = value.value("confidence", 0.0);
            e.adminCurated = value.value("admin_curated", false);
            const qint64 at = value.value("fetched_at_ms", qint64(0));
            // A missing, zero or negative time is replaced by the present, which gives the entry a
            // full week from this load; kept as 0 it would already be expired.
            e.fetchedAtMs = at >= 1 ? at : Clock::nowMs();
            cache_.insert(QString::fromStdString(url), e);
        }
    } catch (const std::exception& e) {
        qCInfo(lcEnrichment).noquote() << "[extracted_tables] hydrate failed:" << e.what();
    }
}

// Writes every entry, expired ones included, over the previous stored value. A refused write is
// only logged, and the hash in memory goes on serving.
void ExtractedTableService::persist() {
    Json all = Json::object();
    for (auto it = cache_.constBegin(); it != cache_.constEnd(); ++it)
        all[it.key().toStdString()] = {{"markdown", it->markdown.toStdString()},
                                       {"confidence", it->confidence},
                                       {"admin_curated", it->adminCurated},
                                       {"fetched_at_ms", it->fetchedAtMs}};
    if (!preferences_.setString(QString::fromLatin1(kPreferenceKey), QString::fromStdString(all.dump())))
        qCInfo(lcEnrichment).noquote() << "[extracted_tables] persist failed: the preferences store refused the write";
}

QCoro::Task<QHash<QString, ExtractedTableEntry>> ExtractedTableService::fetchMany(QStringList urls, QString token) {
    QHash<QString, ExtractedTableEntry> result;
    if (urls.isEmpty()) co_return result;
    hydrateOnce();
    // One clock reading serves the whole call: it decides what is fresh and also dates the new
    // entries, so their week starts before the request is sent.
    const qint64 now = Clock::nowMs();
    QStringList missing;
    // A repeated URL is asked for once. For a, b, a with only b fresh, the result starts with b
    // and the request carries a single a.
    for (const QString& url : urls) {
        const auto found = cache_.constFind(url);
        if (found != cache_.constEnd() && isFresh(*found, now)) result.insert(url, {found->markdown});
        else if (!missing.contains(url)) missing << url;
    }
    if (missing.isEmpty()) co_return result;
    // The service may be destroyed while the request is under way, so after the await its members
    // are reached only through this pointer. The result is a local and is filled either way.
    QPointer<ExtractedTableService> self(this);
    Json list = Json::array();
    for (const QString& url : missing) list.push_back(url.toStdString());
    HttpHeaders headers{{"Content-Type", "application/json"}};
    if (!token.isEmpty()) headers.set(QStringLiteral("Authorization"), token);
    try {
        auto sent = resilient_http_shim::post(QUrl(EndPoints::api(QStringLiteral("/content/extracted-tables"))), headers,
                                              QByteArray::fromStdString(Json{{"image_urls", list}}.dump()));
        const HttpReply reply = co_await std::move(sent);
        if (reply.statusCode != 200) {
            qCDebug(lcEnrichment).noquote() << QStringLiteral("[extracted_tables] fetch status=%1").arg(reply.statusCode);
            co_return result;
        }
        const Json body = json_kit::parse(reply.body);
        if (!body.is_object()) throw std::runtime_error("the reply is not an object");
        const Json& data = valueAt(body, "data");
        const Json items = data.is_object() ? data.value("items", Json::object()) : Json::object();
        for (const QString& url : missing) {
            const Json& item = valueAt(items, url.toStdString().c_str());
            if (!item.is_object()) continue;
            Entry e;
            e.markdown = QString::fromStdString(item.value("markdown", std::string()));
            if (e.markdown.isEmpty()) continue;
            e.confidence = item.value("confidence", 0.0);
            // Compared with true instead of being read as a bool, so a value of another type
            // counts as false and does not end the loop by throwing.
            e.adminCurated = valueAt(item, "admin_curated") == true;
            e.fetchedAtMs = now;
            if (self) self->cache_.insert(url, e);
            result.insert(url, {e.markdown});
        }
        // Reached only when the loop ran to its end. If an item throws, those before it stay in
        // memory and in the result but are not stored until a later call gets here.
        if (self) self->persist();
    } catch (const std::exception& e) {
        qCInfo(lcEnrichment).noquote() << "[extracted_tables] fetch failed:" << e.what();
    }
    co_return result;
}
