#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "app/modules/attempt_engine/store/exam_state.h"

class Preferences;
namespace SQLite {
class Database;
}

// Keeps the live timed attempt on the device so that it survives a crash or a closed window.
// Every save writes the whole attempt twice: as a row of "active_exam_state" in the app database
// and as JSON text under the preference "exam_state_backup_v1:<exam id>"; one working write is a
// saved attempt. The row is written in one transaction on a connection of its own with
// synchronous=FULL, so a kill at any instant leaves the previous or the new row, never a torn one.
// Rows and backups are never deleted: the next save of the same exam id replaces them.
class APP_EXPORT LocalExamStorage {
public:
    // `databasePath` gives the app database file when it is first needed.
    LocalExamStorage(Preferences& preferences, std::function<QString()> databasePath);
    ~LocalExamStorage();

    static constexpr const char* kBackupPrefix = "exam_state_backup_v1:";

    // Stamps `state` (lastSavedAt := now, saveCount + 1), then writes it; true when at least one
    // of the two writes worked. A row that was marked awaiting submission keeps the mark while
    // the same attempt is saved again after its end.
    bool saveExamState(ExamState& state);
    // A move to another question: the row changes only where the move changed the attempt (the
    // question on screen, the time booked to the question left, the save stamp), in place,
    // instead of the whole attempt being written out again; as durable as a whole save. The
    // preference backup is left for the next whole save (an answer, the periodic save, the
    // screen letting go): it is read only when the database fails. Falls back to a whole save
    // when the row is not there. `timedSection`/`timedQuestion` name the question whose time
    // was booked.
    bool savePosition(ExamState& state, int timedSection, int timedQuestion);
    // Marks that exam's row as awaiting submission (submit_pending = 1).
    void markSubmitPending(const QString& examId);
    // Whether that exam's row is marked awaiting submission.
    bool isSubmitPending(const QString& examId);
    // The newest in-progress attempt for crash recovery; the preference backups are read only
    // when the database itself fails.
    std::optional<ExamState> getAnyActiveExam();

private:
    SQLite::Database& database();
    void ensureTable();
    bool writeSqlite(const ExamState& state, const QString& text);
    bool writePrefs(const ExamState& state, const QString& text);
    std::optional<ExamState> scanBackups();

    Preferences& preferences_;
    std::function<QString()> databasePath_;
    std::unique_ptr<SQLite::Database> db_;
    bool tableReady_ = false;
};
