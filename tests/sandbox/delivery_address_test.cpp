/*
 * Follows a new shipping address over HTTP from its creation through checkout, payment and order
 * listing, and checks that checkout turns down an address the signed-in student does not own. One
 * server process and one client serve all the tests. A reset before each test, and before each row
 * of a data-driven one, puts the seeded state back, so a test signs in again and adds the address
 * it needs. Both tests start checkout through the same helper and differ in who sends the request
 * and which address it names.
 */
#include <QSet>
#include <QTest>

#include "tests/sandbox/sandbox_http.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

using namespace sandbox_tests;

// A shipping address a student adds is theirs alone, with an id no other address of the book
// has; printed notes paid for are shipped to it and listed with its place; a payment or an order
// naming an address that is not the student's own is refused.
class DeliveryAddressTest : public QObject {
    Q_OBJECT
    using Headers = QList<std::pair<QByteArray, QByteArray>>;
    // Declared before the client, so it is destroyed after it and the server outlives the object
    // that talks to it.
    testing_support::SandboxProcess sandbox;
    std::unique_ptr<SandboxHttp> http_;
    SandboxHttp& http() { return *http_; }

    Headers signIn(const char* phone) {
        const HttpResult r = http().postJson(QStringLiteral("/api/user/LoginWithOtp2"), Json{{"phone", phone}, {"userOTP", "1234"}});
        return {{"Authorization", QByteArray::fromStdString(r.json().value("token", std::string()))}};
    }
    static Json newAddress() {
        // Pincode and phone go as JSON numbers; the phone needs the LL suffix because 9876500044
        // is beyond a 32-bit int.
        return Json{{"buildingNumber", "12 Hill Road"}, {"LandMark", ""}, {"Pincode", 560029}, {"City", "Bengaluru"},
                    {"State", "Karnataka"}, {"phone", 9876500044LL}, {"name", "Dr. Meera Iyer"}, {"email", ""}};
    }
    // Starts the printed-notes payment of one copy to `addressId` and pays it; the gateway order.
    HttpResult startPayment(const std::string& addressId, const Headers& auth) {
        // Braces around a single element make a one-element array, so the book id and its quantity
        // are each sent as a list.
        return http().postJson(QStringLiteral("/api/v2/checkout/init"),
                               Json{{"hardcopy_book_ids", {"book-card"}}, {"quantities", {1}}, {"shipping_address_id", addressId},
                                    {"delivery_type", "standard"}, {"include_hardcopy", true}},
                               auth);
    }

private slots:
    void initTestCase() {
        QVERIFY(sandbox.start());
        http_ = std::make_unique<SandboxHttp>(sandbox.baseUrl());
    }
    // Qt Test skips a test function whose init failed, so no test runs on state left by another.
    void init() { QCOMPARE(http().postJson(QStringLiteral("/__sandbox/reset"), Json::object()).status, 200); }

    void anAddedAddressIsShippedTo() {
        const Headers auth = signIn("9876500001");
        QSet<std::string> ids;
        for (const Json& a : http().get(QStringLiteral("/api/getAllUserAddress"), auth).json()) ids.insert(a.value("_id", ""));
        QVERIFY(!ids.isEmpty());
        const HttpResult created = http().postJson(QStringLiteral("/api/Address/create"), newAddress(), auth);
        QCOMPARE(created.status, 201);
        const std::string id = created.json().value("_id", "");
        QVERIFY2(!ids.contains(id), id.c_str());
        const Json listed = http().get(QStringLiteral("/api/getAllUserAddress"), auth).json();
        // Comparing the list with a set also catches repeated ids: two old addresses sharing one
        // id would give a set of 1 and a list of 3, not 2.
        QCOMPARE(int(listed.size()), int(ids.size()) + 1);
        QCOMPARE(listed.back().value("_id", ""), id);

        const HttpResult started = startPayment(id, auth);
        QCOMPARE(started.status, 200);
        const std::string gatewayOrder = started.json().value("razorpay_order_id", "");
        QCOMPARE(http().postJson(QStringLiteral("/__sandbox/printed-notes/pay"), Json{{"razorpay_order_id", gatewayOrder}}).status, 200);
        // The gateway order id from checkout ties the payment and this order together, so the
        // payment is marked paid before the order is placed.
        const Json row{{"Book_id", "book-card"}, {"Address_id", id}, {"quantity", 1}, {"razorpay_order_id", gatewayOrder}, {"courier_id", "std"}};
        QCOMPARE(http().postJson(QStringLiteral("/api/createBookOrderV2"), Json::array({row}), auth).status, 201);
        const Json orders = http().get(QStringLiteral("/api/getAllUserBookOrder"), auth).json();
        QVERIFY(!orders.empty());
        const Json& order = orders.back();
        QCOMPARE(order.value("Address_id", ""), id);
        // The order was sent with the address id alone, so the place has to come from the server's
        // own address book.
        QCOMPARE(order.value("buildingNumber", ""), std::string("12 Hill Road"));
        QCOMPARE(order.value("City", ""), std::string("Bengaluru"));
        QCOMPARE(order.value("Pincode", 0LL), 560029LL);
    }

    // Another student's address, or one nobody has: no payment starts for it.
    void anotherStudentsAddressIsRefused_data() {
        QTest::addColumn<bool>("another");
        QTest::newRow("another student's") << true;
        QTest::newRow("unknown") << false;
    }
    void anotherStudentsAddressIsRefused() {
        QFETCH(bool, another);
        const Headers owner = signIn("9876500001");
        const std::string id = another ? http().postJson(QStringLiteral("/api/Address/create"), newAddress(), owner).json().value("_id", "")
                                       : std::string("addr-nobody");
        // An empty id could be refused for being empty, which would say nothing about ownership.
        QVERIFY(!id.empty());
        const HttpResult refused = startPayment(id, signIn("9876500002"));
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.json().value("error", ""), std::string("Choose a shipping address"));
    }
};
REGISTER_TEST(DeliveryAddressTest);

#include "delivery_address_test.moc"
