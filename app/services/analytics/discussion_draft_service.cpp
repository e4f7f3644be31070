#include "app/services/analytics/discussion_draft_service.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/services/analytics/analytics_log.h"
#include "app/services/storage/app_database.h"
#include "app/services/sync/offline_queue.h"

namespace {

SQLite::Database& db() { return AppDatabase::instance().database(); }

QString textColumn(SQLite::Statement& row, int index) {
    const SQLite::Column column = row.getColumn(index);
    return column.isNull() ? QString() : QString::fromStdString(column.getString());
}

DiscussionDraft rowToDraft(SQLite::Statement& row) {
    DiscussionDraft draft;
    draft.id = row.getColumn(0).getInt64();
    draft.kind = textColumn(row, 1);
    draft.title = textColumn(row, 2);
    draft.body = textColumn(row, 3);
    draft.parentId = textColumn(row, 4);
    draft.questionId = textColumn(row, 5);
    draft.createdAt = QDateTime::fromMSecsSinceEpoch(row.getColumn(6).getInt64()).toLocalTime();
    draft.submitted = row.getColumn(7).getInt64() == 1;
    return draft;
}

#define DRAFT_COLUMNS "SELECT id, kind, title, body, parent_id, question_id, created_at, submitted FROM discussion_drafts "
constexpr const char* kAllNewestFirst = DRAFT_COLUMNS "ORDER BY created_at DESC, id DESC";
constexpr const char* kPendingOldestFirst = DRAFT_COLUMNS "WHERE submitted = 0 ORDER BY created_at ASC, id ASC";
#undef DRAFT_COLUMNS

}  // namespace

DiscussionDraftService& DiscussionDraftService::instance() {
    static DiscussionDraftService service;
    return service;
}

QCoro::Task<void> DiscussionDraftService::initialize() {
    if (!initialized_) {
        SQLite::Database& database = db();
        database.exec(
            "CREATE TABLE IF NOT EXISTS discussion_drafts ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, title TEXT, body TEXT NOT NULL, "
            "parent_id TEXT, question_id TEXT, created_at INTEGER NOT NULL, submitted INTEGER NOT NULL DEFAULT 0)");
        database.exec("CREATE INDEX IF NOT EXISTS idx_discussion_drafts_pending ON discussion_drafts (submitted, created_at)");
        initialized_ = true;
    }
    refreshCount();
    co_return;
}

void DiscussionDraftService::refreshCount() {
    if (!initialized_) return;
    SQLite::Statement count(db(), "SELECT COUNT(*) FROM discussion_drafts WHERE submitted = 0");
    const int pending = count.executeStep() && !count.getColumn(0).isNull() ? count.getColumn(0).getInt() : 0;
    if (pending == pendingCount_) return;
    pendingCount_ = pending;
    emit pendingCountChanged(pending);
}

QCoro::Task<qint64> DiscussionDraftService::save(QString body, QString parentId, QString questionId) {
    auto init = initialize();
    co_await std::move(init);
    SQLite::Statement insert(db(),
                             "INSERT INTO discussion_drafts (kind, title, body, parent_id, question_id, created_at, submitted) "
                             "VALUES (?, '', ?, ?, ?, ?, 0)");
    insert.bind(1, parentId.isEmpty() ? "new_thread" : "reply");
    insert.bind(2, body.toStdString());
    insert.bind(3, parentId.toStdString());
    insert.bind(4, questionId.toStdString());
    insert.bind(5, static_cast<int64_t>(Clock::nowMs()));
    insert.exec();
    const qint64 id = db().getLastInsertRowid();
    refreshCount();
    co_return id;
}

QList<DiscussionDraft> DiscussionDraftService::query(const char* sql) {
    QList<DiscussionDraft> drafts;
    SQLite::Statement select(db(), sql);
    while (select.executeStep()) drafts << rowToDraft(select);
    return drafts;
}

QCoro::Task<QList<DiscussionDraft>> DiscussionDraftService::listAll() {
    auto init = initialize();
    co_await std::move(init);
    co_return query(kAllNewestFirst);
}

QCoro::Task<QList<DiscussionDraft>> DiscussionDraftService::listPending() {
    auto init = initialize();
    co_await std::move(init);
    co_return query(kPendingOldestFirst);
}

QCoro::Task<void> DiscussionDraftService::markSubmitted(qint64 id) {
    auto init = initialize();
    co_await std::move(init);
    SQLite::Statement update(db(), "UPDATE discussion_drafts SET submitted = 1 WHERE id = ?");
    update.bind(1, static_cast<int64_t>(id));
    update.exec();
    refreshCount();
}

QUrl DiscussionDraftService::endpointFor(const DiscussionDraft& draft) {
    if (draft.kind == QLatin1String("reply") || draft.kind == QLatin1String("solution"))
        return QUrl(EndPoints::api(QStringLiteral("/discussion/") + EndPoints::encodeSegment(draft.parentId) + QStringLiteral("/reply")));
    return QUrl(EndPoints::api(QStringLiteral("/discussion")));
}

Json DiscussionDraftService::bodyFor(const DiscussionDraft& draft) {
    if (draft.kind == QLatin1String("new_thread"))
        return Json{{"title", draft.title.toStdString()}, {"body_html", draft.body.toStdString()}, {"question_id", draft.questionId.toStdString()}};
    if (draft.kind == QLatin1String("reply"))
        return Json{{"parent_id", draft.parentId.toStdString()}, {"body_html", draft.body.toStdString()}};
    if (draft.kind == QLatin1String("solution"))
        return Json{{"parent_id", draft.parentId.toStdString()}, {"body_html", draft.body.toStdString()}, {"is_solution", true}};
    return Json{{"body", draft.body.toStdString()}};
}

QCoro::Task<int> DiscussionDraftService::postPending() {
    auto pendingTask = listPending();
    const QList<DiscussionDraft> pending = co_await std::move(pendingTask);
    int queued = 0;
    for (const DiscussionDraft& draft : pending) {
        try {
            OfflineQueue::instance().enqueue(QStringLiteral("discussion_draft_%1").arg(draft.id), QueuedMethod::post,
                                             QStringLiteral("discussion_draft"), endpointFor(draft), bodyFor(draft),
                                             OfflineQueue::signedHeaders());
            SQLite::Statement update(db(), "UPDATE discussion_drafts SET submitted = 1 WHERE id = ?");
            update.bind(1, static_cast<int64_t>(draft.id));
            update.exec();
            ++queued;
        } catch (const std::exception& e) {
            qCDebug(lcAnalytics).noquote() << QStringLiteral("DiscussionDraftService post failed: ") + QString::fromUtf8(e.what());
        }
    }
    refreshCount();
    co_return queued;
}

void DiscussionDraftService::resetForTesting() {
    initialized_ = false;
    pendingCount_ = 0;
}
