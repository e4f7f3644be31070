#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTest>
#include <QUrlQuery>
#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>
#include <stdexcept>

#include "app/core/network/connectivity_monitor.h"
#include "app/services/annotations/annotation_sync_service.h"
#include "app/services/annotations/notes_annotations_v2_service.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {

const QString kUpsert = QStringLiteral("/notes-annotations-v2/upsert");
const QString kDelete = QStringLiteral("/notes-annotations-v2/delete");
const QString kChanges = QStringLiteral("/notes-annotations-v2/changes");

Answer applied(const Json& items = Json::array()) {
    return Answer::json(200, QByteArray::fromStdString(Json{{"success", true}, {"applied", items}}.dump()));
}

// One page of the changes feed: `count` records with versions after `from`.
Answer changesPage(int count, qint64 from) {
    Json items = Json::array();
    for (int i = 1; i <= count; ++i)
        items.push_back(Json{{"annotation_id", "a" + std::to_string(from + i)}, {"version", from + i}, {"page_index", i % 7}});
    return Answer::json(200, QByteArray::fromStdString(Json{{"success", true}, {"items", items}, {"maxVersion", from + count}}.dump()));
}

Json payload(const QString& id) { return Json{{"annotation_id", id.toStdString()}, {"type", "highlight"}, {"page_index", 1}}; }

}  // namespace

// The annotation queue's own database, its flush (batches, groups per content, failures counted
// and set aside, rows already applied never sent again), its triggers (start, 60 s timer,
// connection back, return to the foreground) and the paged pull with its listeners.
class AnnotationSyncTest : public QObject {
    Q_OBJECT
    std::unique_ptr<ServicesWorld> world_;
    std::unique_ptr<AnnotationSyncService> sync_;
    QStringList kinds_{QStringLiteral("wifi")};
    int connectivityQueries_ = 0;

    testing_support::FakeTransport& net() { return world_->net(); }
    static QString api(const QString& path) { return ServicesWorld::apiPath(path); }
    NotesAnnotationsV2Service& v2() { return NotesAnnotationsV2Service::instance(); }

    void start() {
        awaitTask(sync_->init());
        QVERIFY(sync_->isOpen());
    }
    // (annotation id, attempts) of every queued row, in queue order.
    QList<QPair<QString, int>> rows() {
        SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
        SQLite::Statement q(db, "SELECT annotation_id, attempts FROM annotation_sync_queue ORDER BY id");
        QList<QPair<QString, int>> out;
        while (q.executeStep()) out.append({QString::fromStdString(q.getColumn(0).getString()), q.getColumn(1).getInt()});
        return out;
    }
    QString dbPath() const { return world_->appSupport() + QStringLiteral("/annotation_sync.db"); }
    // The annotation ids sent in the n-th request to `path`.
    QStringList sentIds(const QString& path, int n) {
        int seen = 0;
        for (const HttpRequest& r : net().requests) {
            if (r.url.path() != api(path) || seen++ != n) continue;
            const Json body = Json::parse(r.body.toStdString());
            QStringList ids;
            if (body.contains("annotations"))
                for (const Json& a : body["annotations"]) ids << QString::fromStdString(a.value("annotation_id", std::string()));
            else
                for (const Json& id : body["annotationIds"]) ids << QString::fromStdString(id.get<std::string>());
            return ids;
        }
        return {};
    }

private slots:
    void init() {
        world_ = std::make_unique<ServicesWorld>();
        world_->signIn();
        kinds_ = {QStringLiteral("wifi")};
        connectivityQueries_ = 0;
        sync_ = std::make_unique<AnnotationSyncService>();
        sync_->setConnectivityQuery([this]() -> QCoro::Task<QStringList> {
            ++connectivityQueries_;
            QStringList kinds = kinds_;  // GCC 12 moves a member named in co_return
            co_return kinds;
        });
    }
    void cleanup() {
        sync_.reset();
        world_.reset();
    }

