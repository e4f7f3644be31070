#include <QLoggingCategory>
#include <QTest>

#include "app/helpers/http/gzip_codec.h"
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
#include "app/models/get_all_book_model.h"
#include "app/models/get_all_user_order_model.h"
#include "app/models/home_page_watching_model.h"
#include "app/models/pincode_address_model.h"
#include "app/models/quiz_model.h"
#include "tests/app/api/endpoint_call.h"
#include "tests/support/test_registry.h"

using namespace api_testing;
using testing_support::FakeTransport;
using Answer = FakeTransport::Answer;

namespace {

const QByteArray kTwoOrders = "[{}, {}]";

ApiService::QueryReport report() { return {QStringLiteral("q1"), QStringLiteral("typo"), true, false, true, false}; }

ApiService::AddressFields orderAddress() {
    return {QStringLiteral("12B"), QStringLiteral("Near AIIMS"), 110029, QStringLiteral("New Delhi"),
            QStringLiteral("Delhi"), 9876543210LL, QStringLiteral("Asha"), QStringLiteral("asha@example.com")};
}

// A document whose JSON text is exactly `size` bytes.
Json documentOfSize(qsizetype size) {
    Json doc{{"raw", ""}};
    const qsizetype base = static_cast<qsizetype>(doc.dump().size());
    doc["raw"] = std::string(static_cast<size_t>(size - base), 'a');
    return doc;
}

}  // namespace

// Content progress, annotations and queries; printed-notes orders, addresses and delivery.
class ContentOrdersApiTest : public QObject {
    Q_OBJECT
private slots:
    void content_data() {
        addRequestColumns();
        QTest::newRow("video progress") << API_CALL(doneOf(api.videoProgressTime("k1", "00:12:05"))) << "POST"
                                        << "/ContentProgress" << 201 << QByteArray("{}") << "done";
        QTest::newRow("video progress: a 500 is not saved")
            << API_CALL(doneOf(api.videoProgressTime("k1", "00:12:05"))) << "POST" << "/ContentProgress" << 500
            << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        QTest::newRow("note progress: 404") << API_CALL(doneOf(api.noteProgressTime("k1", 7))) << "POST"
                                            << "/ContentProgress" << 404 << QByteArray("{}")
                                            << "ApiFailure: Failed to save note progress";
        QTest::newRow("lecture completed: a 500 is not a completion")
            << API_CALL(valueOf(api.createMarkAsCompleted("k1"))) << "POST" << "/CreateVideoHistory" << 500
            << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        QTest::newRow("annotation save") << API_CALL(doneOf(api.onCreateAnnotation(Json{{"content_id", "k1"}}))) << "POST"
                                         << "/createNotesAnnotation" << 200 << QByteArray("{}") << "done";
        QTest::newRow("annotation save: a 500 is not saved")
            << API_CALL(doneOf(api.onCreateAnnotation(Json{{"content_id", "k1"}}))) << "POST" << "/createNotesAnnotation"
            << 500 << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        QTest::newRow("annotation read-back") << API_CALL(optionalOf(api.getAnnotationByContentId("k1"))) << "GET"
                                              << "/notes-annotation/k1" << 200 << QByteArray(R"({"annotation": {"a": 1}})")
                                              << R"({"a":1})";
        QTest::newRow("annotation read-back: not an object")
            << API_CALL(optionalOf(api.getAnnotationByContentId("k1"))) << "GET" << "/notes-annotation/k1" << 200
            << QByteArray(R"({"annotation": "x"})") << "null";
        QTest::newRow("personal note: 500 is not saved")
            << API_CALL(doneOf(api.onCreateNotes("q1", "remember"))) << "POST" << "/createNotes" << 500
            << QByteArray("{}") << "ApiFailure: Failed to fetch users";
        QTest::newRow("solution query") << API_CALL(valueOf(api.createQuery(report()))) << "POST" << "/Query/create"
                                        << 201 << QByteArray("{}") << "model";
        QTest::newRow("custom test query: a 500 is not sent") << API_CALL(valueOf(api.createQueryCustomTest(report())))
                                                              << "POST" << "/createCustomQuery" << 500 << QByteArray("{}")
                                                              << "ApiFailure: Failed to fetch exams";
        QTest::newRow("mock query: 200 not read") << API_CALL(valueOf(api.createMockQuery(report()))) << "POST"
                                                  << "/MockQuery/create" << 200 << QByteArray("{}")
                                                  << "ApiFailure: Failed to fetch exams";
        QTest::newRow("quiz query") << API_CALL(valueOf(api.createQueryQuiz(report()))) << "POST" << "/createQuizQuery"
                                    << 201 << QByteArray("{}") << "model";
    }
    void content() { runRequestRow(); }

