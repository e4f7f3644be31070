/*
 * Walks the ordered books screen through one session: the cards load, a delivered order is shared,
 * a completed one is returned, and a refresh fails. The screen runs in the sandbox window with the
 * real checkout routes, while a FakeTransport scripts the replies for the list, the return and the
 * share. The steps build on each other and their order matters: the second reply for the list is a
 * 500, so the refresh has to come last. Small helpers find widgets by object name and accept only
 * visible ones.
 */
#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/models/json_kit.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/ordered_book_store.h"
#include "app/modules/checkout/view/ordered_book_list_screen.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

namespace checkout_module {
// Declared by hand to reach the module's entry point; the signature must match the definition, or
// the test won't link.
void registerModule(ModuleRegistry& registry);
}

using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;

namespace {

// A completed order with every amount, and a delivered one (not "complete") without extras.
const QByteArray kOrders = R"([
  {"id": "r1", "orderId": "ORD-1", "bookName": "Renal set", "bookType": "Printed notes", "status": "Completed",
   "price": "499", "quantity": 2, "discountPrice": 50, "deliveryCharge": 60.9},
  {"id": "r2", "orderId": "ORD-2", "bookName": "Cardiology set", "status": "Delivered", "price": 700,
   "discountPrice": 0, "deliveryCharge": 0}
])";

// Visibility is judged relative to the given root, so a card's texts count even if something above
// the card is hidden.
QStringList orderCardTexts(const QWidget* root) {
    QStringList out;
    for (const KitText* t : root->findChildren<KitText*>())
        if (t->isVisibleTo(root)) out << t->text();
    return out;
}

// Waits for the button, since sheets and dialogs may appear a little later. If several visible
// buttons share the name the last one wins, and the result is nullptr when the time runs out.
QAbstractButton* orderScreenButton(const QWidget* root, const QString& name) {
    QAbstractButton* found = nullptr;
    SandboxScreenWorld::waitFor([&] {
        for (QAbstractButton* b : root->findChildren<QAbstractButton*>(name))
            if (b->isVisible()) found = b;
        return found != nullptr;
    }, 3000);
    return found;
}

// Looks once, without waiting, and returns the first visible match or nullptr. Callers wrap it in
// waitFor to await a part's arrival or, negated, its disappearance.
template <typename T = QWidget>
T* orderScreenPart(const QWidget* root, const QString& name) {
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

}  // namespace

