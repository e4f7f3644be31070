/*
 * Runs raw JSON refusal bodies through AuthErrorParser::fromApi and compares the resulting code,
 * message and params with a table of expected rows. A second test builds small maps in memory to
 * check the category predicates and the text form. The two share no state, so a new parsing case
 * is usually just one more row.
 */
#include <QTest>

#include "app/modules/auth/store/auth_error_parser.h"
#include "tests/support/test_registry.h"

// How a refusal map becomes the code, message and parameters the sign-in screens act on.
class AuthErrorParserTest : public QObject {
    Q_OBJECT
private slots:
    void fromApi_data() {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("params");
        // Taken from the parser's own constant, so rewording the default message does not break
        // the rows that expect it.
        const QString fallback = QString::fromUtf8(AuthErrorParser::kDefaultMessage);
        QTest::newRow("empty map") << "{}" << "UNKNOWN_ERROR" << fallback << "{}";
        QTest::newRow("not a map") << "[1,2]" << "UNKNOWN_ERROR" << fallback << "{}";
        QTest::newRow("server code wins") << R"({"code":"OTP_LOCKED","message":"Too many tries"})" << "OTP_LOCKED" << "Too many tries" << "{}";
        // The error text becomes the code as it stands. Similar wording under "message" alone is
        // turned into INVALID_OTP, but here the code is already filled and stays as the sentence.
        QTest::newRow("error fills code and message, no inference")
            << R"({"error":"Invalid OTP given"})" << "Invalid OTP given" << "Invalid OTP given" << "{}";
        QTest::newRow("numeric code as text") << R"({"code":429,"message":"slow down"})" << "429" << "slow down" << "{}";
        // An empty code counts as no code, so the message wording decides.
        QTest::newRow("empty code text is inferred") << R"({"code":"","message":"Invalid OTP"})" << "INVALID_OTP" << "Invalid OTP" << "{}";
        QTest::newRow("unknown e-mail") << R"({"message":"This email is not valid"})" << "USER_NOT_REGISTERED"
                                        << "This email is not valid" << "{}";
        QTest::newRow("unknown phone") << R"({"message":"Phone number not valid"})" << "USER_NOT_REGISTERED"
                                       << "Phone number not valid" << "{}";
        // "not valid" is not enough by itself: without an e-mail or phone word the code stays
        // unknown, while the message is still passed through.
        QTest::newRow("not valid, neither e-mail nor phone") << R"({"message":"Name not valid"})" << "UNKNOWN_ERROR"
                                                             << "Name not valid" << "{}";
        QTest::newRow("expired code") << R"({"message":"OTP has expired. Request a new one"})" << "OTP_EXPIRED"
                                      << "OTP has expired. Request a new one" << "{}";
        QTest::newRow("expired, short form") << R"({"message":"otp expired"})" << "OTP_EXPIRED" << "otp expired" << "{}";
        QTest::newRow("too many, any case, retry lifted") << R"({"message":"TOO MANY requests","retry_after_s":60})"
                                                          << "RATE_LIMITED" << "TOO MANY requests" << R"({"retry_after_s":60})";
        // A retry value inside params beats the one beside it: 30 stays and 60 is dropped. With no
        // message in the body, the default one is expected.
        QTest::newRow("params kept, own retry not overwritten")
            << R"({"code":"RATE_LIMITED","params":{"retry_after_s":30,"x":1},"retry_after_s":60})" << "RATE_LIMITED" << fallback
            << R"({"retry_after_s":30,"x":1})";
        QTest::newRow("params not a map") << R"({"code":"USER_DELETED","params":"nope"})" << "USER_DELETED" << fallback << "{}";
        QTest::newRow("null retry is not lifted") << R"({"code":"X","retry_after_s":null})" << "X" << fallback << "{}";
    }
    void fromApi() {
        QFETCH(QString, raw);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, params);
        const AuthErrorResponse r = AuthErrorParser::fromApi(json_kit::parse(raw.toUtf8()));
        QCOMPARE(r.code, code);
        QCOMPARE(r.message, message);
        // Params are compared as dumped text, so an expected value must match the dump exactly,
        // with no spaces and with keys in the dump's order.
        QCOMPARE(QString::fromStdString(r.params.dump()), params);
    }

    void testsAndTextForm() {
        const auto of = [](const char* code) { return AuthErrorParser::fromApi(Json{{"code", code}}); };
        QVERIFY(of("USER_NOT_REGISTERED").isNotRegistered());
        QVERIFY(of("ERROR_REGISTER_User").isDeleted());
        QVERIFY(of("USER_DELETED").isDeleted());
        QVERIFY(of("RATE_LIMITED").isRateLimited());
        // A lockout and a send limit answer to the same predicate, though their codes differ.
        QVERIFY(of("OTP_LOCKED").isRateLimited());
        // An expired code belongs to none of the three categories.
        QVERIFY(!of("OTP_EXPIRED").isRateLimited() && !of("OTP_EXPIRED").isDeleted() && !of("OTP_EXPIRED").isNotRegistered());
        const AuthErrorResponse withAction = AuthErrorParser::fromApi(Json{{"code", "X"}, {"message", "m"}, {"action", "signup"}});
        // The action is printed between message and params, and empty params still appear as {}.
        QCOMPARE(withAction.toString(), QStringLiteral("AuthErrorResponse(code: X, message: m, action: signup, params: {})"));
        QCOMPARE(AuthErrorResponse::unknown().code, QStringLiteral("UNKNOWN_ERROR"));
    }
};

REGISTER_TEST(AuthErrorParserTest);
#include "auth_error_parser_test.moc"