    // Its own SQLite file in the app-support folder at schema version 1, with the queue table and
    // both indexes; opening it again keeps the rows.
    void queueDatabase() {
        start();
        QVERIFY(QFileInfo::exists(dbPath()));
        kinds_ = {QStringLiteral("none")};
        sync_->enqueue(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("upsert"), payload(QStringLiteral("a1")));
        {
            SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
            QCOMPARE(db.execAndGet("PRAGMA user_version").getInt(), 1);
            QStringList indexes;
            SQLite::Statement q(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'annotation_sync_queue' ORDER BY name");
            while (q.executeStep()) indexes << QString::fromStdString(q.getColumn(0).getString());
            QCOMPARE(indexes, (QStringList{"idx_annsync_attempts", "idx_annsync_content"}));
            SQLite::Statement row(db, "SELECT content_id, op, payload_json, attempts, created_at, last_attempt_at FROM annotation_sync_queue");
            QVERIFY(row.executeStep());
            QCOMPARE(QString::fromStdString(row.getColumn(1).getString()), QStringLiteral("upsert"));
            QVERIFY(Json::parse(row.getColumn(2).getString()) == payload(QStringLiteral("a1")));
            QCOMPARE(row.getColumn(3).getInt(), 0);
            QCOMPARE(row.getColumn(4).getInt64(), world_->clock().nowMs());
            QVERIFY(row.getColumn(5).isNull());
        }
        sync_ = std::make_unique<AnnotationSyncService>();
        sync_->setConnectivityQuery([]() -> QCoro::Task<QStringList> { co_return QStringList{QStringLiteral("none")}; });
        start();
        QCOMPARE(rows().size(), 1);
    }

    // An empty queue is read once and nothing is sent; offline, nothing is read or sent.
    void emptyAndOfflineFlushes() {
        start();
        awaitTask(sync_->flush());
        QCOMPARE(net().requests.size(), 0);
        kinds_ = {QStringLiteral("none")};
        sync_->enqueue(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("upsert"), payload(QStringLiteral("a1")));
        awaitTask(sync_->flush());
        QCOMPARE(net().requests.size(), 0);
        QCOMPARE(rows().size(), 1);
    }

    // A batch of three contents whose middle upsert fails: the other groups are sent, their rows
    // leave the queue at once, and only the failed group's rows are counted and sent again.
    // Rows with nothing to send leave with the rest.
    void failedGroupIsRetriedAlone() {
        start();
        net().on("POST", api(kUpsert), QList<Answer>{applied(Json::array({Json{{"version", "7"}}, Json{{"version", 5}}})),
                                                     Answer::json(500, "{}"), applied()});
        net().on("POST", api(kDelete), applied());
        for (int i = 0; i < 47; ++i) {  // c0 and c1: 16 rows each, c2: 15
            const QString content = QStringLiteral("c%1").arg(i % 3);
            sync_->enqueue(content, QStringLiteral("a%1").arg(i), QStringLiteral("upsert"), payload(QStringLiteral("a%1").arg(i)));
        }
        sync_->enqueue(QStringLiteral("c1"), QStringLiteral("bad"), QStringLiteral("upsert"), std::nullopt);
        sync_->enqueue(QStringLiteral("c2"), QStringLiteral("x"), QStringLiteral("rename"), payload(QStringLiteral("x")));
        sync_->enqueue(QStringLiteral("c2"), QStringLiteral("gone"), QStringLiteral("delete"));
        sync_->enqueue(QStringLiteral("c0"), QStringLiteral("later"), QStringLiteral("upsert"), payload(QStringLiteral("later")));
        {
            // A payload that is not a JSON object sends nothing.
            SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READWRITE);
            db.exec("UPDATE annotation_sync_queue SET payload_json = '[1,2' WHERE annotation_id = 'bad'");
        }
        v2().setLastSeenVersion(QStringLiteral("c0"), 6);

        world_->clock().advance(1234);
        awaitTask(sync_->flush());
        QCOMPARE(net().count("POST", api(kUpsert)), 3);
        QCOMPARE(net().count("POST", api(kDelete)), 1);
        QCOMPARE(sentIds(kUpsert, 0).size(), 16);
        QCOMPARE(sentIds(kDelete, 0), QStringList{"gone"});
        QCOMPARE(v2().getLastSeenVersion(QStringLiteral("c0")), qint64(7));
        // Only the c1 upserts stay, counted once; the 51st row ("later") was not reached.
        const auto left = rows();
        QCOMPARE(left.size(), 16 + 1);
        for (const auto& [id, attempts] : left.mid(0, 16)) QCOMPARE(attempts, 1);
        QCOMPARE(left.last(), (QPair<QString, int>{QStringLiteral("later"), 0}));
        {
            SQLite::Database db(dbPath().toStdString(), SQLite::OPEN_READONLY);
            QCOMPARE(db.execAndGet("SELECT MIN(last_attempt_at) FROM annotation_sync_queue WHERE attempts = 1").getInt64(),
                     world_->clock().nowMs());
        }

        awaitTask(sync_->flush());
        QCOMPARE(net().count("POST", api(kUpsert)), 5);
        QCOMPARE(sentIds(kUpsert, 3), sentIds(kUpsert, 1));  // the failed group again, and only it
        QCOMPARE(sentIds(kUpsert, 4), QStringList{"later"});
        QCOMPARE(rows().size(), 0);
    }

