/*
 * Drives the sandbox's payment page in a real web view and checks what it reports back. The test
 * signs in and creates an order over plain HTTP, opens the page through the web view plug-in and
 * presses its buttons by script. Load results and the page's handler calls arrive as events on one
 * channel and are gathered in a list. The checks poll that list, because the page answers
 * asynchronously.
 */
#include <QEventLoop>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include "engine/channel_names.h"
#include "engine/event_channel.h"
#include "host/plugins/webview/lazy_web_view.h"
#include "host/plugins/webview/webview_plugin.h"
#include "tests/host/plugin_harness.h"
#include "tests/support/web_pages_here.h"
#include "tests/support/sandbox_process.h"
#include "tests/support/test_registry.h"

namespace {

// The sandbox's stand-in gateway page in a real web view, with the handler calls it made.
struct CheckoutPageView {
    // Declared first so that the messenger and window exist before the channel that uses them and
    // are destroyed after it.
    PluginHarness h;
    QList<QVariantMap> events;
    QWidget* view = nullptr;
    engine::EventChannel channel{QString::fromLatin1(engine::channels::kWebViewEvents), nullptr, &h.messenger};

    explicit CheckoutPageView(const QString& url) {
        host::plugins::WebViewPlugin::registerWith(h.registrar);
        // Connected before the view is created, so that no event from the first page load is lost.
        QObject::connect(&channel, &engine::EventChannel::event, &channel, [this](const QVariant& v) { events.append(v.toMap()); });
        // The view id has to match the one js() sends, or scripts would not reach this view. The
        // page can call back only through handler names listed here.
        view = h.views.create(QString::fromLatin1(engine::views::kWebView),
                              {{QStringLiteral("viewId"), 5}, {QStringLiteral("url"), url}, {QStringLiteral("scriptHandlers"), QStringList{"paymentEvent"}}},
                              &h.window);
        h.window.resize(480, 560);
        // Creation may give no view; the test then ends at its wait for loaded().
        if (view) view->resize(480, 560);
        h.window.show();
    }
    // The view goes before the members do, so while its parent window still exists; deleting a
    // child widget also takes it off its parent, which then does not delete it again.
    ~CheckoutPageView() { delete view; }
    QVariant js(const QString& source) {
        return h.call(QString::fromLatin1(engine::channels::kWebView), QStringLiteral("evaluateJavascript"),
                      QVariantMap{{QStringLiteral("viewId"), 5}, {QStringLiteral("source"), source}});
    }
    bool loaded() const {
        // A load that finished without success does not count, so a page that fails to load shows
        // up as a timeout in the caller.
        for (const auto& e : events)
            if (e.value(QStringLiteral("event")).toString() == QLatin1String("loadFinished") && e.value(QStringLiteral("ok")).toBool()) return true;
        return false;
    }
    // The page's "paymentEvent" calls, as maps.
    QList<QVariantMap> outcomes() const {
        // The list is rebuilt from all events on each call, in order of arrival, so last() is the
        // newest report. The handler's name is not compared, as the view registers just one. An
        // argument that is no JSON object still adds an entry, an empty map.
        QList<QVariantMap> out;
        for (const auto& e : events)
            if (e.value(QStringLiteral("event")).toString() == QLatin1String("scriptHandler"))
                out << QJsonDocument::fromJson(e.value(QStringLiteral("argument")).toString().toUtf8()).toVariant().toMap();
        return out;
    }
};

// One JSON request to the sandbox, waited for.
QVariantMap checkoutPageRequest(const QUrl& url, const QByteArray& token, const QVariantMap& body) {
    QNetworkAccessManager nam;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
    // The token is sent as it is, with no scheme word in front.
    if (!token.isEmpty()) request.setRawHeader("Authorization", token);
    QNetworkReply* reply = nam.post(request, QJsonDocument::fromVariant(body).toJson(QJsonDocument::Compact));
    QEventLoop loop;
    // finished() is delivered from the event loop, so connecting after post() but before exec()
    // does not miss it.
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    // The HTTP status is not looked at: a refused request gives a map without the expected key,
    // which callers notice as an empty token or order id.
    const QVariantMap out = QJsonDocument::fromJson(reply->readAll()).toVariant().toMap();
    reply->deleteLater();
    return out;
}

}  // namespace

