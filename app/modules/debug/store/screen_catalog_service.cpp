/*
 * Merges the screen registry with overrides that live in memory, are saved as one JSON object in
 * the preferences and are exchanged with the server. The first all() loads the saved overrides and
 * starts a sync, which fetches the server's entries and, when no override is held and the seeded
 * mark is unset, sends the registry's entries and fetches again. Server calls need a stored token.
 * Their failures are logged and end up as a return value or a sync state, while revisionChanged
 * and syncStateChanged tell listeners to read again.
 */
#include "app/modules/debug/store/screen_catalog_service.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/api_service/api_service.h"
#include "app/modules/debug/store/debug_log.h"
#include "app/services/storage/preferences.h"

namespace {

// A missing key or a value of another type gives an empty string instead of an exception.
// contains() must come first, because operator[] on a const object requires the key to exist.
QString text(const Json& o, const char* key) {
    return o.contains(key) && o[key].is_string() ? QString::fromStdString(o[key].get<std::string>()) : QString();
}

// The route is passed separately because saved overrides hold it as the map key, while server
// items hold it in "route_name".
EnrichedScreenEntry entryFrom(const QString& route, const Json& o) {
    EnrichedScreenEntry e;
    e.routeName = route;
    e.screenClass = text(o, "widget_type");
    e.filePath = text(o, "file_path");
    e.displayName = text(o, "display_name");
    e.deepLink = text(o, "deep_link");
    e.category = text(o, "category");
    e.description = text(o, "description");
    return e;
}

// The keys must match those entryFrom() reads, or a saved override loses fields on the next load.
Json toJson(const EnrichedScreenEntry& e) {
    return Json{{"widget_type", e.screenClass.toStdString()}, {"file_path", e.filePath.toStdString()},
                {"display_name", e.displayName.toStdString()}, {"deep_link", e.deepLink.toStdString()},
                {"category", e.category.toStdString()}, {"description", e.description.toStdString()}};
}

Json payload(const EnrichedScreenEntry& e) {
    Json out = Json::object();
    for (const auto& [key, value] : e.toApiPayload()) out[key.toStdString()] = value.toStdString();
    return out;
}

}  // namespace

QString catalogSyncStateText(CatalogSyncState state) {
    static const char* names[] = {"idle", "syncing", "seeded", "error"};
    // The enum value is the index, so the names must keep the enum's order: seeded is 2 and gives
    // "CatalogSyncState.seeded".
    return QStringLiteral("CatalogSyncState.") + QString::fromLatin1(names[int(state)]);
}

ScreenCatalogService& ScreenCatalogService::instance() {
    // Allocated once on the first call and never deleted, so no destructor runs at exit.
    static ScreenCatalogService* service = new ScreenCatalogService;
    return *service;
}

ScreenCatalogService::ScreenCatalogService(QObject* parent) : QObject(parent) {}

void ScreenCatalogService::resetForTests() {
    // Emits no signal and leaves the preferences alone. With loaded_ false, the next all() reads
    // the saved overrides and syncs again.
    overrides_.clear();
    revision_ = 0;
    state_ = CatalogSyncState::idle;
    message_.reset();
    loaded_ = false;
}

bool ScreenCatalogService::hasToken() {
    return !Preferences::instance().getString(QStringLiteral("token")).value_or(QString()).isEmpty();
}

void ScreenCatalogService::bump() { emit revisionChanged(++revision_); }

void ScreenCatalogService::setState(CatalogSyncState state, const QString& message) {
    // The message is set before the signal, so a listener that reads statusMessage() gets the new
    // text. A new message under an unchanged state emits nothing here; callers announce it with
    // bump().
    message_ = message;
    const bool changed = state != state_;
    state_ = state;
    if (changed) emit syncStateChanged(state_);
}

void ScreenCatalogService::loadOverrides() {
    try {
        const QString raw = Preferences::instance().getString(QString::fromLatin1(kOverridesKey)).value_or(QString());
        if (!raw.isEmpty()) {
            const Json map = json_kit::parse(raw.toUtf8());
            if (map.is_object())
                for (const auto& [route, value] : map.items())
                    if (value.is_object()) overrides_.insert(QString::fromStdString(route), entryFrom(QString::fromStdString(route), value));
        }
    } catch (const std::exception& e) {
        qCDebug(lcDebugTools).noquote() << QStringLiteral("[screen_catalog] hydrate failed: ") + QString::fromUtf8(e.what());
    }
    // Set after a failed parse too, so unreadable text is not parsed again on each all().
    loaded_ = true;
}

