#include <QDir>
#include <QTest>

#include "app/modules/dashboard/store/sign_out_service.h"
#include "app/services/analytics/discussion_draft_service.h"
#include "app/services/storage/box.h"
#include "app/services/storage/box_store.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/modules/dashboard/store/home_world.h"
#include "app/models/json_kit.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using home_testing::HomeWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;
using Fault = testing_support::FakeTransport::Fault;

namespace {

const QString kAllDevices = QStringLiteral("/logOutUserFromAllDevice");
const QString kThisDevice = QStringLiteral("/user/logOutUser");

// Clean-up steps that only write down that they ran (one of them can be made to fail).
SignOutService::Cleanup recorder(QStringList& ran, const QString& failing = {}) {
    const auto async = [&ran, failing](QString name) {
        return [&ran, failing, name]() -> QCoro::Task<void> {
            ran << name;
            if (name == failing) throw std::runtime_error("disk full");
            co_return;
        };
    };
    SignOutService::Cleanup c;
    c.secrets = async(QStringLiteral("secrets"));
    c.bootstrapState = async(QStringLiteral("bootstrap"));
    c.responseCache = [&ran] { ran << QStringLiteral("responses"); };
    c.paperCopies = async(QStringLiteral("papers"));
    c.pdfCache = async(QStringLiteral("pdfs"));
    c.preferences = [&ran] { ran << QStringLiteral("preferences"); };
    c.databaseLogs = [&ran] { ran << QStringLiteral("logs"); };
    return c;
}

const QStringList kAllSteps = {"secrets", "bootstrap", "responses", "papers", "pdfs", "preferences", "logs"};

// The files of the app-support folder that hold `text` (as the next student's `strings` would
// find it).
QStringList filesHolding(const QByteArray& text) {
    QStringList out;
    for (const QFileInfo& info : QDir(AppSupportFolder::path()).entryInfoList(QDir::Files)) {
        QFile file(info.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text)) out << info.fileName();
    }
    return out;
}

}  // namespace

