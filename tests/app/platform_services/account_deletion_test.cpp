/*
 * Feeds canned server replies to AccountDeletionService through a fake transport and checks what
 * each one becomes. A test registers the answers for a path, builds the service, awaits one
 * operation and compares the optional it returns; an empty optional means no usable answer. The
 * tests share one world, rebuilt and signed in for each row, so the requests recorded by one row
 * cannot be counted in another. Sign-in has to come first, because a signed-out service sends
 * nothing.
 */
#include <QTest>

#include "app/services/account/account_deletion_service.h"
#include "tests/app/platform_services/platform_world.h"
#include "tests/app/storage_services/log_capture.h"
#include "tests/support/test_registry.h"

using platform_testing::PlatformWorld;
using storage_services_testing::LogCapture;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

// How each reply of the deletion flow is read: success or not, the fields kept from each, and
// the replies that count as no answer at all.
class AccountDeletionTest : public QObject {
    Q_OBJECT
    std::unique_ptr<PlatformWorld> world_;
    static QString path(const char* p) { return PlatformWorld::path(QLatin1String(p)); }

private slots:
    void init() {
        world_ = std::make_unique<PlatformWorld>();
        world_->signIn();
    }
    void cleanup() { world_.reset(); }

    // Rows with `answered` false carry placeholders in the last three value columns, as the test
    // returns before comparing them. `logLines` is separate because a reply can be dropped with or
    // without a log line.
    void theStatusReply_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<bool>("inGrace");
        QTest::addColumn<int>("days");
        QTest::addColumn<bool>("due");
        QTest::addColumn<int>("logLines");
        // The fraction is cut, not rounded: 12.9 gives 12.
        QTest::newRow("scheduled, days truncated") << 200 << QByteArray(R"({"success":true,"in_grace":true,"days_remaining":12.9,"deletion_due_at":"2027-01-20T10:00:00Z"})")
                                                   << true << true << 12 << true << 0;
        QTest::newRow("not scheduled") << 200 << QByteArray(R"({"success":true})") << true << false << 0 << false << 0;
        // Text in place of the boolean reads as false and an unparsable date as none; neither one
        // spoils the whole reply.
        QTest::newRow("in grace as text") << 200 << QByteArray(R"({"success":true,"in_grace":"true","deletion_due_at":"soon"})") << true << false << 0 << false << 0;
        // Still an answer, but the true flag and the 3 days are dropped for false and 0.
        QTest::newRow("failure reply ignores the rest") << 200 << QByteArray(R"({"success":false,"in_grace":true,"days_remaining":3})") << true << false << 0 << false << 0;
        // Unlike the text flag above, a text count rejects the entire reply and logs one line.
        QTest::newRow("days as text") << 200 << QByteArray(R"({"success":true,"days_remaining":"12"})") << false << false << 0 << false << 1;
        // The status outweighs a body that claims success, and nothing is logged for it.
        QTest::newRow("500 with a body") << 500 << QByteArray(R"({"success":true,"in_grace":true})") << false << false << 0 << false << 0;
        QTest::newRow("not an object") << 200 << QByteArray("[1]") << false << false << 0 << false << 1;
    }
    void theStatusReply() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, answered);
        QFETCH(bool, inGrace);
        QFETCH(int, days);
        QFETCH(bool, due);
        QFETCH(int, logLines);
        world_->net().on("GET", path("/user/delete-account/status"), Answer::json(status, body));
        AccountDeletionService deletion{PlatformHttp()};
        // The capture has to exist before the call, or lines written during it would be missed.
        const LogCapture log(QStringLiteral("AccountDeletion.status failed: "));
        const std::optional<DeleteStatus> s = awaitTask(deletion.status());
        QCOMPARE(s.has_value(), answered);
        QCOMPARE(log.lines().size(), logLines);
        // An empty optional must not be dereferenced, so the unanswered rows end here.
        if (!s) return;
        QCOMPARE(s->inGrace, inGrace);
        QCOMPARE(s->daysRemaining, days);
        QCOMPARE(s->deletionDueAt.has_value(), due);
    }

    void theVerifyReply_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("success");
        QTest::addColumn<int>("graceDays");
        QTest::addColumn<QString>("message");  // empty: none
        // No day count in a successful reply means 30 days.
        QTest::newRow("scheduled, default grace") << QByteArray(R"({"success":true,"scheduled":true})") << true << 30 << "";
        QTest::newRow("scheduled, grace given") << QByteArray(R"({"success":true,"grace_days_remaining":14.7})") << true << 14 << "";
        QTest::newRow("wrong code") << QByteArray(R"({"success":false,"error":"otp_invalid"})") << false << 0 << "That OTP is wrong. Try again or request a new one.";
        QTest::newRow("expired") << QByteArray(R"({"success":false,"error":"otp_expired"})") << false << 0 << "OTP expired. Tap Resend to get a new one.";
        QTest::newRow("none active") << QByteArray(R"({"success":false,"error":"otp_not_found"})") << false << 0 << "No active OTP. Request a new one first.";
        // A code without its own text leaves the message unset, yet the result is present with
        // success false, so a refusal stays distinct from no answer.
        QTest::newRow("other code") << QByteArray(R"({"success":false,"error":"rate_limited"})") << false << 0 << "";
    }
    void theVerifyReply() {
        QFETCH(QByteArray, body);
        QFETCH(bool, success);
        QFETCH(int, graceDays);
        QFETCH(QString, message);
        world_->net().on("POST", path("/user/delete-account/verify"), Answer::json(200, body));
        AccountDeletionService deletion{PlatformHttp()};
        const std::optional<DeleteVerifyResult> r = awaitTask(deletion.verifyDeletion(QStringLiteral("email"), QStringLiteral("4821")));
        QVERIFY(r);
        QCOMPARE(r->success, success);
        QCOMPARE(r->graceDaysRemaining, graceDays);
        // `value_or` makes a missing message and an empty one look alike, so the next check tells
        // them apart.
        QCOMPARE(r->errorMessage.value_or(QString()), message);
        QCOMPARE(r->errorMessage.has_value(), !message.isEmpty());
        QVERIFY(!r->deletionDueAt);
        // The dumped text is compared, so key order counts too: otp comes before channel, the
        // reverse of the argument order. The code also has to stay a string.
        QCOMPARE(QString::fromStdString(PlatformWorld::bodyOf(world_->net().requests.last()).dump()), QStringLiteral(R"({"otp":"4821","channel":"email"})"));
    }

    void theRequestAndCancelReplies() {
        // The two answers are served in order, one for each request below.
        world_->net().on("POST", path("/user/delete-account/request"),
                         QList<Answer>{Answer::json(200, R"({"success":true,"otp_sent":true,"masked_identifier":null})"),
                                       Answer::json(200, R"({"success":false,"error":"blocked","hint":"Try later"})")});
        world_->net().on("POST", path("/user/delete-account/cancel"), Answer::json(200, R"({"success":"true"})"));
        AccountDeletionService deletion{PlatformHttp()};
        const auto sent = awaitTask(deletion.requestDeletion(QStringLiteral("phone")));
        // The reply has no such flag, and its absence reads as not already scheduled.
        QVERIFY(sent && sent->success && !sent->alreadyScheduled);
        QCOMPARE(sent->maskedIdentifier, QString());
        QVERIFY(!sent->hint);
        const auto refused = awaitTask(deletion.requestDeletion(QStringLiteral("phone")));
        QVERIFY(refused && !refused->success);
        QCOMPARE(refused->hint, std::optional<QString>("Try later"));
        QVERIFY(!awaitTask(deletion.cancelDeletion()));  // "true" as text is not success
        // Cancelling posts an empty JSON object, not an empty body.
        QCOMPARE(world_->net().requests.last().body, QByteArray("{}"));
    }

    // Signed out, nothing is sent and every operation answers nothing.
    void signedOutSendsNothing() {
        world_->signOut();
        AccountDeletionService deletion{PlatformHttp()};
        QVERIFY(!awaitTask(deletion.status()));
        QVERIFY(!awaitTask(deletion.requestDeletion(QStringLiteral("phone"))));
        QVERIFY(!awaitTask(deletion.verifyDeletion(QStringLiteral("phone"), QStringLiteral("1"))));
        QVERIFY(!awaitTask(deletion.cancelDeletion()));
        // Shows that the empty results come from not sending, rather than from requests that found
        // no answer registered.
        QVERIFY(world_->net().requests.isEmpty());
    }
};

// The class with Q_OBJECT is defined in a .cpp, so the generated .moc has to be included after it.
REGISTER_TEST(AccountDeletionTest);
#include "account_deletion_test.moc"
