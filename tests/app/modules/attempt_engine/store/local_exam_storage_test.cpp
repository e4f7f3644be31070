#include <QDir>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <unistd.h>

#include "app/services/storage/preferences.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using storage_services_testing::LogCapture;

namespace {

ExamState attempt(const QString& examId, ExamStatus status) {
    QList<SectionState> sections{SectionState::fromSeed(SectionSeed{"s", "S", {"q1", "q2"}, 600})};
    ExamState s(examId, examId + "-attempt", "Paper " + examId, IsoInstant::now(), 600, sections, "desk", false);
    s.status = status;
    return s;
}

}  // namespace

// The local store of the live attempt: which row crash recovery offers, the two save targets
// failing independently, and one row per exam.
class LocalExamStorageTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;
    LocalExamStorage& storage() { return world_->services().localExamStorage(); }

    int rowCount() {
        SQLite::Database db(world_->databasePath().toStdString(), SQLite::OPEN_READONLY);
        return db.execAndGet("SELECT COUNT(*) FROM active_exam_state").getInt();
    }

private slots:
    void init() { world_ = std::make_unique<AttemptWorld>(); }
    void cleanup() { world_.reset(); }

    void offersTheNewestAttemptInProgress() {
        ExamState older = attempt("e1", ExamStatus::inProgress);
        QVERIFY(storage().saveExamState(older));
        world_->clock().advance(1000);
        ExamState done = attempt("e2", ExamStatus::completed);
        QVERIFY(storage().saveExamState(done));
        QCOMPARE(storage().getAnyActiveExam()->examId, QStringLiteral("e1"));
        world_->clock().advance(1000);
        ExamState newer = attempt("e3", ExamStatus::inProgress);
        storage().saveExamState(newer);
        QCOMPARE(storage().getAnyActiveExam()->examId, QStringLiteral("e3"));
        QCOMPARE(older.saveCount, qint64(1));
        QCOMPARE(older.lastSavedAt.ms(), world_->clock().nowMs() - 2000);
    }

    void oneRowPerExam() {
        ExamState first = attempt("e1", ExamStatus::inProgress);
        storage().saveExamState(first);
        ExamState second = attempt("e1", ExamStatus::inProgress);
        second.attemptId = QStringLiteral("retry");
        second.examName = QStringLiteral("Renamed");
        storage().saveExamState(second);
        QCOMPARE(rowCount(), 1);
        const ExamState back = *storage().getAnyActiveExam();
        QCOMPARE(back.attemptId, QStringLiteral("retry"));
        QCOMPARE(back.examName, QStringLiteral("Renamed"));
        QCOMPARE(*world_->prefs().getString("exam_state_backup_v1:e1"), second.toJsonString());
    }

    // A move writes only what it changed into the row (the question on screen, the time of the
    // question left, the stamp): read back it is the whole attempt as a full save would have
    // left it; the preference backup waits for the next full save. Without the row (the
    // database failed before) the move is saved whole.
    void moveEditsTheRowInPlace() {
        ExamState s = attempt("e1", ExamStatus::inProgress);
        s.sections[0].answers[0].selectedOptionId = QStringLiteral("b");
        QVERIFY(storage().saveExamState(s));
        const QString backup = *world_->prefs().getString("exam_state_backup_v1:e1");
        world_->clock().advance(5000);
        s.currentQuestionIndex = 1;
        s.sections[0].answers[0].timeSpentSeconds = 42;
        QVERIFY(storage().savePosition(s, 0, 0));
        QCOMPARE(s.saveCount, qint64(2));
        const ExamState back = *storage().getAnyActiveExam();
        QCOMPARE(back.toJsonString(), s.toJsonString());
        QCOMPARE(back.currentQuestionIndex, 1);
        QCOMPARE(back.sections[0].answers[0].timeSpentSeconds, qint64(42));
        QCOMPARE(*back.sections[0].answers[0].selectedOptionId, QStringLiteral("b"));
        QCOMPARE(*world_->prefs().getString("exam_state_backup_v1:e1"), backup);

        ExamState other = attempt("e2", ExamStatus::inProgress);
        other.currentQuestionIndex = 1;
        QVERIFY(storage().savePosition(other, 0, 0));
        QCOMPARE(rowCount(), 2);
        QVERIFY(world_->prefs().getString("exam_state_backup_v1:e2"));
    }

    void unreadableRowGivesNothing() {
        ExamState s = attempt("e1", ExamStatus::inProgress);
        storage().saveExamState(s);
        {
            SQLite::Database db(world_->databasePath().toStdString(), SQLite::OPEN_READWRITE);
            db.exec("UPDATE active_exam_state SET state_json = '{\"exam_id\": 5}'");
        }
        LogCapture log(QStringLiteral("[LocalExamStorage]"));
        QVERIFY(!storage().getAnyActiveExam());
        QCOMPARE(log.lines().size(), 1);
        QVERIFY(log.lines().first().startsWith(QStringLiteral("[LocalExamStorage] bad state_json: ")));
    }

    // The database cannot be opened (its path is a folder): the preference copy carries the
    // save, and recovery reads the backups instead.
    void databaseFailureFallsBackToPreferences() {
        QDir().mkpath(world_->databasePath());
        LogCapture log(QStringLiteral("[LocalExamStorage]"));
        ExamState done = attempt("e1", ExamStatus::completed);
        ExamState running = attempt("e2", ExamStatus::inProgress);
        QVERIFY(storage().saveExamState(done));
        QVERIFY(storage().saveExamState(running));
        const std::optional<ExamState> found = storage().getAnyActiveExam();
        QVERIFY(found);
        QCOMPARE(found->examId, QStringLiteral("e2"));
        QVERIFY(log.lines().first().startsWith(QStringLiteral("[LocalExamStorage] sqlite write failed: ")));
        QVERIFY(log.lines().last().startsWith(QStringLiteral("[LocalExamStorage] getAnyActiveExam failed: ")));
    }

    // While the database works, the backups are not read, even when it holds no running attempt.
    void backupsAreReadOnlyWhenTheDatabaseFails() {
        ExamState running = attempt("e1", ExamStatus::inProgress);
        world_->prefs().setString("exam_state_backup_v1:e1", running.toJsonString());
        QVERIFY(!storage().getAnyActiveExam());
    }

    void bothTargetsFailing() {
        QDir().mkpath(world_->databasePath());
        // The preferences file cannot be replaced: its folder is read-only.
        QFile::setPermissions(world_->appSupport(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        LogCapture log(QStringLiteral("[LocalExamStorage]"));
        ExamState s = attempt("e1", ExamStatus::inProgress);
        const bool saved = storage().saveExamState(s);
        QFile::setPermissions(world_->appSupport(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (::geteuid() == 0) QSKIP("root writes into read-only folders");
        QVERIFY(!saved);
        QVERIFY(log.lines().contains(QStringLiteral("[LocalExamStorage] BOTH save targets failed for exam=e1 attempt=e1-attempt")));
    }
};

REGISTER_TEST(LocalExamStorageTest);
#include "local_exam_storage_test.moc"