    // A content whose upserts failed keeps its deletes back: a delete must not overtake the
    // upsert queued before it.
    void deletesWaitForTheirUpserts() {
        start();
        net().on("POST", api(kUpsert), QList<Answer>{Answer::json(500, "{}"), applied()});
        net().on("POST", api(kDelete), applied());
        sync_->enqueue(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("upsert"), payload(QStringLiteral("a1")));
        sync_->enqueue(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("delete"));
        awaitTask(sync_->flush());
        QCOMPARE(net().count("POST", api(kDelete)), 0);
        QCOMPARE(rows(), (QList<QPair<QString, int>>{{QStringLiteral("a1"), 1}, {QStringLiteral("a1"), 0}}));
        awaitTask(sync_->flush());
        QCOMPARE(net().count("POST", api(kDelete)), 1);
        QCOMPARE(rows().size(), 0);
    }

    // A batch the server keeps refusing is set aside after five failed flushes, and the rows
    // queued behind it go out.
    void refusedBatchIsSetAside() {
        start();
        QList<Answer> answers(AnnotationSyncService::kMaxAttempts, Answer::json(500, "{}"));
        answers.append(applied());
        net().on("POST", api(kUpsert), answers);
        for (int i = 0; i < AnnotationSyncService::kBatchSize; ++i)
            sync_->enqueue(QStringLiteral("c1"), QStringLiteral("stuck%1").arg(i), QStringLiteral("upsert"), payload(QStringLiteral("s")));
        sync_->enqueue(QStringLiteral("c2"), QStringLiteral("next"), QStringLiteral("upsert"), payload(QStringLiteral("next")));
        for (int i = 0; i < AnnotationSyncService::kMaxAttempts; ++i) {
            awaitTask(sync_->flush());
            QCOMPARE(net().count("POST", api(kUpsert)), i + 1);
        }
        QCOMPARE(sync_->setAsideCount(), AnnotationSyncService::kBatchSize);
        QCOMPARE(sync_->pendingCount(), 1);
        awaitTask(sync_->flush());
        QCOMPARE(sentIds(kUpsert, AnnotationSyncService::kMaxAttempts), QStringList{"next"});
        awaitTask(sync_->flush());
        QCOMPARE(net().count("POST", api(kUpsert)), AnnotationSyncService::kMaxAttempts + 1);
        QCOMPARE(rows().size(), AnnotationSyncService::kBatchSize);  // kept, not sent
    }

