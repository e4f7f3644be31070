/*
 * Turns queue entries into the JSON maps they are stored as and back again, makes changed copies
 * of them and ranks their priority. The reader and the writer meet only in the key strings, so a
 * key renamed in one has to be renamed in the other. Reading is lenient: a missing or oddly typed
 * value falls back to a default instead of failing.
 */
#include "app/services/sync/sync_queue_entry.h"

namespace {
// Text of any stored value; a missing or null value gives the fallback.
QString textOf(const Json& map, const char* key, const QString& fallback) {
    const Json& v = json_kit::valueAt(map, key);
    if (v.is_null()) return fallback;
    if (v.is_string()) return json_kit::toQString(v.get<std::string>());
    // A value that is neither text nor null is kept as its JSON text, so the number 42 reads as
    // "42".
    return json_kit::toQString(v.dump());
}

// A fraction is cut towards zero, so 12.9 reads as 12; text such as "5" counts as no number and
// gives the fallback.
qint64 integerOf(const Json& map, const char* key, qint64 fallback) {
    const Json& v = json_kit::valueAt(map, key);
    if (v.is_number_integer()) return v.get<qint64>();
    if (v.is_number_float()) return static_cast<qint64>(v.get<double>());
    return fallback;
}
}  // namespace

Json SyncQueueEntry::toMap() const {
    Json map = Json::object();
    map["id"] = json_kit::toStd(id);
    map["endpoint"] = json_kit::toStd(endpoint);
    map["method"] = json_kit::toStd(method);
    map["payload_json"] = json_kit::toStd(payloadJson);
    map["created_at_ms"] = createdAtMs;
    map["idempotency_key"] = json_kit::toStd(idempotencyKey);
    map["priority"] = json_kit::toStd(priority);
    map["retry_count"] = retryCount;
    map["max_retries"] = maxRetries;
    map["is_synced"] = isSynced;
    map["synced_at_ms"] = syncedAtMs;
    // Left out when unset, so that fromMap gives back an unset error and not an empty one.
    if (lastError) map["last_error"] = json_kit::toStd(*lastError);
    map["owner_id"] = json_kit::toStd(ownerId);
    return map;
}

SyncQueueEntry SyncQueueEntry::fromMap(const Json& map) {
    SyncQueueEntry e;
    e.id = textOf(map, "id", QString());
    e.endpoint = textOf(map, "endpoint", QString());
    e.method = textOf(map, "method", QStringLiteral("POST"));
    e.payloadJson = textOf(map, "payload_json", QString());
    e.createdAtMs = integerOf(map, "created_at_ms", 0);
    e.idempotencyKey = textOf(map, "idempotency_key", QString());
    e.priority = textOf(map, "priority", QStringLiteral("normal"));
    e.retryCount = int(integerOf(map, "retry_count", 0));
    e.maxRetries = int(integerOf(map, "max_retries", 50));
    const Json& synced = json_kit::valueAt(map, "is_synced");
    // Only a JSON true counts. The number 1 or the text "true" reads as not synced, which leaves
    // the entry pending while it is below its retry limit.
    e.isSynced = synced.is_boolean() && synced.get<bool>();
    e.syncedAtMs = integerOf(map, "synced_at_ms", 0);
    if (!json_kit::valueAt(map, "last_error").is_null()) e.lastError = textOf(map, "last_error", QString());
    e.ownerId = textOf(map, "owner_id", QString());
    return e;
}

// Only engaged fields are applied. `lastError` has two layers: an unset outer one keeps the old
// error, while an outer one holding nullopt clears it.
SyncQueueEntry SyncQueueEntry::copyWith(const Changes& changes) const {
    SyncQueueEntry copy = *this;
    if (changes.isSynced) copy.isSynced = *changes.isSynced;
    if (changes.lastError) copy.lastError = *changes.lastError;
    if (changes.retryCount) copy.retryCount = *changes.retryCount;
    if (changes.syncedAtMs) copy.syncedAtMs = *changes.syncedAtMs;
    return copy;
}

// The match is case-sensitive, so "Critical" ranks 2, behind "normal".
int SyncQueueEntry::priorityRank() const {
    if (priority == QLatin1String("critical")) return 0;
    if (priority == QLatin1String("normal")) return 1;
    return 2;
}
