/*
 * Checks a SignupStore against scripted HTTP replies: the code sends by phone and e-mail, the code
 * check, the creation of the account, the restore call and the two catalogues. A test scripts
 * answers by method and path, awaits an action, and compares the store's observables with the
 * request that left. Several tests first publish an "earlier" record, so that a later failure can
 * be seen to keep it or replace it. Connectivity is a field of the world and can be changed
 * between two calls. Delayed answers with a stopped clock make overlapping calls finish in a
 * chosen order.
 */
#include <QLoggingCategory>
#include <QSignalSpy>
#include <QTest>

#include "app/modules/auth/store/signup_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "tests/app/modules/auth/store/auth_store_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"
#include "tests/app/storage_services/log_capture.h"

using auth_testing::AuthStoreWorld;
using testing_support::awaitTask;
using Answer = testing_support::FakeTransport::Answer;

namespace {
// Gives "none" without a record, otherwise error and then message, as far as they are set. An
// empty result therefore means a record with neither, which the e-mail table relies on.
QString describeSignupError(const std::optional<ErrorMessageModel>& m) {
    if (!m) return QStringLiteral("none");
    QStringList parts;
    if (m->error) parts << QStringLiteral("error=") + *m->error;
    if (m->message) parts << QStringLiteral("message=") + *m->message;
    return parts.join(QLatin1Char(' '));
}
}  // namespace

// The registration store over the fake transport: how the code sends, the code check and the
// account creation are read for the screens, and the catalogues.
class SignupStoreTest : public QObject {
    Q_OBJECT
    std::unique_ptr<AuthStoreWorld> world_;
    std::unique_ptr<SignupStore> store_;
    // Answers are matched on the full URL path, so the path of the API root is put in front here.
    static QString p(const char* path) { return AuthStoreWorld::path(QString::fromLatin1(path)); }

private slots:
    // Runs before each data row as well, so no row sees the records or requests of another. The
    // world has to stand before the store is made.
    void init() {
        world_ = std::make_unique<AuthStoreWorld>();
        store_ = std::make_unique<SignupStore>();
    }
    // Reverse order of init: the store must be gone before the clock and transport it works with.
    void cleanup() {
        store_.reset();
        world_.reset();
    }

