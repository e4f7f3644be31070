/*
 * Runs ApiService::queuedWrite and OfflineQueue against a sandbox server process through two kinds
 * of outage: a port that refuses connections, and a server that does the work but answers 503.
 * Each test puts its sandbox's port in PELSKORA_API_ROOT and reloads ServiceRoots before it builds
 * a write. It then checks the replies, the queue's pending count and flush results, and the writes
 * the sandbox says it applied. The queue is shared by the whole process, so init resets it, along
 * with the storage, messenger and secure values.
 */
#include <QTest>
#include <memory>
#include <vector>

#include "app/api_service/api_service.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::SandboxProcess;

namespace {

// The first test's expected key list spells out three notes, so a change here needs a change there
// too.
constexpr int kWrites = 3;

// Starts all the writes before awaiting the first, so they are in flight together. The replies
// come back in start order, whichever write finishes first, and an empty one means that write got
// no usable answer.
QCoro::Task<QList<std::optional<HttpReply>>> writeAll() {
    ApiService api;
    // A vector holds the tasks because a QCoro task can be moved but not copied.
    std::vector<QCoro::Task<std::optional<HttpReply>>> running;
    for (int i = 0; i < kWrites; ++i) {
        ApiService::QueuedWrite write{QStringLiteral("e2e_echo"), QStringLiteral("e2e-note:%1").arg(i), QueuedMethod::post,
                                      QUrl(EndPoints::api(QStringLiteral("/echo/notes/%1").arg(i))),
                                      HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "demo-token"}},
                                      Json{{"note", i}}};
        running.push_back(api.queuedWrite(write));
    }
    QList<std::optional<HttpReply>> replies;
    for (auto& task : running) replies.append(co_await std::move(task));
    co_return replies;
}

}  // namespace

// Writes made while the platform cannot be reached are kept and replayed exactly once when it
// is back.
class OfflineReplayTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    QVariantMap secure_;

    // The writes the sandbox applied under /api/echo, as "key" texts.
    static QStringList appliedKeys(const SandboxProcess& sandbox) {
        // Asks the sandbox directly by its base URL, outside /api/, so the lookup itself is not
        // listed among the echo writes.
        const QUrl url(sandbox.baseUrl().toString() + QStringLiteral("/__sandbox/writes?path_prefix=/api/echo"));
        const HttpReply reply = awaitTask(resilient_http_shim::get(url));
        const Json body = Json::parse(reply.body.toStdString());
        QStringList keys;
        for (const Json& w : body["data"]) keys << QString::fromStdString(w.value("idempotency_key", std::string()));
        return keys;
    }
    // What each applied write was about: its key without the part that makes it one write's own.
    static QStringList appliedStems(const SandboxProcess& sandbox) {
        QStringList stems;
        // A key such as "e2e-note:1#x" gives "e2e-note:1", and a key without '#' stays whole.
        // Duplicates are kept, so a write applied twice shows up as an extra entry, while sorting
        // makes the order of arrival irrelevant.
        for (const QString& key : appliedKeys(sandbox)) stems << key.section(QLatin1Char('#'), 0, 0);
        stems.sort();
        return stems;
    }

