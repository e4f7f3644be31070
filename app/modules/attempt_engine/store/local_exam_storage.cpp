/*
 * Writes a running exam attempt to a SQLite row and to a preference entry, and finds the newest
 * unfinished one again after a restart. A whole save stamps the state, serialises it once and
 * hands the same text to both writers. A mere move edits the stored row in place, and becomes a
 * whole save when no row matched or the statement threw. The connection and the table are set up
 * on first use and then shared by the methods that run SQL. Exceptions from SQLite end in the
 * method that ran the statement, as a fallback, a false, an empty result or a log line.
 */
#include "app/modules/attempt_engine/store/local_exam_storage.h"

#include <QDir>
#include <QFileInfo>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_log.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/sqlite_privacy.h"

namespace {
namespace local_exam_storage_detail {

// The primary key on exam_id allows one row per exam, and the upsert's ON CONFLICT(exam_id)
// depends on it. Status and save time are columns of their own so that recovery can filter and
// sort without parsing state_json.
const char* const kCreateTable =
    "CREATE TABLE IF NOT EXISTS active_exam_state ("
    "exam_id TEXT PRIMARY KEY, "
    "attempt_id TEXT NOT NULL, "
    "state_json TEXT NOT NULL, "
    "status TEXT NOT NULL, "
    "started_at_ms INTEGER NOT NULL, "
    "updated_at_ms INTEGER NOT NULL, "
    "submit_pending INTEGER NOT NULL DEFAULT 0)";
const char* const kCreateIndex =
    "CREATE INDEX IF NOT EXISTS idx_active_exam_state_status ON active_exam_state (status)";

// Replaces the row of the exam. The awaiting-submission mark survives a later save of the same
// attempt once it has ended (the engine saves again when the screen lets go of the attempt);
// a save of another attempt, or of one still running, clears it.
const char* const kUpsert =
    "INSERT INTO active_exam_state "
    "(exam_id, attempt_id, state_json, status, started_at_ms, updated_at_ms, submit_pending) "
    "VALUES (?, ?, ?, ?, ?, ?, 0) "
    "ON CONFLICT(exam_id) DO UPDATE SET "
    "attempt_id = excluded.attempt_id, state_json = excluded.state_json, status = excluded.status, "
    "started_at_ms = excluded.started_at_ms, updated_at_ms = excluded.updated_at_ms, "
    "submit_pending = CASE WHEN active_exam_state.attempt_id = excluded.attempt_id "
    "AND excluded.status <> 'inProgress' THEN active_exam_state.submit_pending ELSE 0 END";

// The changes of a move, edited into the stored text (SQLite keeps the rest of it as it is).
const char* const kMove =
    "UPDATE active_exam_state SET state_json = json_set(state_json, '$.cur_question', ?, '$.last_saved', ?, "
    "'$.save_count', ?, ?, ?), updated_at_ms = ? "
    "WHERE exam_id = ? AND attempt_id = ? AND status = ? AND json_valid(state_json)";

}  // namespace local_exam_storage_detail
}  // namespace


LocalExamStorage::LocalExamStorage(Preferences& preferences, std::function<QString()> databasePath)
    : preferences_(preferences), databasePath_(std::move(databasePath)) {}

// Defined here because the header only forward-declares SQLite::Database, and the unique_ptr needs
// the complete type to delete it.
LocalExamStorage::~LocalExamStorage() = default;

