#include <QTest>

#include "app/modules/shared_attempt/store/question_actions_api.h"
#include "tests/app/modules/attempt_engine/store/attempt_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using attempt_testing::AttemptWorld;
using testing_support::awaitTask;
using testing_support::FakeTransport;

// The attempt screen's writes about one question: the why-wrong tag is sent once with its body
// and never reports a failure; the review-queue enrolment tells enrolled, already queued and failed apart.
class QuestionActionsApiTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AttemptWorld> world_;
    const QString tagPath = AttemptWorld::api("/student/error-book/tag-reason");
    const QString enrolPath = AttemptWorld::api("/review-queue/enroll");

private slots:
    void init() {
        world_ = std::make_unique<AttemptWorld>(true);
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    void tagIsPostedOnce() {
        world_->net().on("POST", tagPath, FakeTransport::Answer::json(200, R"({"success":true})"));
        QuestionActionsApi api;
        awaitTask(api.tagReason(QStringLiteral("q-7"), QStringLiteral("forgot")));
        QCOMPARE(world_->net().count("POST", tagPath), 1);
        const auto& request = world_->net().requests.at(0);
        QVERIFY(Json::parse(request.body.toStdString()) == (Json{{"question_id", "q-7"}, {"reason", "forgot"}}));
        QCOMPARE(request.headers.value("Authorization"), QByteArray("tok-1"));
    }

    // Nothing is sent without a sign-in or a reason; failures and slow servers are swallowed.
    void tagFailuresAreSilent_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("fault");  // FakeTransport::Fault, or -1 for a 500 reply
        QTest::addColumn<int>("sent");
        QTest::newRow("signed out") << false << "rushed" << -1 << 0;
        QTest::newRow("no reason") << true << "" << -1 << 0;
        QTest::newRow("server error") << true << "rushed" << -1 << 1;
        QTest::newRow("refused") << true << "rushed" << int(FakeTransport::Fault::Connection) << 1;
    }
    void tagFailuresAreSilent() {
        QFETCH(bool, signedIn);
        QFETCH(QString, reason);
        QFETCH(int, fault);
        QFETCH(int, sent);
        if (!signedIn) world_->signOut();
        world_->net().on("POST", tagPath, fault < 0 ? FakeTransport::Answer::json(500, "{}") : FakeTransport::Answer::fail(FakeTransport::Fault(fault)));
        QuestionActionsApi api;
        awaitTask(api.tagReason(QStringLiteral("q-7"), reason));  // returns, never throws
        QCOMPARE(world_->net().count("POST", tagPath), sent);
    }

    void enrolment_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("enrolled");
        QTest::newRow("created") << 201 << true;
        QTest::newRow("ok") << 200 << true;
        QTest::newRow("already queued") << 409 << false;
    }
    void enrolment() {
        QFETCH(int, status);
        QFETCH(bool, enrolled);
        world_->net().on("POST", enrolPath, FakeTransport::Answer::json(status, "{}"));
        QuestionActionsApi api;
        QCOMPARE(awaitTask(api.enrollManual(QStringLiteral("q-9"))), enrolled);
        QVERIFY(Json::parse(world_->net().requests.at(0).body.toStdString()) == (Json{{"question_id", "q-9"}}));
    }

    // Only a conflict means "already queued": a server error, a refused sign-in, no answer at all
    // and a missing sign-in are failures the caller reports as such.
    void enrolmentFailureThrows_data() {
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<int>("status");  // 0: the connection fails
        QTest::addColumn<int>("sent");
        QTest::newRow("server error") << true << 500 << 1;
        QTest::newRow("unavailable") << true << 503 << 1;
        QTest::newRow("sign-in refused") << true << 401 << 1;
        QTest::newRow("no answer") << true << 0 << 1;
        QTest::newRow("signed out") << false << 201 << 0;
    }
    void enrolmentFailureThrows() {
        QFETCH(bool, signedIn);
        QFETCH(int, status);
        QFETCH(int, sent);
        if (!signedIn) world_->signOut();
        world_->net().on("POST", enrolPath, status ? FakeTransport::Answer::json(status, "{}") : FakeTransport::Answer::fail(FakeTransport::Fault::Connection));
        QuestionActionsApi api;
        QVERIFY_THROWS_EXCEPTION(std::exception, awaitTask(api.enrollManual(QStringLiteral("q-9"))));
        QCOMPARE(world_->net().count("POST", enrolPath), sent);
    }
};

REGISTER_TEST(QuestionActionsApiTest);
#include "question_actions_api_test.moc"
