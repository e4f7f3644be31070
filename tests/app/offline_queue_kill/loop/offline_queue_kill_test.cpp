#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <SQLiteCpp/SQLiteCpp.h>
#include <csignal>
#include <memory>

#include "app/models/json_kit.h"
#include "tests/support/build_paths.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

namespace {

constexpr int kKills = 25;
constexpr int kRowsPerRun = 10;

// A process kill leaves the page cache alone, so the check does not need the disk; a memory
// folder keeps each run short on a busy machine.
QString scratchTemplate() {
    const QFileInfo shm(QStringLiteral("/dev/shm"));
    return shm.isDir() && shm.isWritable() ? QStringLiteral("/dev/shm/queue-kill-XXXXXX") : QString();
}

// The idempotency keys of the queue's rows still waiting to be sent.
QSet<QString> pendingKeys(const QString& folder) {
    QSet<QString> keys;
    SQLite::Database db((folder + QStringLiteral("/notes.db")).toStdString(), SQLite::OPEN_READONLY);
    SQLite::Statement q(db, "SELECT idempotency_key FROM offline_queue WHERE status = 'pending'");
    while (q.executeStep()) keys.insert(QString::fromStdString(q.getColumn(0).getString()));
    return keys;
}

}  // namespace

// Kills a process while its offline queue replays against the sandbox, again and again. The
// server's answers come as on a slow link, their heads at once and their bodies 25 ms later: a
// row the server accepted is marked sent in the step that reads the answer's status, so a kill
// leaves such a row pending only when it falls between the server's answer and that step (not
// while the rest of the answer arrives), and the row is then sent again with its idempotency
// key, so nothing is applied twice.
class OfflineQueueKillTest : public QObject {
    Q_OBJECT

    // Runs the child over `folder`; kills it `killAfterUs` after its flush started (never when
    // negative). Answers how long the flush took when it ran to its end (-1 when killed).
    qint64 runChild(const QString& folder, const QString& prefix, int rows, qint64 killAfterUs) {
        QProcess child;
        child.setProgram(build_paths::built(QStringLiteral("bin/queue_flush_child")));
        child.setArguments({folder, sandbox_.baseUrl().toString(), prefix, QString::number(rows)});
        // The child's platform is the sandbox: its queued writes are kept under that root and
        // replayed to it.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("PELSKORA_API_ROOT"), sandbox_.baseUrl().toString(QUrl::StripTrailingSlash) + QStringLiteral("/api"));
        child.setProcessEnvironment(environment);
        child.start();
        if (!child.waitForStarted(5000)) return -1;
        QByteArray out;
        while (!out.contains("flushing\n") && child.state() == QProcess::Running) {
            child.waitForReadyRead(2000);
            out += child.readAllStandardOutput();
        }
        if (killAfterUs >= 0) {
            QThread::usleep(static_cast<unsigned long>(killAfterUs));
            ::kill(pid_t(child.processId()), SIGKILL);
            child.waitForFinished(5000);
            return -1;
        }
        child.waitForFinished(60000);
        out += child.readAllStandardOutput();
        const int done = out.indexOf("done ");
        return done < 0 ? -1 : out.mid(done + 5).split(' ').first().toLongLong();
    }

    // One exchange with the sandbox's switches; the answer's JSON.
    Json askSandbox(const QByteArray& verb, const QString& path, const QByteArray& body = {}) {
        QNetworkAccessManager nam;
        QEventLoop loop;
        QNetworkRequest request(QUrl(sandbox_.baseUrl().toString() + path));
        request.setRawHeader("Content-Type", "application/json");
        std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(request, verb, body));
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        sandbox_.drainOutput(0);  // the sandbox's log must not fill its pipe
        return json_kit::parse(reply->readAll());
    }

    // How many times the server applied each key of the kill loop's writes.
    QHash<QString, int> appliedKeys() {
        QHash<QString, int> applied;
        const Json answer = askSandbox("GET", QStringLiteral("/__sandbox/writes?path_prefix=/api/echo/kill"));
        for (const Json& write : json_kit::asArray(json_kit::valueAt(answer, "data")))
            if (json_kit::valueAt(write, "status") == Json(201))
                ++applied[QString::fromStdString(json_kit::valueAt(write, "idempotency_key").get<std::string>())];
        return applied;
    }

private slots:
    void initTestCase() {
        QVERIFY(sandbox_.start());
        const Json slow = askSandbox("POST", QStringLiteral("/__sandbox/faults"),
                                     R"({"path_prefix":"/api/echo/kill","mode":"slow_body","duration_ms":25})");
        QVERIFY(json_kit::valueAt(slow, "success") == Json(true));
    }

    void fewKillsLeaveAnAcceptedRowPending() {
        QTemporaryDir dir(scratchTemplate());
        QVERIFY(dir.isValid());
        const QString folder = dir.path();
        // How long a flush of one run's rows takes, so the kills fall within flushes.
        const qint64 flushMs = runChild(folder, QStringLiteral("warm"), kRowsPerRun, -1);
        QVERIFY(flushMs >= 0);
        int leftPending = 0;
        for (int run = 0; run < kKills; ++run) {
            const QHash<QString, int> before = appliedKeys();
            const qint64 at = QRandomGenerator::global()->bounded(qint64(std::max<qint64>(flushMs, 1) * 1000));
            runChild(folder, QStringLiteral("run%1").arg(run), kRowsPerRun, at);
            // A row this run's server accepted (a row an earlier kill left is counted there).
            const QHash<QString, int> applied = appliedKeys();
            for (const QString& key : pendingKeys(folder))
                if (applied.contains(key) && !before.contains(key)) {
                    ++leftPending;
                    break;
                }
        }
        // What the kills left is sent by the next run, and the server applies each write once.
        QVERIFY(runChild(folder, QStringLiteral("last"), 0, -1) >= 0);
        QVERIFY(pendingKeys(folder).isEmpty());
        const QHash<QString, int> applied = appliedKeys();
        QCOMPARE(applied.size(), (kKills + 1) * kRowsPerRun);
        for (auto it = applied.cbegin(); it != applied.cend(); ++it) QVERIFY2(it.value() == 1, qPrintable(it.key()));
        qInfo().noquote() << QStringLiteral("%1 of %2 kills left an accepted row pending (a flush of %3 rows takes %4 ms)")
                                 .arg(leftPending).arg(kKills).arg(kRowsPerRun).arg(flushMs);
        // A kill between the server's answer and the client's reading of its status still
        // leaves the row pending (a few in a hundred); waiting for the body left most.
        QVERIFY2(leftPending <= 5, qPrintable(QStringLiteral("%1 of %2 kills").arg(leftPending).arg(kKills)));
    }

private:
    testing_support::SandboxProcess sandbox_;
};
REGISTER_TEST(OfflineQueueKillTest);

#include "offline_queue_kill_test.moc"
