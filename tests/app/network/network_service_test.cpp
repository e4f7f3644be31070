/*
 * Checks how NetworkService turns the platform's connectivity report, a timed ping and a
 * reachability verdict into a status, and how InternetStore derives its connected flag from the
 * same report. The tests replace the outside world with a virtual clock, a fake transport and a
 * fake connectivity channel, so delays of many seconds pass without real waiting. The fake channel
 * answers from one shared field, which a test sets before it starts a check. The clock and the
 * messenger are installed before each test and taken down after it, so timers and handlers don't
 * carry over.
 */
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include "app/core/network/internet_store.h"
#include "app/core/network/network_service.h"
#include "app/helpers/clock.h"
#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;

namespace {
const QString kPing = QStringLiteral("/api/ping");
}

class NetworkServiceTest : public QObject {
    Q_OBJECT
    VirtualClock clock_;
    std::unique_ptr<engine::Messenger> messenger_;
    // Read by the handler at call time, so a test can change the report halfway through without
    // installing the handler again.
    QVariant connectivity_;  // the plug-in's answer; an invalid value answers with an error

    // The handler captures this object and looks at the field on each call. Needs a current
    // messenger_, so init creates that first.
    void installConnectivity() {
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) -> QVariant {
                                            if (!connectivity_.isValid())
                                                throw engine::ChannelError(QStringLiteral("failed"), QStringLiteral("x"));
                                            return connectivity_;
                                        });
    }

    // Starts a measurement and moves the clock until it has finished.
    NetworkSnapshot measure(NetworkService& service, qint64 stepMs = 100) {
        auto task = service.recheck();
        // With auto-advance off, a delayed answer arrives when this loop moves the clock. The
        // bound of 200 steps ends a measurement that would hang: at 100 ms a step it covers 20 s,
        // well past the 5 s at which the expected latencies stop.
        for (int i = 0; i < 200 && !task.isReady(); ++i) clock_.advance(stepMs);
        return awaitTask(std::move(task));
    }