    // Applied versions: the largest, text or number, moves the cursor forward only.
    void appliedVersionsMoveTheCursor_data() {
        QTest::addColumn<QByteArray>("appliedItems");
        QTest::addColumn<qint64>("stored");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("text 7 and number 5") << QByteArray(R"([{"version":"7"},{"version":5}])") << qint64(3) << qint64(7);
        QTest::newRow("not above the stored") << QByteArray(R"([{"version":4}])") << qint64(9) << qint64(9);
        QTest::newRow("zero") << QByteArray(R"([{"version":0}])") << qint64(0) << qint64(0);
        QTest::newRow("no versions") << QByteArray(R"([{"annotation_id":"a"},{"version":"x"}])") << qint64(2) << qint64(2);
    }
    void appliedVersionsMoveTheCursor() {
        QFETCH(QByteArray, appliedItems);
        QFETCH(qint64, stored);
        QFETCH(qint64, expected);
        start();
        net().on("POST", api(kUpsert), applied(Json::parse(appliedItems.toStdString())));
        v2().setLastSeenVersion(QStringLiteral("c1"), stored);
        sync_->enqueue(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("upsert"), payload(QStringLiteral("a1")));
        awaitTask(sync_->flush());
        QCOMPARE(v2().getLastSeenVersion(QStringLiteral("c1")), expected);
    }

    // Triggers: the end of start-up, every 60 s, a connection coming back, the return to the
    // foreground; flushes that meet run once.
    void flushTriggers() {
        world_->clock().setAutoAdvance(false);
        start();
        QCOMPARE(connectivityQueries_, 1);  // the flush at the end of start-up
        world_->clock().advance(59'999);
        QCOMPARE(connectivityQueries_, 1);
        world_->clock().advance(1);
        QCOMPARE(connectivityQueries_, 2);
        world_->clock().advance(120'000);
        QCOMPARE(connectivityQueries_, 4);

        emit ConnectivityMonitor::instance().changed(QStringList{QStringLiteral("none")});
        QCOMPARE(connectivityQueries_, 4);
        emit ConnectivityMonitor::instance().changed(QStringList{QStringLiteral("none"), QStringLiteral("wifi")});
        QCOMPARE(connectivityQueries_, 5);
        if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
            emit app->applicationStateChanged(Qt::ApplicationActive);
            QCOMPARE(connectivityQueries_, 6);
        }

        // Two flushes at the same moment: one runs.
        net().on("POST", api(kUpsert), applied().after(500));
        sync_->enqueue(QStringLiteral("c1"), QStringLiteral("a1"), QStringLiteral("upsert"), payload(QStringLiteral("a1")));
        auto first = sync_->flush();
        auto second = sync_->flush();
        world_->clock().advance(500);
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        QCOMPARE(net().count("POST", api(kUpsert)), 1);
        QCOMPARE(rows().size(), 0);
    }

    // A queue that cannot be opened leaves the service started without a database: flushes do
    // nothing and no second attempt is made.
    void failedStartLeavesFlushInert() {
        QVERIFY(QDir().mkpath(dbPath()));  // a folder where the file belongs
        awaitTask(sync_->init());
        QVERIFY(sync_->isInitialized());
        QVERIFY(!sync_->isOpen());
        awaitTask(sync_->flush());
        QCOMPARE(connectivityQueries_, 0);
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, sync_->enqueue(QStringLiteral("c"), QStringLiteral("a"), QStringLiteral("delete")));
    }

