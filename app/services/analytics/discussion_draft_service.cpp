/*
 * Stores unsent discussion posts and half-written text in one SQLite table and hands the posts to
 * the offline queue. The coroutines that use the table await initialize first, so the table and
 * its owner column exist on the current connection. Rows of kind 'unsent' are kept text, with the
 * screen's key in parent_id; the other kinds are posts, which go from save through listPending and
 * postPending into the queue. A row at submitted = 0 still waits, and refreshCount recounts such
 * posts after a change to them.
 */
#include "app/services/analytics/discussion_draft_service.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/services/analytics/analytics_log.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/preferences.h"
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
// Submitted drafts are listed too. IFNULL lets rows without an owner match the empty text that
// owner() gives when no user_id is stored; the id settles the order of drafts created in the same
// millisecond.
constexpr const char* kAllNewestFirst = DRAFT_COLUMNS "WHERE kind != 'unsent' AND IFNULL(owner_id, '') = ? ORDER BY created_at DESC, id DESC";
// Kept compose text ("unsent") is never handed to the queue; drafts of another account wait
// for that account's sign-in, as the queue's own rows do.
constexpr const char* kPendingOldestFirst =
    DRAFT_COLUMNS "WHERE submitted = 0 AND kind != 'unsent' AND IFNULL(owner_id, '') = ? ORDER BY created_at ASC, id ASC";
#undef DRAFT_COLUMNS

}  // namespace

DiscussionDraftService& DiscussionDraftService::instance() {
    static DiscussionDraftService service;
    return service;
}

QCoro::Task<void> DiscussionDraftService::initialize() {
    SQLite::Database& database = db();
    const quint64 connection = AppDatabase::instance().connectionNumber();
    if (preparedFor_ != connection) {
        database.exec(
            "CREATE TABLE IF NOT EXISTS discussion_drafts ("
            "id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, title TEXT, body TEXT NOT NULL, "
            "parent_id TEXT, question_id TEXT, created_at INTEGER NOT NULL, submitted INTEGER NOT NULL DEFAULT 0)");
        database.exec("CREATE INDEX IF NOT EXISTS idx_discussion_drafts_pending ON discussion_drafts (submitted, created_at)");
        bool hasOwner = false;
        // SQLite has no IF NOT EXISTS for an added column, so the column names (field 1 of
        // table_info) are searched first; a second ALTER TABLE for owner_id would throw. Rows
        // already there get a NULL owner.
        SQLite::Statement columns(database, "PRAGMA table_info(discussion_drafts)");
        while (columns.executeStep()) hasOwner = hasOwner || columns.getColumn(1).getString() == "owner_id";
        if (!hasOwner) database.exec("ALTER TABLE discussion_drafts ADD COLUMN owner_id TEXT");
        // Set last: if a statement above throws, the next call runs the whole setup again.
        preparedFor_ = connection;
    }
    refreshCount();
    co_return;
}

// Counts the same rows that kPendingOldestFirst lists, so the two conditions must change together.
// Before the first setup there may be no table, hence the early return; the signal goes out only
// when the number differs from the last one.
void DiscussionDraftService::refreshCount() {
    if (preparedFor_ == 0) return;
    SQLite::Statement count(db(), "SELECT COUNT(*) FROM discussion_drafts WHERE submitted = 0 AND kind != 'unsent' AND IFNULL(owner_id, '') = ?");
    count.bind(1, owner().toStdString());
    const int pending = count.executeStep() && !count.getColumn(0).isNull() ? count.getColumn(0).getInt() : 0;
    if (pending == pendingCount_) return;
    pendingCount_ = pending;
    emit pendingCountChanged(pending);
}

// The kind follows from the parent alone: an empty parentId with question 77 gives a new_thread
// row, while parent d:42 gives a reply whose parent_id keeps the prefix that endpointFor looks
// for.
QCoro::Task<qint64> DiscussionDraftService::save(QString body, QString parentId, QString questionId) {
    auto init = initialize();
    co_await std::move(init);
    SQLite::Statement insert(db(),
                             "INSERT INTO discussion_drafts (kind, title, body, parent_id, question_id, created_at, submitted, owner_id) "
                             "VALUES (?, '', ?, ?, ?, ?, 0, ?)");
    insert.bind(1, parentId.isEmpty() ? "new_thread" : "reply");
    insert.bind(2, body.toStdString());
    insert.bind(3, parentId.toStdString());
    insert.bind(4, questionId.toStdString());
    insert.bind(5, static_cast<int64_t>(Clock::nowMs()));
    insert.bind(6, owner().toStdString());
    insert.exec();
    // Read before refreshCount, whose signal may run slots that insert on this connection and
    // change the last row id.
    const qint64 id = db().getLastInsertRowid();
    refreshCount();
    co_return id;
}

// The signed-in account, as the offline queue names its rows' owners.
QString DiscussionDraftService::owner() { return Preferences::instance().getString(QStringLiteral("user_id")).value_or(QString()); }

