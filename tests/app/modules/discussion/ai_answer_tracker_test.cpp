/*
 * Drives the tracker by hand with small lists of posts and an explicit time for each load, so the
 * age limits are tested without waiting. A load may remove the stuck post from the caller's own
 * list, which is why the tests look at the list as well as at the tracker's typing flag, counter
 * and failure.
 */
#include <QTest>

#include "app/helpers/clock.h"
#include "app/modules/discussion/store/ai_answer_tracker.h"
#include "tests/support/test_registry.h"

namespace {

// Builds the least a post needs here to count as a running AI answer. The time is written in UTC
// with milliseconds.
Json streamingAi(const QString& id, const QDateTime& created) {
    return Json{{"_id", id.toStdString()}, {"author_type", "ai"}, {"streaming", true},
                {"created_at", created.toUTC().toString(Qt::ISODateWithMs).toStdString()}};
}

}  // namespace

// A streaming AI post that loads keep finding is dropped at the third load or once it is over
// two minutes old, leaving a failure; a chunk in between keeps it alive.
class AiAnswerTrackerTest : public QObject {
    Q_OBJECT
private slots:
    void stuckAnswerIsDroppedAtTheThirdLoad() {
        const QDateTime t0 = Clock::now();
        // The post is 30 seconds old at first and 40 at the last load, far below the age limit, so
        // only the number of loads can drop it.
        const QDateTime created = t0.addSecs(-30);
        QList<Json> posts{Json{{"_id", "s1"}, {"author_type", "student"}}, streamingAi("ai1", created)};
        AiAnswerTracker ai;
        ai.rearmAfterLoad(posts, t0);
        QVERIFY(ai.aiTyping());
        // Typing is dated from the post's creation, not from the load that found it.
        QCOMPARE(ai.aiTypingSince().toSecsSinceEpoch(), created.toSecsSinceEpoch());
        ai.rearmAfterLoad(posts, t0.addSecs(5));
        QCOMPARE(ai.phantomReloadCount(), 2);
        QCOMPARE(posts.size(), 2);
        ai.rearmAfterLoad(posts, t0.addSecs(10));
        QCOMPARE(posts.size(), 1);
        QVERIFY(!ai.aiTyping());
        QCOMPARE(ai.failure()->reason, QStringLiteral("stuck_stream"));
        QVERIFY(ai.failure()->retryAvailable);
        // The failure names the student's post, which is the one left in the list.
        QCOMPARE(ai.failure()->studentPostId, QStringLiteral("s1"));
    }

    void limits_data() {
        QTest::addColumn<int>("ageSec");
        QTest::addColumn<bool>("chunkBetween");
        QTest::addColumn<int>("loads");
        QTest::addColumn<QString>("reason");  // empty: still typing
        QTest::newRow("five minutes old: first load") << 300 << false << 1 << "timeout";
        // This row and the next pin the limit: 120 seconds is still allowed, 121 is not.
        QTest::newRow("121 s old: first load") << 121 << false << 1 << "timeout";
        QTest::newRow("120 s old stays") << 120 << false << 1 << "";
        QTest::newRow("chunks keep it alive") << 10 << true << 5 << "";
        QTest::newRow("no chunks: third load") << 10 << false << 3 << "stuck_stream";
    }
    void limits() {
        QFETCH(int, ageSec);
        QFETCH(bool, chunkBetween);
        QFETCH(int, loads);
        QFETCH(QString, reason);
        const QDateTime now = Clock::now();
        QList<Json> posts{streamingAi("ai1", now.addSecs(-ageSec))};
        AiAnswerTracker ai;
        for (int i = 0; i < loads; ++i) {
            // The time stays the same over the loads, so the post does not age and the rows with
            // several loads test the counter alone.
            ai.rearmAfterLoad(posts, now);
            // A chunk after each load keeps the count from reaching three, even over five loads.
            if (chunkBetween) ai.chunkArrived();
        }
        if (reason.isEmpty()) {
            QVERIFY(ai.aiTyping());
            QVERIFY(!ai.failure());
            QCOMPARE(posts.size(), 1);
        } else {
            QCOMPARE(ai.failure()->reason, reason);
            QVERIFY(posts.isEmpty());
        }
    }

    // A different phantom restarts the count; no phantom resets it without touching the flag.
    void anotherPhantomRestartsTheCount() {
        const QDateTime now = Clock::now();
        QList<Json> posts{streamingAi("ai1", now)};
        AiAnswerTracker ai;
        ai.rearmAfterLoad(posts, now);
        ai.rearmAfterLoad(posts, now);
        // The first post had been counted twice. A count carried over would make this the third
        // load and drop the new post.
        posts = {streamingAi("ai2", now)};
        ai.rearmAfterLoad(posts, now);
        QCOMPARE(ai.phantomReloadCount(), 1);
        QCOMPARE(ai.phantomPostId(), QStringLiteral("ai2"));
        posts.clear();
        ai.rearmAfterLoad(posts, now);
        QCOMPARE(ai.phantomReloadCount(), 0);
        QVERIFY(ai.aiTyping());
    }

    void parsesServerTimes_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint64>("msSinceEpoch");  // -1: none
        // The values are JSON source text, hence the inner quotes on the strings. The first two
        // rows name the same moment, once as a number and once as a string.
        QTest::newRow("milliseconds") << "1700000000000" << qint64(1700000000000);
        QTest::newRow("iso utc") << "\"2023-11-14T22:13:20.000Z\"" << qint64(1700000000000);
        QTest::newRow("garbage") << "\"yesterday\"" << qint64(-1);
        QTest::newRow("float") << "1.5" << qint64(-1);
    }
    void parsesServerTimes() {
        QFETCH(QString, value);
        QFETCH(qint64, msSinceEpoch);
        const QDateTime t = AiAnswerTracker::parseServerTs(Json::parse(value.toStdString()));
        // Unusable input has to give an invalid time, not the epoch or the present.
        if (msSinceEpoch < 0) QVERIFY(!t.isValid());
        else QCOMPARE(t.toMSecsSinceEpoch(), msSinceEpoch);
    }
};

REGISTER_TEST(AiAnswerTrackerTest);
#include "ai_answer_tracker_test.moc"