// The ordered books screen against scripted replies: each card's amounts, the actions sheet and
// its return request (only for a completed order, never with a blank reason), and a failed
// refresh whose error replaces the cards.
class OrderedBookListScreenTest : public QObject {
    Q_OBJECT
private slots:
    void cardsActionsAndFailure() {
        SandboxScreenWorld world(QStringLiteral("checkout"));
        if (!world.ready()) QSKIP("the sandbox did not start");
        QString root = world.apiRoot().path();
        if (root.endsWith('/')) root.chop(1);
        FakeTransport fake;
        // The first answer fills the cards and the second is meant for the refresh at the end;
        // another list request in between would use up the 500 too early.
        fake.on("GET", root + QStringLiteral("/getAllUserBook"), {FakeTransport::Answer::json(200, kOrders), FakeTransport::Answer::json(500, "{}")});
        fake.on("POST", root + QStringLiteral("/student/orders/r1/request-return"), FakeTransport::Answer::json(200, R"({"success": true})"));
        // The share gets a 404 on purpose: the sheet must close even when no link comes back.
        fake.on("GET", root + QStringLiteral("/student/orders/r2/whatsapp-share"), FakeTransport::Answer::json(404, "{}"));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        checkout_module::registerModule(registry);
        // The routes have to be in place before the screen is opened by its route.
        world.useRoutes(registry.routes());
        world.open(checkout::orderedBooksRoute());
        OrderedBookListScreen* screen = world.window()->findChild<OrderedBookListScreen*>();
        QVERIFY(screen);
        QVERIFY(world.waitFor([&] { return screen->findChildren<QWidget*>(QStringLiteral("orderCard")).size() == 2; }));
        QTest::qWait(50);

        // Amounts: the unit price, the copies, the discount and delivery only when above 0, and
        // a total of price + delivery − discount with no factor of the quantity.
        const QList<QWidget*> cards = screen->findChildren<QWidget*>(QStringLiteral("orderCard"));
        // Fractions are cut, not rounded: a delivery of 60.9 shows as ₹60, and 499 + 60.9 − 50 =
        // 509.9 as ₹509, where rounding would give ₹61 and ₹510. Counting both copies would give a
        // total above ₹1000.
        const QStringList first = orderCardTexts(cards.at(0));
        for (const char* t : {"Printed notes", "#ORD-1", "Renal set", "₹499", "2", "Discount", "₹50", "Delivery Charge:", "₹60", "₹509"})
            QVERIFY2(first.contains(QString::fromUtf8(t)), qPrintable(t + QStringLiteral(" in ") + first.join(u'|')));
        QVERIFY(cards.at(0)->findChild<QWidget*>(QStringLiteral("orderTotalRule")));
        const QStringList second = orderCardTexts(cards.at(1));
        // This order has neither a bookType nor a quantity, so the card falls back to "Hardcopy
        // Book" and one copy.
        QVERIFY2(second.contains(QStringLiteral("Hardcopy Book")) && second.contains(QStringLiteral("1")), qPrintable(second.join(u'|')));
        QVERIFY(!second.contains(QStringLiteral("Discount")) && !second.contains(QStringLiteral("Delivery Charge:")));
        QCOMPARE(cards.at(1)->findChild<KitText*>(QStringLiteral("orderTotal"))->text(), QStringLiteral("₹700"));

        // A delivered order offers the share alone; sharing asks the server for its link.
        QTest::mouseClick(orderScreenButton(cards.at(1), QStringLiteral("orderActions")), Qt::LeftButton);
        QWidget* sheet = nullptr;
        QVERIFY(world.waitFor([&] { return (sheet = orderScreenPart(world.window(), QStringLiteral("OrderActionsSheet"))); }));
        // The sheet is already visible, so a single look is enough; orderScreenButton would wait
        // out its whole limit for a button that should be absent.
        QVERIFY(!orderScreenPart<QAbstractButton>(sheet, QStringLiteral("requestReturn")));
        QTest::mouseClick(orderScreenButton(sheet, QStringLiteral("shareWhatsApp")), Qt::LeftButton);
        QVERIFY(world.waitFor([&] { return fake.count("GET", root + QStringLiteral("/student/orders/r2/whatsapp-share")) == 1; }));
        // The sheet must be gone before the next one opens, or the lookup below could pick up the
        // old one with its share action alone.
        QVERIFY(world.waitFor([&] { return !orderScreenPart(world.window(), QStringLiteral("OrderActionsSheet")); }));

        // A completed order can be returned: a blank reason keeps the dialog, a reason is sent trimmed.
        QTest::mouseClick(orderScreenButton(cards.at(0), QStringLiteral("orderActions")), Qt::LeftButton);
        // The pointer is assigned again inside the wait, because the sheet from the first order
        // can't be used any more.
        QVERIFY(world.waitFor([&] { return (sheet = orderScreenPart(world.window(), QStringLiteral("OrderActionsSheet"))); }));
        QTest::mouseClick(orderScreenButton(sheet, QStringLiteral("requestReturn")), Qt::LeftButton);
        QWidget* dialog = nullptr;
        QVERIFY(world.waitFor([&] { return (dialog = orderScreenPart(world.window(), QStringLiteral("ReturnRequestDialog"))); }));
        auto* reason = dialog->findChild<QPlainTextEdit*>(QStringLiteral("returnReason"));
        QVERIFY(reason);
        reason->setPlainText(QStringLiteral("   "));
        QTest::mouseClick(orderScreenButton(dialog, QStringLiteral("submitReturn")), Qt::LeftButton);
        // Nothing happening can't be waited for, so the test gives a wrong request a moment to go
        // out, then checks that the dialog is still open and no POST was made.
        QTest::qWait(100);
        QVERIFY(orderScreenPart(world.window(), QStringLiteral("ReturnRequestDialog")));
        const QString returnPath = root + QStringLiteral("/student/orders/r1/request-return");
        QCOMPARE(fake.count("POST", returnPath), 0);
        // The same dialog is used again, so the blank attempt must have left it working.
        reason->setPlainText(QStringLiteral("  Volume 2 arrived torn \n"));
        QTest::mouseClick(orderScreenButton(dialog, QStringLiteral("submitReturn")), Qt::LeftButton);
        QVERIFY(world.waitFor([&] { return fake.count("POST", returnPath) == 1; }));
        // Picks the return request out of everything sent so far by its path, to check its body.
        HttpRequest sent;
        for (const HttpRequest& r : fake.requests)
            if (r.url.path() == returnPath) sent = r;
        // The whole body is compared, so an extra field would fail too. The spaces and the newline
        // around the reason are gone, while those inside it stay.
        QVERIFY2(json_kit::parse(sent.body) == (Json{{"reason", "Volume 2 arrived torn"}}), sent.body.constData());
        // The toast appears only some time after the request was counted, so it is polled for and
        // not checked at once.
        QVERIFY(world.waitFor([&] {
            for (const auto* t : BottomToast::visibleToasts(screen))
                if (t->message() == QStringLiteral("Return requested. Our team will reach out.")) return true;
            return false;
        }));

        // A refresh the server fails: the error replaces the cards, with its Retry.
        QTest::keyClick(screen, Qt::Key_F5);
        QVERIFY(world.waitFor([&] { return orderScreenPart<KitText>(screen, QStringLiteral("ordersError")) != nullptr; }));
        QCOMPARE(orderScreenPart<KitText>(screen, QStringLiteral("ordersError"))->text(), QStringLiteral("Error loading books"));
        QCOMPARE(orderScreenPart<KitText>(screen, QStringLiteral("ordersErrorLine"))->text(), QStringLiteral("Server error occurred"));
        // The store still holds both books after the failure; only the view gives the error
        // precedence, so the cards are hidden although their data is there.
        QCOMPARE(screen->store()->orderedBooks().size(), 2);
        QVERIFY(!orderScreenPart(screen, QStringLiteral("orderCard")));
        QVERIFY(orderScreenButton(screen, QStringLiteral("ordersErrorAction")));
    }
};

REGISTER_TEST(OrderedBookListScreenTest);
#include "ordered_book_list_screen_test.moc"
