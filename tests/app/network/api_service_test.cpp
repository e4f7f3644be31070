/*
 * Runs the API client against fakes and checks the headers it sends, how replies and faults become
 * results or exceptions, which failed writes are queued and what the debug log withholds. For each
 * test or data row, init sets up temporary storage, an in-memory credential store and a virtual
 * clock, and cleanup takes them down. A test signs in if its call needs a token, creates a
 * FakeTransport with canned answers, awaits the call, then inspects the result and the recorded
 * requests. The log tests collect Qt messages in a shared list and read it after the capture ends.
 */
#include <QLoggingCategory>
#include <QTest>

#include "app/api_service/api_service.h"
#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_errors.h"
#include "app/models/get_notes_solution_model.h"
#include "app/models/notification_list_model.h"
#include "app/models/standard_model.h"
#include "app/models/update_user_profile_model.h"
#include "app/services/storage/app_database.h"
#include "app/services/storage/app_support_folder.h"
#include "app/services/storage/preferences.h"
#include "app/services/storage/secure_token_store.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;
using Fault = FakeTransport::Fault;
using TokenMode = ApiService::TokenMode;

// QTest keeps each data column in a QVariant, so the enum has to be a known metatype before
// addColumn and QFETCH can use it. The macro belongs at global scope, outside the unnamed
// namespace below.
Q_DECLARE_METATYPE(ApiService::TokenMode)

namespace {

// Global because a Qt message handler is a plain function pointer and can carry no state of its
// own. It outlives any capture, so tests read it after the handler is gone.
QStringList gLog;
void captureLog(QtMsgType, const QMessageLogContext&, const QString& message) { gLog << message; }

// Turns the API log's debug lines on (they are off by default) and captures every line.
struct ApiLogCapture {
    QtMessageHandler previous;
    // The handler goes in before the list is cleared, so lines left by an earlier capture do not
    // count towards this one.
    ApiLogCapture() : previous(qInstallMessageHandler(captureLog)) {
        gLog.clear();
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.api.debug=true"));
    }
    // Drops the filter rule as well as the handler; with the rule left on, the later check that
    // logging is off by default would fail. gLog keeps its lines for the assertions.
    ~ApiLogCapture() {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
    }
};

// `depth` objects nested under "a", the innermost holding a token.
QByteArray nestedObjects(int depth) {
    // Each level adds five bytes in front and one closing brace, around a 22-byte core, so the
    // size is 6 * depth + 22. A depth of 100,000 gives the 600,022 bytes that logOfHostileReplies
    // expects.
    QByteArray text;
    for (int i = 0; i < depth; ++i) text += "{\"a\":";
    text += "{\"token\":\"s3cret-tok\"}";
    return text + QByteArray(depth, '}');
}

// The user id reappears in the PUT path and in the idempotency key that queuedWrite checks, so
// changing it here means changing it there too.
ApiService::ProfileUpdate profile() {
    ApiService::ProfileUpdate p;
    p.userId = QStringLiteral("u1");
    p.fullname = QStringLiteral("Asha");
    p.standardFor = {QStringLiteral("NEET SS")};
    return p;
}

}  // namespace

// QTest pairs each slot with the one of the same name ending in _data and runs it once per row,
// with init and cleanup around every row. State therefore does not carry over, except what init
// leaves alone, such as the clock's time.
class ApiServiceTest : public QObject {
    Q_OBJECT
    std::unique_ptr<testing_support::TempStorage> dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    // The handler installed in init reads and writes this map through its captured this pointer,
    // so a test can place a token here without going through the app's own storage code.
    QVariantMap secure_;  // the fake credential store
    // Its time is never reset between tests, which is why tests move it relative to nowMs()
    // instead of setting absolute values.
    VirtualClock clock_;

