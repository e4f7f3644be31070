/*
 * Checks the payment wrapper from opening the gateway to reporting its outcome, with no real
 * gateway involved. RazorpayPayment is driven through static calls, so its state outlives a single
 * test, and init() resets it and installs a factory that builds FakeCheckout. The fake only
 * records the options it is given; a test then emits success, failure or wallet events on it and
 * counts which callbacks run. The last test is separate and turns JSON messages from the page into
 * events.
 */
#include <QTest>

#include "app/modules/checkout/store/gateway_page_event.h"
#include "app/modules/checkout/store/razorpay_payment.h"
#include "tests/support/test_registry.h"

namespace {
inline Json jsonHandOver(const char* text) { return json_kit::parse(std::string(text)); }
}  // namespace

namespace {

// A checkout facility that records what it was asked to open; the test plays the gateway.
struct FakeCheckout : RazorpayCheckoutPlugin {
    // The wrapper creates the plugin through the factory and the tests get no handle from it, so
    // the newest instance publishes itself here.
    static inline FakeCheckout* last = nullptr;
    // Counts the instances built since init() last set it to zero, which shows whether
    // initialize() reused the plugin or made a new one.
    static inline int made = 0;
    QList<Json> opened;
    FakeCheckout() {
        last = this;
        ++made;
    }
    ~FakeCheckout() override {
        // Clears the pointer only if it still refers to this instance, so destroying an older
        // plugin after a newer one was made does not lose the newer one.
        if (last == this) last = nullptr;
    }
    void open(const Json& options) override { opened.append(options); }
};

// Returns the exception's text, or "ok" if nothing was thrown, so an expected error that never
// comes shows up as a plain text mismatch.
QString errorOf(const std::function<void()>& run) {
    try {
        run();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QStringLiteral("ok");
}

}  // namespace

class RazorpayPaymentTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this before each test function. Disposing first drops the plugin and callbacks
    // a previous test left behind, and the counter is cleared last so that each test counts from
    // zero.
    void init() {
        RazorpayPayment::dispose();
        RazorpayPayment::setPluginFactory([] { return std::unique_ptr<RazorpayCheckoutPlugin>(new FakeCheckout); });
        FakeCheckout::made = 0;
    }
    // Runs once after the last test, so that the static factory no longer builds the fake.
    void cleanupTestCase() {
        RazorpayPayment::dispose();
        RazorpayPayment::setPluginFactory({});
    }

    // The amount is checked first, then the initialisation; nothing opens on either error.
    void openCheckoutErrors() {
        const QString state = QStringLiteral("RazorpayPayment.initialize() must run before openCheckout(). Wire the callbacks first.");
        // Both conditions are broken here, no amount and no initialisation, and the amount message
        // is the one that appears. The next call has a valid amount of 5 and so reaches the
        // initialisation error.
        QCOMPARE(errorOf([] { RazorpayPayment::openCheckout(std::nullopt, QStringLiteral("k"), QStringLiteral("o")); }),
                 QStringLiteral("amount must be > 0 paise"));
        QCOMPARE(errorOf([] { RazorpayPayment::openCheckout(5, QStringLiteral("k"), QStringLiteral("o")); }), state);
        int calls = 0;
        RazorpayPayment::initialize([&](GatewayPaymentSuccess) { ++calls; }, [&](GatewayPaymentFailure) { ++calls; });
        QCOMPARE(errorOf([] { RazorpayPayment::openCheckout(0, QStringLiteral("k"), QStringLiteral("o")); }),
                 QStringLiteral("amount must be > 0 paise"));
        QCOMPARE(errorOf([] { RazorpayPayment::openCheckout(-3, QStringLiteral("k"), QStringLiteral("o")); }),
                 QStringLiteral("amount must be > 0 paise"));
        QVERIFY(FakeCheckout::last->opened.isEmpty());
        // Disposing undoes the initialisation, so the same valid amount of 5 is refused again.
        RazorpayPayment::dispose();
        QCOMPARE(errorOf([] { RazorpayPayment::openCheckout(5, QStringLiteral("k"), QStringLiteral("o")); }), state);
        // Refused calls report by throwing only; neither callback is used for them.
        QCOMPARE(calls, 0);
    }

