/*
 * Drives BookmarkSync against a scripted server and checks how many requests go out, what state is
 * shown and what is left pending. The sync gets a sender function that forwards to answer(), which
 * logs the request and returns the next scripted outcome. Time is real: toggles only lead to a
 * request once the settle pause has passed, unless the waiting ones are sent at once. The tests
 * therefore wait a little longer than that pause before they look.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/modules/solutions/store/bookmark_sync.h"
#include "tests/support/test_registry.h"

namespace {

// The server as the sync sees it: answers each request with the next scripted outcome
// ("taken" once the script runs out) and records what was asked.
struct ScriptedServer {
    // Consumed from the front, one per request.
    QList<BookmarkSync::Sent> outcomes;
    QStringList asked;  // "q1 on", "q2 off"
};

// The id is taken by value so that the coroutine owns its copy; the server is a plain pointer and
// has to outlive the task.
QCoro::Task<BookmarkSync::Sent> answer(ScriptedServer* server, QString questionId, bool bookmarked) {
    // Logged before the outcome is chosen, so offline and refused requests count as asked too.
    server->asked << questionId + (bookmarked ? QStringLiteral(" on") : QStringLiteral(" off"));
    co_return server->outcomes.isEmpty() ? BookmarkSync::Sent::taken : server->outcomes.takeFirst();
}

BookmarkSync::Sent outcomeNamed(const QString& name) {
    if (name == QLatin1String("offline")) return BookmarkSync::Sent::offline;
    if (name == QLatin1String("refused")) return BookmarkSync::Sent::refused;
    return BookmarkSync::Sent::taken;
}

}  // namespace

// The toggle table runs short scripts on one question; the reconnect test covers two questions at
// once.
class BookmarkSyncTest : public QObject {
    Q_OBJECT
private slots:
    void toggles_data() {
        // steps: t = the student toggles, w = the settle pause passes, r = the network is back,
        // c = the screen closes.
        QTest::addColumn<QString>("steps");
        // Outcome names in request order; a row with fewer names than requests gets "taken" for
        // the rest.
        QTest::addColumn<QStringList>("outcomes");
        QTest::addColumn<int>("requests");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("pending");
        QTest::newRow("a double toggle sends nothing") << "ttw" << QStringList{} << 0 << false << false;
        QTest::newRow("one toggle sends one") << "tw" << QStringList{"taken"} << 1 << true << false;
        QTest::newRow("offline stays pending") << "tw" << QStringList{"offline"} << 1 << true << true;
        QTest::newRow("offline goes out when the network is back") << "twrw" << QStringList{"offline", "taken"} << 2 << true << false;
        // The first retry takes the pending question along, so the second adds nothing: one
        // request before and one after the reconnect make 2.
        QTest::newRow("back twice sends once") << "twrrw" << QStringList{"offline", "taken"} << 2 << true << false;
        QTest::newRow("still offline on the retry") << "twrw" << QStringList{"offline", "offline"} << 2 << true << true;
        QTest::newRow("nothing pending, nothing sent") << "twrw" << QStringList{"taken"} << 1 << true << false;
        // The second toggle returns to the seeded state the server still has, so nothing is left
        // to send. The count stays at 1 and the question is no longer pending.
        QTest::newRow("toggled back while offline") << "twtwrw" << QStringList{"offline"} << 1 << false << false;
        QTest::newRow("a refusal reverts") << "tw" << QStringList{"refused"} << 1 << false << false;
        QTest::newRow("a refused retry reverts") << "twrw" << QStringList{"offline", "refused"} << 2 << false << false;
        // Closing sends the waiting toggle immediately, and the wait afterwards proves that the
        // settle pause does not send it a second time.
        QTest::newRow("closing in the pause sends it, once") << "tcw" << QStringList{} << 1 << true << false;
        QTest::newRow("closing after a double toggle sends nothing") << "ttcw" << QStringList{} << 0 << false << false;
        QTest::newRow("closing after it went out sends nothing more") << "twcw" << QStringList{} << 1 << true << false;
    }
    void toggles() {
        QFETCH(QString, steps);
        QFETCH(QStringList, outcomes);
        ScriptedServer server;
        for (const QString& o : outcomes) server.outcomes << outcomeNamed(o);
        // The server is declared before the sync and so destroyed after it, which keeps the
        // captured reference valid for the sync's whole life.
        BookmarkSync sync([&server](QString id, bool bookmarked) { return answer(&server, std::move(id), bookmarked); });
        sync.seed(QStringLiteral("q1"), false);
        for (const QChar step : steps) {
            if (step == QLatin1Char('t')) sync.toggle(QStringLiteral("q1"));
            if (step == QLatin1Char('r')) sync.retryPending();
            if (step == QLatin1Char('c')) sync.sendWaitingNow();
            // The extra 150 ms gives the timer and the reply room to run. The other steps do not
            // wait, so "tt" falls within a single pause.
            if (step == QLatin1Char('w')) QTest::qWait(BookmarkSync::kSettleMs + 150);
        }
        QTEST(int(server.asked.size()), "requests");
        QTEST(sync.shown(QStringLiteral("q1")), "shown");
        QTEST(sync.pending(QStringLiteral("q1")), "pending");
        // The sync's own counter has to include failed attempts: in "twrw" with two offline
        // outcomes both numbers are 2.
        QCOMPARE(sync.requestsSent(), int(server.asked.size()));
    }

    // Reconnecting sends every question left pending, each with the state on screen.
    void reconnectSendsEveryPendingQuestion() {
        ScriptedServer server;
        // Both first attempts fail. The script is then used up, so the two retries are taken.
        server.outcomes = {BookmarkSync::Sent::offline, BookmarkSync::Sent::offline};
        BookmarkSync sync([&server](QString id, bool bookmarked) { return answer(&server, std::move(id), bookmarked); });
        sync.seed(QStringLiteral("q1"), false);
        // q2 starts bookmarked, so its toggle asks for "off" and the retry has to carry a
        // different state for each question.
        sync.seed(QStringLiteral("q2"), true);
        QSignalSpy changed(&sync, &BookmarkSync::changed);
        sync.toggle(QStringLiteral("q1"));
        sync.toggle(QStringLiteral("q2"));
        QTest::qWait(BookmarkSync::kSettleMs + 150);
        QVERIFY(sync.pending(QStringLiteral("q1")) && sync.pending(QStringLiteral("q2")));
        sync.retryPending();
        QTest::qWait(BookmarkSync::kSettleMs + 150);
        QCOMPARE(server.asked.size(), 4);
        // Skips the two failed first attempts. Sorting keeps the test independent of the order in
        // which the questions are retried.
        QStringList retried = server.asked.mid(2);
        retried.sort();
        QCOMPARE(retried, (QStringList{"q1 on", "q2 off"}));
        QVERIFY(!sync.pending(QStringLiteral("q1")) && !sync.pending(QStringLiteral("q2")));
        // The screen heard that both are settled.
        QCOMPARE(changed.last().at(2).toBool(), false);
    }
};

REGISTER_TEST(BookmarkSyncTest);
#include "bookmark_sync_test.moc"
