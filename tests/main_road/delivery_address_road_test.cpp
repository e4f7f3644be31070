#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTest>
#include <functional>
#include <memory>

#include "tests/main_road/main_road_world.h"
#include "tests/support/test_registry.h"

using main_road::MainRoadWorld;

namespace {
// A checkout root on a loopback port where nothing listens: the gateway's page cannot load.
QByteArray unreachableCheckoutRoot() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) return "http://127.0.0.1:9/checkout";
    const quint16 port = probe.serverPort();
    probe.close();
    return "http://127.0.0.1:" + QByteArray::number(port) + "/checkout";
}
}  // namespace

// Printed notes sent to a delivery address the student adds at the checkout, in the real program:
// the picker's "Add new address" sheet filled by keys (the PIN code fills City and State) and
// saved with Enter, the new address chosen, and the order paid on the gateway's page. Before that
// the gateway's page is asked for where nothing answers: the payment page says so, Back leaves a
// Pay that works again, and Retry loads the page once the root answers. The entry
// main_road_delivery_address (tests/main_road/CMakeLists.txt) runs it under xvfb, where the
// gateway's page can show.
class MainRoadDeliveryAddress : public QObject {
    Q_OBJECT
    std::unique_ptr<MainRoadWorld> world_;

    // Taps `name`, and declines what the page it opens asks on a first visit.
    bool press(const QString& name) {
        if (!world_->tap(name)) return false;
        world_->declineOffers();
        return true;
    }
    // The visible line edit named `name` (a field's caption names its text too), given the focus.
    QLineEdit* field(const QString& name) {
        QLineEdit* edit = nullptr;
        world_->waitFor(qPrintable(name), [&] {
            for (QLineEdit* e : world_->window()->findChildren<QLineEdit*>())
                if (e->isVisible() && e->accessibleName() == name) edit = e;
            return edit != nullptr;
        });
        if (edit) edit->setFocus();
        return edit;
    }
    bool type(const QString& name, const QString& text) {
        QLineEdit* edit = field(name);
        if (!edit) return false;
        QTest::keyClicks(edit, text);
        return true;
    }