void ScreenCatalogService::persistOverrides() {
    Json map = Json::object();
    for (auto it = overrides_.cbegin(); it != overrides_.cend(); ++it) map[it.key().toStdString()] = toJson(it.value());
    if (!Preferences::instance().setString(QString::fromLatin1(kOverridesKey), QString::fromStdString(map.dump())))
        qCDebug(lcDebugTools).noquote() << QStringLiteral("[screen_catalog] persist failed: preferences not written");
}

QCoro::Task<QList<EnrichedScreenEntry>> ScreenCatalogService::all() {
    if (!loaded_) {
        // This sets loaded_ before the sync starts. The task runs at once up to its first
        // suspension and emits signals on the way, so a listener calling all() from one of them
        // does not start a second sync.
        loadOverrides();
        startTask("ScreenCatalogService.refreshAndMaybeAutoSeed", refreshAndMaybeAutoSeed());
    }
    QList<EnrichedScreenEntry> out;
    for (const EnrichedScreenEntry& e : ScreenRegistry::allEnriched()) {
        const auto it = overrides_.constFind(e.routeName);
        // Only these four texts come from the override; its class and file path are not used. An
        // override whose route the registry lacks does not appear in the list.
        out.append(it == overrides_.cend() ? e : e.mergeWith(it->category, it->deepLink, it->description, it->displayName));
    }
    co_return out;
}

QCoro::Task<bool> ScreenCatalogService::save(EnrichedScreenEntry entry) {
    // Replaces any earlier override of the route. The edit is kept and announced before the token
    // check and the request, so false means only that the server did not take it.
    overrides_.insert(entry.routeName, entry);
    bump();
    persistOverrides();
    if (!hasToken()) co_return false;
    try {
        Json body = payload(entry);
        // Added for single edits only; seeding sends the bare payloads.
        body["last_edited_via"] = kEditedVia;
        ApiService api;
        auto send = api.upsertScreenCatalogEntry(body);
        const std::optional<HttpReply> reply = co_await std::move(send);
        co_return reply && reply->statusCode == 200;
    } catch (const std::exception& e) {
        qCDebug(lcDebugTools).noquote() << QStringLiteral("[screen_catalog] upsert failed: ") + QString::fromUtf8(e.what());
        co_return false;
    }
}

