/*
 * Drives HardcopyCheckoutStore with no window and no network: requests are answered by a
 * FakeTransport, and the tests then read the store's getters, its signals and the recorded request
 * bodies. Payment goes through a plugin factory set by static calls, so init installs the instant
 * gateway before each test and cleanup takes it away again. The tests that call pay() offer an
 * address first, because a paid order without one ends in an error toast. Slots ending in _data
 * supply the rows for the slot of the same name.
 */
#include <QSignalSpy>
#include <QTest>

#include "app/helpers/service_roots.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/printed_notes/store/hardcopy_checkout_store.h"
#include "app/services/sync/offline_queue.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using Answer = testing_support::FakeTransport::Answer;
using testing_support::awaitTask;

namespace {

// Fake routes are matched by path alone, so only the path part of the API root is kept: a root
// with the path "/api" turns "/x" into "/api/x".
QString apiPath(const char* path) { return QUrl(ServiceRoots::apiRoot()).path() + QLatin1String(path); }

// The gateway page of these tests: pays at once with a fixed payment id.
class InstantGateway : public RazorpayCheckoutPlugin {
public:
    // Static because the factory hands each plugin over in a unique_ptr and the test keeps no
    // pointer to it. The list is therefore shared by all tests and init has to clear it.
    static inline QList<Json> options;
    // Success is emitted before open returns, so the caller's success handling can begin inside
    // this call. The order id is echoed from the options, which lets paymentRoad find "order_9" in
    // the rows sent afterwards.
    void open(const Json& o) override {
        options << o;
        emitSuccess(GatewayPaymentSuccess{QStringLiteral("pay_T1"), QString::fromStdString(o.value("order_id", "")), QStringLiteral("sig")});
    }
};

// The cart used throughout: 2 × 600 + 1 × 400 = 1600, the subtotal and total that the tests
// expect.
QList<HardcopyCartItem> twoLines() {
    HardcopyCartItem a;
    a.id = QStringLiteral("book-card");
    a.name = QStringLiteral("Cardiology");
    a.price = 600;
    a.quantity = 2;
    HardcopyCartItem b;
    b.id = QStringLiteral("book-neph");
    // No quantity is set here; the tests expect such a line to count as one copy, as the start
    // body's [2, 1] shows.
    b.price = 400;
    return {a, b};
}

// The pincode is a number in the model, while the store gives it back as the text "695011".
GetAddressModel address(const char* id) {
    GetAddressModel a;
    a.sId = QString::fromLatin1(id);
    a.pincode = 695011;
    return a;
}

// The amount is in paise and the breakdown in rupees: 160000 / 100 = 1600. A change to one needs
// the same change to the other.
const char* kStart = R"({"success":true,"razorpay_order_id":"order_9","razorpay_key":"rzp_test_key","amount":160000,
                         "pricing_breakdown":{"grand_total":1600,"total_gst_amount":244}})";

}  // namespace

