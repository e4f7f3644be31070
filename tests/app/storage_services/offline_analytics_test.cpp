/*
 * Runs the offline analytics and discussion draft services against a temporary world and checks
 * what they store locally and what they pass to the offline request queue. Every test gets a fresh
 * QueueWorld from init() and loses it in cleanup(), so row ids, queue rows and counts don't carry
 * over. Events and drafts enter through the services or by direct SQL, a sync() or postPending()
 * call moves them on, and queued() then reads the resulting requests. The services, the queue and
 * the database are shared singletons, so direct SQL works on the same tables as the services and
 * needs those tables made first.
 */
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <SQLiteCpp/SQLiteCpp.h>
#include <memory>

#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/analytics/offline_analytics_service.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/sync/offline_queue.h"
#include "tests/app/storage_services/services_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using storage_services_testing::ServicesWorld;
using testing_support::awaitTask;

namespace {

// Asks for the database on every call and keeps no reference, because some tests close the
// connection or open another file in between.
SQLite::Database& db() { return AppDatabase::instance().database(); }

// Builds a time in the machine's own zone. The expected days below are therefore local calendar
// days, whatever zone the tests run in.
QDateTime local(int y, int mo, int d, int h, int mi, int s = 0) { return QDateTime(QDate(y, mo, d), QTime(h, mi, s)); }

// Fits queries that give one integer, such as a COUNT(*); only the first column of the first row
// is read.
qint64 count(const char* sql) { return db().execAndGet(sql).getInt64(); }

// `n` unsynced study rows in one transaction (the fixture for the batch limits).
void insertEvents(int n, const QString& isoDay = QStringLiteral("2024-05-01"), int seconds = 60) {
    // Unless commit() is reached, the transaction's destructor rolls back, so a failed insert
    // leaves none of the `n` rows behind.
    SQLite::Transaction transaction(db());
    // Preparing this statement throws if the table doesn't exist, so a service call that creates
    // it has to come first. The start and end times are fixed one minute apart and only
    // duration_sec follows `seconds`. The synced column is left to its default, which the callers
    // count as unsynced.
    SQLite::Statement insert(db(),
                             "INSERT INTO offline_study_events (kind, content_type, content_id, started_at, ended_at, duration_sec, "
                             "iso_day, metadata_json) VALUES ('study_session', 'mcq_practice', ?, '2024-05-01T08:00:00.000Z', "
                             "'2024-05-01T08:01:00.000Z', ?, ?, '{\"topic\":\"acs\"}')");
    for (int i = 0; i < n; ++i) {
        // SQLiteCpp copies a std::string when binding it, so the temporaries here and below may go
        // before exec() runs.
        insert.bind(1, "q-" + std::to_string(i));
        insert.bind(2, seconds);
        insert.bind(3, isoDay.toStdString());
        insert.exec();
        // A finished statement must be reset before it can run again. Bindings survive a reset,
        // but all three are set anew in each round anyway.
        insert.reset();
    }
    transaction.commit();
}

// The queue's rows oldest first.
QList<OfflineQueueRow> queued() {
    // listAll() gives the newest row first, so the list is turned round to compare in the order of
    // queueing.
    QList<OfflineQueueRow> rows = OfflineQueue::instance().listAll();
    std::reverse(rows.begin(), rows.end());
    return rows;
}

// A row without a body gives a null Json and not a parse error.
Json bodyOf(const OfflineQueueRow& row) { return row.bodyJson ? json_kit::parse(row.bodyJson->toUtf8()) : Json(); }

// A fresh world in which the offline request queue and `Service` start and end empty.
template <typename Service>
class QueueWorld {
public:
    // The `world` member is built before this body runs, so both resets already act inside the new
    // world.
    QueueWorld() { reset(); }
    ~QueueWorld() {
        // The destructor's body runs before `world` is destroyed, so the service and the queue are
        // emptied while their surroundings still exist.
        Service::instance().resetForTesting();
        OfflineQueue::instance().resetForTesting();
    }
    // Public because tests move its clock and need its temporary path.
    ServicesWorld world;

private:
    static void reset() {
        OfflineQueue::instance().resetForTesting();
        Service::instance().resetForTesting();
    }
};

}  // namespace

