#include <QTest>

#include "app/modules/checkout/store/razorpay_payment.h"
#include "app/modules/checkout/view/payment_page.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_channels.h"
#include "tests/support/test_registry.h"

namespace {

// The in-app web view as the payment page sees it: the views it made and the calls it got; the
// test plays the page's load and the gateway's report through the view's event stream.
struct GatewayViewDouble {
    QList<QVariantMap> made;
    QList<engine::MethodCall> calls;
    bool available = true;

    void install() {
        PaymentPage::setViewFactoryForTesting([this](const QVariantMap& params, QWidget* parent) -> QWidget* {
            if (!available) return nullptr;
            made.append(params);
            return new QWidget(parent);
        });
        testing_support::setFakeHandler(*engine::Messenger::current(), QString::fromLatin1(engine::channels::kInAppWebView),
                                        [this](const engine::MethodCall& call) -> QVariant {
                                            calls.append(call);
                                            return {};
                                        });
    }
    ~GatewayViewDouble() { PaymentPage::setViewFactoryForTesting({}); }

    void send(QVariantMap fields) const {
        fields.insert(QStringLiteral("viewId"), made.last().value(QStringLiteral("viewId")));
        engine::Messenger::current()->eventStream(QString::fromLatin1(engine::channels::kInAppWebViewEvents))->send(fields);
    }
    void loadFinished(bool ok) const { send({{QStringLiteral("event"), QStringLiteral("loadFinished")}, {QStringLiteral("ok"), ok}}); }
    void reports(const QString& json) const {
        send({{QStringLiteral("event"), QStringLiteral("scriptHandler")}, {QStringLiteral("name"), QStringLiteral("paymentEvent")},
              {QStringLiteral("argument"), json}});
    }
    // The scripts run on the page.
    QStringList callsOf(const QString& method) const {
        QStringList out;
        for (const auto& c : calls)
            if (c.method == method) out << c.argMap().value(QStringLiteral("source")).toString();
        return out;
    }
};

// The outcomes the hand-over passed on to the paying screen.
struct PaymentOutcomes {
    int paid = 0;
    QStringList failures;
    void wire() {
        RazorpayPayment::initialize([this](GatewayPaymentSuccess) { ++paid; },
                                    [this](GatewayPaymentFailure f) { failures << f.message.value_or(QString()); });
    }
};

PaymentPage* payingPage(QWidget* window) {
    for (auto* p : window->findChildren<PaymentPage*>())
        if (p->isVisible()) return p;
    return nullptr;
}

}  // namespace

// The gateway's page in the payment page: a page that does not load says so and loads again on
// Retry, from the checkout root as it is set then; leaving the page before the gateway reported
// an outcome tells the paying screen that the payment was cancelled, so its Pay works again.
class PaymentPageTest : public QObject {
    Q_OBJECT
    QByteArray savedRoot_;

private slots:
    void init() {
        savedRoot_ = qgetenv("PELSKORA_CHECKOUT_ROOT");
        RazorpayPayment::dispose();
        RazorpayPayment::setPluginFactory([] { return std::unique_ptr<RazorpayCheckoutPlugin>(new WebViewCheckoutPlugin); });
    }
    void cleanup() {
        RazorpayPayment::dispose();
        WebViewCheckoutPlugin::setContextForTesting(nullptr);
        if (savedRoot_.isNull()) qunsetenv("PELSKORA_CHECKOUT_ROOT");
        else qputenv("PELSKORA_CHECKOUT_ROOT", savedRoot_);
    }