    // A row describes the second of two replies; the first is the same for all rows and publishes
    // "message=earlier".
    void phoneSendIsRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("published");
        // With both fields present the message wins and the error is left out.
        QTest::newRow("sent") << 200 << QByteArray(R"({"success":true,"message":"OTP sent","error":"x"})") << "message=OTP sent";
        QTest::newRow("refused") << 500 << QByteArray(R"({"success":false,"error":"This number is already registered."})")
                                 << "error=This number is already registered.";
        // An empty params object is enough to mark the deleted account. The code becomes the
        // error, and the missing message is replaced by the standard sentence.
        QTest::newRow("deleted, default message") << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","params":{}})")
                                                  << "error=ERROR_REGISTER_User message=User previously deleted.";
        // Without params the code has no special meaning, and the reply's own error text is
        // published.
        QTest::newRow("deleted code without params") << 500 << QByteArray(R"({"code":"ERROR_REGISTER_User","error":"Gone"})") << "error=Gone";
        // A reply with neither text publishes nothing here, so the first record is still there.
        // The e-mail send treats the same body differently.
        QTest::newRow("nothing to read keeps the earlier record") << 200 << QByteArray(R"({"success":true})") << "message=earlier";
    }
    // The same send is made twice on one store, so the final record shows whether the second reply
    // replaced the first.
    void phoneSendIsRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, published);
        world_->net().on("POST", p("/sendRegisterWhatsappOtp"), {Answer::json(200, R"({"message":"earlier"})"), Answer::json(status, body)});
        awaitTask(store_->onSendOtpToPhone("9000000001", "a@b.in"));
        awaitTask(store_->onSendOtpToPhone("9000000001", "a@b.in"));
        QCOMPARE(describeSignupError(store_->errorMessageOtp2()), published);
    }

    // The check keeps only its verdict: never the token.
    void codeCheckKeepsTheVerdictOnly() {
        // The first reply carries a token although this check signs nobody in; the second is a
        // refusal with both a code and an error text.
        world_->net().on("POST", p("/user/LoginWithRegisterOtp2"),
                         {Answer::json(200, R"({"message":"OTP verified","token":"t-9"})"), Answer::json(400, R"({"code":"INVALID_OTP","error":"Invalid OTP"})")});
        QVERIFY(awaitTask(store_->onVerifyOtpToPhone("9000000001", "1234")));
        QCOMPARE(store_->registerWithEmail2()->message, QStringLiteral("OTP verified"));
        // The record has a token field, and it must stay unset even though the reply had one.
        QVERIFY(!store_->registerWithEmail2()->token);
        QVERIFY(awaitTask(store_->onVerifyOtpToPhone("9000000001", "0000")));
        // The refusal replaces the whole record: the message of the first check is gone and only
        // the error is left. The action still answers true, as the refusal was read.
        QVERIFY(!store_->registerWithEmail2()->message);
        QCOMPARE(store_->registerWithEmail2()->error, QStringLiteral("Invalid OTP"));
    }

    // The token column says whether createdToken() holds a value; the error column is the store's
    // error line after the call.
    void creationIsRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("token");
        QTest::addColumn<QString>("error");
        // The token is taken from inside data, and created must be false for it to count.
        QTest::newRow("created") << 201 << QByteArray(R"({"created":false,"data":{"token":"t-1","user":{}}})") << true << "";
        // Only an answer marked "created": false signs the new account in.
        QTest::newRow("created true signs nobody in") << 201 << QByteArray(R"({"created":true,"data":{"token":"t-1","user":{}}})") << false << "";
        // The flag alone is not enough: without data.token there is no created token, and no error
        // line either.
        QTest::newRow("created false without a token") << 201 << QByteArray(R"({"created":false,"data":{"user":{}}})") << false << "";
        // The number 11000 in err.code is replaced by a fixed sentence, so the server's "dup key"
        // is not shown.
        QTest::newRow("duplicate (number code)") << 500 << QByteArray(R"({"created":null,"err":{"code":11000,"message":"dup key"}})") << false
                                                 << "Email already registered.";
        // 11000.0 is parsed as a floating-point number, so the code has to be compared by value
        // and not by its integer type.
        QTest::newRow("duplicate (number code written as a real)")
            << 500 << QByteArray(R"({"err":{"code":11000.0,"message":"dup key"}})") << false << "Email already registered.";
        // The same digits as a string do not match; the row falls through to the server's message,
        // "dup key".
        QTest::newRow("text code is not the duplicate") << 500 << QByteArray(R"({"err":{"code":"11000","message":"dup key"}})") << false << "dup key";
        // A refusal with no text leaves the error line empty; the action still answers true.
        QTest::newRow("refusal without a message") << 500 << QByteArray(R"({"err":{"code":"X"}})") << false << "";
    }
    void creationIsRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, token);
        QFETCH(QString, error);
        world_->net().on("POST", p("/user/register"), Answer::json(status, body));
        RegistrationData data;
        data.fullName = QStringLiteral("A B");
        // Only the first entry goes out: the request below must carry "NEET SS 2026" as a plain
        // string, not a list.
        data.standards = {QStringLiteral("NEET SS 2026"), QStringLiteral("ignored")};
        data.preparingId = QStringLiteral("prep-ss");
        QVERIFY(awaitTask(store_->onRegisterWithPhoneApiCall(data, QStringLiteral("9000000001"), QStringLiteral("tab"))));
        QCOMPARE(store_->createdToken().has_value(), token);
        QCOMPARE(store_->errorMessage(), error);
        // The body is read as sent, under the server's own field spellings. The phone number
        // doubles as the username, and the third argument becomes deviceType.
        const Json sent = json_kit::parse(world_->net().requests.last().body);
        QVERIFY(sent["standerd_for"] == Json("NEET SS 2026"));
        QVERIFY(sent["username"] == Json("9000000001"));
        QVERIFY(sent["deviceType"] == Json("tab"));
        QVERIFY(sent["preparing_id"] == Json("prep-ss"));
        // No id was given for the exam, so the key must be absent altogether, not sent empty.
        QVERIFY(!sent.contains("standerd_id"));
    }

    // A failed request and the offline case: the lists and records stay, and the actions say so.
    void failuresAndOffline() {
        // The two answers are used in turn: the first load fills the list with one group, the
        // second meets the 503.
        world_->net().on("GET", p("/preparing/getpreparing"), {Answer::json(200, R"([{"_id":"g1","preparing_for":"SS"}])"), Answer::json(503, "{}")});
        QVERIFY(awaitTask(store_->onGetPreparingExams()));
        QCOMPARE(store_->preparingexams().size(), 1);
        QVERIFY(!awaitTask(store_->onGetPreparingExams()));
        QCOMPARE(store_->preparingexams().size(), 0);  // a failed load empties the list
        world_->connectivity = {QStringLiteral("none")};
        // Two loads have gone out by now; neither offline action may add to that number.
        const int sent = world_->net().requests.size();
        QVERIFY(!awaitTask(store_->onSendOtpToPhone("9000000001", "a@b.in")));
        QVERIFY(!awaitTask(store_->onRestoreUser("9000000001")));
        QCOMPARE(world_->net().requests.size(), sent);
        QVERIFY(!store_->isLoading());
    }

    // A reply field of the wrong type is a failure: the earlier record stays and the error line
    // says so; offline nothing is sent, published or said.
    void phoneSendFailuresAndOffline_data() {
        // The online rows are all answered with status 200, so what makes them fail is the type of
        // a field and not the status.
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("connectivity");
        QTest::addColumn<QString>("error");
        QTest::newRow("message not text") << QByteArray(R"({"message":5})") << QStringList{"wifi"} << "An error occurred.";
        QTest::newRow("error not text") << QByteArray(R"({"error":["x"]})") << QStringList{"wifi"} << "An error occurred.";
        // Compare the reply without params, which is read as an ordinary one: params that are
        // present but not an object make the whole reply a failure.
        QTest::newRow("params not an object") << QByteArray(R"({"code":"ERROR_REGISTER_User","params":"x"})") << QStringList{"wifi"}
                                              << "An error occurred.";
        // The body would be a good answer; it is there to show that it is not fetched.
        QTest::newRow("offline") << QByteArray(R"({"message":"OTP sent"})") << QStringList{"none"} << "";
    }
    void phoneSendFailuresAndOffline() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, connectivity);
        QFETCH(QString, error);
        world_->net().on("POST", p("/sendRegisterWhatsappOtp"), {Answer::json(200, R"({"message":"earlier"})"), Answer::json(200, body)});
        // This send goes out on the default "wifi" and must succeed, so that there is a record to
        // keep.
        QVERIFY(awaitTask(store_->onSendOtpToPhone("9000000001", "a@b.in")));
        // Set only after the first send; from here on the row's connectivity applies.
        world_->connectivity = connectivity;
        const int sent = world_->net().requests.size();
        // Attached after the first send, so it sees only the changes of the second.
        QSignalSpy loading(store_.get(), &SignupStore::isLoadingChanged);
        QVERIFY(!awaitTask(store_->onSendOtpToPhone("9000000001", "a@b.in")));
        QCOMPARE(describeSignupError(store_->errorMessageOtp2()), QStringLiteral("message=earlier"));
        QCOMPARE(store_->errorMessage(), error);
        // One request has left so far. The online rows must bring the count to 2, the offline row
        // must leave it at 1.
        QCOMPARE(world_->net().requests.size(), sent + (connectivity == QStringList{"none"} ? 0 : 1));
        // Online the flag must have changed at least once; offline there must be no signal at all,
        // not even a quick on and off.
        QCOMPARE(loading.isEmpty(), connectivity == QStringList{"none"});
        QVERIFY(!store_->isLoading());
    }

    void mailSendIsRead_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("published");
        QTest::newRow("sent") << 200 << QByteArray(R"({"message":"OTP sent to your e-mail address"})") << "message=OTP sent to your e-mail address";
        // The message wins over the error here too, whatever the order of the fields in the body.
        QTest::newRow("both keep the message") << 200 << QByteArray(R"({"message":"sent","error":"x"})") << "message=sent";
        QTest::newRow("refused") << 500 << QByteArray(R"({"error":"This e-mail is already registered"})") << "error=This e-mail is already registered";
        // Here a reply with neither text is published as an empty record, while the phone send
        // would keep the earlier one.
        QTest::newRow("neither stays as received") << 200 << QByteArray(R"({"success":true})") << "";
    }
    // All rows answer true, including the 500 with an error text, because that reply could be
    // read. The request must carry the address and the name under the server's field names.
    void mailSendIsRead() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, published);
        world_->net().on("POST", p("/user/sendRegisterOtpMail"), Answer::json(status, body));
        QVERIFY(awaitTask(store_->onSendOtpToMail(QStringLiteral("a@b.in"), QStringLiteral("A B"))));
        QCOMPARE(describeSignupError(store_->errorMessageOtp()), published);
        const Json sent = json_kit::parse(world_->net().requests.last().body);
        QVERIFY(sent["email"] == Json("a@b.in"));
        QVERIFY(sent["fullname"] == Json("A B"));
        // A failed send keeps the record and says so.
        world_->net().on("POST", p("/user/sendRegisterOtpMail"), Answer::json(404, "{}"));
        // Scripting the path again puts the 404 in place of the row's answer. Its empty body gives
        // nothing to publish, so the action answers false.
        QVERIFY(!awaitTask(store_->onSendOtpToMail(QStringLiteral("a@b.in"), QStringLiteral("A B"))));
        QCOMPARE(describeSignupError(store_->errorMessageOtp()), published);
        QCOMPARE(store_->errorMessage(), QStringLiteral("An error occurred."));
    }

    // A store made for the one restore call: the number goes as the phone with an empty e-mail
    // address; the reply comes back; a refused call gives nothing and the error line.
    void restoreOnAFreshStore_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("error");
        QTest::newRow("restored") << 200 << true << "";
        QTest::newRow("refused") << 500 << false << "An error occurred while restoring user account.";
        QTest::newRow("not found") << 404 << false << "An error occurred while restoring user account.";
    }
    // The body is the same for every row, so the status alone decides between a reply and none.
    void restoreOnAFreshStore() {
        QFETCH(int, status);
        QFETCH(bool, answered);
        QFETCH(QString, error);
        world_->net().on("PUT", p("/restoreUser"), Answer::json(status, R"({"success":true,"message":"Restored"})"));
        // A local store beside the member one. It is destroyed at the end of this function, before
        // cleanup takes the world down.
        SignupStore fresh;
        // The text form works before any action has run, and its first line shows the loading flag
        // off.
        QCOMPARE(fresh.toString().split(QLatin1Char('\n')).value(0), QStringLiteral("_SignupStore.isLoading: false"));
        const std::optional<Json> reply = awaitTask(fresh.onRestoreUser(QStringLiteral("9876500099")));
        QCOMPARE(reply.has_value(), answered);
        if (reply) QVERIFY((*reply)["message"] == Json("Restored"));
        QCOMPARE(fresh.errorMessage(), error);
        // Read for the refused rows as well: the request must be right even when the server turns
        // it down.
        const Json sent = json_kit::parse(world_->net().requests.last().body);
        QVERIFY(sent["phone"] == Json("9876500099"));
        QVERIFY(sent["email"] == Json(""));
        QVERIFY(!fresh.isLoading());
    }

    // The exam groups load while the code is being sent: the flag stays on until both end, so
    // the code screen's ring does not go while its send still runs.
    void loadingStaysOnWhileAnyActionRuns() {
        // In virtual time the code send is answered at 5000 and the group list at 100, so the list
        // ends long before the send.
        world_->net().on("POST", p("/sendRegisterWhatsappOtp"), Answer::json(200, R"({"message":"sent"})").after(5000));
        world_->net().on("GET", p("/preparing/getpreparing"), Answer::json(200, R"([{"_id":"g1","preparing_for":"NEET SS"}])").after(100));
        world_->clock().setAutoAdvance(false);
        auto slow = store_->onSendOtpToPhone(QStringLiteral("9876500001"), QStringLiteral("a@b.in"));
        // The send has to be on its way before the clock may run, otherwise the two calls might
        // not overlap.
        QTRY_COMPARE(world_->net().requests.size(), 1);
        world_->clock().setAutoAdvance(true);
        QVERIFY(awaitTask(store_->onGetPreparingExams()));
        QCOMPARE(store_->preparingexams().size(), 1);
        // The groups are already in and their action has ended, but the flag still counts the
        // send.
        QVERIFY(store_->isLoading());
        QVERIFY(awaitTask(std::move(slow)));
        QVERIFY(!store_->isLoading());
        QCOMPARE(describeSignupError(store_->errorMessageOtp2()), QStringLiteral("message=sent"));
    }

    // A failed exam load empties the list; offline the previous group's exams stay.
    void standardsFailureEmptiesOfflineKeeps() {
        // g1 loads one exam, g2 always fails. The g2 call is made twice, offline and then online,
        // to show the two outcomes on the same list.
        world_->net().on("GET", p("/getStanderdByPreparingId/g1"), Answer::json(200, R"([{"_id":"e1","standerd_for":"DM Cardiology","preparing_id":"g1"}])"));
        world_->net().on("GET", p("/getStanderdByPreparingId/g2"), Answer::json(404, "{}"));
        QVERIFY(awaitTask(store_->onGetStandardsByPreparingId(QStringLiteral("g1"))));
        world_->connectivity = {QStringLiteral("none")};
        QVERIFY(!awaitTask(store_->onGetStandardsByPreparingId(QStringLiteral("g2"))));
        // The offline call answers false without a request, so the exam of g1 is still listed.
        QCOMPARE(store_->standardList().size(), 1);
        world_->connectivity = {QStringLiteral("wifi")};
        QVERIFY(!awaitTask(store_->onGetStandardsByPreparingId(QStringLiteral("g2"))));
        // Online the same call reaches the 404, and the list is emptied, so no exams of g1 stay
        // under the group g2.
        QCOMPARE(store_->standardList().size(), 0);
        QCOMPARE(store_->errorMessage(), QString());  // the catalogues only log
    }

    // The code check says so in the log only when it goes out.
    void codeCheckIsLoggedOnlyOnline_data() {
        // The lines column is the number of log lines the capture must hold after one check.
        QTest::addColumn<QStringList>("connectivity");
        QTest::addColumn<int>("lines");
        QTest::newRow("online") << QStringList{"wifi"} << 1;
        QTest::newRow("offline") << QStringList{"none"} << 0;
    }
    void codeCheckIsLoggedOnlyOnline() {
        QFETCH(QStringList, connectivity);
        QFETCH(int, lines);
        world_->connectivity = connectivity;
        world_->net().on("POST", p("/user/LoginWithRegisterOtp2"), Answer::json(200, R"({"message":"OTP verified"})"));
        // Debug lines of this category have to be switched on first, or the online row could find
        // nothing to count.
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.auth.debug=true"));
        // Must exist before the call, since it can hold only what is logged while it is alive.
        storage_services_testing::LogCapture log(QStringLiteral("verifyApiStorephone"));
        awaitTask(store_->onVerifyOtpToPhone("9000000001", "1234"));
        QCOMPARE(log.lines().size(), lines);
    }

    // Every observable under its reported name; the created account's token never shows.
    void observablesAreReportedByName() {
        // Puts a real token into the store first; without it the check that the report hides the
        // token would prove nothing.
        world_->net().on("POST", p("/user/register"), Answer::json(201, R"({"created":false,"data":{"token":"t-secret","user":{}}})"));
        QVERIFY(awaitTask(store_->onRegisterWithPhoneApiCall(RegistrationData{}, QStringLiteral("9000000001"), QString())));
        const QString report = store_->toString();
        QStringList names;
        // The cut is at the first ": ", so a value that contains the same characters does not
        // change the name.
        for (const QString& line : report.split(QLatin1Char('\n'))) names << line.section(QStringLiteral(": "), 0, 0);
        QCOMPARE(names, (QStringList{"_SignupStore.isLoading", "_SignupStore.errorMessage", "_SignupStore.errorMessageOtp",
                                     "_SignupStore.errorMessageOtp2", "_SignupStore.signup", "_SignupStore.signupWithPhone",
                                     "_SignupStore.registerWithEmail2", "_SignupStore.preparingexams", "_SignupStore.standardList"}));
        QVERIFY(!report.contains(QStringLiteral("t-secret")));
        QVERIFY(report.contains(QStringLiteral("_SignupStore.signup: null")));
        // Registration by phone leaves the signup observable unset, which is why the report shows
        // it as null.
        QVERIFY(!store_->signup().has_value());
    }

    // Two groups asked for in quick succession: the exams of the last one stay.
    void lastGroupsExamsWin() {
        // Time stands still from the start, so neither reply can arrive before both requests are
        // out.
        world_->clock().setAutoAdvance(false);
        // The first group's reply is due at 3000, the second's at 100, so the older one arrives
        // last.
        world_->net().on("GET", p("/getStanderdByPreparingId/g1"), Answer::json(200, R"([{"_id":"e1","standerd_for":"Old","preparing_id":"g1"}])").after(3000));
        world_->net().on("GET", p("/getStanderdByPreparingId/g2"), Answer::json(200, R"([{"_id":"e2","standerd_for":"New","preparing_id":"g2"}])").after(100));
        auto first = store_->onGetStandardsByPreparingId(QStringLiteral("g1"));
        QTRY_COMPARE(world_->net().requests.size(), 1);
        auto second = store_->onGetStandardsByPreparingId(QStringLiteral("g2"));
        // Only when both are under way may time move; the second call must not have to wait for
        // the first to end.
        QTRY_COMPARE(world_->net().requests.size(), 2);
        world_->clock().setAutoAdvance(true);
        QVERIFY(awaitTask(std::move(second)));
        // The late reply is good in itself, but a newer request has replaced it: the action
        // answers false and the list is left alone.
        QVERIFY(!awaitTask(std::move(first)));
        QCOMPARE(store_->standardList().first().standerdFor, QStringLiteral("New"));
    }

    // Signing out (the token goes) leaves no creation reply, and so no session token, for the
    // next student; the exam groups stay.
    void signOutForgetsTheCreation() {
        // An immediate creation reply with a token, so that the store holds one when the sign-out
        // comes.
        world_->net().on("POST", p("/user/register"), Answer::json(201, R"({"created":false,"data":{"token":"t-new","user":{}}})"));
        world_->net().on("GET", p("/preparing/getpreparing"), Answer::json(200, R"([{"_id":"g1","preparing_for":"SS"}])"));
        QVERIFY(awaitTask(store_->onGetPreparingExams()));
        QVERIFY(awaitTask(store_->onRegisterWithPhoneApiCall(RegistrationData{}, QStringLiteral("9000000001"), QString())));
        QVERIFY(store_->createdToken().has_value());
        // Stores the token as a signed-in session would, so that clearAll has one to remove.
        Preferences::instance().setString(QStringLiteral("token"), *store_->createdToken());
        awaitTask(SecureTokenStore::instance().clearAll());
        // Both views must be empty: the created token and the creation reply it came in.
        QVERIFY(!store_->createdToken().has_value());
        QVERIFY(!store_->signupWithPhone().has_value());
        QCOMPARE(store_->preparingexams().size(), 1);
    }
};

// The class is defined in this .cpp file, so the moc output has to be included after it for the
// test to link.
REGISTER_TEST(SignupStoreTest);
#include "signup_store_test.moc"