    // The options map the gateway receives, whatever the order.
    void options() {
        RazorpayPayment::initialize([](GatewayPaymentSuccess) {}, [](GatewayPaymentFailure) {});
        RazorpayPayment::openCheckout(159000, QStringLiteral("rzp_test_key"), QStringLiteral("order_1"));
        QCOMPARE(FakeCheckout::last->opened.size(), 1);
        const Json o = FakeCheckout::last->opened.first();
        QVERIFY(o["key"] == Json("rzp_test_key"));
        // The amount is passed on unchanged in paise: 159000 is 1590 rupees.
        QVERIFY(o["amount"] == Json(159000));
        QVERIFY(o["currency"] == Json("INR"));
        QVERIFY(o["order_id"] == Json("order_1"));
        QVERIFY(o["description"] == Json("Morventa ZQD subscription"));
        QVERIFY(o["prefill"] == Json::object());
        QVERIFY(o["theme"] == (Json{{"color", "#0048d0"}}));
        QVERIFY(o["modal"] == (Json{{"confirm_close", true}}));
        QVERIFY(o["external"] == (Json{{"wallets", Json::array({"paytm"})}}));
        // Only the type and a non-empty value are checked, so the displayed name can change
        // without breaking this test.
        QVERIFY(o["name"].is_string() && !o["name"].get<std::string>().empty());
        // The options go to the gateway's page, so they must carry the public key only.
        QVERIFY(!o.contains("key_secret"));
    }

    // One callback per outcome, the last pair wins, the wallet reaches nobody, cleared callbacks
    // drop the outcome, and a second initialise binds nothing twice.
    void outcomes() {
        int firstSuccess = 0, secondSuccess = 0, failures = 0;
        GatewayPaymentSuccess seen;
        RazorpayPayment::initialize([&](GatewayPaymentSuccess) { ++firstSuccess; }, [&](GatewayPaymentFailure) { ++failures; });
        // The second call replaces both callbacks but keeps the existing plugin, so the instance
        // count stays at 1.
        RazorpayPayment::initialize([&](GatewayPaymentSuccess s) { ++secondSuccess; seen = s; }, [&](GatewayPaymentFailure) { ++failures; });
        QCOMPARE(FakeCheckout::made, 1);
        FakeCheckout* plugin = FakeCheckout::last;
        plugin->emitSuccess({QStringLiteral("pay_1"), QStringLiteral("order_1"), QStringLiteral("sig")});
        QCOMPARE(firstSuccess, 0);
        QCOMPARE(secondSuccess, 1);
        QCOMPARE(seen.paymentId, std::optional<QString>(QStringLiteral("pay_1")));
        QCOMPARE(seen.signature, std::optional<QString>(QStringLiteral("sig")));
        plugin->emitExternalWallet(QStringLiteral("paytm"));
        // The sum is still 1 from the earlier success, so the wallet event ran neither callback.
        QCOMPARE(secondSuccess + failures, 1);
        plugin->emitFailure({2, QStringLiteral("declined")});
        // Both pairs add to the same counter, so exactly 1 also proves that the replaced failure
        // callback did not run as well.
        QCOMPARE(failures, 1);
        // The plugin stays alive and still emits after this; only the receivers are gone, so both
        // counts stay at 1.
        RazorpayPayment::clearCallbacks();
        plugin->emitSuccess({});
        plugin->emitFailure({});
        QCOMPARE(secondSuccess, 1);
        QCOMPARE(failures, 1);
        // Disposed and initialised again: a fresh instance with its own listeners.
        RazorpayPayment::dispose();
        RazorpayPayment::initialize([&](GatewayPaymentSuccess) { ++secondSuccess; }, [&](GatewayPaymentFailure) { ++failures; });
        QCOMPARE(FakeCheckout::made, 2);
        // The local plugin pointer belongs to the disposed instance, so the new one must be
        // reached through last.
        FakeCheckout::last->emitSuccess({});
        QCOMPARE(secondSuccess, 2);
    }

    // What the stand-in page reports becomes one outcome, or nothing.
    void pageEvents_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kind");  // -1 none
        QTest::newRow("success") << R"({"event":"payment.success","razorpay_payment_id":"pay_9","razorpay_order_id":"o","razorpay_signature":"s"})"
                                 << int(GatewayPageEvent::Kind::success);
        QTest::newRow("cancel") << R"({"event":"payment.error","code":0,"description":"Payment cancelled by user"})" << int(GatewayPageEvent::Kind::failure);
        QTest::newRow("wallet") << R"({"event":"payment.external_wallet","wallet":"paytm"})" << int(GatewayPageEvent::Kind::wallet);
        QTest::newRow("unknown event") << R"({"event":"payment.maybe"})" << -1;
        // The event name is a known one, but it sits in a list, so there is nothing to read it
        // from as a key and no event results.
        QTest::newRow("not a map") << R"(["payment.success"])" << -1;
    }
    void pageEvents() {
        QFETCH(QString, message);
        QFETCH(int, kind);
        const auto event = GatewayPageEvent::from(json_kit::parse(message.toUtf8()));
        QCOMPARE(event ? int(event->kind) : -1, kind);
        if (event && event->kind == GatewayPageEvent::Kind::success) QCOMPARE(*event->success.paymentId, QStringLiteral("pay_9"));
        // The description in the page's message becomes the failure's message.
        if (event && event->kind == GatewayPageEvent::Kind::failure) QCOMPARE(*event->failure.message, QStringLiteral("Payment cancelled by user"));
    }
};

REGISTER_TEST(RazorpayPaymentTest);
#include "razorpay_payment_test.moc"
