/*
 * Picks a side for a write conflict and keeps a record of it. The entity type is checked first,
 * then the versions, then the update times, each step reached only when the one before settles
 * nothing. Deciding and logging are separate calls, and neither calls the other.
 */
#include "app/services/sync/conflict_resolver.h"

#include <QDateTime>
#include <stdexcept>

#include "app/helpers/clock.h"
#include "app/services/storage/box.h"
#include "app/services/storage/secure_hive.h"
#include "app/services/sync/sync_log.h"

namespace {
// A null version counts as 0, so a local copy without one loses to a server copy at version 1.
qint64 versionOf(const Json& map) {
    const Json& v = json_kit::valueAt(map, "version");
    if (v.is_null()) return 0;
    if (!v.is_number_integer()) throw std::runtime_error("\"version\" is not an integer");
    return v.get<qint64>();
}

// An unusable time falls back to the 1970 epoch, so two copies without one tie and the local copy
// stays.
QDateTime updatedAtOf(const Json& map) {
    const Json& v = json_kit::valueAt(map, "updated_at");
    const QDateTime epoch = QDateTime::fromMSecsSinceEpoch(0, Qt::UTC);
    if (!v.is_string()) return epoch;
    const QDateTime parsed = QDateTime::fromString(json_kit::toQString(v.get<std::string>()), Qt::ISODateWithMs);
    return parsed.isValid() ? parsed : epoch;
}
}  // namespace

ConflictResolution ConflictResolver::resolve(const QString& entityType, const Json& local, const Json& server) {
    static const QStringList alwaysLocal{QStringLiteral("mcq_answer"), QStringLiteral("vozaza_review"),
                                         QStringLiteral("error_book_review"), QStringLiteral("bookmark")};
    // Returns before the versions are read, so a malformed version cannot throw for these types.
    if (alwaysLocal.contains(entityType)) return ConflictResolution::keepLocal();
    const qint64 localVersion = versionOf(local);
    const qint64 serverVersion = versionOf(server);
    if (serverVersion != localVersion)
        return serverVersion > localVersion ? ConflictResolution::keepServer() : ConflictResolution::keepLocal();
    return updatedAtOf(server) > updatedAtOf(local) ? ConflictResolution::keepServer() : ConflictResolution::keepLocal();
}

void ConflictResolver::logConflict(const QString& entityType, bool keptLocal, const Json& local, const Json& server) {
    try {
        Box& log = SecureHive::openBox(QStringLiteral("conflict_log"));
        // Two conflicts in one millisecond must not share a key.
        static qint64 lastKey = 0;
        qint64 key = Clock::nowMs() * 1000;
        // After key 5000, a second conflict in millisecond 5 gets 5001; if the clock is set back,
        // keys still continue upward from the last one.
        if (key <= lastKey) key = lastKey + 1;
        lastKey = key;
        Json record = Json::object();
        record["type"] = json_kit::toStd(entityType);
        record["local"] = local;
        record["server"] = server;
        record["kept_local"] = keptLocal;
        record["at"] = json_kit::toStd(Clock::now().toLocalTime().toString(Qt::ISODateWithMs));
        log.put(QString::number(key), record);
    } catch (const std::exception& e) {
        qCDebug(lcSync).noquote() << "[ConflictResolver] logConflict failed:" << e.what();
    }
}