class SignOutServiceTest : public QObject {
    Q_OBJECT
private slots:
    // Whatever the all-devices request does, this device is signed out on the server and
    // locally.
    void allDevicesFailureStillSignsThisDeviceOut_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("accepted") << Answer::json(200, "{}");
        QTest::newRow("server error") << Answer::json(500, "{}");
        QTest::newRow("unreachable") << Answer::fail(Fault::Connection);
        QTest::newRow("never answers") << Answer::fail(Fault::Hang);
    }
    void allDevicesFailureStillSignsThisDeviceOut() {
        QFETCH(Answer, answer);
        HomeWorld world;
        world.on("GET", kAllDevices, answer);
        world.on("POST", kThisDevice, Answer::json(200, "{}"));
        QStringList ran;
        SignOutService service(*world.store, recorder(ran));
        QVERIFY(awaitTask(service.signOut(true), 60000));
        QVERIFY(world.sent("GET", kAllDevices) >= 1);
        QCOMPARE(world.sent("POST", kThisDevice), 1);
        QCOMPARE(ran, kAllSteps);
        QVERIFY(!service.isRunning());
    }

    void allDevicesWithoutTokenSendsNoAllDevicesRequest() {
        HomeWorld world;
        Preferences::instance().remove(QStringLiteral("token"));
        SecureTokenStore::instance().resetForTesting();
        QStringList ran;
        SignOutService service(*world.store, recorder(ran));
        QVERIFY(awaitTask(service.signOut(true)));
        QCOMPARE(world.sent("GET", kAllDevices), 0);
        QCOMPARE(world.sent("POST", kThisDevice), 0);  // nothing is sent without a token
        QCOMPARE(ran, kAllSteps);
    }

    // A second click while the first sign-out runs sends nothing more.
    void secondClickSendsNothing() {
        HomeWorld world;
        world.on("POST", kThisDevice, Answer::json(200, "{}").after(50));
        QStringList ran;
        SignOutService service(*world.store, recorder(ran));
        auto first = service.signOut(false);
        QVERIFY(service.isRunning());
        QCOMPARE(awaitTask(service.signOut(false)), false);
        QVERIFY(awaitTask(std::move(first)));
        QCOMPARE(world.sent("POST", kThisDevice), 1);
        QCOMPARE(ran, kAllSteps);
    }

    // Offline nothing is sent, and a failing clean-up step does not stop the ones after it.
    void offlineWithFailingStep() {
        HomeWorld world;
        world.goOffline();
        QStringList ran;
        SignOutService service(*world.store, recorder(ran, QStringLiteral("papers")));
        QVERIFY(awaitTask(service.signOut(false)));
        QCOMPARE(world.net.requests.size(), 0);
        QCOMPARE(ran, kAllSteps);
    }

    // With the real clean-up, nothing of the account is left to read: no token in memory or in
    // the credential store, no user id, no other preference; the device type sent is the stored
    // one.
    void standardCleanupLeavesNoSignIn() {
        HomeWorld world;
        Preferences::instance().setString(QStringLiteral("loggedInPlatform"), QStringLiteral("desktop"));
        Preferences::instance().setString(QStringLiteral("exam_target"), QStringLiteral("NEET PG"));
        world.on("POST", kThisDevice, Answer::json(200, "{}"));
        SignOutService service(*world.store);
        QVERIFY(awaitTask(service.signOut(false)));
        const Json body = json_kit::parse(world.net.requests.last().body);
        QCOMPARE(QString::fromStdString(body.value("deviceType", std::string())), QStringLiteral("desktop"));
        QVERIFY(!Preferences::instance().getString(QStringLiteral("token")));
        QVERIFY(!Preferences::instance().getString(QStringLiteral("user_id")));
        QVERIFY(!Preferences::instance().getString(QStringLiteral("exam_target")));
        QVERIFY(!awaitTask(SecureTokenStore::instance().readToken()).has_value());
    }

    // What the student deleted is gone from the files once the sign-out has run: neither the
    // database nor its write-ahead log (where a deleted discussion draft used to stay readable)
    // nor a box holds its text any more.
    void deletedTextIsNotLeftInTheDatabaseFiles_data() {
        QTest::addColumn<QString>("deletedBy");
        QTest::newRow("a discussion draft cleared") << QStringLiteral("draft");
        QTest::newRow("a box entry removed") << QStringLiteral("box");
    }
    void deletedTextIsNotLeftInTheDatabaseFiles() {
        QFETCH(QString, deletedBy);
        const QByteArray text = "Zebra quokka murmur, my own words";
        HomeWorld world;
        DiscussionDraftService::instance().resetForTesting();
        world.on("POST", kThisDevice, Answer::json(200, "{}"));
        if (deletedBy == QLatin1String("draft")) {
            awaitTask(DiscussionDraftService::instance().keepUnsent(QStringLiteral("q:q-1"), QString::fromUtf8(text)));
            awaitTask(DiscussionDraftService::instance().keepUnsent(QStringLiteral("q:q-1"), QString()));
        } else {
            Box& box = BoxStore::instance().openBox(QStringLiteral("mcq_cache"));
            box.put(QStringLiteral("q-1"), Json{{"note", text.toStdString()}});
            box.remove(QStringLiteral("q-1"));
        }
        QVERIFY(!filesHolding(text).isEmpty());  // deleted, but still readable in the files
        SignOutService service(*world.store);
        QVERIFY(awaitTask(service.signOut(false)));
        QVERIFY2(filesHolding(text).isEmpty(), qPrintable(filesHolding(text).join(QStringLiteral(", "))));
        BoxStore::instance().closeAll();
        DiscussionDraftService::instance().resetForTesting();
    }
};

REGISTER_TEST(SignOutServiceTest);
#include "sign_out_service_test.moc"