    // A full page asks for the next from its highest version; a short page ends the pull; the
    // cursor is stored once at the end and every listener gets the whole result.
    void pullPagesAndNotifies() {
        start();
        net().on("GET", api(kChanges), QList<Answer>{changesPage(500, 10), changesPage(499, 510)});
        v2().setLastSeenVersion(QStringLiteral("c1"), 10);
        int calls = 0;
        sync_->addChangeListener(QStringLiteral("c1"), [&](const QList<AnnotationV2>& got) { calls += int(got.size()); });
        sync_->addChangeListener(QStringLiteral("c2"), [&](const QList<AnnotationV2>&) { calls = -1000; });
        const auto result = awaitTask(sync_->pullAndNotify(QStringLiteral("c1")));
        QCOMPARE(result.size(), 999);
        QCOMPARE(calls, 999);
        QCOMPARE(net().count("GET", api(kChanges)), 2);
        const QUrlQuery first(net().requests[0].url);
        const QUrlQuery second(net().requests[1].url);
        QCOMPARE(first.queryItemValue(QStringLiteral("sinceVersion")), QStringLiteral("10"));
        QCOMPARE(first.queryItemValue(QStringLiteral("limit")), QStringLiteral("500"));
        QCOMPARE(first.queryItemValue(QStringLiteral("contentId")), QStringLiteral("c1"));
        QCOMPARE(second.queryItemValue(QStringLiteral("sinceVersion")), QStringLiteral("510"));
        QCOMPARE(v2().getLastSeenVersion(QStringLiteral("c1")), qint64(1009));
    }

    // At most 20 pages in one pull; a page that fails ends the pull and keeps what came before.
    void pullLimitsAndFailures() {
        start();
        QList<Answer> pages;
        for (int i = 0; i < 25; ++i) pages.append(changesPage(500, 500 * i));
        net().on("GET", api(kChanges), pages);
        QCOMPARE(awaitTask(sync_->pullChanges(QStringLiteral("c1"))).size(), 10'000);
        QCOMPARE(net().count("GET", api(kChanges)), 20);
        QCOMPARE(v2().getLastSeenVersion(QStringLiteral("c1")), qint64(10'000));

        net().on("GET", api(kChanges), QList<Answer>{changesPage(500, 0), Answer::json(500, "{}")});
        QCOMPARE(awaitTask(sync_->pullChanges(QStringLiteral("c2"))).size(), 500);
        QCOMPARE(v2().getLastSeenVersion(QStringLiteral("c2")), qint64(500));

        // A first request that fails: nothing, no listener, the cursor unchanged.
        net().on("GET", api(kChanges), Answer::json(200, R"({"success":false,"items":[{"version":3}],"maxVersion":3})"));
        bool called = false;
        sync_->addChangeListener(QStringLiteral("c3"), [&](const QList<AnnotationV2>&) { called = true; });
        QVERIFY(awaitTask(sync_->pullAndNotify(QStringLiteral("c3"))).isEmpty());
        QVERIFY(!called);
        QCOMPARE(v2().getLastSeenVersion(QStringLiteral("c3")), qint64(0));

        const int before = int(net().requests.size());
        QVERIFY(awaitTask(sync_->pullChanges(QString())).isEmpty());
        QCOMPARE(int(net().requests.size()), before);
    }

    // Listeners are called in order from a copy: one that removes itself or throws does not stop
    // the others; the same listener added twice is called twice; removing the last one forgets
    // the content.
    void listenersDuringNotify() {
        start();
        net().on("GET", api(kChanges), changesPage(2, 0));
        const QString c = QStringLiteral("c1");
        QStringList order;
        AnnotationSyncService::ListenerId self = 0;
        self = sync_->addChangeListener(c, [&](const QList<AnnotationV2>&) {
            order << QStringLiteral("self");
            sync_->removeChangeListener(c, self);
        });
        sync_->addChangeListener(c, [&](const QList<AnnotationV2>&) {
            order << QStringLiteral("thrower");
            throw std::runtime_error("listener broke");
        });
        const auto twice = [&](const QList<AnnotationV2>& got) { order << QStringLiteral("twice:%1").arg(got.size()); };
        const auto id = sync_->addChangeListener(c, twice);
        sync_->addChangeListener(c, twice);
        awaitTask(sync_->pullAndNotify(c));
        QCOMPARE(order, (QStringList{"self", "thrower", "twice:2", "twice:2"}));
        QCOMPARE(sync_->listenerCount(c), 3);

        sync_->removeChangeListener(c, id);
        sync_->removeChangeListener(QStringLiteral("unknown"), id);
        QCOMPARE(sync_->listenerCount(c), 2);
    }
};
REGISTER_TEST(AnnotationSyncTest);

#include "annotation_sync_test.moc"