// Study events: their day and duration, the local minute totals, and the batches handed to the
// offline request queue.
class OfflineAnalyticsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QueueWorld<OfflineAnalyticsService>> world_;
    OfflineAnalyticsService& service() { return OfflineAnalyticsService::instance(); }

private slots:
    // QTest calls init() before each test function and each data row. cleanup() must have dropped
    // the last world by then: make_unique builds the new one before the assignment would free an
    // old one, and two worlds would overlap on the same singletons.
    void init() { world_ = std::make_unique<QueueWorld<OfflineAnalyticsService>>(); }
    void cleanup() { world_.reset(); }

    void eventDayAndDuration_data() {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("day");
        // From 23:50 to 00:20 is 30 minutes, or 1800 s. All of it belongs to the 9th, as the day
        // comes from the start and the session is not split.
        QTest::newRow("across midnight counts on the start day")
            << local(2024, 3, 9, 23, 50) << local(2024, 3, 10, 0, 20) << qint64(1800) << QStringLiteral("2024-03-09");
        // A clock set back during a session gives a negative duration; it is neither clamped to 0
        // nor made positive.
        QTest::newRow("end before start is negative") << local(2024, 3, 9, 10, 0) << local(2024, 3, 9, 9, 59, 30) << qint64(-30)
                                                     << QStringLiteral("2024-03-09");
        // 59,999 ms is 59 whole seconds; rounding would give 60.
        QTest::newRow("part seconds truncated") << local(2024, 1, 2, 8, 0).addMSecs(0) << local(2024, 1, 2, 8, 0).addMSecs(59'999)
                                               << qint64(59) << QStringLiteral("2024-01-02");
        // The year is padded to four digits, which keeps day strings the same length and in date
        // order when compared as text.
        QTest::newRow("year padded") << local(987, 6, 5, 12, 0) << local(987, 6, 5, 12, 1) << qint64(60) << QStringLiteral("0987-06-05");
    }
    void eventDayAndDuration() {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(qint64, seconds);
        QFETCH(QString, day);
        const StudyEvent event{QStringLiteral("study_session"), QStringLiteral("mcq_practice"), QStringLiteral("q1"), start, end};
        QCOMPARE(event.durationSec(), seconds);
        QCOMPARE(event.isoDay(), day);
        const Json row = event.toRowMap();
        // A new event's row starts unsynced, which is what makes a later sync() pick it up.
        QCOMPARE(row["synced"].get<int>(), 0);
        QCOMPARE(row["duration_sec"].get<qint64>(), seconds);
        // The timestamps are stored in UTC while isoDay() is local, so the date inside started_at
        // may differ from the event's day.
        QCOMPARE(QString::fromStdString(row["started_at"].get<std::string>()), start.toUTC().toString(Qt::ISODateWithMs));
        QVERIFY(row["ended_at"].get<std::string>().back() == 'Z');
    }

    void minutesOfADay_data() {
        QTest::addColumn<QList<int>>("sessions");  // seconds of each session on the day
        QTest::addColumn<int>("minutes");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("59 s") << QList<int>{59} << 0;
        QTest::newRow("120 s") << QList<int>{120} << 2;
        // 50 + 50 + 50 is 150 s, which gives 2 minutes. Truncating each session before adding
        // would give 0.
        QTest::newRow("sum truncated") << QList<int>{50, 50, 50} << 2;
    }
    void minutesOfADay() {
        QFETCH(QList<int>, sessions);
        QFETCH(int, minutes);
        const QDateTime start = local(2024, 5, 1, 9, 0);
        // All sessions begin at the same moment. Overlapping time is still added up in full, since
        // the total comes from the durations.
        for (int seconds : sessions) {
            awaitTask(service().recordSession(QStringLiteral("q1"), QStringLiteral("mcq_practice"), start, start.addSecs(seconds),
                                              Json{{"topic", "acs"}}));
        }
        // Another day's study does not count.
        awaitTask(service().recordSession(QStringLiteral("q2"), QStringLiteral("mcq_practice"), start.addDays(1),
                                          start.addDays(1).addSecs(600), Json::object()));
        QCOMPARE(awaitTask(service().minutesForDay(QStringLiteral("2024-05-01"))), minutes);
        // Synced rows still count towards the day.
        awaitTask(service().sync());
        // sync() marks rows as synced and leaves them in the table, so the day's total has to be
        // the same before and after it.
        QCOMPARE(awaitTask(service().minutesForDay(QStringLiteral("2024-05-01"))), minutes);
    }

    void snapshotOfAnEmptyAndAFilledTable() {
        // The text comparison also fixes the order of the keys. As the first call in a new world,
        // it shows too that a snapshot works before anything is recorded.
        QCOMPARE(QString::fromStdString(awaitTask(service().debugSnapshot()).dump()),
                 QStringLiteral(R"({"total_events":0,"unsynced_events":0,"today_minutes":0})"));
        // Taken from the app's Clock, so that the session falls on the day the service regards as
        // today.
        const QDateTime now = Clock::now().toLocalTime();
        awaitTask(service().recordSession(QStringLiteral("mock-1"), QStringLiteral("mock_exam"), now, now.addSecs(185), Json::object()));
        // These two rows belong to 2024-05-01 and add to the event counts only. Today's total
        // stays at 185 s, or 3 minutes; with their 120 s it would be 305 s, or 5 minutes.
        insertEvents(2);
        const Json snapshot = awaitTask(service().debugSnapshot());
        QCOMPARE(snapshot["total_events"].get<int>(), 3);
        QCOMPARE(snapshot["unsynced_events"].get<int>(), 3);
        QCOMPARE(snapshot["today_minutes"].get<int>(), 3);
    }

    void syncMovesBatchesOfAHundred_data() {
        QTest::addColumn<int>("unsynced");
        QTest::addColumn<int>("moved");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("none") << 0 << 0 << QStringList{};
        QTest::newRow("one") << 1 << 1 << QStringList{QStringLiteral("analytics_batch_1_1")};
        // 250 rows make batches of 100, 100 and 50. Each key names the first and last row id in
        // its batch, and ids start at 1 because the table is new.
        QTest::newRow("250") << 250 << 250
                             << QStringList{QStringLiteral("analytics_batch_1_100"), QStringLiteral("analytics_batch_101_200"),
                                            QStringLiteral("analytics_batch_201_250")};
        // One sync() stops after five batches, so 5 × 100 rows move and 200 wait for the next
        // call.
        QTest::newRow("700 stops at five batches")
            << 700 << 500
            << QStringList{QStringLiteral("analytics_batch_1_100"), QStringLiteral("analytics_batch_101_200"),
                           QStringLiteral("analytics_batch_201_300"), QStringLiteral("analytics_batch_301_400"),
                           QStringLiteral("analytics_batch_401_500")};
    }
    void syncMovesBatchesOfAHundred() {
        QFETCH(int, unsynced);
        QFETCH(int, moved);
        QFETCH(QStringList, keys);
        // Creates the table that insertEvents() writes to directly.
        awaitTask(service().initialize());
        insertEvents(unsynced);
        // The result is the number of events moved, not the number of batches.
        QCOMPARE(awaitTask(service().sync()), moved);
        QStringList seen;
        for (const OfflineQueueRow& row : queued()) {
            seen << row.idempotencyKey;
            QCOMPARE(row.tag, QStringLiteral("offline_analytics"));
            QCOMPARE(row.method, QStringLiteral("POST"));
            QVERIFY(row.url.endsWith(QLatin1String("/analytics/batch")));
        }
        QCOMPARE(seen, keys);
        QCOMPARE(count("SELECT COUNT(*) FROM offline_study_events WHERE synced = 0"), qint64(unsynced - moved));
        // A second call takes up where the limit stopped the first: with 700 rows it moves the
        // other 200.
        if (unsynced > moved) QCOMPARE(awaitTask(service().sync()), unsynced - moved);
    }

    void oneSentEventHasTheStoredFieldsAndDecodedMetadata() {
        // Given in UTC, so the timestamps expected below don't depend on the machine's zone.
        const QDateTime start = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC);
        awaitTask(service().recordSession(QStringLiteral("q-card-001"), QStringLiteral("mcq_practice"), start, start.addSecs(42),
                                          Json{{"topic", "acs"}, {"correct", true}, {"guessed", false}}));
        QCOMPARE(awaitTask(service().sync()), 1);
        const Json body = bodyOf(queued().first());
        // The metadata goes out as a nested object with real booleans, not as the JSON text held
        // in the table. The local columns iso_day and synced are not sent.
        QCOMPARE(QString::fromStdString(body.dump()),
                 QStringLiteral(R"({"events":[{"kind":"study_session","content_type":"mcq_practice","content_id":"q-card-001",)"
                                R"("started_at":"2024-05-01T08:00:00.000Z","ended_at":"2024-05-01T08:00:42.000Z","duration_sec":42,)"
                                R"("metadata":{"topic":"acs","correct":true,"guessed":false}}]})"));
        // Nothing is left to send, and a second sync queues nothing.
        QCOMPARE(awaitTask(service().sync()), 0);
        QCOMPARE(queued().size(), 1);
    }

    void aDamagedDatabaseReachesTheCallers() {
        // A "notes.db" that is not a database at all.
        AppDatabase::instance().close();
        // The connection is closed first, so the file can be overwritten without SQLite holding
        // it.
        QFile file(AppSupportFolder::filePath(QString::fromLatin1(AppDatabase::kFileName)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // SQLite needs its own header at the start of a database file; 8192 bytes of 'x' have
        // none, so it refuses the file.
        file.write(QByteArray(8192, 'x'));
        file.close();
        const StudyEvent event{QStringLiteral("study_session"), QStringLiteral("mock_exam"), QStringLiteral("m1"), Clock::now(),
                               Clock::now().addSecs(5)};
        // awaitTask() passes on an exception from inside the task, so the caller sees the storage
        // error and not a quiet success.
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(service().recordEvent(event)));
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(service().sync()));
        // A failed start must not count as done, or later calls would go on without a table.
        QVERIFY(!service().isInitialized());
    }
};