private slots:
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        // The database file lives in the temporary folder, so dirs_ has to be created first.
        AppDatabase::instance().open(dirs_->appSupport() + QStringLiteral("/notes.db"));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("demo-token"));
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        secure_ = {{QStringLiteral("auth.token"), QStringLiteral("demo-token")}, {QStringLiteral("auth.user_id"), QStringLiteral("u1")}};
        // Answers from secure_, which is refilled for each test. Reading an unknown key gives an
        // invalid QVariant, and methods other than read and write change nothing.
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kSecureStorage),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            const QString key = call.argMap().value(QStringLiteral("key")).toString();
                                            if (call.method == QLatin1String("read")) return secure_.value(key);
                                            if (call.method == QLatin1String("write"))
                                                secure_.insert(key, call.argMap().value(QStringLiteral("value")));
                                            return {};
                                        });
        OfflineQueue::instance().resetForTesting();
    }
    void cleanup() {
        messenger_.reset();
        dirs_.reset();
        // Without this and the reload, later tests in the same process would still be pointed at a
        // port whose sandbox is gone.
        qunsetenv("PELSKORA_API_ROOT");
        ServiceRoots::reload();
    }

    void writesWhileDownAreReplayedOnce() {
        // Learn a free port from a first sandbox, then take it down: connections are refused.
        auto first = std::make_unique<SandboxProcess>();
        QVERIFY(first->start());
        const quint16 port = first->port();
        qputenv("PELSKORA_API_ROOT", QStringLiteral("http://127.0.0.1:%1/api/").arg(port).toUtf8());
        ServiceRoots::reload();
        first.reset();

        const auto replies = awaitTask(writeAll(), 60000);
        for (const auto& reply : replies) QVERIFY(!reply);  // queued, not sent
        QCOMPARE(OfflineQueue::instance().pendingCount(), kWrites);
        // A failed flush must keep its writes: it reports 0 accepted and the count below is still
        // 3.
        QCOMPARE(awaitTask(OfflineQueue::instance().flush(), 60000), 0);  // still down: nothing accepted
        QCOMPARE(OfflineQueue::instance().pendingCount(), kWrites);

        // Back on the same port.
        SandboxProcess second;
        // The queued writes carry full URLs with the first sandbox's port, so the second must
        // listen on that same port to receive them.
        QVERIFY(second.start({QStringLiteral("--port"), QString::number(port)}));
        QCOMPARE(second.port(), port);
        QCOMPARE(awaitTask(OfflineQueue::instance().flush(), 60000), kWrites);
        QCOMPARE(OfflineQueue::instance().pendingCount(), 0);
        // A second flush finds nothing to send, so replayed writes really left the queue.
        QCOMPARE(awaitTask(OfflineQueue::instance().flush(), 60000), 0);

        QCOMPARE(appliedStems(second), (QStringList{"e2e-note:0", "e2e-note:1", "e2e-note:2"}));
    }

    // A platform that carried out each send but whose answers the client could not use (a 503
    // page after the work was done, as a proxy that gave up on a slow server sends):
    // the three tries and the queue's replay of the one write are applied once, and the same write
    // made again later is applied again.
    void aWriteTheServerCarriedOutButAnsweredBadlyIsAppliedOnce() {
        SandboxProcess sandbox;
        QVERIFY(sandbox.start());
        qputenv("PELSKORA_API_ROOT", QStringLiteral("http://127.0.0.1:%1/api/").arg(sandbox.port()).toUtf8());
        ServiceRoots::reload();
        const QUrl faults(sandbox.baseUrl().toString() + QStringLiteral("/__sandbox/faults"));
        // A count of 3 spoils just the three tries of the first call, so the later replay gets a
        // normal answer. The prefix keeps the sandbox's own endpoints out of it.
        const QByteArray spoil = R"({"path_prefix":"/api/echo/","mode":"html","status":503,"count":3})";
        QCOMPARE(awaitTask(resilient_http_shim::post(faults, {{"Content-Type", "application/json"}}, spoil)).statusCode, 200);

        const auto once = []() -> QCoro::Task<std::optional<HttpReply>> {
            ApiService api;
            ApiService::QueuedWrite write{QStringLiteral("e2e_echo"), QStringLiteral("e2e-answer:ue1:q1"), QueuedMethod::post,
                                          QUrl(EndPoints::api(QStringLiteral("/echo/answers"))),
                                          HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", "demo-token"}},
                                          Json{{"question_id", "q1"}, {"selected_option", "B"}}};
            auto sent = api.queuedWrite(write);
            co_return co_await std::move(sent);
        };
        QVERIFY(!awaitTask(once(), 60000));  // three 503s: queued
        // The sandbox has already done this work, so the replay must carry the same idempotency
        // key as the tries to be applied only once.
        QCOMPARE(awaitTask(OfflineQueue::instance().flush(), 60000), 1);
        QCOMPARE(appliedStems(sandbox), QStringList{"e2e-answer:ue1:q1"});

        // The faults are used up, so this call is answered directly and returns a reply without
        // queueing.
        QVERIFY(awaitTask(once(), 60000));
        // Both calls build the same write, so their stems match. Two entries show that each call
        // got its own full key and the second was not taken for a repeat.
        QCOMPARE(appliedStems(sandbox), (QStringList{"e2e-answer:ue1:q1", "e2e-answer:ue1:q1"}));
    }
};

REGISTER_TEST(OfflineReplayTest);
#include "offline_replay_test.moc"
