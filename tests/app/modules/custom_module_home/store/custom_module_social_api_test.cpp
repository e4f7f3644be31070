/*
 * Runs the calls of CustomModuleSocialApi against a fake transport and checks both directions:
 * what comes back for a given status and body, and which paths, bodies and headers went out. init
 * prepares a temporary app folder whose preferences hold a token, and the api sends nothing
 * without one. A test sets the answer on the transport, runs a call to its end with awaitTask and
 * then reads the recorded requests in the order the calls were made.
 */
#include <QTest>
#include <QUrl>
#include <memory>

#include "app/api_service/custom_module_social_api.h"
#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"
#include "tests/support/test_metatypes.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using SocialAnswer = testing_support::FakeTransport::Answer;

namespace {
// The configured api root can have a path of its own, so it is put in front to match the full path
// of a recorded request.
QString socialPath(const QString& apiPath) { return QUrl(ServiceRoots::apiRoot()).path() + apiPath; }
}  // namespace

// The curated picks, share codes and challenges over the fake transport: the statuses each
// accepts, the reply shapes, and ids sent as one encoded segment.
class CustomModuleSocialApiTest : public QObject {
    Q_OBJECT
private slots:
    // The folder path is set before the preferences are opened, because the file's location is
    // built from it. A stored token makes each test start signed in.
    void init() {
        dirs_ = std::make_unique<testing_support::TempAppDirs>();
        AppSupportFolder::setPath(dirs_->appSupport());
        Preferences::instance().open(AppSupportFolder::filePath(QStringLiteral("preferences.json")));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        clock_ = std::make_unique<VirtualClock>();
        // No test here moves the clock itself, so it is left to advance on its own.
        clock_->setAutoAdvance(true);
        Clock::setSource(clock_.get());
        net_ = std::make_unique<testing_support::FakeTransport>();
    }
    // Undoes init in reverse. The clock is detached before it is freed, and the folder path is
    // cleared before the temporary folder goes away.
    void cleanup() {
        net_.reset();
        Clock::setSource(nullptr);
        clock_.reset();
        AppSupportFolder::setPath(QString());
        dirs_.reset();
    }

    void curatedShapes_data() {
        QTest::addColumn<SocialAnswer>("answer");
        QTest::addColumn<bool>("answered");  // false: nothing (keep what was shown)
        QTest::addColumn<QStringList>("names");
        // Two kinds of empty are kept apart here: an empty list replaces what is shown, while no
        // value at all leaves it in place.
        QTest::newRow("items") << SocialAnswer::json(200, R"({"items":[{"testName":"A"}]})") << true << QStringList{"A"};
        QTest::newRow("bare list, non-objects skipped") << SocialAnswer::json(200, R"([{"testName":"A"},3,"x",{"testName":"B"}])") << true << QStringList{"A", "B"};
        // A data list is taken even when it is empty; items is not consulted as a second choice.
        QTest::newRow("data wins") << SocialAnswer::json(200, R"({"data":[],"items":[{"testName":"A"}]})") << true << QStringList{};
        QTest::newRow("neither") << SocialAnswer::json(200, R"({"other":1})") << true << QStringList{};
        // A refusal counts as an answer with no picks, and its body is ignored although it holds a
        // valid list. A lost connection, in the last row, gives no value instead.
        QTest::newRow("refused") << SocialAnswer::json(500, R"({"data":[{"testName":"A"}]})") << true << QStringList{};
        QTest::newRow("data not a list") << SocialAnswer::json(200, R"({"data":{"testName":"A"}})") << false << QStringList{};
        QTest::newRow("not JSON") << SocialAnswer::json(200, "oops") << false << QStringList{};
        QTest::newRow("offline") << SocialAnswer::fail(testing_support::FakeTransport::Fault::Connection) << false << QStringList{};
    }
    void curatedShapes() {
        QFETCH(SocialAnswer, answer);
        QFETCH(bool, answered);
        QFETCH(QStringList, names);
        net_->on("GET", socialPath(QStringLiteral("/CustomTest/curated")), answer);
        const auto picks = awaitTask(CustomModuleSocialApi().curated());
        QCOMPARE(picks.has_value(), answered);
        QStringList got;
        for (const Json& p : picks.value_or(QList<Json>())) got << json_kit::textForm(p["testName"]);
        QCOMPARE(got, names);
        // The token travels bare, with no scheme word in front of it.
        QCOMPARE(net_->requests.last().headers.value("Authorization"), QByteArray("tok-1"));
    }
    // Without a token the curated call still gives an empty list, while sharing and challenging
    // give no value.
    void signedOutSendsNothing() {
        Preferences::instance().remove(QStringLiteral("token"));
        QCOMPARE(awaitTask(CustomModuleSocialApi().curated()), std::optional<QList<Json>>(QList<Json>()));
        QVERIFY(!awaitTask(CustomModuleSocialApi().shareCode(QStringLiteral("m1"), QStringLiteral("exact_questions"))));
        QVERIFY(!awaitTask(CustomModuleSocialApi().createChallenge(QStringLiteral("m1"), 48)));
        QCOMPARE(net_->requests.size(), 0);
    }