    // Puts the user id in the credential store and in the preferences, but the token in the
    // credential store alone. tokenModes relies on that when it searches the preferences file for
    // the token.
    void signIn(const QString& token) {
        secure_.insert(QStringLiteral("auth.token"), token);
        secure_.insert(QStringLiteral("auth.user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
    }

private slots:
    // The temporary folders come first because the database is opened inside them. The messenger
    // must exist before the fake credential handler can be set on it.
    void init() {
        dirs_ = std::make_unique<testing_support::TempStorage>();
        AppDatabase::instance().open(dirs_->appSupport() + QStringLiteral("/notes.db"));
        messenger_ = std::make_unique<engine::Messenger>();
        messenger_->makeCurrent();
        secure_.clear();
        // Stands in for the platform's credential store. Reading an unknown key yields an invalid
        // QVariant, which is how a signed-out user looks to the client; writes and deletes change
        // the map and return the same empty value.
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kSecureStorage),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            const QString key = call.argMap().value(QStringLiteral("key")).toString();
                                            if (call.method == QLatin1String("read")) return secure_.value(key);
                                            if (call.method == QLatin1String("write"))
                                                secure_.insert(key, call.argMap().value(QStringLiteral("value")));
                                            if (call.method == QLatin1String("delete")) secure_.remove(key);
                                            return {};
                                        });
        // The queue is a singleton that outlives each test, so rows or state from the previous one
        // would otherwise distort pendingCount() in queuedWrite.
        OfflineQueue::instance().resetForTesting();
        clock_.setAutoAdvance(true);
        Clock::setSource(&clock_);
    }
    // Undoes init in reverse. The clock source is a raw pointer to a member of this object, so it
    // is withdrawn before anything else goes, and the storage folders go last.
    void cleanup() {
        Clock::setSource(nullptr);
        messenger_.reset();
        dirs_.reset();
    }

    void tokenModes_data() {
        QTest::addColumn<TokenMode>("mode");
        QTest::addColumn<QString>("token");  // "-" = none stored
        QTest::addColumn<QString>("authorization");  // "-" = no header, "!" = MissingTokenError
        QTest::newRow("required, stored") << TokenMode::Required << "tok-1" << "tok-1";
        QTest::newRow("required, none") << TokenMode::Required << "-" << "!";
        // An empty cell and "-" differ here: OrEmpty still sends an Authorization header with an
        // empty value, while WhenPresent in the next row leaves the header out.
        QTest::newRow("or empty, none") << TokenMode::OrEmpty << "-" << "";
        QTest::newRow("when present, none") << TokenMode::WhenPresent << "-" << "-";
        QTest::newRow("when present, stored") << TokenMode::WhenPresent << "tok-2" << "tok-2";
        // A token is stored on purpose, to show that None ignores it rather than merely finding
        // nothing.
        QTest::newRow("none") << TokenMode::None << "tok-3" << "-";
    }
    void tokenModes() {
        QFETCH(TokenMode, mode);
        QFETCH(QString, token);
        QFETCH(QString, authorization);
        if (token != QLatin1String("-")) signIn(token);
        ApiService api;
        // Both exits assert. A call that returns must not have been expected to fail, and a
        // MissingTokenError must have been, so neither outcome can pass by accident.
        try {
            const HttpHeaders headers = awaitTask(api.standardHeaders(mode));
            QVERIFY(authorization != QLatin1String("!"));
            QCOMPARE(headers.value("Content-Type"), QByteArray("application/json"));
            QCOMPARE(headers.contains("Authorization"), authorization != QLatin1String("-"));
            if (authorization != QLatin1String("-")) QCOMPARE(headers.value("Authorization"), authorization.toUtf8());
        } catch (const MissingTokenError&) {
            QCOMPARE(authorization, QStringLiteral("!"));
        }
        // The token never reaches the preferences file.
        QFile file(Preferences::instance().filePath());
        // The file may not exist if nothing was saved, and then there is nothing to search. "tok-"
        // is the common start of the tokens in the table, so one search covers them all.
        if (file.open(QIODevice::ReadOnly)) QVERIFY(!file.readAll().contains("tok-"));
    }

    void shimGetConventions_data() {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("200") << Answer::json(200, "[{\"title\":\"a\"},{\"title\":\"b\"}]") << "2 items";
        // The body is a valid empty list, so this row proves the status is judged before the body:
        // 500 must not come back as "0 items".
        QTest::newRow("500 is no list") << Answer::json(500, "[]") << "Exception: Failed to fetch users";
        QTest::newRow("404 generic failure") << Answer::json(404, "{}") << "Exception: Failed to fetch users";
        QTest::newRow("gateway after three tries") << Answer::json(503, "") << "gateway 503";
        QTest::newRow("not JSON") << Answer::json(200, "<html>") << "decoding";
    }
    void shimGetConventions() {
        QFETCH(Answer, answer);
        QFETCH(QString, outcome);
        // Without a stored token the call would throw MissingTokenError, which none of the
        // handlers below catch.
        signIn(QStringLiteral("tok"));
        // Never handed to ApiService: having the object alive is enough to route requests to it.
        // It must therefore be created before the call and outlive it.
        FakeTransport transport;
        transport.on("GET", QStringLiteral("/api/getUsernotification"), answer);
        QString got;
        try {
            // Success and each kind of failure are reduced to one string, so a single column can
            // state the outcome, for example "2 items" or "decoding".
            got = QStringLiteral("%1 items").arg(awaitTask(ApiService().getNotificationList()).size());
        } catch (const ApiFailure& e) {
            got = e.toString();
        } catch (const ClientFailure& e) {
            got = e.message();
        } catch (const ApiDecodingError&) {
            got = QStringLiteral("decoding");
        }
        QCOMPARE(got, outcome);
        const HttpHeaders sent = transport.requests.first().headers;
        // Compares the whole list, so an extra, missing or reordered header fails. The token is
        // then expected bare, with no scheme word in front.
        QCOMPARE(sent.names(), (QList<QByteArray>{"X-App-Shuffle-Capable", "Accept-Encoding", "Content-Type", "Authorization"}));
        QCOMPARE(sent.value("Authorization"), QByteArray("tok"));
    }

    // Nobody is signed in, and the missing token must be noticed before any request leaves, hence
    // the empty request list.
    void missingTokenSendsNothing() {
        FakeTransport transport;
        QVERIFY_THROWS_EXCEPTION(MissingTokenError, awaitTask(ApiService().getNotificationList()));
        QVERIFY(transport.requests.isEmpty());
    }

    // The two answers are served in order and differ in length, so the list size tells which reply
    // was used: one item means the stored first reply, two mean a second request was made.
    void cachedGetHonoursLifetime() {
        FakeTransport transport;
        transport.on("GET", QStringLiteral("/api/getStanderd"),
                     QList<Answer>{Answer::json(200, "[{\"_id\":\"s1\"}]"), Answer::json(200, "[{\"_id\":\"s2\"},{\"_id\":\"s3\"}]")});
        ApiService api;
        QCOMPARE(awaitTask(api.getStanderdList()).size(), 1);
        clock_.setNowMs(clock_.nowMs() + ApiService::kDayMs);  // exactly its lifetime: still fresh
        QCOMPARE(awaitTask(api.getStanderdList()).size(), 1);
        QCOMPARE(transport.requests.size(), 1);
        QVERIFY(!transport.requests.first().headers.contains("Authorization"));  // token only when present
        // One millisecond past the lifetime is enough to expire the row, so the second answer is
        // fetched and the request count goes from 1 to 2.
        clock_.setNowMs(clock_.nowMs() + 1);
        QCOMPARE(awaitTask(api.getStanderdList()).size(), 2);
        QCOMPARE(transport.requests.size(), 2);
    }

    // Left raw, the slash in this id would change the path, "?" would start a query and "#" a
    // fragment. The encoded form keeps all of it in one path segment; the dots need no encoding.
    void idsArePercentEncoded() {
        signIn(QStringLiteral("tok"));
        FakeTransport transport;
        transport.setFallback(Answer::json(200, "{\"Notes\":\"n\"}"));
        ApiService api;
        QCOMPARE(awaitTask(api.getNotesData(QStringLiteral("../x?y#z"))).Notes, std::optional<QString>("n"));
        QCOMPARE(transport.requests.first().url.toString(QUrl::FullyEncoded),
                 EndPoints::getNote() + QStringLiteral("/..%2Fx%3Fy%23z"));
        // A blank id yields an empty model without a request. The fallback would have answered
        // with Notes set, so both the missing value and the unchanged count show that nothing was
        // sent.
        QVERIFY(!awaitTask(api.getNotesData(QStringLiteral("  "))).Notes);
        QCOMPARE(transport.requests.size(), 1);
    }

    // Splits failures into those worth sending again later and those that are not. Server errors,
    // an expired login, time-outs, refused connections and gateway errors leave one row in the
    // queue; a 400 and an unrecognised error reach the caller and leave none.
    void queuedWrite_data() {
        QTest::addColumn<QList<Answer>>("answers");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<int>("queued");
        const auto hang = Answer::fail(Fault::Hang);
        QTest::newRow("sent") << QList<Answer>{Answer::json(200, "{\"msg\":\"updated\"}")} << "updated" << 0;
        QTest::newRow("500 queues") << QList<Answer>{Answer::json(500, "{\"msg\":\"server\"}")} << "queued" << 1;
        QTest::newRow("401 queues") << QList<Answer>{Answer::json(401, "{\"msg\":\"jwt expired\"}")} << "queued" << 1;
        // One answer in the list is enough: the transport goes on serving the last one, which the
        // repeated tries and the second attempt below depend on.
        QTest::newRow("three time-outs queue") << QList<Answer>{hang} << "queued" << 1;
        QTest::newRow("refused queues") << QList<Answer>{Answer::fail(Fault::Connection)} << "queued" << 1;
        QTest::newRow("gateway queues") << QList<Answer>{Answer::json(502, "")} << "queued" << 1;
        QTest::newRow("400 fails, not queued") << QList<Answer>{Answer::json(400, "{}")} << "Exception: Failed to fetch users" << 0;
        QTest::newRow("other error passes on") << QList<Answer>{Answer::fail(Fault::Other)} << "other" << 0;
    }
    void queuedWrite() {
        QFETCH(QList<Answer>, answers);
        QFETCH(QString, outcome);
        QFETCH(int, queued);
        signIn(QStringLiteral("tok"));
        FakeTransport transport;
        transport.on("PUT", QStringLiteral("/api/updateuser/u1"), answers);
        // Turns every ending into a QString. "queued" is not made up here: it is the msg the
        // service itself returns when it has stored the write. ApiFailure is caught ahead of the
        // broader runtime_error so that its text is kept.
        auto attempt = [] {
            try {
                return awaitTask(ApiService().updateUserProfile(profile())).msg.value_or(QString());
            } catch (const ApiFailure& e) {
                return e.toString();
            } catch (const std::runtime_error&) {
                return QStringLiteral("other");
            }
        };
        QCOMPARE(attempt(), outcome);
        const HttpRequest sent = transport.requests.first();
        QVERIFY(!sent.headers.contains("X-App-Shuffle-Capable"));
        // The write's own key, named after what it is about; every try of it carries the same.
        const QByteArray key = sent.headers.value("X-Idempotency-Key");
        // The part before "#" names the subject of the write and matches the key of the queued row
        // further down, which has no "#" part.
        QVERIFY2(key.startsWith("profile_update:u1#"), key.constData());
        // Runs before the second attempt, while the list holds the tries of a single write.
        for (const HttpRequest& r : transport.requests) QCOMPARE(r.headers.value("X-Idempotency-Key"), key);
        QVERIFY(sent.headers.contains("X-Client-Timestamp"));
        QCOMPARE(sent.headers.value("X-Device-Id"), ApiService::deviceId().toUtf8());
        const Json body = Json::parse(sent.body.toStdString());
        // profile() gives a list with one entry, yet the body must carry it as a plain string, not
        // as an array.
        QCOMPARE(QString::fromStdString(body["standerd_for"].get<std::string>()), QStringLiteral("NEET SS"));
        QCOMPARE(OfflineQueue::instance().pendingCount(), queued);
        if (queued) {
            // A second failure under the same key replaces the first row.
            QCOMPARE(attempt(), outcome);
            const auto rows = OfflineQueue::instance().listAll();
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.first().idempotencyKey, QStringLiteral("profile_update:u1"));
            QCOMPARE(rows.first().tag, QStringLiteral("profile_update"));
            QCOMPARE(rows.first().method, QStringLiteral("PUT"));
            // Searches for the bare token text, so it may not turn up anywhere in the stored
            // headers, whichever header holds it.
            QVERIFY(!rows.first().headersJson.contains(QStringLiteral("tok")));  // no token in the stored row
            // Compares parsed JSON, so key order and spacing do not matter. Both attempts send the
            // same profile, so the replaced row still equals the first body.
            QVERIFY(Json::parse(rows.first().bodyJson->toStdString()) == body);
        }
    }

    void logsNeverCarrySecrets() {
        // Held in an optional so that reset() can end the capture midway, restoring the normal
        // handler before the assertions print anything.
        std::optional<ApiLogCapture> capture(std::in_place);
        HttpReply reply;
        reply.statusCode = 200;
        reply.headers.set("Set-Cookie", "sid=abc");
        reply.body = R"({"token":"eyJhbGciOi.eyJzdWIiOi.sig","data":{"userOTP":"4321","password":"pw","preparing_for":"NEET PG"}})";
        reply.request = HttpRequestLine{"GET", QUrl(QStringLiteral("http://api.test/api/x?otp=9999&q=ok"))};
        ApiService::printApiResponse(QStringLiteral("login"), reply);
        ApiService::logResponse(QStringLiteral("login"), "{\"code\":\"1234\"}");
        // Covers the path where no field names guide the redaction: the body is plain text and the
        // credential follows the word Bearer. It also has no request, which gives the "Request
        // URL: null" line checked below.
        ApiService::printApiResponse(QStringLiteral("plain"), HttpReply{500, {}, "not json Bearer abc.def", std::nullopt});
        capture.reset();
        const QString all = gLog.join('\n');
        // "pw" is searched with its quotes because two bare letters could easily occur in harmless
        // text.
        for (const char* secret : {"eyJhbGciOi", "4321", "\"pw\"", "9999", "1234", "sid=abc", "abc.def"})
            QVERIFY2(!all.contains(QLatin1String(secret)), secret);
        QVERIFY(all.contains(QStringLiteral("NEET PG")));
        QVERIFY(all.contains(QStringLiteral("==================== login ====================")));
        QVERIFY(all.contains(QStringLiteral("Request URL: null")));
        // QStringList::contains compares whole entries, so this asks for a line made of exactly 52
        // equals signs, not for a run inside a longer one.
        QVERIFY(gLog.contains(QString(52, QLatin1Char('='))));
    }

    // Replies that name the student: the log keeps what the reply was about, never who the
    // student is or where they live (a profile reply used to be logged whole).
    void personalFieldsAreRedactedInLoggedReplies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("kept");
        QTest::newRow("profile")
            << QByteArray(R"({"_id":"u-17","fullname":"Asha Menon","phone":"9876500001","email":"asha@mail.test","date_of_birth":"1994-02-01","preparing_for":"NEET PG"})")
            << QStringList{"Asha Menon", "9876500001", "asha@mail.test", "1994-02-01"} << "NEET PG";
        // The phone is a JSON number here, the reply is a list, and several keys use capitals, so
        // redaction may not depend on string values, a top-level object or lower-case names.
        QTest::newRow("addresses")
            << QByteArray(R"([{"name":"Asha","phone":9876500001,"Pincode":"682001","City":"Kochi","buildingNumber":"12B Rose Villa","LandMark":"Near the park","Book_id":"book-7"}])")
            << QStringList{"Asha", "9876500001", "682001", "Kochi", "Rose Villa", "Near the park"} << "book-7";
        // The street sits under the neutral key "line", so it can be recognised only by the
        // address object around it. The plan beside the user object must survive.
        QTest::newRow("nested account")
            << QByteArray(R"({"data":{"user":{"username":"asha.m","mobile_number":"9876500001","shipping_address":{"line":"12 MG Road"}},"plan":"gold"}})")
            << QStringList{"asha.m", "9876500001", "12 MG Road"} << "gold";
    }
    void personalFieldsAreRedactedInLoggedReplies() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, hidden);
        QFETCH(QString, kept);
        {
            ApiLogCapture capture;
            ApiService::logResponse(QStringLiteral("showUserDetails"), body);
            HttpReply reply{200, {}, body, std::nullopt};
            // The query string repeats the phone number that each row lists as hidden, so the URL
            // is covered as well as the body. page=2 shows that harmless parameters stay readable.
            reply.request = HttpRequestLine{"GET", QUrl(QStringLiteral("http://api.test/api/user?email=asha%40mail.test&phone=9876500001&page=2"))};
            ApiService::printApiResponse(QStringLiteral("showUserDetails"), reply);
        }
        const QString all = gLog.join(QLatin1Char('\n'));
        QVERIFY2(gLog.first().startsWith(QLatin1String("response showUserDetails ")), qPrintable(gLog.first()));
        for (const QString& value : hidden) QVERIFY2(!all.contains(value), qPrintable(value + QStringLiteral(" is in the log: ") + all));
        QVERIFY2(all.contains(kept), qPrintable(all));
        QVERIFY(all.contains(QLatin1String("<redacted>")));
        QVERIFY(all.contains(QLatin1String("page=2")));
    }

    // A reply any call logs can be built by a hostile server: nested far past any real reply (the
    // log must neither overflow the stack nor write it out), or hiding a secret deeper than the
    // log writes.
    void logOfHostileReplies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("line");
        QTest::newRow("200,000 nested lists")
            << QByteArray(200000, '[') + QByteArray(200000, ']') << "response r (400000 bytes, not JSON)";
        // The brackets balance, but at this depth the log gives the size instead of the content:
        // 100,000 * 6 + 22 = 600,022 bytes.
        QTest::newRow("100,000 nested objects") << nestedObjects(100000) << "response r (600022 bytes, not JSON)";
        QTest::newRow("secret 100 levels down") << nestedObjects(100) << "response r {\"a\":{\"a\":";
        QTest::newRow("secret 2 levels down") << nestedObjects(2) << R"(response r {"a":{"a":{"token":"<redacted>"}}})";
    }
    void logOfHostileReplies() {
        QFETCH(QByteArray, body);
        QFETCH(QString, line);
        {
            ApiLogCapture capture;
            ApiService::logResponse(QStringLiteral("r"), body);
        }
        QCOMPARE(gLog.size(), 1);
        // The expected text is a prefix, since the row with the secret 100 levels down fixes just
        // how its line begins. The failure message is cut to 200 characters so that a huge line
        // cannot flood the test output.
        QVERIFY2(gLog.first().startsWith(line), qPrintable(gLog.first().left(200)));
        QVERIFY(!gLog.first().contains(QLatin1String("s3cret")));
        QVERIFY(gLog.first().size() < 2000);
        // Off by default: nothing is written (or built).
        gLog.clear();
        // Installs the bare handler instead of ApiLogCapture, which would switch the debug
        // category on and defeat the check.
        auto previous = qInstallMessageHandler(captureLog);
        ApiService::logResponse(QStringLiteral("r"), body);
        qInstallMessageHandler(previous);
        QVERIFY(gLog.isEmpty());
    }

    void deviceInfo() {
        const Json info = ApiService::getDeviceInfo();
        QCOMPARE(QString::fromStdString(info["platform"].get<std::string>()), QStringLiteral("Windows"));
        QVERIFY(!info["device_id"].get<std::string>().empty());
        // The id must be the same on every call, since queuedWrite also expects the device id in a
        // request header to match a later read of it.
        QVERIFY(ApiService::getDeviceInfo()["device_id"] == info["device_id"]);
    }
};

// The .moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file gets
// its generated code from there.
REGISTER_TEST(ApiServiceTest);
#include "api_service_test.moc"