// The statement passed in must have the owner as its one placeholder and select its columns in the
// order rowToDraft reads them.
QList<DiscussionDraft> DiscussionDraftService::query(const char* sql) {
    QList<DiscussionDraft> drafts;
    SQLite::Statement select(db(), sql);
    select.bind(1, owner().toStdString());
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

// The key prefixes are tested before the kind, because save stores such a draft as a reply: d:42
// goes to /discussion/thread/42/post, and without the first test it would take the reply address
// with the whole key as its id.
QUrl DiscussionDraftService::endpointFor(const DiscussionDraft& draft) {
    // A draft of a thread screen keeps the thread's key as its parent: it goes to that thread.
    if (draft.parentId.startsWith(QLatin1String("d:")))
        return QUrl(EndPoints::api(QStringLiteral("/discussion/thread/") + EndPoints::encodeSegment(draft.parentId.mid(2)) + QStringLiteral("/post")));
    if (draft.parentId.startsWith(QLatin1String("m:")))
        return QUrl(EndPoints::api(QStringLiteral("/discussion/by-mcq-id/") + EndPoints::encodeSegment(draft.parentId.mid(2)) + QStringLiteral("/post")));
    if (draft.kind == QLatin1String("reply") || draft.kind == QLatin1String("solution"))
        return QUrl(EndPoints::api(QStringLiteral("/discussion/") + EndPoints::encodeSegment(draft.parentId) + QStringLiteral("/reply")));
    return QUrl(EndPoints::api(QStringLiteral("/discussion")));
}

// Tests in the same order as endpointFor, so that address and body come from the same case; a case
// added to one needs its partner in the other.
Json DiscussionDraftService::bodyFor(const DiscussionDraft& draft) {
    if (draft.parentId.startsWith(QLatin1String("d:")) || draft.parentId.startsWith(QLatin1String("m:")))
        return Json{{"content", draft.body.toStdString()}};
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
        // A new thread needs its question: without one it would open a thread about nothing.
        if (draft.kind == QLatin1String("new_thread") && draft.questionId.isEmpty() && draft.parentId.isEmpty()) {
            qCDebug(lcAnalytics).noquote() << QStringLiteral("DiscussionDraftService post failed: draft %1 names no question").arg(draft.id);
            // The draft stays at submitted = 0, so it still counts as pending and is looked at
            // again in the next run.
            continue;
        }
        try {
            // The key is built from the row id, so one draft has the same key in every attempt.
            // The row is marked only after enqueue returns; when enqueue throws, submitted stays 0
            // and the loop moves on to the next draft.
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

QCoro::Task<void> DiscussionDraftService::keepUnsent(QString key, QString body) {
    auto init = initialize();
    co_await std::move(init);
    if (key.isEmpty()) co_return;
    // Delete and insert take effect together: if the insert throws, the transaction rolls back
    // when tx goes out of scope and the earlier text survives.
    SQLite::Transaction tx(db());
    SQLite::Statement drop(db(), "DELETE FROM discussion_drafts WHERE kind = 'unsent' AND parent_id = ? AND IFNULL(owner_id, '') = ?");
    drop.bind(1, key.toStdString());
    drop.bind(2, owner().toStdString());
    drop.exec();
    // Trimming only decides whether there is anything to keep; the text is stored with its spaces.
    if (!body.trimmed().isEmpty()) {
        SQLite::Statement insert(db(), "INSERT INTO discussion_drafts (kind, title, body, parent_id, question_id, created_at, submitted, owner_id) "
                                       "VALUES ('unsent', '', ?, ?, '', ?, 0, ?)");
        insert.bind(1, body.toStdString());
        insert.bind(2, key.toStdString());
        insert.bind(3, static_cast<int64_t>(Clock::nowMs()));
        insert.bind(4, owner().toStdString());
        insert.exec();
    }
    tx.commit();
}

QCoro::Task<QString> DiscussionDraftService::restoreFor(QString key) {
    auto init = initialize();
    co_await std::move(init);
    // In SQL || joins before = compares, so key q:77 finds new_thread drafts whose question_id is
    // 77, and the test for an empty question_id stops a bare q: from matching. The sort puts kept
    // text (1) ahead of drafts (0), even newer ones. The key fills three placeholders, one per
    // case.
    SQLite::Statement select(db(),
                             "SELECT body FROM discussion_drafts WHERE submitted = 0 AND IFNULL(owner_id, '') = ? AND TRIM(body) != '' AND ("
                             "(kind = 'unsent' AND parent_id = ?) OR (kind = 'new_thread' AND ? = 'q:' || question_id AND question_id != '') OR "
                             "(kind IN ('reply', 'solution') AND parent_id = ?)) "
                             "ORDER BY (kind = 'unsent') DESC, created_at DESC, id DESC LIMIT 1");
    select.bind(1, owner().toStdString());
    select.bind(2, key.toStdString());
    select.bind(3, key.toStdString());
    select.bind(4, key.toStdString());
    co_return select.executeStep() ? QString::fromStdString(select.getColumn(0).getString()) : QString();
}

QCoro::Task<void> DiscussionDraftService::markPostedFor(QString key) {
    auto init = initialize();
    co_await std::move(init);
    // An empty key would equal the parent_id of new threads saved without a parent and mark them
    // all submitted.
    if (key.isEmpty()) co_return;
    SQLite::Statement mark(db(), "UPDATE discussion_drafts SET submitted = 1 WHERE submitted = 0 AND IFNULL(owner_id, '') = ? AND ("
                                 "(kind = 'new_thread' AND ? = 'q:' || question_id AND question_id != '') OR parent_id = ?)");
    mark.bind(1, owner().toStdString());
    mark.bind(2, key.toStdString());
    mark.bind(3, key.toStdString());
    mark.exec();
    // The update above also touches the kept text, as its parent_id is the key; this delete does
    // not look at submitted and removes it either way.
    SQLite::Statement drop(db(), "DELETE FROM discussion_drafts WHERE kind = 'unsent' AND parent_id = ? AND IFNULL(owner_id, '') = ?");
    drop.bind(1, key.toStdString());
    drop.bind(2, owner().toStdString());
    drop.exec();
    refreshCount();
}

// Forgets only the state in memory: the rows stay in the table and no signal is sent.
void DiscussionDraftService::resetForTesting() {
    preparedFor_ = 0;
    pendingCount_ = 0;
}
