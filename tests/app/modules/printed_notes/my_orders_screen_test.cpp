/*
 * Drives the orders screen against a fake transport that answers its request with a scripted
 * reply, then reads the outcome back from the widgets it drew. OrdersWorld holds what both tests
 * share: it scripts the answer, opens the page and waits for loading to end, and later hands out
 * the visible order cards. One test sends a table of replies through the list, error and empty
 * branches; the other checks a single good list field by field. The answer has to be scripted
 * before the page opens.
 */
#include <QTest>

#include "app/modules/printed_notes/view/my_orders_screen.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/modules/printed_notes/view/track_order_screen.h"
#include "tests/app/modules/printed_notes/shop_screen_probe.h"
#include "tests/support/test_registry.h"

namespace {

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;
using namespace shop_probe;

// Out of date order on purpose: the sorted list is mar, feb, none. The entry "none" has no name,
// status or date, a blank place and a zero price, so it exercises the fallbacks. The bare string
// is not an object and is dropped, which is why four elements give three rows. The price comes as
// "amount" in one order and "Price" in the others.
const char* kOrders = R"([
  {"_id": "feb", "bookName": "Cardiology printed notes", "status": "shipped", "amount": 1499, "created_at": "2024-02-01T09:00:00Z", "City": "Pune", "State": "Maharashtra", "quantity": 2},
  {"_id": "none", "Price": 0, "City": " ", "State": ""},
  {"_id": "mar", "bookName": "Renal set", "status": "delivered", "Price": 899, "created_at": "2024-03-03T10:00:00Z", "bookType": "Printed notes"},
  "not an order"
])";

struct OrdersWorld : ShopWorld {
    MyOrdersScreen* screen = nullptr;
    // False when the world does not start, another page is on top or loading does not end in time.
    // The script goes in before world.open(), since the page asks for its orders by itself.
    bool open(FakeTransport::Answer reply) {
        if (!start()) return false;
        fake->on("GET", QStringLiteral("/api/getAllUserBookOrder"), reply);
        world.open(QStringLiteral("myOrders"));
        screen = top<MyOrdersScreen>();
        return screen && SandboxScreenWorld::waitFor([&] { return !screen->loading(); });
    }
    QList<ShopCard*> rows() { return shown<ShopCard>(screen, QStringLiteral("orderRow")); }
};

// Keeps the order in which the texts are found, so a comparison with a full list also fails on an
// extra or an empty label.
QStringList textsOf(QWidget* w) {
    QStringList out;
    for (KitText* t : shown<KitText>(w)) out << t->text();
    return out;
}

}  // namespace

// The orders list against scripted replies: the rows newest first with their pills, amounts and
// places, the empty state, the error panel for a refused request, and the tracking hand-over.
class MyOrdersScreenTest : public QObject {
    Q_OBJECT
private slots:
    // A refused or broken reply is shown as an error with Retry, never as "No orders yet": the
    // student's orders exist even when the server could not list them.
    void replies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("error");
        QTest::newRow("200 list") << 200 << QByteArray(kOrders) << 3 << false;
        QTest::newRow("200 empty") << 200 << QByteArray("[]") << 0 << false;
        // The body is a valid empty list, so only the status tells this case from an account
        // without orders.
        QTest::newRow("401") << 401 << QByteArray("[]") << 0 << true;
        QTest::newRow("500 with a list") << 500 << QByteArray(kOrders) << 0 << true;
        // Good JSON with status 200, but the list is expected at the top level, not under "data".
        QTest::newRow("200 object") << 200 << QByteArray(R"({"data": []})") << 0 << true;
        QTest::newRow("200 not json") << 200 << QByteArray("<html>") << 0 << true;
    }
    void replies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, rows);
        QFETCH(bool, error);
        OrdersWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(status, body)));
        // Polled, because the cards may be drawn a little after loading() turns false.
        QTRY_COMPARE(w.rows().size(), rows);
        QCOMPARE(w.screen->error().has_value(), error);
        if (error) {
            QTRY_COMPARE(panelTexts(w.screen), QStringList{QStringLiteral("Could not load your orders. Pull to retry.")});
            // Scripted before the click, so that the request sent by Retry meets the good list.
            w.fake->on("GET", QStringLiteral("/api/getAllUserBookOrder"), FakeTransport::Answer::json(200, kOrders));
            QVERIFY(button(w.screen, QStringLiteral("Retry")));
            button(w.screen, QStringLiteral("Retry"))->click();
            QTRY_COMPARE(w.rows().size(), 3);
        } else if (rows == 0) {
            QTRY_VERIFY(textsOf(w.screen).contains(QStringLiteral("No orders yet")));
            QVERIFY(button(w.screen, QStringLiteral("Browse hardcopy notes")));
            button(w.screen, QStringLiteral("Browse hardcopy notes"))->click();
            QVERIFY(SandboxScreenWorld::waitFor([&] { return w.world.navigator().topPage() != nullptr && !w.onTop<MyOrdersScreen>(); }));
        }
    }

    // Rows newest first, the undated last; each row's name, pill, date, place and amount.
    void rows() {
        OrdersWorld w;
        QVERIFY(w.open(FakeTransport::Answer::json(200, kOrders)));
        QTRY_COMPARE(w.rows().size(), 3);
        const QList<ShopCard*> rows = w.rows();
        QCOMPARE(rows[0]->accessibleName(), QStringLiteral("Renal set, DELIVERED"));
        QCOMPARE(rows[1]->accessibleName(), QStringLiteral("Cardiology printed notes, SHIPPED"));
        QCOMPARE(rows[2]->accessibleName(), QStringLiteral("Hardcopy notes, ORDERED"));
        QCOMPARE(textsOf(rows[0]), (QStringList{"Renal set", "DELIVERED", "3 Mar 2024", "₹899"}));
        // Only this order has a place to show. The exact lists for the other two prove that a
        // missing or blank place leaves no empty line behind.
        QCOMPARE(textsOf(rows[1]), (QStringList{"Cardiology printed notes", "SHIPPED", "1 Feb 2024", "Pune, Maharashtra", "₹1499"}));
        QCOMPARE(textsOf(rows[2]), (QStringList{"Hardcopy notes", "ORDERED", "Complimentary"}));

        // The newest order opens its tracking page with the order's id.
        QTest::mouseClick(rows[0], Qt::LeftButton, {}, QPoint(100, 20));
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<TrackOrderScreen>(); }));
        w.world.back();
        QVERIFY(SandboxScreenWorld::waitFor([&] { return w.onTop<MyOrdersScreen>(); }));
        // Index 1 is "feb" here, second in the sorted list although first in the reply: orders()
        // follows the order of the rows.
        const QVariantMap args = w.screen->orders().at(1).trackArguments();
        QCOMPARE(args.value(QStringLiteral("orderId")).toString(), QStringLiteral("feb"));
        QCOMPARE(args.value(QStringLiteral("quantity")).toLongLong(), qint64(2));
        // This order has no bookType, and the hand-over gives an empty string for it.
        QCOMPARE(args.value(QStringLiteral("bookType")).toString(), QString());
        QCOMPARE(w.screen->orders().at(0).trackArguments().value(QStringLiteral("bookType")).toString(), QStringLiteral("Printed notes"));
    }
};

REGISTER_TEST(MyOrdersScreenTest);
#include "my_orders_screen_test.moc"