private slots:
    // Qt Test runs this before each test function and, for data-driven tests, before each row, so
    // every row starts with a fresh messenger and a "wifi" report.
    void init() {
        clock_.setAutoAdvance(false);
        Clock::setSource(&clock_);
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        connectivity_ = QStringList{QStringLiteral("wifi")};
        installConnectivity();
    }
    void cleanup() {
        messenger_.reset();
        // Drops the pointer to clock_, a member of this object, so the global clock source doesn't
        // outlive it.
        Clock::setSource(nullptr);
    }

    void measurement_data() {
        QTest::addColumn<QVariant>("kinds");
        QTest::addColumn<Answer>("ping");
        QTest::addColumn<bool>("internet");
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("requests");
        // The expected milliseconds of virtual time: -1 where no ping is sent, 0 where the answer
        // or refusal comes without the clock moving, and 5000 where the ping runs into its time
        // limit.
        QTest::addColumn<qint64>("latency");
        const QVariant wifi = QStringList{"wifi"};
        QTest::newRow("fast ping") << wifi << Answer::json(204, "").after(300) << false << "online" << 1 << qint64(300);
        QTest::newRow("ping at the limit") << wifi << Answer::json(200, "").after(1500) << false << "online" << 1 << qint64(1500);
        // One millisecond over the 1500 of the row above flips the status. The clock moves in
        // steps of 100 ms, yet 1501 is expected and not 1600, so a timer has to fire at its own
        // due time within a step.
        QTest::newRow("slow ping") << wifi << Answer::json(204, "").after(1501) << false << "degraded" << 1 << qint64(1501);
        // With a 503 the reachability verdict decides: this row and the next differ in that flag
        // alone.
        QTest::newRow("503, internet there") << wifi << Answer::json(503, "") << true << "degraded" << 1 << qint64(0);
        QTest::newRow("503, no internet") << wifi << Answer::json(503, "") << false << "offline" << 1 << qint64(0);
        QTest::newRow("no answer in 5 s") << wifi << Answer::fail(Fault::Hang) << true << "degraded" << 1 << qint64(5000);
        // A server that has the ping but answers late is slow, not gone, even with no verdict on
        // the internet; a ping that never reached it leaves that verdict to decide.
        QTest::newRow("taken, no answer in 5 s, no verdict") << wifi << Answer::fail(Fault::Hang) << false << "degraded" << 1 << qint64(5000);
        QTest::newRow("answer after 20 s, no verdict") << wifi << Answer::json(200, "").after(20'000) << false << "degraded" << 1 << qint64(5000);
        QTest::newRow("never reached, internet there") << wifi << Answer::fail(Fault::Unreachable) << true << "degraded" << 1 << qint64(5000);
        QTest::newRow("never reached, no internet") << wifi << Answer::fail(Fault::Unreachable) << false << "offline" << 1 << qint64(5000);
        QTest::newRow("refused") << QVariant(QStringList{"ethernet", "vpn"}) << Answer::fail(Fault::Connection) << false
                                 << "offline" << 1 << qint64(0);
        // In this row and the two below, both the ping and the reachability check would succeed.
        // The expected offline with 0 requests shows that the connectivity report is judged first
        // and ends the measurement.
        QTest::newRow("only none") << QVariant(QStringList{"none"}) << Answer::json(200, "") << true << "offline" << 0 << qint64(-1);
        QTest::newRow("empty report") << QVariant(QStringList{}) << Answer::json(200, "") << true << "offline" << 0 << qint64(-1);
        QTest::newRow("plug-in fails") << QVariant() << Answer::json(200, "") << true << "offline" << 0 << qint64(-1);
    }
    void measurement() {
        QFETCH(QVariant, kinds);
        QFETCH(Answer, ping);
        QFETCH(bool, internet);
        QFETCH(QString, status);
        QFETCH(int, requests);
        QFETCH(qint64, latency);
        connectivity_ = kinds;
        FakeTransport transport;
        transport.on("GET", kPing, ping);
        NetworkService service;
        service.setReachabilityCheck([internet]() -> QCoro::Task<bool> { co_return internet; });
        const NetworkSnapshot snap = measure(service);
        QCOMPARE(connectionStatusText(snap.status), QStringLiteral("ConnectionStatus.") + status);
        QCOMPARE(transport.requests.size(), requests);
        QCOMPARE(service.lastLatencyMs(), latency);
        // Rows that expect no request leave the list empty, and first() must not be called on an
        // empty list.
        if (requests) {
            QCOMPARE(transport.requests.first().url.toString(), QStringLiteral(PELSKORA_API_ROOT_DEFAULT) + "ping");
            QVERIFY(transport.requests.first().headers.isEmpty());
        }
    }

    void streamsAndSchedule() {
        FakeTransport transport;
        transport.on("GET", kPing, Answer::json(200, "{}"));
        NetworkService service;
        // A false verdict makes the later 503 count as offline rather than degraded.
        service.setReachabilityCheck([]() -> QCoro::Task<bool> { co_return false; });
        // The spies are connected before initialize, or the first status event and snapshot would
        // be missed.
        QSignalSpy statuses(&service, &NetworkService::connectionStatusChanged);
        QSignalSpy snapshots(&service, &NetworkService::snapshotTaken);
        QCOMPARE(service.status(), ConnectionStatus::offline);  // before any measurement

        awaitTask(service.initialize());
        QCOMPARE(service.status(), ConnectionStatus::online);
        // Exactly one timer may be pending: a second one would mean two measurement cycles running
        // side by side.
        QCOMPARE(clock_.pendingTimers(), 1);
        // Online: the next measurement comes after 60 s, not before.
        clock_.advance(59'999);
        QCOMPARE(transport.requests.size(), 1);
        clock_.advance(1);
        QCOMPARE(transport.requests.size(), 2);
        QCOMPARE(statuses.size(), 1);   // same result: no second status event…
        QCOMPARE(snapshots.size(), 2);  // …but a second snapshot
        QCOMPARE(clock_.pendingTimers(), 1);

        // A recheck replaces the pending timer; offline tightens the cadence to 15 s.
        transport.on("GET", kPing, Answer::json(503, ""));
        measure(service);
        QCOMPARE(service.status(), ConnectionStatus::offline);
        QCOMPARE(statuses.size(), 2);
        QCOMPARE(statuses.last().first().value<ConnectionStatus>(), ConnectionStatus::offline);
        QCOMPARE(clock_.pendingTimers(), 1);
        transport.on("GET", kPing, Answer::json(200, ""));
        clock_.advance(15'000);
        QCOMPARE(service.status(), ConnectionStatus::online);
        QCOMPARE(statuses.size(), 3);
    }

    void connectivityChangesTriggerMeasurements() {
        FakeTransport transport;
        transport.setFallback(Answer::json(200, ""));
        NetworkService service;
        service.onConnectivityChanged({QStringLiteral("wifi")});
        service.onConnectivityChanged({QStringLiteral("wifi")});  // repeated: dropped
        QCOMPARE(transport.requests.size(), 1);
        // The channel's answer changes along with the event below, so a service that asks the
        // monitor again gets the same report.
        connectivity_ = QStringList{QStringLiteral("none")};
        service.onConnectivityChanged({QStringLiteral("none")});
        QCOMPARE(service.status(), ConnectionStatus::offline);
        // Still the one ping from "wifi": a report of "none" settles the status without a request.
        QCOMPARE(transport.requests.size(), 1);
    }

    // The base store's flag.
    void internetStoreFlag_data() {
        QTest::addColumn<QVariant>("kinds");
        QTest::addColumn<bool>("connected");
        QTest::newRow("wifi") << QVariant(QStringList{"wifi"}) << true;
        QTest::newRow("none") << QVariant(QStringList{"none"}) << false;
        // One "none" in the list outweighs the other kinds.
        QTest::newRow("wifi and none") << QVariant(QStringList{"wifi", "none"}) << false;
        // Unlike the service, which treats an empty report as offline, the store stays connected.
        QTest::newRow("empty") << QVariant(QStringList{}) << true;
    }
    void internetStoreFlag() {
        QFETCH(QVariant, kinds);
        QFETCH(bool, connected);
        connectivity_ = kinds;
        InternetStore store;
        InternetStore other;
        QVERIFY(store.isConnected());
        QSignalSpy spy(&store, &InternetStore::isConnectedChanged);
        awaitTask(store.checkConnectionStatus());
        // The second check gets the same report and must not signal again, which the spy count
        // below verifies.
        awaitTask(store.checkConnectionStatus());
        QCOMPARE(store.isConnected(), connected);
        QCOMPARE(store.property("isConnected").toBool(), connected);
        QCOMPARE(spy.size(), connected ? 0 : 1);  // at most once, at the first change
        QVERIFY(other.isConnected());              // each store has its own flag
        QCOMPARE(store.toString(), QStringLiteral("isConnected: %1\n    ").arg(connected ? "true" : "false"));
    }

    // The line after a check names the kinds the monitor reported.
    void internetStoreLogsTheKinds() {
        // ignoreMessage fails the test if the expected line never appears, so the category's debug
        // output has to be on during the check.
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.network.debug=true"));
        connectivity_ = QStringList{QStringLiteral("wifi")};
        InternetStore store;
        // Starting from false makes the final check meaningful, since a new store already reports
        // connected.
        store.setConnectionStatus(false);
        QTest::ignoreMessage(QtDebugMsg, "connectivityResult:[wifi]");
        awaitTask(store.checkConnectionStatus());
        // Switched off before the last check, because a failing QVERIFY returns at once and would
        // leave debug output on for later tests.
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.network.debug=false"));
        QVERIFY(store.isConnected());
    }

    void internetStoreKeepsFlagWhenTheMonitorFails() {
        InternetStore store;
        connectivity_ = QStringList{QStringLiteral("none")};
        // Brings the flag to false first. A new store starts at true, so a failed check that reset
        // the flag would show up below.
        awaitTask(store.checkConnectionStatus());
        // An invalid value makes the handler throw, and the error is expected to come out through
        // the awaited task.
        connectivity_ = QVariant();
        QVERIFY_THROWS_EXCEPTION(engine::ChannelError, awaitTask(store.checkConnectionStatus()));
        QVERIFY(!store.isConnected());
    }
};

REGISTER_TEST(NetworkServiceTest);
#include "network_service_test.moc"