// The stand-in gateway page as the program's payment page uses it: the options handed to
// openCheckout(), then Pay (the sandbox marks its gateway order paid), Cancel and the wallet each
// reported once through the "paymentEvent" handler.
class CheckoutPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        QVERIFY(host::plugins::loadWebViewModuleForTesting());
        // Skipping here skips the whole class, and it comes before the sandbox is started, so no
        // process is launched for nothing.
        if (!test_support::webPagesDrawHere()) QSKIP("no window system for web pages on this platform: run under xvfb-run");
        QVERIFY(sandbox_.start());
    }

    void outcomesReachTheHandler() {
        const QUrl base = sandbox_.baseUrl();
        const QVariantMap signedIn = checkoutPageRequest(QUrl(base.toString() + QStringLiteral("/api/user/LoginWithOtp2")), {},
                                                         {{"phone", "9876500001"}, {"userOTP", "1234"}, {"deviceType", "Windows"},
                                                          {"deviceName", "page"}, {"deviceId", "d-page"}, {"deviceUniqueId", "d-page"}});
        const QByteArray token = signedIn.value(QStringLiteral("token")).toString().toUtf8();
        QVERIFY(!token.isEmpty());
        const QVariantMap order = checkoutPageRequest(QUrl(base.toString() + QStringLiteral("/api/payment/createOrder")), token,
                                                      {{"amount", 159000}, {"currency", "INR"}, {"receipt", "order_receipt"}, {"payment_capture", "1"}});
        const QString orderId = order.value(QStringLiteral("id")).toString();
        QVERIFY(!orderId.isEmpty());

        CheckoutPageView v(base.toString() + QStringLiteral("/checkout/"));
        // openCheckout() belongs to the page, so it can be called only once the page has loaded.
        QTRY_VERIFY_WITH_TIMEOUT(v.loaded(), 20000);
        // The amount and order id repeat those of the order made above; the id fills the single
        // %1.
        const QString options = QStringLiteral(R"({"key":"rzp_test_sandbox0000","amount":159000,"currency":"INR","name":"Morventa ZQD",)"
                                               R"("order_id":"%1","description":"Morventa ZQD subscription","prefill":{},)"
                                               R"("theme":{"color":"#0048d0"},"modal":{"confirm_close":true},"external":{"wallets":["paytm"]}})")
                                    .arg(orderId);
        QCOMPARE(v.js(QStringLiteral("openCheckout(%1)").arg(options)).toBool(), true);
        // The amount is handed over in hundredths: 159000 / 100 is shown as 1590.00.
        QCOMPARE(v.js(QStringLiteral("document.getElementById('amount').textContent")).toString(), QStringLiteral("₹ 1590.00"));

        v.js(QStringLiteral("document.getElementById('wallet').click()"));
        // The counts 1, 2 and 3 run on through the three buttons, so a button that reported twice
        // would upset a later count. The page is not reopened in between: it has to stay usable
        // after the wallet and after Cancel.
        QTRY_COMPARE(v.outcomes().size(), 1);
        QCOMPARE(v.outcomes().last().value(QStringLiteral("event")).toString(), QStringLiteral("payment.external_wallet"));
        QCOMPARE(v.outcomes().last().value(QStringLiteral("wallet")).toString(), QStringLiteral("paytm"));

        v.js(QStringLiteral("document.getElementById('cancel').click()"));
        QTRY_COMPARE(v.outcomes().size(), 2);
        QCOMPARE(v.outcomes().last().value(QStringLiteral("event")).toString(), QStringLiteral("payment.error"));
        QCOMPARE(v.outcomes().last().value(QStringLiteral("code")).toInt(), 0);

        v.js(QStringLiteral("document.getElementById('pay').click()"));
        // Paying gets 10 seconds in place of the macro's default 5, as the sandbox has to mark the
        // order paid first.
        QTRY_COMPARE_WITH_TIMEOUT(v.outcomes().size(), 3, 10000);
        const QVariantMap paid = v.outcomes().last();
        QCOMPARE(paid.value(QStringLiteral("event")).toString(), QStringLiteral("payment.success"));
        // The id must be the one the sandbox gave out for this order, which ties the payment to
        // it. The payment id and signature are not known beforehand, so only a prefix and presence
        // are checked.
        QCOMPARE(paid.value(QStringLiteral("razorpay_order_id")).toString(), orderId);
        QVERIFY(paid.value(QStringLiteral("razorpay_payment_id")).toString().startsWith(QStringLiteral("pay_")));
        QVERIFY(!paid.value(QStringLiteral("razorpay_signature")).toString().isEmpty());
    }

private:
    // Held by the test object and started once in initTestCase(), so it outlives every page view
    // made in a test.
    testing_support::SandboxProcess sandbox_;
};

REGISTER_TEST(CheckoutPageTest);
#include "checkout_page_test.moc"