    // Only a 200 carries a share code and only a 201 a challenge.
    void statuses_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("code");
        QTest::addColumn<bool>("challenge");
        QTest::newRow("200") << 200 << true << false;
        QTest::newRow("201") << 201 << false << true;
        QTest::newRow("500") << 500 << false << false;
    }
    void statuses() {
        QFETCH(int, status);
        QFETCH(bool, code);
        QFETCH(bool, challenge);
        // One body holds both a share code and an id, so the two calls differ only in how they
        // judge the status.
        net_->setFallback(SocialAnswer::json(status, R"({"data":{"share_code":"AB12CD","_id":"chl-1"}})"));
        QCOMPARE(awaitTask(CustomModuleSocialApi().shareCode(QStringLiteral("m1"), QStringLiteral("config_only"))).has_value(), code);
        QCOMPARE(awaitTask(CustomModuleSocialApi().createChallenge(QStringLiteral("m1"), 168)).has_value(), challenge);
        QCOMPARE(json_kit::parse(net_->requests[0].body)["share_type"].get<std::string>(), std::string("config_only"));
        const Json challengeBody = json_kit::parse(net_->requests[1].body);
        QCOMPARE(challengeBody["deadline_hours"].get<int>(), 168);
        QCOMPARE(challengeBody["module_id"].get<std::string>(), std::string("m1"));
    }
    void missingCodeIsNoCode() {
        net_->setFallback(SocialAnswer::json(200, R"({"data":{"other":1}})"));
        QVERIFY(!awaitTask(CustomModuleSocialApi().shareCode(QStringLiteral("m1"), QStringLiteral("exact_questions"))));
        // A leaderboard reply without a challenge is still a value, just without that key. When
        // data is a list, as in the next answer, there is no value at all.
        QVERIFY(!awaitTask(CustomModuleSocialApi().leaderboard(QStringLiteral("c1"))).value().contains("challenge"));
        net_->setFallback(SocialAnswer::json(200, R"({"data":[1]})"));
        QVERIFY(!awaitTask(CustomModuleSocialApi().leaderboard(QStringLiteral("c1"))));
    }

    // Ids from the module list or the server travel as one percent-encoded segment; one that
    // cannot be a segment sends nothing.
    void idsInPaths_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("segment");  // empty: nothing sent
        QTest::newRow("plain") << "m1" << "m1";
        QTest::newRow("slash, space, query") << "a/b c?d" << "a%2Fb%20c%3Fd";
        // Dots need no percent-encoding, so this id would still mean the parent path inside a URL.
        // It is refused and not escaped.
        QTest::newRow("dots") << ".." << "";
    }
    void idsInPaths() {
        QFETCH(QString, id);
        QFETCH(QString, segment);
        net_->setFallback(SocialAnswer::json(200, R"({"data":{}})"));
        awaitTask(CustomModuleSocialApi().shareCode(id, QStringLiteral("exact_questions")));
        awaitTask(CustomModuleSocialApi().leaderboard(id));
        // Both calls above must have stopped before the transport for this to hold.
        if (segment.isEmpty()) {
            QCOMPARE(net_->requests.size(), 0);
            return;
        }
        QCOMPARE(net_->requests.size(), 2);
        // The path is compared fully encoded, because decoding would turn %2F back into a slash
        // and hide whether the id stayed one segment.
        QCOMPARE(net_->requests[0].url.path(QUrl::FullyEncoded), socialPath(QStringLiteral("/CustomTest/share/") + segment));
        QCOMPARE(net_->requests[1].url.path(QUrl::FullyEncoded), socialPath(QStringLiteral("/challenge/") + segment + QStringLiteral("/leaderboard")));
    }

private:
    // Members are destroyed in reverse order, transport first and folder last, the same order as
    // in cleanup.
    std::unique_ptr<testing_support::TempAppDirs> dirs_;
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<testing_support::FakeTransport> net_;
};

REGISTER_TEST(CustomModuleSocialApiTest);
#include "custom_module_social_api_test.moc"