SQLite::Database& LocalExamStorage::database() {
    if (db_) return *db_;
    const QString path = databasePath_();
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(QFileInfo(path).absolutePath());
    auto db = std::make_unique<SQLite::Database>(path.toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // A lock held by another connection is waited for up to five seconds before a statement fails
    // as busy.
    db->setBusyTimeout(5000);
    db->exec("PRAGMA journal_mode=WAL");
    // Every commit reaches the disk before the save reports success: an answer the student saw
    // saved is there after a crash or a power cut.
    db->exec("PRAGMA synchronous=FULL");
    SqlitePrivacy::overwriteDeleted(*db);
    // Stored last: if a step above throws, db_ stays null and the next call opens the database
    // afresh.
    db_ = std::move(db);
    return *db_;
}

void LocalExamStorage::ensureTable() {
    if (tableReady_) return;
    SQLite::Database& db = database();
    db.exec(local_exam_storage_detail::kCreateTable);
    db.exec(local_exam_storage_detail::kCreateIndex);
    // Set only after both statements succeeded, so a failed attempt is repeated by the next call;
    // IF NOT EXISTS makes the repeat harmless.
    tableReady_ = true;
}

bool LocalExamStorage::saveExamState(ExamState& state) {
    state.lastSavedAt = IsoInstant::now();
    state.saveCount += 1;
    const QString text = state.toJsonString();
    // Both results are taken before they are combined: writing the calls straight into the ||
    // would skip the preference backup whenever the row was written.
    const bool sqliteOk = writeSqlite(state, text);
    const bool prefsOk = writePrefs(state, text);
    if (sqliteOk || prefsOk) return true;
    qCWarning(lcAttempt).noquote() << "[LocalExamStorage] BOTH save targets failed for exam=" + state.examId +
                                          " attempt=" + state.attemptId;
    return false;
}

bool LocalExamStorage::savePosition(ExamState& state, int timedSection, int timedQuestion) {
    const bool timed = timedSection >= 0 && timedSection < state.sections.size() && timedQuestion >= 0 &&
                       timedQuestion < state.sections.at(timedSection).answers.size();
    if (!timed) return saveExamState(state);
    // Held apart from `state` until the row has changed. saveExamState() stamps and counts by
    // itself, so a fallback after an early stamp would count one save twice.
    const IsoInstant savedAt = IsoInstant::now();
    try {
        ensureTable();
        SQLite::Database& db = database();
        SQLite::Statement move(db, local_exam_storage_detail::kMove);
        move.bind(1, state.currentQuestionIndex);
        move.bind(2, savedAt.toIso().toStdString());
        move.bind(3, static_cast<int64_t>(state.saveCount + 1));
        // Section 1 and question 4 give "$.sections[1].answers[4].sec"; both numbers are
        // zero-based, as in the lists checked above.
        move.bind(4, QStringLiteral("$.sections[%1].answers[%2].sec").arg(timedSection).arg(timedQuestion).toStdString());
        move.bind(5, static_cast<int64_t>(state.sections.at(timedSection).answers.at(timedQuestion).timeSpentSeconds));
        move.bind(6, static_cast<int64_t>(Clock::nowMs()));
        move.bind(7, state.examId.toStdString());
        move.bind(8, state.attemptId.toStdString());
        move.bind(9, examStatusName(state.status).toStdString());
        // exec() returns the number of rows changed. Zero means no row for the exam, a row of
        // another attempt or status, or stored text that is not valid JSON; each of these goes on
        // to the whole save.
        if (move.exec() == 1) {
            state.lastSavedAt = savedAt;
            state.saveCount += 1;
            return true;
        }
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[LocalExamStorage] position write failed: " + QString::fromUtf8(e.what());
    }
    return saveExamState(state);
}

bool LocalExamStorage::writeSqlite(const ExamState& state, const QString& text) {
    try {
        ensureTable();
        SQLite::Database& db = database();
        // Rolls back when destroyed without a commit, so an exception below leaves the earlier row
        // as it was.
        SQLite::Transaction transaction(db);
        SQLite::Statement upsert(db, local_exam_storage_detail::kUpsert);
        upsert.bind(1, state.examId.toStdString());
        upsert.bind(2, state.attemptId.toStdString());
        upsert.bind(3, text.toStdString());
        upsert.bind(4, examStatusName(state.status).toStdString());
        upsert.bind(5, static_cast<int64_t>(state.startedAt.ms()));
        upsert.bind(6, static_cast<int64_t>(Clock::nowMs()));
        upsert.exec();
        transaction.commit();
        return true;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[LocalExamStorage] sqlite write failed: " + QString::fromUtf8(e.what());
        return false;
    }
}

bool LocalExamStorage::writePrefs(const ExamState& state, const QString& text) {
    if (preferences_.setString(QLatin1String(kBackupPrefix) + state.examId, text)) return true;
    qCWarning(lcAttempt).noquote() << "[LocalExamStorage] prefs write failed: the preferences file could not be written";
    return false;
}

void LocalExamStorage::markSubmitPending(const QString& examId) {
    try {
        ensureTable();
        // A plain UPDATE: with no row for the exam it changes nothing and reports nothing.
        SQLite::Statement update(database(), "UPDATE active_exam_state SET submit_pending = 1 WHERE exam_id = ?");
        update.bind(1, examId.toStdString());
        update.exec();
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[LocalExamStorage] markSubmitPending failed: " + QString::fromUtf8(e.what());
    }
}

// False also covers a missing row and a failed query, not just a row without the mark.
bool LocalExamStorage::isSubmitPending(const QString& examId) {
    try {
        ensureTable();
        SQLite::Statement q(database(), "SELECT submit_pending FROM active_exam_state WHERE exam_id = ?");
        q.bind(1, examId.toStdString());
        return q.executeStep() && q.getColumn(0).getInt() == 1;
    } catch (const std::exception&) {
        return false;
    }
}

std::optional<ExamState> LocalExamStorage::getAnyActiveExam() {
    // The text is carried out of the query's try block so that a parsing error is not taken for a
    // database failure, which would send the search to the backups.
    std::optional<QString> stateJson;
    try {
        ensureTable();
        SQLite::Statement q(database(),
                            "SELECT state_json FROM active_exam_state WHERE status = ? ORDER BY updated_at_ms DESC LIMIT 1");
        q.bind(1, "inProgress");
        if (q.executeStep()) stateJson = QString::fromStdString(q.getColumn(0).getString());
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[LocalExamStorage] getAnyActiveExam failed: " + QString::fromUtf8(e.what());
        return scanBackups();
    }
    if (!stateJson) return std::nullopt;
    try {
        return ExamState::fromJsonString(*stateJson);
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[LocalExamStorage] bad state_json: " + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

// Returns the first in-progress backup in the order keys() gives, without comparing save times.
// Backups of ended attempts stay under their keys, hence the status check; unreadable ones are
// passed over.
std::optional<ExamState> LocalExamStorage::scanBackups() {
    for (const QString& key : preferences_.keys()) {
        if (!key.startsWith(QLatin1String(kBackupPrefix))) continue;
        const std::optional<QString> text = preferences_.getString(key);
        if (!text) continue;
        try {
            ExamState state = ExamState::fromJsonString(*text);
            if (state.status == ExamStatus::inProgress) return state;
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}