// Discussion drafts: saving, listing, and their hand-over to the offline request queue by kind.
class DiscussionDraftTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QueueWorld<DiscussionDraftService>> world_;
    DiscussionDraftService& service() { return DiscussionDraftService::instance(); }

    // Writes a draft straight into the table, for kinds and titles that the save() calls in these
    // tests don't set. Returns the new row's id, which the queue key is later built from.
    qint64 insertDraft(const QString& kind, const QString& title, const QString& parentId, const QString& questionId) {
        // The table must exist before the INSERT below can be prepared.
        awaitTask(service().initialize());
        SQLite::Statement insert(db(),
                                 "INSERT INTO discussion_drafts (kind, title, body, parent_id, question_id, created_at) "
                                 "VALUES (?, ?, 'Why does ST elevation localise?', ?, ?, ?)");
        insert.bind(1, kind.toStdString());
        insert.bind(2, title.toStdString());
        insert.bind(3, parentId.toStdString());
        insert.bind(4, questionId.toStdString());
        // The cast selects SQLiteCpp's 64-bit overload; milliseconds since the epoch don't fit in
        // 32 bits.
        insert.bind(5, static_cast<int64_t>(Clock::nowMs()));
        insert.exec();
        // Valid only for the latest insert on this same connection, so no other insert may come in
        // between.
        return db().getLastInsertRowid();
    }

