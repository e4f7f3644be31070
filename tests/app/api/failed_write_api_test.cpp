/*
 * Makes write calls of ApiService against a fake transport and compares each result, reduced to a
 * short text, with the text its row expects. The data slot gives ten writes a success row and a
 * 500 row each, then adds three rows for sign-up. The test slot plays one row in a fresh ApiWorld,
 * signed in before the call. Besides the outcome it checks that exactly one request went out and
 * that the offline queue stayed empty.
 */
#include <QTest>

#include "app/models/book_offer_model.h"
#include "app/models/continue_watching_model.h"
#include "app/models/create_address_model.h"
#include "app/models/create_book_order_model.h"
#include "app/models/create_custom_test_query_model.h"
#include "app/models/create_query_mock_model.h"
#include "app/models/create_query_solution_report_model.h"
#include "app/models/create_quiz_query_model.h"
#include "app/models/create_video_history_model.h"
#include "app/models/create_video_note_history_model.h"
#include "app/models/get_address_model.h"
#include "app/models/get_all_user_order_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/pincode_address_model.h"
#include "app/models/quiz_model.h"
#include "app/models/signup_with_phone_model.h"
#include "app/models/update_book_mark_model.h"
#include "app/models/update_user_profile_model.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/test_registry.h"

using namespace api_testing;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;

namespace {

// Values are matched by position, so a change in the field order of QueryReport must be carried
// over here.
ApiService::QueryReport failedWriteQuery() { return {QStringLiteral("q1"), QStringLiteral("x"), true, false, false, false}; }
ApiService::AddressFields failedWriteAddress() {
    // Also positional. The sixth value, 9876543210, is above 2147483647, the largest 32-bit int,
    // so it needs a 64-bit field.
    return {QStringLiteral("1"), QStringLiteral("L"), 110029, QStringLiteral("C"), QStringLiteral("S"), 9876543210LL,
            QStringLiteral("N"), QStringLiteral("e@x.in")};
}
ApiService::Registration failedWriteRegistration() {
    ApiService::Registration r;
    r.fullname = QStringLiteral("N");
    r.email = QStringLiteral("e@x.in");
    return r;
}

}  // namespace

// A write the server answered with 500 saved nothing: the method reports the failure instead of
// handing the caller a result it would show as saved. Replies that carry the server's refusal in
// an error part ("err") are still read, since the screens show that refusal. (Writes the offline
// queue carries are queued on a 5xx instead; their tests are with the queue's callers.)
class FailedWriteApiTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before serverErrors() and runs that slot once per row. Each row must
    // stream its values in the column order set here.
    void serverErrors_data() {
        QTest::addColumn<EndpointCall>("call");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("outcome");
        const QByteArray saved = R"({"msg":"saved","_id":"x1"})";
        // It has a msg but no err part, so the 500 rows expect a failure despite the friendly
        // text.
        const QByteArray refusal = R"({"msg":"Profile updated"})";
        const QString users = QStringLiteral("ApiFailure: Failed to fetch users");
        const QString exams = QStringLiteral("ApiFailure: Failed to fetch exams");
        struct Write {
            const char* name;
            EndpointCall call;
            int okStatus;
            QByteArray okBody;
            QString failure;
        };
        const QList<Write> writes{
            {"question bookmark", API_CALL(valueOf(api.bookMarkQuestion(true, "e1", "q1"))), 201, saved, users},
            {"lecture completed", API_CALL(valueOf(api.createMarkAsCompleted("k1"))), 201, saved, users},
            {"video opened", API_CALL(valueOf(api.createContinueHistoryVideoNote("k1", "video"))), 201, saved, users},
            {"solution query", API_CALL(valueOf(api.createQuery(failedWriteQuery()))), 201, saved, exams},
            {"custom test query", API_CALL(valueOf(api.createQueryCustomTest(failedWriteQuery()))), 201, saved, exams},
            {"mock query", API_CALL(valueOf(api.createMockQuery(failedWriteQuery()))), 201, saved, exams},
            {"quiz query", API_CALL(valueOf(api.createQueryQuiz(failedWriteQuery()))), 201, saved, exams},
            {"older order", API_CALL(countOf(api.purchaseBookOrder("a1", {500}, {"b1"}))), 200, "[{}]", users},
            {"new address", API_CALL(valueOf(api.postAddress(failedWriteAddress()))), 201, saved, users},
            {"address edit", API_CALL(valueOf(api.updateUserAddress("a1", failedWriteAddress()))), 200, saved, users},
        };
        for (const Write& w : writes) {
            // The one write answered with a list goes through countOf, so [{}] gives "1 items";
            // the others give "model". That write keeps its list body on a 500 too, so only the
            // status differs between its two rows.
            const QString done = w.okBody == "[{}]" ? QStringLiteral("1 items") : QStringLiteral("model");
            QTest::addRow("%s: saved", w.name) << w.call << w.okStatus << w.okBody << done;
            // A 500 body shaped like a success (even one saying it worked) is still a failure.
            QTest::addRow("%s: 500", w.name) << w.call << 500 << (w.okBody == "[{}]" ? w.okBody : refusal)
                                             << w.failure;
        }
        // Sign-up stays out of the table above because the loop expects a failure on each 500,
        // while here a 500 can still end in a model.
        const EndpointCall signUp = API_CALL(valueOf(api.registerWithPhoneUsers(failedWriteRegistration())));
        QTest::newRow("sign-up: created") << signUp << 201 << QByteArray(R"({"created":true})") << "model";
        QTest::newRow("sign-up: 500 refusal is read")
            << signUp << 500 << QByteArray(R"({"err":{"code":"E_TAKEN","message":"Email taken"}})") << "model";
        // Same body as the 201 row: without an err part, the status alone turns the result into a
        // failure.
        QTest::newRow("sign-up: 500 without a refusal") << signUp << 500 << QByteArray(R"({"created":true})") << users;
    }
    void serverErrors() {
        QFETCH(EndpointCall, call);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, outcome);
        ApiWorld world;
        world.signIn();
        // The rows carry no path, so a fallback answer serves whichever endpoint the call uses.
        world.net().setFallback(Answer::json(status, body));
        QCOMPARE(runCall(call), outcome);
        QCOMPARE(world.net().requests.size(), 1);  // refused, not retried or queued
        QVERIFY(world.queued().isEmpty());
    }
};

// Q_OBJECT is used in a .cpp file, so the moc include below has to stay, and has to come after the
// class it describes.
REGISTER_TEST(FailedWriteApiTest);
#include "failed_write_api_test.moc"