    void aPageThatDoesNotLoadOffersRetry_data() {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QString>("press");
        QTest::newRow("light, Enter") << false << "enter";
        QTest::newRow("dark, click") << true << "click";
    }
    void aPageThatDoesNotLoadOffersRetry() {
        QFETCH(bool, dark);
        QFETCH(QString, press);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), dark, {1280, 720});
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        GatewayViewDouble view;
        view.install();
        PaymentOutcomes outcomes;
        outcomes.wire();
        WebViewCheckoutPlugin::setContextForTesting(world.navigator().topPage());
        qputenv("PELSKORA_CHECKOUT_ROOT", "http://127.0.0.1:9/checkout");
        RazorpayPayment::openCheckout(149900, QStringLiteral("rzp_test_key"), QStringLiteral("order_1"));
        PaymentPage* page = nullptr;
        QTRY_VERIFY((page = payingPage(world.window())) && view.made.size() == 1);
        QCOMPARE(view.made[0].value(QStringLiteral("url")).toString(), QStringLiteral("http://127.0.0.1:9/checkout/"));

        view.loadFinished(false);
        QTRY_VERIFY(page->loadFailed());
        auto* notice = page->findChild<KitText*>(QStringLiteral("paymentLoadFailedNotice"));
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("The payment page could not be loaded. Check your connection and try again."));
        const auto gateway = [page]() -> QWidget* {
            for (QWidget* w : page->findChildren<QWidget*>())
                if (w->accessibleName() == QLatin1String("Payment gateway checkout")) return w;
            return nullptr;
        };
        QVERIFY(gateway() && !gateway()->isVisible());
        auto* retry = page->findChild<QAbstractButton*>(QStringLiteral("paymentRetry"));
        QVERIFY(retry && retry->isVisible());
        QTRY_VERIFY(retry->hasFocus());
        QVERIFY(world.shot(QStringLiteral("payment_page_failed") + QLatin1String(dark ? "_dark" : "_light")));
        QVERIFY(view.callsOf(QStringLiteral("evaluateJavascript")).isEmpty());

        // The checkout root is set right now: Retry asks for the page there, in a view of its
        // own, whose events alone count from now on.
        qputenv("PELSKORA_CHECKOUT_ROOT", "http://127.0.0.1:8999/checkout/");
        if (press == QLatin1String("enter")) QTest::keyClick(retry, Qt::Key_Return);
        else QTest::mouseClick(retry, Qt::LeftButton, {}, retry->rect().center());
        QTRY_COMPARE(view.made.size(), 2);
        QCOMPARE(view.made[1].value(QStringLiteral("url")).toString(), QStringLiteral("http://127.0.0.1:8999/checkout/"));
        QVERIFY(view.made[1].value(QStringLiteral("viewId")) != view.made[0].value(QStringLiteral("viewId")));
        QVERIFY(!page->loadFailed());
        QTRY_VERIFY(gateway() && gateway()->isVisible());
        view.loadFinished(true);
        QTRY_COMPARE(view.callsOf(QStringLiteral("evaluateJavascript")).size(), 1);
        QVERIFY(view.callsOf(QStringLiteral("evaluateJavascript"))[0].startsWith(QLatin1String("openCheckout({")));

        // Paid on the page, then left: the payment is not reported as cancelled as well.
        view.reports(QStringLiteral(R"({"event":"payment.success","razorpay_payment_id":"pay_1","razorpay_order_id":"order_1"})"));
        QTRY_COMPARE(outcomes.paid, 1);
        world.back();
        QTRY_VERIFY(!payingPage(world.window()));
        QTest::qWait(50);
        QVERIFY(outcomes.failures.isEmpty());
    }

    // Back or Escape before an outcome, whether the gateway's page loaded, did not load, or this
    // computer cannot show it: one cancelled payment, nothing paid.
    void leavingUnpaidCancels_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("escape");
        QTest::newRow("loaded, Back") << "loaded" << false;
        QTest::newRow("not loaded, Back") << "failed" << false;
        QTest::newRow("not loaded, Escape") << "failed" << true;
        QTest::newRow("no web view, Back") << "unavailable" << false;
    }
    void leavingUnpaidCancels() {
        QFETCH(QString, page);
        QFETCH(bool, escape);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), false, {1280, 720});
        QVERIFY(world.ready());
        world.useRoutes({});
        world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        GatewayViewDouble view;
        view.available = page != QLatin1String("unavailable");
        view.install();
        PaymentOutcomes outcomes;
        outcomes.wire();
        WebViewCheckoutPlugin::setContextForTesting(world.navigator().topPage());
        RazorpayPayment::openCheckout(149900, QStringLiteral("rzp_test_key"), QStringLiteral("order_2"));
        PaymentPage* shown = nullptr;
        QTRY_VERIFY((shown = payingPage(world.window())));
        if (view.available) {
            QTRY_COMPARE(view.made.size(), 1);
            view.loadFinished(page == QLatin1String("loaded"));
            // A wallet chosen on the page is no outcome: leaving still cancels.
            if (page == QLatin1String("loaded")) view.reports(QStringLiteral(R"({"event":"payment.external_wallet","wallet":"paytm"})"));
        }
        QTest::qWait(30);
        if (escape) {
            QTest::keyClick(shown, Qt::Key_Escape);
        } else {
            auto* back = shown->findChild<QAbstractButton*>(QStringLiteral("paymentBack"));
            QVERIFY(back);
            QTest::mouseClick(back, Qt::LeftButton, {}, back->rect().center());
        }
        QTRY_COMPARE(outcomes.failures, QStringList{QStringLiteral("Payment cancelled by user")});
        QCOMPARE(outcomes.paid, 0);
        QVERIFY(!payingPage(world.window()));
    }
};

REGISTER_TEST(PaymentPageTest);
#include "payment_page_test.moc"
