#include <QDateTime>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/subscription_store.h"
#include "app/modules/checkout/view/order_history_page.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_spinner.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/no_internet_widget.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;

namespace checkout_module {
void registerModule(ModuleRegistry& registry);
}

namespace {

const QByteArray kTwoOrders = R"([
  {"_id": "o1", "bookName": "Renal set", "created_at": "2024-03-21T09:00:00.000Z", "status": "Completed",
   "deliverDate": "2024-04-02T00:00:00.000Z", "Price": 899, "volume": 2, "City": "Pune", "Pincode": 411001},
  {"order_id": "o2", "book_name": "Cardiology notes", "created_at": "2024-03-01T09:00:00.000Z", "status": "completed",
   "amount": 1499}
])";

// What the list shows at this moment: "empty", "spinner", "offline" or the number of cards.
QString shown(OrderHistoryPage* page) {
    if (page->findChild<NoInternetWidget*>(QStringLiteral("historyOffline"))) return QStringLiteral("offline");
    const bool empty = page->findChild<KitText*>(QStringLiteral("historyEmpty")) != nullptr;
    const bool spinner = page->findChild<KitSpinner*>() != nullptr;
    const qsizetype cards = page->findChildren<QWidget*>(QStringLiteral("historyCard")).size();
    if (empty && !spinner && cards == 0) return QStringLiteral("empty");
    if (spinner && !empty && cards == 0) return QStringLiteral("spinner");
    if (!empty && !spinner) return QString::number(cards);
    return QStringLiteral("mixed");
}

}  // namespace

// The order history decides what it shows in a fixed order: offline first, then an empty history
// (also while the first load runs: the spinner needs rows), then a reload's spinner, then the cards.
class OrderHistoryPageTest : public QObject {
    Q_OBJECT
private slots:
    void statesInOrder() {
        SandboxScreenWorld world(QStringLiteral("checkout"));
        if (!world.ready()) QSKIP("the sandbox did not start");
        const QString root = world.apiRoot().path();
        const QString path = (root.endsWith('/') ? root.chopped(1) : root) + QStringLiteral("/getAllUserBookOrder");
        FakeTransport fake;
        fake.on("GET", path, {FakeTransport::Answer::json(200, kTwoOrders).after(600), FakeTransport::Answer::json(200, kTwoOrders).after(600)});
        SubscriptionStore store;
        world.scope()->provideInstance<SubscriptionStore>(QStringLiteral("SubscriptionStore"), &store);
        // The history opens over a page of the checkout, as the result screens open it.
        StartupSteps steps;
        ModuleRegistry registry(steps);
        checkout_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(checkout::paymentFailedRoute(), QVariantMap{{"amount", 1}, {"dateTime", QDateTime::currentDateTime()}});
        QVERIFY(world.navigator().topPage());
        checkout::openOrderHistory(world.navigator().topPage());
        OrderHistoryPage* page = nullptr;
        QVERIFY(world.waitFor([&] { return (page = world.window()->findChild<OrderHistoryPage*>()) && store.isLoading(); }));

        // The first load runs over an empty history: the line, not a spinner.
        QTest::qWait(30);
        QVERIFY(store.isLoading());
        QCOMPARE(shown(page), QStringLiteral("empty"));
        QCOMPARE(page->findChild<KitText*>(QStringLiteral("historyEmpty"))->text(), QStringLiteral("No Order History Found"));

        // Loaded: one card per order, in reply order, with the older spellings read.
        QVERIFY(world.waitFor([&] { return !store.isLoading(); }));
        QTRY_COMPARE(shown(page), QStringLiteral("2"));
        const QList<KitText*> delivery = page->findChildren<KitText*>(QStringLiteral("historyDelivery"));
        QCOMPARE(delivery.value(0)->text(), QStringLiteral("Order delivered on 2nd April 2024"));
        QCOMPARE(delivery.value(1)->text(), QStringLiteral("Order Pending"));
        QCOMPARE(page->findChildren<KitText*>(QStringLiteral("historyOrdered")).value(0)->text(), QStringLiteral("Ordered on 21st March"));

        // The cards' type follows the window: larger from a width of 1300 on, back when it narrows.
        const auto priceSize = [&] {
            KitText* price = page->findChildren<KitText*>(QStringLiteral("historyPrice")).value(0);
            if (!price) return 0.0;
            const QFont f = price->textStyle().font;
            return std::max(f.pointSizeF(), double(f.pixelSize()));
        };
        const double narrow = priceSize();
        QVERIFY(narrow > 0);
        world.window()->resize(1400, 760);
        QTRY_VERIFY(priceSize() > narrow);
        QCOMPARE(shown(page), QStringLiteral("2"));
        world.window()->resize(1000, 760);
        QTRY_COMPARE(priceSize(), narrow);

        // A reload over the rows shows the spinner in their place until it ends.
        startTask(QStringLiteral("order history reload"), store.onGetUserAllOrderHistory());
        QVERIFY(world.waitFor([&] { return store.isLoading(); }));
        QTRY_COMPARE(shown(page), QStringLiteral("spinner"));
        QVERIFY(world.waitFor([&] { return !store.isLoading(); }));
        QTRY_COMPARE(shown(page), QStringLiteral("2"));

        // Offline comes before everything else, rows or none.
        store.setConnectionStatus(false);
        QTRY_COMPARE(shown(page), QStringLiteral("offline"));
        store.setConnectionStatus(true);
        QTRY_COMPARE(shown(page), QStringLiteral("2"));
    }
};

REGISTER_TEST(OrderHistoryPageTest);
#include "order_history_page_test.moc"