private slots:
    void init() { world_ = std::make_unique<QueueWorld<DiscussionDraftService>>(); }
    void cleanup() { world_.reset(); }

    void savedDraftsListNewestFirstAndPendingOldestFirst() {
        // The spy is set up before the first save, because it records only signals sent after its
        // creation.
        QSignalSpy counts(&service(), &DiscussionDraftService::pendingCountChanged);
        const qint64 first = awaitTask(service().save(QStringLiteral("first"), QString(), QStringLiteral("q-card-001")));
        // Puts the two drafts one second apart, so that newest first and oldest first are clearly
        // different orders.
        world_->world.clock().advance(1000);
        // A parent id makes the draft a reply; the first draft had none and became a new thread.
        const qint64 second = awaitTask(service().save(QStringLiteral("second"), QStringLiteral("thr-9"), QString()));
        const QList<DiscussionDraft> all = awaitTask(service().listAll());
        QCOMPARE(all.size(), 2);
        QCOMPARE(all[0].id, second);
        QCOMPARE(all[0].kind, QStringLiteral("reply"));
        QCOMPARE(all[0].parentId, QStringLiteral("thr-9"));
        QCOMPARE(all[1].kind, QStringLiteral("new_thread"));
        QCOMPARE(all[1].questionId, QStringLiteral("q-card-001"));
        QCOMPARE(all[1].title, QString());
        // The clock has moved 1000 ms since the first save, so that draft's time is exactly that
        // far back.
        QCOMPARE(all[1].createdAt.toMSecsSinceEpoch(), Clock::nowMs() - 1000);
        QVERIFY(!all[1].submitted);
        const QList<DiscussionDraft> pending = awaitTask(service().listPending());
        QCOMPARE(pending.first().id, first);
        QCOMPARE(service().pendingCount(), 2);
        QCOMPARE(counts.count(), 2);

        awaitTask(service().markSubmitted(first));
        QCOMPARE(service().pendingCount(), 1);
        QCOMPARE(awaitTask(service().listAll()).size(), 2);  // submitted drafts stay
    }

    void pendingDraftsAreQueuedByKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("body");
        // Every row is inserted with the same title, parent and question, so a body also shows
        // what its kind leaves out. A new thread drops the parent id.
        QTest::newRow("new thread") << "new_thread" << "/discussion"
                                    << R"({"title":"ECG","body_html":"Why does ST elevation localise?","question_id":"q-card-001"})";
        QTest::newRow("reply") << "reply" << "/discussion/thr-9/reply"
                               << R"({"parent_id":"thr-9","body_html":"Why does ST elevation localise?"})";
        // A solution goes to the same reply path and differs from a reply only in the is_solution
        // flag.
        QTest::newRow("solution") << "solution" << "/discussion/thr-9/reply"
                                  << R"({"parent_id":"thr-9","body_html":"Why does ST elevation localise?","is_solution":true})";
        // An unknown kind is still sent, with the text under "body" and none of the title, parent
        // or question.
        QTest::newRow("other kind") << "poll" << "/discussion" << R"({"body":"Why does ST elevation localise?"})";
    }
    void pendingDraftsAreQueuedByKind() {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QString, body);
        const qint64 id = insertDraft(kind, QStringLiteral("ECG"), QStringLiteral("thr-9"), QStringLiteral("q-card-001"));
        QCOMPARE(awaitTask(service().postPending()), 1);
        const QList<OfflineQueueRow> rows = queued();
        QCOMPARE(rows.size(), 1);
        // The key is built from the draft's id, so the same draft yields the same key each time.
        QCOMPARE(rows[0].idempotencyKey, QStringLiteral("discussion_draft_%1").arg(id));
        QCOMPARE(rows[0].tag, QStringLiteral("discussion_draft"));
        QCOMPARE(rows[0].method, QStringLiteral("POST"));
        QCOMPARE(QUrl(rows[0].url).path(), ServicesWorld::apiPath(path));
        QCOMPARE(QString::fromStdString(bodyOf(rows[0]).dump()), body);
        QCOMPARE(service().pendingCount(), 0);
        QCOMPARE(awaitTask(service().postPending()), 0);  // nothing is queued twice
    }

    void aDraftTheQueueRefusesStaysPendingAndTheRestGo() {
        const qint64 a = awaitTask(service().save(QStringLiteral("a"), QString(), QStringLiteral("q1")));
        const qint64 b = awaitTask(service().save(QStringLiteral("b"), QString(), QStringLiteral("q2")));
        const qint64 c = awaitTask(service().save(QStringLiteral("c"), QString(), QStringLiteral("q3")));
        // The trigger below can only be created on a table that exists.
        OfflineQueue::instance().listAll();  // the queue's table exists from here on
        // RAISE(ABORT) makes just the insert for draft b fail and undoes only that statement. The
        // id is written into the SQL text because a trigger can't hold bound parameters.
        db().exec(QStringLiteral("CREATE TRIGGER refuse_b BEFORE INSERT ON offline_queue WHEN NEW.idempotency_key = "
                                 "'discussion_draft_%1' BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                      .arg(b)
                      .toStdString());
        QCOMPARE(awaitTask(service().postPending()), 2);
        const QList<DiscussionDraft> pending = awaitTask(service().listPending());
        QCOMPARE(pending.size(), 1);
        QCOMPARE(pending[0].id, b);
        QCOMPARE(service().pendingCount(), 1);
        QStringList keys;
        for (const OfflineQueueRow& row : queued()) keys << row.idempotencyKey;
        // c was queued although b failed before it, so one refusal doesn't end the loop. The extra
        // parentheses keep the commas in the braces from splitting the macro's arguments.
        QCOMPARE(keys, (QStringList{QStringLiteral("discussion_draft_%1").arg(a), QStringLiteral("discussion_draft_%1").arg(c)}));
        // Once the queue takes it again, the draft goes.
        db().exec("DROP TRIGGER refuse_b");
        QCOMPARE(awaitTask(service().postPending()), 1);
        QCOMPARE(service().pendingCount(), 0);
    }

    // The table follows the connection: another file, or the same file made anew after the
    // connection closed, gets it again on the next use (no reset in between), and each file
    // keeps its own drafts.
    void theTableIsMadeAgainOnEveryNewConnection() {
        const QString first = AppSupportFolder::filePath(QString::fromLatin1(AppDatabase::kFileName));
        const QString other = world_->world.path() + QStringLiteral("/other/notes.db");
        awaitTask(service().save(QStringLiteral("kept in the first file"), QString(), QStringLiteral("q1")));

        AppDatabase::instance().open(other);
        // An empty list, not an error about a missing table, shows that the table was made in this
        // file too.
        QCOMPARE(awaitTask(service().listAll()).size(), 0);
        awaitTask(service().save(QStringLiteral("in the other file"), QString(), QStringLiteral("q2")));
        awaitTask(service().keepUnsent(QStringLiteral("q:q2"), QStringLiteral("half a reply")));
        QCOMPARE(awaitTask(service().restoreFor(QStringLiteral("q:q2"))), QStringLiteral("half a reply"));
        // The count covers this file's one saved draft. It includes neither the draft in the first
        // file nor the text kept by keepUnsent().
        QCOMPARE(service().pendingCount(), 1);

        AppDatabase::instance().open(first);
        const QList<DiscussionDraft> back = awaitTask(service().listAll());
        QCOMPARE(back.size(), 1);
        QCOMPARE(back[0].body, QStringLiteral("kept in the first file"));

        // Closing comes before removing: Windows won't delete an open file, and elsewhere the old
        // connection would go on using the deleted one.
        AppDatabase::instance().close();
        QVERIFY(QFile::remove(other));
        // The path is the same as before but the file is new, so remembering the path alone would
        // not be enough to know that the table is missing.
        AppDatabase::instance().open(other);
        QCOMPARE(awaitTask(service().restoreFor(QStringLiteral("q:q2"))), QString());
        awaitTask(service().save(QStringLiteral("in the new file"), QStringLiteral("thr-1"), QString()));
        QCOMPARE(awaitTask(service().listPending()).size(), 1);
        QCOMPARE(service().pendingCount(), 1);
        // Goes back to the world's first file, so that cleanup() doesn't run with the other one
        // open.
        AppDatabase::instance().open(first);
    }
};

// Both Q_OBJECT classes are defined in this .cpp, so the .moc included at the end has to stay
// after them for their meta-object code to be built.
REGISTER_TEST(OfflineAnalyticsTest);
REGISTER_TEST(DiscussionDraftTest);
#include "offline_analytics_test.moc"