// The checkout's coupon and payment road on a fake server.
class HardcopyCheckoutStoreTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        InstantGateway::options.clear();
        RazorpayPayment::setPluginFactory([] { return std::make_unique<InstantGateway>(); });
    }
    // Both calls act on static state, which would otherwise carry over into the next test of the
    // same process.
    void cleanup() {
        RazorpayPayment::dispose();
        RazorpayPayment::setPluginFactory({});
    }

    // Two checks in flight: the older reply, arriving last, changes nothing.
    void newestCouponReplyWins() {
        FakeTransport net;
        // The answers are handed out in request order: "OLD" gets the one delayed by 300 and "NEW"
        // the one delayed by 10, so the replies come back in reverse.
        net.on("POST", apiPath("/book-coupon/validate"),
               {Answer::json(200, R"({"valid":true,"discount_amount":100,"code":"old"})").after(300),
                Answer::json(200, R"({"valid":false,"reason":"not_found"})").after(10)});
        HardcopyCheckoutStore store(twoLines(), &net);
        auto first = store.applyCoupon(QStringLiteral("OLD"));
        auto second = store.applyCoupon(QStringLiteral("NEW"));
        awaitTask(std::move(second));
        // The older task is awaited too. Without this the checks could run before its late reply
        // had arrived, and would prove nothing about it.
        awaitTask(std::move(first));
        // Had the late reply been applied, the discount would be 100 and the error gone.
        QCOMPARE(store.discount(), qint64(0));
        QCOMPARE(store.couponError().value_or(QString()), QStringLiteral("Coupon code not found."));
        const Json sent = json_kit::parse(net.requests.last().body);
        QCOMPARE(sent["subtotal"].get<qint64>(), qint64(1600));
        QCOMPARE(sent["book_ids"].size(), std::size_t(2));
    }

    void couponReplies_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("error");
        // The saving is cut to whole rupees, not rounded: 150.75 gives 150, where rounding would
        // give 151. The code comes back in upper case.
        QTest::newRow("valid, 150.75 in lower case") << QByteArray(R"({"valid":true,"discount_amount":150.75,"code":"save"})") << qint64(150) << "SAVE" << "";
        QTest::newRow("valid but 0 is a rejection") << QByteArray(R"({"valid":true,"discount_amount":0})") << qint64(0) << "" << "Coupon not valid.";
        QTest::newRow("a reason") << QByteArray(R"({"valid":false,"reason":"min_order_value"})") << qint64(0) << "" << "Your cart doesn't meet the minimum order value.";
        // A value of the wrong type must end in the retry message and leave the discount at 0,
        // rather than let a parse error escape from the task.
        QTest::newRow("an amount that is not a number") << QByteArray(R"({"valid":true,"discount_amount":"lots"})") << qint64(0) << "" << "Could not validate coupon. Try again.";
    }
    void couponReplies() {
        QFETCH(QByteArray, reply);
        FakeTransport net;
        net.on("POST", apiPath("/book-coupon/validate"), Answer::json(200, reply));
        HardcopyCheckoutStore store(twoLines(), &net);
        QSignalSpy toasts(&store, &HardcopyCheckoutStore::toast);
        awaitTask(store.applyCoupon(QStringLiteral(" save ")));
        QTEST(store.discount(), "discount");
        QTEST(store.appliedCode(), "code");
        QTEST(store.couponError().value_or(QString()), "error");
        // One check makes exactly one toast, whether the coupon was accepted or turned down.
        QCOMPARE(toasts.size(), 1);
        awaitTask(store.applyCoupon(QStringLiteral("   ")));  // an empty code sends nothing
        QCOMPARE(net.requests.size(), 1);
    }

    // The payment start carries one quantity per line; the server's pricing replaces the totals;
    // the paid order's rows reach the server and the receipt follows only when it accepted them.
    void paymentRoad() {
        // Declared first, so it is destroyed last and outlasts the transport and the store.
        testing_support::TempStorage dirs;
        FakeTransport net;
        net.on("POST", apiPath("/v2/checkout/init"), Answer::json(200, kStart));
        net.on("POST", apiPath("/createBookOrderV2"), Answer::json(201, R"({"success":true,"orders":[]})"));
        HardcopyCheckoutStore store(twoLines(), &net);
        store.offerFirstAddress({address("addr-1")});
        QSignalSpy receipts(&store, &HardcopyCheckoutStore::receiptReady);
        awaitTask(store.pay());
        // The receipt has its own wait, since the end of pay() is not taken as proof that the
        // order rows have been answered.
        QVERIFY(QTest::qWaitFor([&] { return receipts.size() == 1; }, 5000));
        const Json start = json_kit::parse(net.requests.first().body);
        // Quantities and book ids are parallel arrays: index 0 pairs 2 copies with "book-card",
        // index 1 pairs 1 copy with "book-neph".
        QVERIFY(start["quantities"] == Json::array({2, 1}));
        QVERIFY(start["hardcopy_book_ids"] == Json::array({"book-card", "book-neph"}));
        QCOMPARE(start["delivery_type"].get<std::string>(), std::string("standard"));
        QCOMPARE(InstantGateway::options.size(), 1);
        // The gateway gets the server's paise figure unchanged; multiplying by 100 again would
        // charge a hundred times the price.
        QCOMPARE(InstantGateway::options.first()["amount"].get<qint64>(), qint64(160000));
        QCOMPARE(store.totals().total, qint64(1600));
        QCOMPARE(store.totals().gst, qint64(244));
        const Json rows = json_kit::parse(net.requests.last().body);
        QCOMPARE(rows.size(), std::size_t(2));
        QCOMPARE(rows[0]["razorpay_order_id"].get<std::string>(), std::string("order_9"));
        // "Price" is the total of the line, 600 × 2 = 1200, not the price of one copy.
        QCOMPARE(rows[0]["Price"].get<qint64>(), qint64(1200));
        QVERIFY(rows[0].contains("pricing_snapshot"));
        QCOMPARE(receipts.first().first().toMap().value(QStringLiteral("razorpay_payment_id")).toString(), QStringLiteral("pay_T1"));
        QVERIFY(!store.paying());
    }

    // A 5xx after the payment: the rows wait in the offline queue under the gateway order id and
    // the student is told the order is pending; a refusal shows its message with the payment id.
    void ordersAfterPayment_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("pending");
        QTest::newRow("server error: pending") << 503 << true;
        QTest::newRow("refused: an error") << 402 << false;
    }
    void ordersAfterPayment() {
        QFETCH(int, status);
        QFETCH(bool, pending);
        testing_support::TempStorage dirs;
        FakeTransport net;
        net.on("POST", apiPath("/v2/checkout/init"), Answer::json(200, kStart));
        // Both rows get the same body, so the status alone decides between a pending order and a
        // refusal.
        net.on("POST", apiPath("/createBookOrderV2"), Answer::json(status, R"({"message":"Payment not verified for this order"})"));
        HardcopyCheckoutStore store(twoLines(), &net);
        store.offerFirstAddress({address("addr-1")});
        QSignalSpy receipts(&store, &HardcopyCheckoutStore::receiptReady);
        QSignalSpy pendings(&store, &HardcopyCheckoutStore::orderPending);
        QSignalSpy toasts(&store, &HardcopyCheckoutStore::toast);
        awaitTask(store.pay());
        // The end of paying() is awaited because it is common to both outcomes, while the signals
        // differ.
        QVERIFY(QTest::qWaitFor([&] { return !store.paying(); }, 5000));
        QCOMPARE(receipts.size(), 0);
        QCOMPARE(pendings.size(), pending ? 1 : 0);
        if (pending) {
            QCOMPARE(pendings.first().first().toString(), QStringLiteral("pay_T1"));
            // The queue entry's key is "book-order:" followed by the gateway's order id, and one
            // failed send leaves one entry under it.
            QCOMPARE(OfflineQueue::instance().pendingCountMatching(QStringLiteral("book-order:order_9")), 1);
        } else {
            QVERIFY(toasts.last().first().toString().contains(QStringLiteral("pay_T1")));
        }
    }

    // Each row gets one check further than the row before it: the success flag, the order id, the
    // key and last the amount.
    void startRefusals_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("toast");
        QTest::newRow("error text") << QByteArray(R"({"success":false,"error":"Choose a shipping address"})") << "Choose a shipping address";
        QTest::newRow("success without an order id") << QByteArray(R"({"success":true})") << "Could not start payment.";
        QTest::newRow("no key id") << QByteArray(R"({"success":true,"razorpay_order_id":"o1","amount":100})") << "Payment configuration error. Try again later.";
        // With no amount in the reply the server's grand total counts. It is 0 here, so the
        // payment is refused although the cart itself comes to 1600.
        QTest::newRow("no amount and a total of 0") << QByteArray(R"({"success":true,"razorpay_order_id":"o1","razorpay_key":"k","pricing_breakdown":{"grand_total":0}})")
                                                    << "Payment error: amount must be > 0 paise";
    }
    void startRefusals() {
        QFETCH(QByteArray, reply);
        FakeTransport net;
        net.on("POST", apiPath("/v2/checkout/init"), Answer::json(200, reply));
        HardcopyCheckoutStore store(twoLines(), &net);
        store.offerFirstAddress({address("addr-1")});
        QSignalSpy toasts(&store, &HardcopyCheckoutStore::toast);
        awaitTask(store.pay());
        QVERIFY(!store.paying());
        QVERIFY(!toasts.isEmpty());
        QTEST(toasts.last().first().toString(), "toast");
        // Each refusal must come before the gateway opens, so that no money can be taken for a
        // start that failed.
        QVERIFY(InstantGateway::options.isEmpty());
    }

    // The gateway's failure and a success that finds no address: each clears the payment and
    // says what happened; the applied coupon's toast names the saving.
    void gatewayOutcomes() {
        FakeTransport net;
        HardcopyCheckoutStore store(twoLines(), &net);
        QSignalSpy toasts(&store, &HardcopyCheckoutStore::toast);
        // The outcome handlers are called directly, without pay(). An empty reason is replaced by
        // "Try again".
        store.paymentFailed(QString());
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("Payment failed: Try again"));
        store.paymentFailed(QStringLiteral("Card declined"));
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("Payment failed: Card declined"));
        store.paymentSucceeded(QStringLiteral("pay_X"), QStringLiteral("order_X"));
        // Success is handled asynchronously, hence the wait. The count of 3 includes the two
        // failure toasts above.
        QVERIFY(QTest::qWaitFor([&] { return toasts.size() == 3; }, 2000));
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("Shipping address missing — contact support with payment id pay_X."));
        QCOMPARE(net.count("POST", apiPath("/createBookOrderV2")), 0);
        net.on("POST", apiPath("/book-coupon/validate"), Answer::json(200, R"({"valid":true,"discount_amount":150.75,"code":"save"})"));
        awaitTask(store.applyCoupon(QStringLiteral("save")));
        QCOMPARE(toasts.last().first().toString(), QStringLiteral("Coupon applied — saved ₹150"));
        // The toast's second argument is a flag, and it is false for an applied coupon.
        QCOMPARE(toasts.last().at(1).toBool(), false);
        const Json body = json_kit::parse(net.requests.last().body);
        // The whole object is compared, so an added or renamed member fails as well. The subtotal
        // is the 1600 before any discount.
        QVERIFY(body == (Json{{"code", "save"}, {"book_ids", Json::array({"book-card", "book-neph"})}, {"subtotal", 1600}}));
    }

    void pickerResult() {
        HardcopyCheckoutStore store(twoLines());
        store.takePickerResult(QVariantMap{{"address_id", "addr-2"}, {"delivery_type", "express"}}, {address("addr-1"), address("addr-2")});
        QCOMPARE(store.addressId().value_or(QString()), QStringLiteral("addr-2"));
        QCOMPARE(store.pincode().value_or(QString()), QStringLiteral("695011"));
        QVERIFY(store.express());
        // Express adds a flat 500 to the cart's 1600, giving 2100.
        QCOMPARE(store.totals().total, qint64(1600 + 500));
        store.takePickerResult(QVariant(), {});  // closed without a choice
        QCOMPARE(store.addressId().value_or(QString()), QStringLiteral("addr-2"));
        store.takePickerResult(QVariantMap{{"address_id", "unknown"}}, {address("addr-1")});
        // An id that is not in the list is still kept, but address() stays empty: callers cannot
        // take a set id as proof of a known address.
        QCOMPARE(store.addressId().value_or(QString()), QStringLiteral("unknown"));
        QVERIFY(!store.address());
    }

    // The picker's delivery type: a non-blank one replaces the page's choice (only "express"
    // charges); a blank one leaves it. The pincode falls back to the found address's own.
    void pickerDeliveryTypes_data() {
        QTest::addColumn<QVariant>("type");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("express");
        QTest::addColumn<QString>("pincode");
        // The "sent" column is checked twice, against deliveryType() and against the payment start
        // body, so the two must agree.
        QTest::newRow("express") << QVariant("express") << QString() << "express" << true << "695011";
        QTest::newRow("standard, own pincode") << QVariant(" standard ") << "110001" << "standard" << false << "110001";
        QTest::newRow("another speed is sent on") << QVariant("same_day") << QString() << "same_day" << false << "695011";
        QTest::newRow("blank keeps the choice") << QVariant("  ") << QString() << "express" << true << "695011";
        QTest::newRow("absent keeps the choice") << QVariant() << QString() << "express" << true << "695011";
    }
    void pickerDeliveryTypes() {
        QFETCH(QVariant, type);
        QFETCH(QString, pin);
        HardcopyCheckoutStore store(twoLines());
        // Starting from express makes the blank and absent rows meaningful: a result that wrongly
        // reset the choice to standard would show.
        store.setExpress(true);
        QVariantMap result{{"address_id", "addr-2"}};
        // An invalid variant leaves the key out of the map altogether, which is a different case
        // from a key holding blanks.
        if (type.isValid()) result.insert(QStringLiteral("delivery_type"), type);
        if (!pin.isEmpty()) result.insert(QStringLiteral("pincode"), pin);
        store.takePickerResult(result, {address("addr-1"), address("addr-2")});
        QTEST(store.deliveryType(), "sent");
        QTEST(store.express(), "express");
        QTEST(store.pincode().value_or(QString()), "pincode");
        QTEST(QString::fromStdString(store.paymentStartBody().value("delivery_type", std::string())), "sent");
    }
};

// A Q_OBJECT class declared in a .cpp file needs its moc file included below, or its meta-object
// would be undefined at link time.
REGISTER_TEST(HardcopyCheckoutStoreTest);
#include "hardcopy_checkout_store_test.moc"