QCoro::Task<void> ScreenCatalogService::refresh() {
    if (!hasToken()) co_return;
    // A sync runs in the background: the service may be gone when the reply arrives.
    QPointer<ScreenCatalogService> self(this);
    try {
        ApiService api;
        auto fetch = api.fetchScreenCatalog();
        const std::optional<HttpReply> reply = co_await std::move(fetch);
        if (!self) co_return;
        // Thrown so that the handler below logs it; the overrides stay as they were.
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode != 200) co_return;
        const Json body = json_kit::parse(reply->body);
        if (!body.is_object() || !body.contains("data") || !body["data"].is_object()) co_return;
        const Json& data = body["data"];
        if (!data.contains("entries") || !data["entries"].is_array()) co_return;
        // Cleared only once the reply has passed the checks above, so a malformed answer keeps the
        // old entries. An empty "entries" array does empty the map, which the sync then takes as
        // an empty backend.
        overrides_.clear();
        for (const Json& item : data["entries"]) {
            if (!item.is_object()) continue;
            const QString route = text(item, "route_name");
            // Items without a route are skipped, and of two with the same route the later wins.
            if (!route.isEmpty()) overrides_.insert(route, entryFrom(route, item));
        }
        persistOverrides();
        bump();
    } catch (const std::exception& e) {
        qCDebug(lcDebugTools).noquote() << QStringLiteral("[screen_catalog] refresh failed: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<ScreenCatalogService::SeedResult> ScreenCatalogService::seedBackend() {
    // The default status 0 stands for "no token"; refreshAndMaybeAutoSeed() turns it into the
    // sign-in message.
    if (!hasToken()) co_return SeedResult{};
    Json entries = Json::array();
    for (const EnrichedScreenEntry& e : ScreenRegistry::allEnriched()) entries.push_back(payload(e));
    const int sent = int(entries.size());
    try {
        ApiService api;
        auto seed = api.seedScreenCatalog(entries);
        const std::optional<HttpReply> reply = co_await std::move(seed);
        if (!reply) throw std::runtime_error("timed out");
        if (reply->statusCode != 200) {
            qCDebug(lcDebugTools).noquote() << QStringLiteral("[screen_catalog] seed status=") + QString::number(reply->statusCode) +
                                      QStringLiteral(" body=") + QString::fromUtf8(reply->body);
            // The fields are status, skipped, total, upserted, in that order. The HTTP status is
            // passed on so the caller can pick its message.
            co_return SeedResult{reply->statusCode, 0, sent, 0};
        }
        const Json body = json_kit::parse(reply->body);
        const Json data = body.is_object() && body.contains("data") && body["data"].is_object() ? body["data"] : Json::object();
        // A count that is present but not a whole number makes the reply unreadable, like any
        // other malformed answer.
        auto count = [&](const char* key, int fallback) {
            // Null counts as absent: without "total" the number of entries sent is used, without
            // the others 0.
            if (!data.contains(key) || data[key].is_null()) return fallback;
            if (!data[key].is_number_integer()) throw std::runtime_error(std::string("\"") + key + "\" is not an integer");
            return data[key].get<int>();
        };
        co_return SeedResult{200, count("skipped", 0), count("total", sent), count("upserted", 0)};
    } catch (const std::exception& e) {
        qCDebug(lcDebugTools).noquote() << QStringLiteral("[screen_catalog] seed failed: ") + QString::fromUtf8(e.what());
        // -1 marks a missing or unreadable reply, apart from 0 and real HTTP codes.
        co_return SeedResult{-1, 0, 0, 0};
    }
}

QCoro::Task<void> ScreenCatalogService::forceReseed() {
    // Removing the mark permits seeding but does not force it: if overrides are held after the
    // fetch, the run ends as seeded without sending anything.
    Preferences::instance().remove(QString::fromLatin1(kSeededKey));
    auto run = refreshAndMaybeAutoSeed();
    co_await std::move(run);
}

QCoro::Task<void> ScreenCatalogService::refreshAndMaybeAutoSeed() {
    QPointer<ScreenCatalogService> self(this);
    try {
        setState(CatalogSyncState::syncing, QStringLiteral("Checking backend…"));
        bump();
        auto first = refresh();
        co_await std::move(first);
        if (!self) co_return;
        const bool seeded = Preferences::instance().getBool(QString::fromLatin1(kSeededKey)).value_or(false);
        // Seeding needs both an empty map and no mark. Empty with the mark set ends in an error
        // instead, so a backend that stays empty is not seeded on every start.
        if (!overrides_.isEmpty() || seeded) {
            if (!overrides_.isEmpty())
                setState(CatalogSyncState::seeded, QStringLiteral("Synced ") + QString::number(overrides_.size()) +
                                                       QStringLiteral(" screens from backend"));
            else
                setState(CatalogSyncState::error, QStringLiteral("Backend empty (seeded flag set — tap sync to retry)"));
        } else {
            // The state is still syncing, so only the text changes and bump() announces it.
            message_ = QStringLiteral("Seeding backend with ship-defaults…");
            bump();
            auto seed = seedBackend();
            const SeedResult r = co_await std::move(seed);
            if (!self) co_return;
            // A 200 with both counts at 0 does not count as seeded and falls through to the last
            // branch. With 0 upserted, 40 skipped and a total of 40 the text is "Backend already
            // had all 40 screens"; with 3 and 37 it is "Seeded 3 new screens (37 unchanged)".
            if (r.status == 200 && (r.upserted > 0 || r.skipped > 0)) {
                Preferences::instance().setBool(QString::fromLatin1(kSeededKey), true);
                setState(CatalogSyncState::seeded,
                         r.upserted == 0 ? QStringLiteral("Backend already had all ") + QString::number(r.total) + QStringLiteral(" screens")
                                         : QStringLiteral("Seeded ") + QString::number(r.upserted) + QStringLiteral(" new screens (") +
                                               QString::number(r.skipped) + QStringLiteral(" unchanged)"));
                // Fetches again so that overrides_, empty until now, holds what the server stored.
                auto again = refresh();
                co_await std::move(again);
                if (!self) co_return;
            } else if (r.status == 0) {
                setState(CatalogSyncState::error, QStringLiteral("Not signed in — login required"));
            } else if (r.status == 401 || r.status == 403) {
                setState(CatalogSyncState::error, QStringLiteral("Auth rejected — sign in again and retry"));
            } else if (r.status == 404) {
                setState(CatalogSyncState::error, QStringLiteral("API missing /screen-catalog — redeploy backend"));
            } else {
                // Also reached with -1, when the seed request threw.
                setState(CatalogSyncState::error,
                         QStringLiteral("Seed failed (HTTP ") + QString::number(r.status) + QStringLiteral(") — see logs"));
            }
        }
    } catch (const std::exception& e) {
        setState(CatalogSyncState::error, QStringLiteral("Sync error: ") + QString::fromUtf8(e.what()));
    }
    // Runs after success and after a caught error alike, so listeners also learn of a message that
    // changed without a state change.
    bump();
}
