/*
 * Logs study events in SQLite and passes them to the offline queue in batches. recordSession
 * builds an event and recordEvent inserts the row that StudyEvent::toRowMap lays out; sync later
 * takes unsynced rows in id order, enqueues one request per batch and sets synced, which therefore
 * means handed to the queue, not received by the server. Rows stay in the table after that, so
 * minutes and totals still include them. The coroutines that query the table await initialize
 * first.
 */
#include "app/services/analytics/offline_analytics_service.h"

#include <QStringList>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/services/analytics/analytics_log.h"
#include "app/services/storage/app_database.h"
#include "app/services/sync/offline_queue.h"

namespace {

SQLite::Database& dbOfflineAnalyticsService() { return AppDatabase::instance().database(); }

// SUM over no rows gives one NULL row, hence the NULL check. An empty parameter is not bound and
// SQLite reads it as NULL, so an empty day matches nothing and gives 0.
qint64 countOf(const char* sql, const std::string& parameter = {}) {
    SQLite::Statement query(dbOfflineAnalyticsService(), sql);
    if (!parameter.empty()) query.bind(1, parameter);
    if (!query.executeStep() || query.getColumn(0).isNull()) return 0;
    return query.getColumn(0).getInt64();
}

// Column numbers are those of the select in sync, with the id at 0. Metadata that does not parse
// to an object is replaced by an empty one, so the event still goes out with its batch.
Json eventFromRow(SQLite::Statement& row) {
    Json metadata = json_kit::parse(row.getColumn(7).getString());
    if (metadata.is_discarded() || !metadata.is_object()) metadata = Json::object();
    Json event = Json::object();
    event["kind"] = row.getColumn(1).getString();
    event["content_type"] = row.getColumn(2).getString();
    event["content_id"] = row.getColumn(3).getString();
    event["started_at"] = row.getColumn(4).getString();
    event["ended_at"] = row.getColumn(5).getString();
    event["duration_sec"] = row.getColumn(6).getInt64();
    event["metadata"] = metadata;
    return event;
}

// Builds one placeholder per id, so three ids give IN (?,?,?), bound from 1. sync calls it with 1
// to 100 ids, never with an empty list.
void markSynced(const QList<qint64>& ids) {
    QStringList marks;
    for (int i = 0; i < ids.size(); ++i) marks << QStringLiteral("?");
    const QString sql = QStringLiteral("UPDATE offline_study_events SET synced = 1 WHERE id IN (%1)").arg(marks.join(QLatin1Char(',')));
    SQLite::Statement update(dbOfflineAnalyticsService(), sql.toStdString());
    for (int i = 0; i < ids.size(); ++i) update.bind(i + 1, static_cast<int64_t>(ids[i]));
    update.exec();
}

}  // namespace

OfflineAnalyticsService& OfflineAnalyticsService::instance() {
    static OfflineAnalyticsService service;
    return service;
}

QCoro::Task<void> OfflineAnalyticsService::initialize() {
    if (initialized_) co_return;
    SQLite::Database& database = dbOfflineAnalyticsService();
    database.exec(
        "CREATE TABLE IF NOT EXISTS offline_study_events ("
        "id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, content_type TEXT NOT NULL, "
        "content_id TEXT NOT NULL, started_at TEXT NOT NULL, ended_at TEXT NOT NULL, "
        "duration_sec INTEGER NOT NULL, iso_day TEXT NOT NULL, metadata_json TEXT NOT NULL, "
        "synced INTEGER NOT NULL DEFAULT 0)");
    database.exec("CREATE INDEX IF NOT EXISTS idx_offline_study_day ON offline_study_events (iso_day, synced)");
    database.exec("CREATE INDEX IF NOT EXISTS idx_offline_study_sync ON offline_study_events (synced)");
    // Set only after the statements above succeeded, so a failed setup is tried again on the next
    // call.
    initialized_ = true;
}

