/*
 * Checks how a launch picks its route and how long the splash may hold, without a real credential
 * store, settings or network. The destination tests fill a start_route::Services with lambdas, run
 * start_route::resolve to its end through awaitTask and compare the route name. The offline test
 * does the same with a NetworkService whose link query and reachability check are replaced, and
 * the hold test calls a plain function. State is local to a test function, so the rows do not
 * depend on each other.
 */
#include <QTest>

#include "app/core/network/network_service.h"
#include "app/modules/auth/store/start_route.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;

// The launch's destination from the stored token, the sign-in flags and the first-launch demo
// rule, and the clamped splash hold.
class StartRouteTest : public QObject {
    Q_OBJECT
private slots:
    void destination_data() {
        QTest::addColumn<bool>("token");
        // Position matters: destination() looks up a key's place in its keys list and reads the
        // character there. "01-" is e-mail stored as false, google as true, phone absent.
        QTest::addColumn<QString>("flags");  // email,google,wt: 1, 0 or - (absent)
        QTest::addColumn<bool>("offline");
        QTest::addColumn<bool>("stamped");   // a first launch was stamped before
        QTest::addColumn<QString>("route");
        QTest::newRow("token and e-mail flag") << true << "1--" << false << true << "dashboard";
        QTest::newRow("token and phone flag") << true << "--1" << false << true << "dashboard";
        QTest::newRow("token, only the google flag stands in") << true << "-1-" << false << true << "dashboard";
        // This row and the next differ in the phone flag alone: "01-" leaves it absent, so the
        // google flag counts for it, while "010" stores false, which is final.
        QTest::newRow("google stands in for the absent phone flag") << true << "01-" << false << true << "dashboard";
        QTest::newRow("stored false does not fall back") << true << "010" << false << true << "login";
        QTest::newRow("flags without a token") << false << "111" << false << true << "login";
        QTest::newRow("token without flags") << true << "---" << false << true << "login";
        QTest::newRow("first launch offline") << false << "---" << true << false << "demolanding";
        QTest::newRow("second launch offline") << false << "---" << true << true << "login";
        QTest::newRow("first launch online") << false << "---" << false << false << "login";
        QTest::newRow("signed in wins over the demo") << true << "1--" << true << false << "dashboard";
    }
    void destination() {
        QFETCH(bool, token);
        QFETCH(QString, flags);
        QFETCH(bool, offline);
        QFETCH(bool, stamped);
        QFETCH(QString, route);
        const QStringList keys{QStringLiteral("isloggedInEmail"), QStringLiteral("isSignInGoogle"), QStringLiteral("isLoggedInWt")};
        bool firstLaunchStamped = stamped;
        start_route::Services s;
        s.tokenStored = [token]() -> QCoro::Task<bool> { co_return token; };
        s.flag = [&](const QString& key) -> std::optional<bool> {
            // A key outside the list would give index -1, so a flag newly read by resolve needs an
            // entry in keys and a character in the rows.
            const QChar c = flags.at(keys.indexOf(key));
            if (c == QLatin1Char('-')) return std::nullopt;
            return c == QLatin1Char('1');
        };
        s.offline = [offline]() -> QCoro::Task<bool> { co_return offline; };
        // Reads the variable that stampFirstLaunch sets, so the order shows: were the stamp set
        // before this question, "first launch offline" would end at login instead of demolanding.
        s.shouldShowDemo = [&](bool isOffline) { return isOffline && !firstLaunchStamped; };
        s.stampFirstLaunch = [&] { firstLaunchStamped = true; };
        QCOMPARE(awaitTask(start_route::resolve(s)), route);
        // Every launch that is not signed in stamps the first launch, so the demo shows once.
        if (route != QLatin1String("dashboard")) QVERIFY(firstLaunchStamped);
    }

    void unreadableTokenIsNoSignIn() {
        start_route::Services s;
        // The co_return is not reached, but it makes the lambda a coroutine: the exception then
        // comes out of the task when it is awaited, not out of the call.
        s.tokenStored = []() -> QCoro::Task<bool> { throw std::runtime_error("credential store locked"); co_return true; };
        // The flags say yes here, so login can come from the failed token read alone.
        s.flag = [](const QString&) { return std::optional<bool>(true); };
        s.offline = []() -> QCoro::Task<bool> { co_return false; };
        s.shouldShowDemo = [](bool) { return false; };
        s.stampFirstLaunch = [] {};
        QCOMPARE(awaitTask(start_route::resolve(s)), QStringLiteral("login"));
    }

    // The network service measures only after the first frame; the splash decides before that.
    void offlineIsMeasuredBeforeItIsBelieved_data() {
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<bool>("offline");
        QTest::newRow("a link and the internet") << QStringList{QStringLiteral("wifi")} << false;
        QTest::newRow("no link") << QStringList{QStringLiteral("none")} << true;
    }
    void offlineIsMeasuredBeforeItIsBelieved() {
        QFETCH(QStringList, kinds);
        QFETCH(bool, offline);
        NetworkService network;
        network.setConnectivityQuery([kinds]() -> QCoro::Task<QStringList> { co_return kinds; });
        // Reachability succeeds in both rows, so the link decides: "none" must count as offline in
        // spite of it.
        network.setReachabilityCheck([]() -> QCoro::Task<bool> { co_return true; });
        QCOMPARE(awaitTask(start_route::offlineNow(network)), offline);
    }

    void splashHold_data() {
        QTest::addColumn<qint64>("remote");
        QTest::addColumn<int>("hold");
        // The limits are 800 and 5000 ms: 0 and -5 rise to 800, 1500 passes unchanged, 10000 falls
        // to 5000.
        QTest::newRow("zero") << qint64(0) << 800;
        QTest::newRow("negative") << qint64(-5) << 800;
        QTest::newRow("inside") << qint64(1500) << 1500;
        QTest::newRow("too long") << qint64(10000) << 5000;
        QTest::newRow("bounds") << qint64(5000) << 5000;
    }
    void splashHold() {
        QFETCH(qint64, remote);
        QFETCH(int, hold);
        QCOMPARE(start_route::splashHoldMs(remote), hold);
    }
};

REGISTER_TEST(StartRouteTest);
#include "start_route_test.moc"
