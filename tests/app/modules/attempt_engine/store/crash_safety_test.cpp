/*
 * Starts a helper program that writes to a folder and prints an "ack" line for what it has stored,
 * kills it with SIGKILL, then opens the files it left and compares them with the acknowledgements.
 * The exam and session check keeps one sequence number per question, while the feature-store check
 * keeps a single record number and expects everything up to it. The child must be dead and its
 * pipe drained before a file is opened. Runs that end before an acknowledgement are skipped, and a
 * minimum count of checked runs keeps the tests from passing on skips alone.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <SQLiteCpp/SQLiteCpp.h>
#include <csignal>

#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/store/exam_state.h"
#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "tests/support/test_registry.h"
#include "tests/support/build_paths.h"

namespace {

// Also sets the pass threshold: at least 15 of the 30 runs must reach the checks.
constexpr int kRuns = 30;

// The last acknowledged sequence number per question.
using Acks = QMap<int, int>;

// A process kill leaves the page cache alone, so the check does not need the disk; a memory
// folder keeps each run short on a busy machine.
QString scratchTemplate() {
    // Without a writable /dev/shm the result is empty, and the tests then use QTemporaryDir's
    // default location.
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/attempt-crash-XXXXXX") : QString();
}

// The number follows a one-character prefix, so "x17" gives 17. No chosen option gives 0, which
// fails against an acknowledged number of 1 or more.
int sequenceOf(const std::optional<QString>& option) { return option ? option->mid(1).toInt() : 0; }

// Opened for writing because SQLite may have to roll back or recover a journal the killed process
// left, which needs write access. The checks call this before their read-only opens for that
// reason. A sound database answers with the single row "ok".
QString integrityOf(const QString& path) {
    SQLite::Database db(path.toStdString(), SQLite::OPEN_READWRITE);
    return QString::fromStdString(db.execAndGet("PRAGMA integrity_check").getString());
}

// A file that cannot be opened gives a null value, so the callers' is_object() checks fail on it.
Json jsonFileAt(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Json();
    return json_kit::parse(file.readAll());
}

// The statement needs exactly one placeholder; SQLite numbers bound parameters from 1.
bool rowExists(SQLite::Database& db, const std::string& sql, const std::string& value) {
    SQLite::Statement q(db, sql);
    q.bind(1, value);
    return q.executeStep();
}

}  // namespace

// Kills a process that is writing answers with SIGKILL at random moments, a few dozen times:
// both stores must come back intact, each holding every answer acknowledged before the kill
// (or a later one for the same question), never a torn record.
class CrashSafetyTest : public QObject {
    Q_OBJECT

    // Starts the writer, lets it acknowledge some answers, kills it mid-write.
    Acks runAndKill(const QString& folder) {
        QProcess child;
        child.setProgram(build_paths::built(QStringLiteral("bin/attempt_crash_writer")));
        child.setArguments({folder});
        child.start();
        // A child that did not start yields no acknowledgements, which the test counts as a
        // skipped run and not as a loss.
        if (!child.waitForStarted(5000)) return {};
        Acks acks;
        QByteArray pending;
        bool ready = false;
        // Between 1 and 60 acknowledgements, so that kills land at different depths of the
        // writer's work.
        const int wanted = 1 + int(QRandomGenerator::global()->bounded(60));
        int seen = 0;
        while (seen < wanted && child.state() == QProcess::Running) {
            child.waitForReadyRead(2000);
            pending += child.readAllStandardOutput();
            // A read can end in the middle of a line. Whole lines are taken and the unfinished
            // tail waits in `pending` for the next read.
            while (pending.contains('\n')) {
                const int end = int(pending.indexOf('\n'));
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line == "ready") ready = true;
                const QList<QByteArray> parts = line.split(' ');
                // "ack 3 17" sets question 3 to 17; a later line for the same question replaces
                // it, so the map holds the newest acknowledgement.
                if (parts.size() == 3 && parts[0] == "ack") {
                    acks[parts[1].toInt()] = parts[2].toInt();
                    ++seen;
                }
            }
        }
        // A random moment within the next writes.
        QThread::usleep(QRandomGenerator::global()->bounded(3000));
        ::kill(pid_t(child.processId()), SIGKILL);
        // The process must be gone before its files are opened, or the checks could race with its
        // last writes.
        child.waitForFinished(5000);
        // Acknowledgements already in the pipe were printed before the kill too.
        pending += child.readAllStandardOutput();
        // `pending` may start with the tail of a line begun in the loop; the last read was
        // appended to it, so that line is whole again here.
        for (const QByteArray& line : pending.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 3 && parts[0] == "ack") acks[parts[1].toInt()] = parts[2].toInt();
        }
        // Without the "ready" line the run does not count, whatever else was read.
        if (!ready) acks.clear();
        return acks;
    }

    // Starts the feature-store writer, lets it acknowledge some records, kills it mid-write; the
    // last record acknowledged (0: none).
    int runStoreWriterAndKill(const QString& folder) {
        QProcess child;
        child.setProgram(build_paths::built(QStringLiteral("bin/store_crash_writer")));
        child.setArguments({folder});
        child.start();
        if (!child.waitForStarted(5000)) return 0;
        // One number is enough here, because checkFeatureStores() looks for all records from 1 up
        // to it.
        int last = 0;
        bool ready = false;
        QByteArray pending;
        const auto take = [&] {
            while (pending.contains('\n')) {
                const int end = int(pending.indexOf('\n'));
                const QByteArray line = pending.left(end);
                pending.remove(0, end + 1);
                if (line == "ready") ready = true;
                if (line.startsWith("ack ")) last = line.mid(4).toInt();
            }
        };
        // Between 1 and 25. The loop compares this with the last record number, not with a count
        // of lines.
        const int wanted = 1 + int(QRandomGenerator::global()->bounded(25));
        while (last < wanted && child.state() == QProcess::Running) {
            child.waitForReadyRead(2000);
            pending += child.readAllStandardOutput();
            take();
        }
        // Up to 5 ms more, so the kill can fall inside the writes of a later record.
        QThread::usleep(QRandomGenerator::global()->bounded(5000));
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(5000);
        // The added newline lets take() handle a last line that arrived without one.
        pending += child.readAllStandardOutput() + '\n';
        take();
        return ready ? last : 0;
    }

    // Every record up to `last` is in every store, and each file is whole.
    void checkFeatureStores(const QString& folder, int last) {
        const QString notes = folder + QStringLiteral("/notes.db");
        const QString annotations = folder + QStringLiteral("/annotation_sync.db");
        QCOMPARE(integrityOf(notes), QStringLiteral("ok"));
        QCOMPARE(integrityOf(annotations), QStringLiteral("ok"));
        SQLite::Database notesDb(notes.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Database annotationsDb(annotations.toStdString(), SQLite::OPEN_READONLY);
        const Json outbox = jsonFileAt(folder + QStringLiteral("/solution_annotations_pending.json"));
        QVERIFY2(outbox.is_object(), "the unsaved-annotations file is not whole");
        const Json prefs = jsonFileAt(folder + QStringLiteral("/preferences.json"));
        QVERIFY2(prefs.is_object(), "the preferences file is not whole");
        QStringList results;
        for (const Json& e : json_kit::asArray(json_kit::valueAt(prefs, "challenge_unsent_results")))
            if (e.is_string()) results << QString::fromStdString(e.get<std::string>());
        // Each result is itself a string of JSON text, so the whole list can be searched as one
        // text for a session id.
        const QString all = results.join(QLatin1Char('\n'));
        for (int n = 1; n <= last; ++n) {
            const std::string s = std::to_string(n);
            // Returns a QByteArray by value; the constData() pointers below stay valid because the
            // temporary lives to the end of the full expression.
            const auto lost = [n](const char* store) { return QStringLiteral("%1: record %2 lost").arg(QLatin1String(store)).arg(n).toUtf8(); };
            QVERIFY2(rowExists(notesDb, "SELECT 1 FROM offline_queue WHERE idempotency_key = ?", "fc_review:card-" + s), lost("queued rating").constData());
            QVERIFY2(rowExists(notesDb, "SELECT 1 FROM discussion_drafts WHERE body = ?", "draft " + s), lost("discussion draft").constData());
            QVERIFY2(rowExists(notesDb, "SELECT 1 FROM video_table WHERE titleId = ?", "vid-" + s), lost("download record").constData());
            QVERIFY2(rowExists(annotationsDb, "SELECT 1 FROM annotation_sync_queue WHERE annotation_id = ?", "ann-" + s), lost("annotation change").constData());
            QVERIFY2(json_kit::valueAt(json_kit::valueAt(json_kit::valueAt(outbox, "pending"), "u-crash"), ("k" + s).c_str()).is_object(),
                     lost("unsaved annotation").constData());
            // The quotes belong to the search: without them "sess-1" would also be found inside
            // "sess-12".
            QVERIFY2(all.contains(QStringLiteral("\"sess-%1\"").arg(n)), lost("challenge result").constData());
        }
    }

    // The stored number may be higher than the acknowledged one, because the writer can save again
    // before the kill. With 17 acknowledged, 18 passes and 16 is a lost answer.
    void checkExamRow(const QString& folder, const Acks& acks) {
        const QString db = folder + QStringLiteral("/notes.db");
        QCOMPARE(integrityOf(db), QStringLiteral("ok"));
        SQLite::Database sqlite(db.toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(sqlite, "SELECT state_json FROM active_exam_state WHERE exam_id = 'crash'");
        QVERIFY(q.executeStep());
        const ExamState state = ExamState::fromJsonString(QString::fromStdString(q.getColumn(0).getString()));
        for (auto it = acks.constBegin(); it != acks.constEnd(); ++it)
            QVERIFY2(sequenceOf(state.sections.at(0).answers.at(it.key()).selectedOptionId) >= it.value(),
                     qPrintable(QStringLiteral("exam answer %1 lost (acked %2)").arg(it.key()).arg(it.value())));
    }

    void checkSessionBox(const QString& folder, const Acks& acks) {
        const QString box = folder + QStringLiteral("/active_mcq_sessions.box");
        QCOMPARE(integrityOf(box), QStringLiteral("ok"));
        SQLite::Database sqlite(box.toStdString(), SQLite::OPEN_READONLY);
        // A plain box keeps each value as JSON text.
        SQLite::Statement q(sqlite, "SELECT value FROM entries WHERE key = 'crash'");
        QVERIFY(q.executeStep());
        const McqSessionState session =
            McqSessionState::fromMap(Json::parse(q.getColumn(0).getString()));
        // Answers come as a list, so they are keyed by question first. A question missing from the
        // record reads as 0 and fails against an acknowledged 1 or more.
        QMap<int, int> stored;
        for (const McqQuestionAnswer& a : session.answers) stored[a.questionIndex] = sequenceOf(a.selectedOptionId);
        for (auto it = acks.constBegin(); it != acks.constEnd(); ++it)
            QVERIFY2(stored.value(it.key()) >= it.value(),
                     qPrintable(QStringLiteral("session answer %1 lost (acked %2)").arg(it.key()).arg(it.value())));
        // The paper, stored apart once before the first record, is there for the resume.
        if (session.paperJson) return;
        SQLite::Database backups((folder + QStringLiteral("/mcq_session_backups.box")).toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement paper(backups, "SELECT value FROM entries WHERE key = 'paper_crash'");
        QVERIFY2(paper.executeStep(), "the session's paper is missing");
        // The box holds a JSON string whose content is again JSON text: parsing once and taking
        // the string gives the paper's exact text to compare.
        QCOMPARE(Json::parse(paper.getColumn(0).getString()).get<std::string>(), std::string(R"({"_id":"crash","test":[]})"));
    }

private slots:
    void killedWriterLosesNothingAcknowledged() {
        int checkedRuns = 0;
        for (int run = 0; run < kRuns; ++run) {
            // A new folder for each run, removed at the end of the iteration, so no run sees
            // another's files.
            QTemporaryDir dir = scratchTemplate().isEmpty() ? QTemporaryDir() : QTemporaryDir(scratchTemplate());
            const Acks acks = runAndKill(dir.path());
            if (acks.isEmpty()) continue;  // killed before its first answer
            checkExamRow(dir.path(), acks);
            checkSessionBox(dir.path(), acks);
            // A failed QCOMPARE or QVERIFY returns from the helper it stands in and not from this
            // function, so the failure has to be looked up here.
            if (QTest::currentTestFailed()) return;
            ++checkedRuns;
        }
        // Skipped runs report nothing, so without this check a writer that never started would let
        // the test pass.
        QVERIFY2(checkedRuns >= kRuns / 2, "most runs must get as far as answering");
    }

    // The same for the feature stores that keep the student's work.
    void killedStoreWriterLosesNothingAcknowledged() {
        constexpr int kStoreRuns = 20;
        int checkedRuns = 0;
        for (int run = 0; run < kStoreRuns; ++run) {
            QTemporaryDir dir = scratchTemplate().isEmpty() ? QTemporaryDir() : QTemporaryDir(scratchTemplate());
            const int last = runStoreWriterAndKill(dir.path());
            // 0 covers a child that did not start, did not report ready or acknowledged nothing.
            if (last == 0) continue;
            checkFeatureStores(dir.path(), last);
            if (QTest::currentTestFailed()) return;
            ++checkedRuns;
        }
        // At least 10 of the 20 runs must have been checked.
        QVERIFY2(checkedRuns >= kStoreRuns / 2, "most runs must get as far as writing");
    }
};

REGISTER_TEST(CrashSafetyTest);
#include "crash_safety_test.moc"