QCoro::Task<void> OfflineAnalyticsService::recordEvent(StudyEvent event) {
    auto init = initialize();
    co_await std::move(init);
    try {
        // The keys read below must all be set by toRowMap: operator[] on a const Json does not add
        // a missing key, and reading one is undefined.
        const Json row = event.toRowMap();
        SQLite::Statement insert(dbOfflineAnalyticsService(),
                                 "INSERT INTO offline_study_events (kind, content_type, content_id, started_at, ended_at, "
                                 "duration_sec, iso_day, metadata_json, synced) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0)");
        insert.bind(1, row["kind"].get<std::string>());
        insert.bind(2, row["content_type"].get<std::string>());
        insert.bind(3, row["content_id"].get<std::string>());
        insert.bind(4, row["started_at"].get<std::string>());
        insert.bind(5, row["ended_at"].get<std::string>());
        insert.bind(6, static_cast<int64_t>(row["duration_sec"].get<qint64>()));
        insert.bind(7, row["iso_day"].get<std::string>());
        insert.bind(8, row["metadata_json"].get<std::string>());
        insert.exec();
    } catch (const std::exception& e) {
        qCDebug(lcAnalytics).noquote() << QStringLiteral("OfflineAnalytics.recordEvent failed: ") + QString::fromUtf8(e.what());
    }
}

QCoro::Task<void> OfflineAnalyticsService::recordSession(QString contentId, QString contentType, QDateTime start, QDateTime end,
                                                         Json metadata) {
    StudyEvent event{QStringLiteral("study_session"), contentType, contentId, start, end, metadata};
    auto record = recordEvent(std::move(event));
    co_await std::move(record);
}

QCoro::Task<int> OfflineAnalyticsService::minutesForDay(QString isoDay) {
    auto init = initialize();
    co_await std::move(init);
    // Seconds are added up before the division: three sessions of 50 s make 150 s and give 2
    // minutes, where rounding each one down would give 0.
    const qint64 seconds = countOf("SELECT SUM(duration_sec) FROM offline_study_events WHERE iso_day = ?", isoDay.toStdString());
    co_return static_cast<int>(seconds / 60);
}

QCoro::Task<Json> OfflineAnalyticsService::debugSnapshot() {
    auto init = initialize();
    co_await std::move(init);
    Json out = Json::object();
    out["total_events"] = countOf("SELECT COUNT(*) FROM offline_study_events");
    out["unsynced_events"] = countOf("SELECT COUNT(*) FROM offline_study_events WHERE synced = 0");
    // The first ten characters of the local ISO time are its yyyy-MM-dd part, the form that isoDay
    // writes to iso_day.
    auto minutes = minutesForDay(Clock::now().toLocalTime().toString(Qt::ISODate).left(10));
    out["today_minutes"] = co_await std::move(minutes);
    co_return out;
}

QCoro::Task<int> OfflineAnalyticsService::sync() {
    auto init = initialize();
    co_await std::move(init);
    int total = 0;
    const QUrl url(EndPoints::api(QStringLiteral("/analytics/batch")));
    // With 230 unsynced rows the batches hold 100, 100 and 30, the fourth select finds none and
    // the result is 230; with 1200, five batches take 500 and the other 700 wait for the next
    // call.
    for (int batch = 0; batch < kMaxBatchesPerSync; ++batch) {
        SQLite::Statement select(dbOfflineAnalyticsService(),
                                 "SELECT id, kind, content_type, content_id, started_at, ended_at, duration_sec, metadata_json "
                                 "FROM offline_study_events WHERE synced = 0 ORDER BY id ASC LIMIT ?");
        select.bind(1, kBatchSize);
        QList<qint64> ids;
        Json events = Json::array();
        while (select.executeStep()) {
            ids << select.getColumn(0).getInt64();
            events.push_back(eventFromRow(select));
        }
        if (ids.isEmpty()) break;
        const QString key = QStringLiteral("analytics_batch_%1_%2").arg(ids.first()).arg(ids.last());
        OfflineQueue::instance().enqueue(key, QueuedMethod::post, QString::fromLatin1(OfflineQueue::kBackgroundTag), url,
                                         Json{{"events", events}}, OfflineQueue::signedHeaders());
        // Must follow enqueue and come before the next select: if enqueue throws, the rows stay
        // unsynced, and without the mark the next round would read the same rows again.
        markSynced(ids);
        total += ids.size();
    }
    co_return total;
}