    // What the server holds at `path` for the demo student, read on a session of its own.
    QJsonValue asTheDemoStudent(const QString& path) const {
        const QString base = world_->sandbox().baseUrl().toString();
        QNetworkAccessManager net;
        const auto answer = [](QNetworkReply* reply) {
            (void)QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
            reply->deleteLater();
            return QJsonDocument::fromJson(reply->readAll());
        };
        QNetworkRequest signIn(QUrl(base + QStringLiteral("/api/user/LoginWithOtp2")));
        signIn.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        const QString token = answer(net.post(signIn, R"({"phone":"9876500001","userOTP":"1234"})")).object().value(QStringLiteral("token")).toString();
        QNetworkRequest read(QUrl(base + path));
        read.setRawHeader("Authorization", token.toUtf8());
        const QJsonDocument held = answer(net.get(read));
        return held.isArray() ? QJsonValue(held.array()) : QJsonValue(held.object());
    }

private slots:
    void initTestCase() {
        if (qgetenv("MAIN_ROAD_PHASE") != "MainRoadDeliveryAddress") QSKIP("runs as the main road's delivery-address entry only");
        world_ = std::make_unique<MainRoadWorld>();
        QVERIFY(world_->startSandbox());
        QVERIFY(world_->startProgram());
        // On an X display without a window manager nothing activates the window: the keys
        // typed go to its focused control only once it is active.
        world_->window()->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(world_->window()->window()));
        QVERIFY(world_->on("login"));
        QVERIFY(type(QStringLiteral("Mobile number"), QStringLiteral("9876500001")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(world_->shows(QStringLiteral("Code digit 1")));
        world_->named(QStringLiteral("Code digit 1"))->setFocus();
        for (const QChar digit : QStringLiteral("1234")) QTest::keyClicks(QApplication::focusWidget(), QString(digit));
        world_->settleStill(600);
        QVERIFY(world_->tap(QStringLiteral("Verify Code")) && world_->on("home"));
        // A first launch asks for a theme; the road needs only an answer.
        if (QTest::qWaitFor([this] { return world_->named(QStringLiteral("Auto")) != nullptr; }, 10000)) {
            QVERIFY(world_->tap(QStringLiteral("Auto")) && world_->tap(QStringLiteral("Use Auto")));
            world_->setFollowsSystemTheme(true);
        }
        world_->settle(3000);  // the welcome toast's time
        world_->declineOffers();
    }
    void cleanupTestCase() { world_.reset(); }

    void addsADeliveryAddressAndPays() {
        QVERIFY(press(QStringLiteral("Menu")) && press(QStringLiteral("Account")));
        QVERIFY(press(QStringLiteral("My Orders")) && world_->on("myOrders"));
        QVERIFY(press(QStringLiteral("Browse hardcopy notes")) && world_->on("hardcopyCatalogue"));
        QVERIFY(world_->waitFor("the book", [this] { return world_->namedStarting(QStringLiteral("Cardiology printed notes")) != nullptr; }));
        MainRoadWorld::click(world_->namedStarting(QStringLiteral("Cardiology printed notes")));
        QVERIFY(world_->on("hardcopyShowcase"));
        QVERIFY(press(QStringLiteral("Buy now")) && world_->on("hardcopyCheckout"));

        // A new address from the picker's sheet, typed and saved with Enter.
        QVERIFY(press(QStringLiteral("Change address")) && world_->on("v2addresspicker"));
        QVERIFY(press(QStringLiteral("Add new address")));
        QVERIFY(type(QStringLiteral("Full name *"), QStringLiteral("Dr. Meera Iyer")));
        QVERIFY(type(QStringLiteral("Phone *"), QStringLiteral("9876500044")));
        QVERIFY(type(QStringLiteral("Pincode *"), QStringLiteral("560029")));
        QVERIFY(type(QStringLiteral("House / Flat / Building *"), QStringLiteral("12 Hill Road")));
        QVERIFY(world_->waitFor("the PIN code's state", [this] { return field(QStringLiteral("State *")) && field(QStringLiteral("State *"))->text() == QLatin1String("Karnataka"); }));
        QCOMPARE(field(QStringLiteral("City *"))->text(), QStringLiteral("Bengaluru"));
        world_->shot(QStringLiteral("d10_new_delivery_address"));
        QTest::keyClick(field(QStringLiteral("State *")), Qt::Key_Return);
        const QString tile = QStringLiteral("Dr. Meera Iyer  ·  9876500044, 12 Hill Road, Bengaluru, Karnataka");
        QVERIFY(world_->waitFor("the saved address", [&] { return world_->named(tile) != nullptr && !world_->named(QStringLiteral("Save address")); }));
        QVERIFY(press(tile));
        // Only the new address is the chosen one.
        QStringList chosen;
        for (auto* b : world_->window()->findChildren<QAbstractButton*>(QStringLiteral("addressTile")))
            if (b->isVisible() && b->isChecked()) chosen << b->accessibleName();
        QCOMPARE(chosen, QStringList{tile});
        world_->shot(QStringLiteral("d11_delivery_address_chosen"));
        QVERIFY(press(QStringLiteral("Continue to payment")) && world_->on("hardcopyCheckout"));

        // The gateway's page where nothing answers: said so, and Back leaves a Pay that works.
        qputenv("PELSKORA_CHECKOUT_ROOT", unreachableCheckoutRoot());
        QVERIFY(press(QStringLiteral("Pay")) && world_->on("PaymentPage"));
        if (world_->namedStarting(QStringLiteral("The payment page cannot be opened")))
            QSKIP("the gateway's web page needs GL: this entry runs under xvfb-run");
        QVERIFY(world_->shows(QStringLiteral("Retry")));
        world_->shot(QStringLiteral("d12_gateway_page_not_loaded"));
        QVERIFY(world_->backTo(QStringLiteral("hardcopyCheckout")));
        QVERIFY(press(QStringLiteral("Pay")) && world_->on("PaymentPage"));
        QVERIFY(world_->shows(QStringLiteral("Retry")));
        qputenv("PELSKORA_CHECKOUT_ROOT", world_->sandbox().baseUrl().toString().toUtf8() + "/checkout");
        QVERIFY(press(QStringLiteral("Retry")));
        QVERIFY(world_->payOnTheGatewayPage());
        QVERIFY(world_->on("paymentsuccessv2"));
        QVERIFY(world_->shows(QStringLiteral("Order placed!")));
        world_->shot(QStringLiteral("d13_paid_to_the_new_address"));

        // The order goes to the address just added.
        QString added;
        for (const QJsonValue& a : asTheDemoStudent(QStringLiteral("/api/getAllUserAddress")).toArray())
            if (a[QStringLiteral("name")] == QLatin1String("Dr. Meera Iyer")) added = a[QStringLiteral("_id")].toString();
        QVERIFY(!added.isEmpty());
        const QJsonArray orders = asTheDemoStudent(QStringLiteral("/api/getAllUserBookOrder")).toArray();
        QVERIFY(!orders.isEmpty());
        QCOMPARE(orders.last()[QStringLiteral("Address_id")].toString(), added);
        QCOMPARE(orders.last()[QStringLiteral("City")].toString(), QStringLiteral("Bengaluru"));
        // The receipt leads home, with the paid checkout no longer behind it.
        QVERIFY(press(QStringLiteral("Back to home")));
        QVERIFY(world_->waitFor("the dashboard alone", [this] { return world_->routes() == QStringList{QStringLiteral("dashboard")}; }));
    }
};
REGISTER_TEST(MainRoadDeliveryAddress);

#include "delivery_address_road_test.moc"
