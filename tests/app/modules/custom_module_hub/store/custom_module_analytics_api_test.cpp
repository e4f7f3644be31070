/*
 * Runs the analytics call against a fake transport and a virtual clock, so neither a network nor
 * real waiting is involved. Before each test, init builds a temporary app folder, stores a token
 * in the preferences, installs the clock and then creates the transport; cleanup takes these down
 * again. The table test registers one answer per row, awaits the call, then checks both the parsed
 * result and the request that was recorded. The signed-out test removes the token first and
 * expects an empty result with no request.
 */
#include <QTest>
#include <QUrl>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/custom_module_hub/store/custom_module_analytics_api.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using AnalyticsAnswer = testing_support::FakeTransport::Answer;

namespace {
// Keeps just the path of the API root, since the checks compare paths and not hosts. The id is
// appended as given, so callers pass it decoded to register an answer and percent-encoded to
// compare with the sent URL.
QString analyticsPath(const QString& moduleId) { return QUrl(ServiceRoots::apiRoot()).path() + QStringLiteral("/CustomTest/analytics/") + moduleId; }
}  // namespace

// A module's analytics over the fake transport: what goes on the wire (the stored token as
// is, the JSON content type, the id as one segment, nothing when signed out) and which replies
// count as loaded.
class CustomModuleAnalyticsApiTest : public QObject {
    Q_OBJECT
private slots:
    // The folder path must be set before the preferences open, because their file path is built
    // from it. The token goes in last, into the preferences just opened.
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        AppSupportFolder::setPath(dirs_->appSupport());
        Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-raw.1"));
        clock_ = std::make_unique<VirtualClock>();
        clock_->setAutoAdvance(true);
        Clock::setSource(clock_.get());
        net_ = std::make_unique<testing_support::FakeTransport>();
    }
    // Clock is given a raw pointer to clock_, so the source is cleared before the object is
    // destroyed. The temporary folder goes last, after the app support path has stopped pointing
    // at it.
    void cleanup() {
        net_.reset();
        Clock::setSource(nullptr);
        clock_.reset();
        AppSupportFolder::setPath(QString());
        dirs_.reset();
    }

    void wireAndReplies_data() {
        QTest::addColumn<AnalyticsAnswer>("answer");
        QTest::addColumn<bool>("loaded");
        QTest::newRow("data object") << AnalyticsAnswer::json(200, R"({"data":{"module":{"timesCompleted":3},"sessions":[]}})") << true;
        QTest::newRow("data not an object") << AnalyticsAnswer::json(200, R"({"data":[1]})") << false;
        QTest::newRow("no data") << AnalyticsAnswer::json(200, R"({"module":{"timesCompleted":3}})") << false;
        QTest::newRow("refused") << AnalyticsAnswer::json(500, R"({"data":{"module":{}}})") << false;
        QTest::newRow("not JSON") << AnalyticsAnswer::json(200, "<html>") << false;
        QTest::newRow("offline") << AnalyticsAnswer::fail(testing_support::FakeTransport::Fault::Connection) << false;
        QTest::newRow("never answers") << AnalyticsAnswer::fail(testing_support::FakeTransport::Fault::Hang) << false;
    }
    void wireAndReplies() {
        QFETCH(AnalyticsAnswer, answer);
        QFETCH(bool, loaded);
        net_->on("GET", analyticsPath(QStringLiteral("m 1/2")), answer);  // matched decoded
        // Taken before the call, so the difference measured below covers the whole wait on the
        // virtual clock.
        const qint64 started = Clock::nowMs();
        const auto got = awaitTask(CustomModuleAnalyticsApi().get(QStringLiteral("m 1/2")));
        QCOMPARE(got.has_value(), loaded);
        if (loaded) QCOMPARE(got->timesCompleted, 3);
        QVERIFY(!net_->requests.isEmpty());
        const HttpRequest& sent = net_->requests.first();
        QCOMPARE(sent.method, QByteArray("GET"));
        QCOMPARE(sent.url.path(QUrl::FullyEncoded), analyticsPath(QStringLiteral("m%201%2F2")));
        QCOMPARE(sent.headers.value("Authorization"), QByteArray("tok-raw.1"));  // no scheme word
        QCOMPARE(sent.headers.value("Content-Type"), QByteArray("application/json"));
        // A call that never answers gives up at ten seconds, not before.
        if (QByteArray(QTest::currentDataTag()) == "never answers") {
            // The lower bound catches giving up early; the upper one leaves two seconds of slack
            // for clock steps past the limit.
            QVERIFY(Clock::nowMs() - started >= CustomModuleAnalyticsApi::kTimeoutMs);
            QVERIFY(Clock::nowMs() - started < CustomModuleAnalyticsApi::kTimeoutMs + 2000);
        }
    }

    void signedOutSendsNothing() {
        Preferences::instance().remove(QStringLiteral("token"));
        QVERIFY(!awaitTask(CustomModuleAnalyticsApi().get(QStringLiteral("m1"))).has_value());
        QVERIFY(net_->requests.isEmpty());
    }

private:
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<testing_support::FakeTransport> net_;
};

REGISTER_TEST(CustomModuleAnalyticsApiTest);
#include "custom_module_analytics_api_test.moc"