    void progressBodies_data() {
        QTest::addColumn<EndpointCall>("call");
        QTest::addColumn<QString>("body");
        QTest::newRow("empty position") << API_CALL(doneOf(api.videoProgressTime("k1", ""))) << R"({"content_id":"k1"})";
        QTest::newRow("page 0") << API_CALL(doneOf(api.noteProgressTime("k1", 0))) << R"({"content_id":"k1"})";
        QTest::newRow("page 7") << API_CALL(doneOf(api.noteProgressTime("k1", 7)))
                                << R"({"content_id":"k1","pageNumber":7})";
        QTest::newRow("solution query: twelve keys") << API_CALL(valueOf(api.createQuery(report())))
                                                     << R"({"question_id":"q1","query":"typo","IncorrectQuestion":true,)"
                                                        R"("IncorrectAnswer":false,"ExplanationIssue":true,"OtherIssue":false,)"
                                                        R"("WrongImg":false,"ImgNotClear":false,"SpelingError":false,)"
                                                        R"("Expl_Qs_NotMatch":false,"Expl_An_NotMatch":false,)"
                                                        R"("Qs_An_Option_NotMatch":false})";
        QTest::newRow("quiz query: six keys") << API_CALL(valueOf(api.createQueryQuiz(report())))
                                              << R"({"question_id":"q1","query":"typo","IncorrectQuestion":true,)"
                                                 R"("IncorrectAnswer":false,"ExplanationIssue":true,"OtherIssue":false})";
        QTest::newRow("address: numbers stay numbers") << API_CALL(valueOf(api.postAddress(orderAddress())))
                                                       << R"({"buildingNumber":"12B","LandMark":"Near AIIMS",)"
                                                          R"("Pincode":110029,"City":"New Delhi","State":"Delhi",)"
                                                          R"("phone":9876543210,"name":"Asha","email":"asha@example.com"})";
        QTest::newRow("older order: parallel lists")
            << API_CALL(countOf(api.purchaseBookOrder("a1", {500, 700}, {"b1", "b2"})))
            << R"({"Book_id":["b1","b2"],"Address_id":"a1","Price":[500,700]})";
    }
    void progressBodies() {
        QFETCH(EndpointCall, call);
        QFETCH(QString, body);
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(201, "{}"));
        runCall(call);
        QCOMPARE(QString::fromStdString(world.lastBody().dump()), body);
    }

    // Up to 10240 bytes go as they are; above, gzip; above 5 MiB nothing is sent.
    void annotationSize_data() {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<QString>("outcome");  // "raw", "gzip" or "refused"
        QTest::newRow("10240") << qsizetype(10240) << "raw";
        QTest::newRow("10241") << qsizetype(10241) << "gzip";
        QTest::newRow("5 MiB") << qsizetype(5242880) << "gzip";
        QTest::newRow("5 MiB + 1") << qsizetype(5242881) << "refused";
    }
    void annotationSize() {
        QFETCH(qsizetype, size);
        QFETCH(QString, outcome);
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(200, "{}"));
        const Json doc = documentOfSize(size);
        const QString got = runCall(EndpointCall{[doc](ApiService& a) { return doneOf(a.onCreateAnnotation(doc)); }});
        if (outcome == QLatin1String("refused")) {
            QVERIFY(got.startsWith(QStringLiteral("ApiFailure: Too many highlights on this note")));
            QCOMPARE(world.net().requests.size(), 0);
            return;
        }
        QCOMPARE(got, QStringLiteral("done"));
        const HttpRequest& sent = world.last();
        QCOMPARE(sent.headers.value("Content-Encoding"), outcome == QLatin1String("gzip") ? QByteArray("gzip") : QByteArray());
        const QByteArray bytes = outcome == QLatin1String("gzip") ? GzipCodec::inflate(sent.body, kMaxReplyBytes).value_or(QByteArray())
                                                                  : sent.body;
        QCOMPARE(bytes.size(), size);
    }

    // The read-back gives up after 12 s, retries included.
    void annotationReadTimeLimit() {
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(200, R"({"annotation": {"a": 1}})").after(13000));
        QCOMPARE(runCall(API_CALL(optionalOf(api.getAnnotationByContentId("k1")))), QStringLiteral("null"));
        world.signOut();
        const int sent = world.net().requests.size();
        QCOMPARE(runCall(API_CALL(optionalOf(api.getAnnotationByContentId("k1")))), QStringLiteral("null"));
        QCOMPARE(world.net().requests.size(), sent);
    }

    void explanationHighlights_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("201") << 201 << "true";
        QTest::newRow("400") << 400 << "false";
    }
    void explanationHighlights() {
        QFETCH(int, status);
        QFETCH(QString, outcome);
        ApiWorld world;
        world.net().setFallback(Answer::json(status, "{}"));
        QCOMPARE(runCall(API_CALL(boolOf(api.saveExplAnnotation(Json{{"question_id", "q1"}})))), outcome);
        // Sent without a token as well, then with no "Authorization" at all.
        QVERIFY(!world.last().headers.contains("Authorization"));
    }

    void orders_data() {
        addRequestColumns();
        QTest::newRow("older books") << API_CALL(countOf(api.getAllHardCopyBook())) << "GET" << "/Book/getAll" << 200
                                     << kTwoOrders << "2 items";
        QTest::newRow("offer") << API_CALL(valueOf(api.getBooksOffer())) << "GET" << "/getBookOffer" << 200
                               << QByteArray("{}") << "model";
        QTest::newRow("older order") << API_CALL(countOf(api.purchaseBookOrder("a1", {500}, {"b1"}))) << "POST"
                                     << "/createBookOrder" << 200 << kTwoOrders << "2 items";
        QTest::newRow("order requests: 200 is not 201")
            << API_CALL(doneOf(api.purchaseBooks({Json{{"Address_id", "a1"}}}))) << "POST" << "/createBookOrderV2" << 200
            << QByteArray("{\"ok\":1}") << "ApiFailure: Failed to create book orders: {\"ok\":1}";
        QTest::newRow("order history") << API_CALL(countOf(api.getOrderHistory())) << "GET" << "/getAllUserBookOrder"
                                       << 200 << kTwoOrders << "2 items";
        QTest::newRow("addresses") << API_CALL(countOf(api.getAllUserAddress())) << "GET" << "/getAllUserAddress" << 200
                                   << kTwoOrders << "2 items";
        QTest::newRow("addresses: a 500 list fails") << API_CALL(countOf(api.getAllUserAddress())) << "GET"
                                                     << "/getAllUserAddress" << 500 << kTwoOrders
                                                     << "ApiFailure: Failed to fetch users";
        QTest::newRow("create address: a 500 saved nothing") << API_CALL(valueOf(api.postAddress(orderAddress()))) << "POST"
                                                             << "/Address/create" << 500 << QByteArray("{}")
                                                             << "ApiFailure: Failed to fetch users";
        QTest::newRow("update address: 201 is not read") << API_CALL(valueOf(api.updateUserAddress("a 1", orderAddress())))
                                                         << "PUT" << "/updateAddress/a%201" << 201 << QByteArray("{}")
                                                         << "ApiFailure: Failed to fetch users";
        QTest::newRow("new address") << API_CALL(jsonOf(api.createNewAddress(Json{{"name", "Asha"}}))) << "POST"
                                     << "/Address/create" << 201 << QByteArray(R"({"_id":"a9"})") << R"({"_id":"a9"})";
        QTest::newRow("new address: 400") << API_CALL(jsonOf(api.createNewAddress(Json{{"name", "Asha"}}))) << "POST"
                                          << "/Address/create" << 400 << QByteArray("{}")
                                          << "ApiFailure: Error creating address: Exception: Failed to create address: 400";
        QTest::newRow("serviceability: weight only") << API_CALL(jsonListOf(api.checkServiceability("110029", {}, {}, {}, {}, 1)))
                                                     << "GET" << "/checkServiceability?delivery_postcode=110029&weight=1.0"
                                                     << 200 << QByteArray(R"([{"courier_name":"X"}])")
                                                     << R"([{"courier_name":"X"}])";
        QTest::newRow("serviceability: height after weight")
            << API_CALL(jsonListOf(api.checkServiceability("110029", {}, 2.5, {}, {}, 1))) << "GET"
            << "/checkServiceability?delivery_postcode=110029&weight=1.0&height=2.5" << 500 << kTwoOrders << "[]";
    }
    void orders() { runRequestRow(); }

    // The coupon and pincode look-ups send only "Authorization", with the code encoded.
    void coupon_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::newRow("invalid") << 404 << QByteArray(R"({"message": "Invalid coupon"})")
                                 << R"({"success":false,"message":"Invalid coupon"})";
        QTest::newRow("empty 200") << 200 << QByteArray("{}")
                                   << R"({"success":true,"message":"Coupon applied successfully","coupon":null})";
        QTest::newRow("coupon written back")
            << 200 << QByteArray(R"({"message": "ok", "coupon": {"code": "SAVE10", "isPercentage": true}})")
            << R"({"success":true,"message":"ok","coupon":{"subscription_id":null,"plan_id":null,"isSingleUse":null,)"
               R"("isMultipleUse":null,"isActive":null,"isFixPrice":null,"isPercentage":true,"_id":null,"code":"SAVE10",)"
               R"("discountPrize":null,"discountPercentage":null,"fromDate":null,"toDate":null,"created_at":null,)"
               R"("updated_at":null,"numericId":null,"__v":null}})";
        QTest::newRow("unreadable coupon passed on")
            << 200 << QByteArray(R"({"coupon": {"isActive": "yes"}})")
            << R"({"success":true,"message":"Coupon applied successfully","coupon":{"isActive":"yes"}})";
    }
    void coupon() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(status, body));
        QCOMPARE(runCall(API_CALL(jsonOf(api.verifyCouponCode("SAVE 10&x")))), result);
        QCOMPARE(sentPath(world.last()), QStringLiteral("/getVerifyCoupon?code=SAVE%2010%26x"));
        QVERIFY(!world.last().headers.contains("Content-Type"));
        QCOMPARE(world.last().headers.value("Authorization"), QByteArray("tok-1"));
    }

    void couponNotJsonOrSignedOut() {
        ApiWorld world;
        QCOMPARE(runCall(API_CALL(jsonOf(api.verifyCouponCode("X")))),
                 QStringLiteral(R"({"success":false,"message":"User not authenticated"})"));
        world.signIn();
        world.net().setFallback(Answer::json(200, "<html>"));
        const QString prefix = QStringLiteral("{\"success\":false,\"message\":\"An error occurred: ");
        const QString got = runCall(API_CALL(jsonOf(api.verifyCouponCode("X"))));
        QVERIFY2(got.startsWith(prefix), qPrintable(got));
    }

    void pincodeAddresses() {
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(404, "{}"));
        QCOMPARE(runCall(API_CALL(countOf(api.getPincodeAddresses("110 029")))),
                 QStringLiteral("ApiFailure: Failed to fetch addresses for pincode: 110 029"));
        QCOMPARE(sentPath(world.last()), QStringLiteral("/getPinCodeAddress?pincode=110%20029"));
    }

    // Both order requests go even when one lacks a courier; without a token "Authorization" is empty.
    void orderRequestsWithoutCourier() {
        ApiWorld world;
        world.net().setFallback(Answer::json(201, "{}"));
        const QString got = runCall(API_CALL(doneOf(api.purchaseBooks(
            {Json{{"Address_id", "a1"}, {"courier_id", "c1"}}, Json{{"Address_id", "a1"}}}))));
        QCOMPARE(got, QStringLiteral("done"));
        QCOMPARE(world.lastBody().size(), size_t(2));
        QCOMPARE(world.last().headers.value("Authorization"), QByteArray());
    }

    // A refused order hands the checkout the server's words, while the log line masks what in
    // them looks like a secret.
    void refusedOrderIsLoggedMasked() {
        ApiWorld world;
        world.signIn();
        world.net().setFallback(Answer::json(400, R"({"message":"bad","razorpay_signature":"sig-5f2c91"})"));
        static QStringList lines;
        lines.clear();
        const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& line) { lines << line; });
        QLoggingCategory::setFilterRules(QStringLiteral("pelskora.api.debug=true"));
        const QString got = runCall(API_CALL(doneOf(api.purchaseBooks({Json{{"Address_id", "a1"}, {"courier_id", "c1"}}}))));
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(previous);
        QVERIFY2(got.startsWith("ApiFailure: Failed to create book orders: ") && got.contains("sig-5f2c91"), qPrintable(got));
        QVERIFY(lines.filter("Error in purchaseBooks").size() == 1);
        QVERIFY2(lines.filter("sig-5f2c91").isEmpty(), qPrintable(lines.join('\n')));
    }
};

REGISTER_TEST(ContentOrdersApiTest);
#include "content_orders_api_test.moc"
