/*
 * Takes a student through the checkout against a sandbox server, from the book list to the result
 * screens, and checks the screens, the stores and the orders the server ends up with. RoadGateway
 * stands in for the payment page: it records what the checkout opens, and the test then answers as
 * that page would. Helpers find the visible page of a type, press buttons by name and call the
 * server directly to count its orders. The long payment test is one sequence whose later counts
 * build on the earlier payments, so its steps cannot be reordered; the remaining tests each look
 * at one group of screens.
 */
#include <algorithm>

#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/helpers/http/resilient_http_shim.h"
#include "app/helpers/app_tokens.h"
#include "app/helpers/service_roots.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/checkout_maths.h"
#include "app/modules/checkout/view/checkout_sheets.h"
#include "app/modules/checkout/view/checkout_view_parts.h"
#include "app/modules/checkout/view/new_add_address.h"
#include "app/modules/checkout/view/new_checkout_plan.h"
#include "app/modules/checkout/view/order_history_page.h"
#include "app/modules/checkout/view/ordered_book_list_screen.h"
#include "app/modules/checkout/view/payment_result_screens.h"
#include "app/modules/checkout/view/payment_status_badge.h"
#include "app/modules/checkout/view/select_delivery_type.h"
#include "app/services/storage/preferences.h"
#include "app/shell/network_image_cache.h"
#include "app/services/sync/offline_queue.h"
#include "app/shell/navigator.h"
#include "app/widgets/border_line.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/morventa_image.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/smart_asset_image.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace checkout_module {
// Must match the module's own definition, since no header checks this declaration.
void registerModule(ModuleRegistry& registry);
}

namespace {

// A call to the sandbox as the signed-in student (or to its stand-in gateway page's actions).
Json roadCall(const QByteArray& method, const QString& url, const Json& body = Json()) {
    // Read at each call, so the request carries the token that is stored at that moment. With none
    // stored the header is sent empty.
    const QString token = Preferences::instance().getString(QStringLiteral("token")).value_or(QString());
    // A null body sends no bytes, while an empty object is sent as "{}". The call waits for the
    // reply, so the server has handled it when the next line of a test runs.
    const HttpReply reply = testing_support::awaitTask(resilient_http_shim::send(
        method, QUrl(url), HttpHeaders{{"Content-Type", "application/json"}, {"Authorization", token.toUtf8()}},
        body.is_null() ? QByteArray() : QByteArray::fromStdString(body.dump())));
    // Only the body comes back; the status code is dropped, so a caller that depends on success
    // has to look at the content.
    return json_kit::parse(reply.body);
}

// Cuts the API root back to its parent. Trailing slashes go first, as otherwise the last slash
// found would be the trailing one: a root ending in "/base/" becomes one ending in "/base", and
// then "/base" itself is dropped.
QString roadBase() {
    QString root = ServiceRoots::apiRoot();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    return root.left(root.lastIndexOf(QLatin1Char('/')));
}

// The gateway as the stand-in page plays it: Pay marks the sandbox's gateway order paid and
// reports what the page reports; the test presses the page's buttons.
struct RoadGateway : RazorpayCheckoutPlugin {
    // The plug-in built last, or null. The factory gives each plug-in away, so the tests reach it
    // through this pointer without owning it.
    static inline RoadGateway* current = nullptr;
    // What the page reported for the first real payment of the road. Kept across plug-ins: a
    // checkout opened while the previous one is still closing keeps that one's plug-in, else it
    // makes a new one.
    static inline Json firstPaid;
    // The options of each page opened through this plug-in, oldest first. The answers below are
    // made for the last one.
    QList<Json> opened;
    RoadGateway() { current = this; }
    // Clears the pointer only if it still names this plug-in: a newer one may have been built
    // before the older one is destroyed, and it must stay reachable.
    ~RoadGateway() override {
        if (current == this) current = nullptr;
    }
    // Only records the options and shows nothing, so the payment stays open until the test calls
    // pay(), replay() or cancel().
    void open(const Json& options) override { opened.append(options); }
    // At least one page must have been opened. With markPaid the sandbox marks the order paid and
    // supplies the reply; without it the reply names the true order but carries a payment id and
    // signature that the server never gave.
    void pay(bool markPaid = true) {
        const Json& o = opened.last();
        Json reply = markPaid ? roadCall("POST", roadBase() + QStringLiteral("/checkout/pay"), Json{{"order_id", o["order_id"]}, {"key", o["key"]}})
                              : Json{{"razorpay_payment_id", "pay_FORGED"}, {"razorpay_order_id", o["order_id"]}, {"razorpay_signature", "x"}};
        // Only the first real payment is kept; later ones do not overwrite it, so the replay at
        // the end names an old gateway order.
        if (markPaid && firstPaid.is_null()) firstPaid = reply;
        replay(reply);
    }
    // Reports `reply` as the page's success, whatever order is open now.
    void replay(const Json& reply) {
        // Fields missing from the reply are reported as empty strings.
        emitSuccess({QString::fromStdString(reply.value("razorpay_payment_id", "")), QString::fromStdString(reply.value("razorpay_order_id", "")),
                     QString::fromStdString(reply.value("razorpay_signature", ""))});
    }
    // Reports a failure the way a page closed by the user does, without any call to the server.
    void cancel() { emitFailure({0, QStringLiteral("Payment cancelled by user")}); }
    // The pages opened so far by whichever plug-in the hand-over holds.
    static qsizetype opens() { return current ? current->opened.size() : 0; }
};

// Gives the visible page of a type, the last one in child order if there are several, and null if
// there is none. Covered pages stay in the tree but are hidden, so they are passed over.
template <typename T>
T* roadTop(QWidget* window) {
    T* top = nullptr;
    for (auto* p : window->findChildren<T*>())
        if (p->isVisible()) top = p;
    return top;
}

// A null root fails here with the button's name, so a page that was not found is reported instead
// of crashing. The failure ends this helper alone, not the test that called it.
void roadClick(QWidget* root, const QString& name) {
    auto* button = root ? root->findChild<QAbstractButton*>(name) : nullptr;
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// The last of the visible messages, or an empty string when there is none.
QString roadToast(QWidget* window) {
    const auto toasts = BottomToast::visibleToasts(window);
    return toasts.isEmpty() ? QString() : toasts.last()->message();
}

// The two books cost 1499 + 1399 = 2898 and weigh 1.4 + 1.1 = 2.5. One price is text and the other
// a number, and only the first book brings a picture and measurements.
QVariantList demoBooks() {
    return {QVariantMap{{"id", "book-card"}, {"name", "Cardiology printed notes"}, {"type", "Printed notes"}, {"price", "1499"},
                        {"imageUrl", roadBase() + QStringLiteral("/media/images/book-cardiology.png")},
                        {"height", "4.2"}, {"width", "21"}, {"length", "29.7"}, {"weight", "1.4"}},
            QVariantMap{{"id", "book-neuro"}, {"name", "Neurology printed notes"}, {"type", "Printed notes"}, {"price", 1399},
                        {"weight", "1.1"}}};
}

}  // namespace

// Each test starts a world of its own and registers the routes again. The server's orders, the
// offline queue and the payment hand-over are shared beyond a single page, which is why the
// payment test resets what it can and the others compare counts.
class CheckoutRoadTest : public QObject {
    Q_OBJECT
private slots:
    // From "newcheckoutplan": the delivery check, the courier, a new address, a coupon, then the
    // payment: paid → verified orders → success; cancelled → failure; no reply at the order →
    // pending, sent later; a payment the server does not know as paid → refused, no success.
    void paymentRoad_data() {
        // The whole road is run once for each theme, since both the layout checks and the pictures
        // taken depend on it.
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void paymentRoad() {
        QFETCH(bool, dark);
        const QString tone = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), dark, {1000, 860});
        QVERIFY(world.ready());
        // Points the PIN code lookup at the sandbox. It is set before the checkout is opened, so
        // lookups made from the form go there.
        qputenv("PELSKORA_PINCODE_LOOKUP_ROOT", (roadBase() + QStringLiteral("/pin")).toUtf8());
        // Starts with an empty queue; the check for exactly one waiting order further down needs
        // that.
        OfflineQueue::instance().resetForTesting();
        StartupSteps steps;
        ModuleRegistry registry(steps);
        checkout_module::registerModule(registry);
        // What an earlier test may have left in the hand-over is disposed of before the factory is
        // replaced, so this road's payments run through RoadGateway.
        RazorpayPayment::dispose();
        RazorpayPayment::setPluginFactory([] { return std::unique_ptr<RazorpayCheckoutPlugin>(new RoadGateway); });
        // The member is static and outlives a run. Without this, the dark run would keep the light
        // run's payment as its first.
        RoadGateway::firstPaid = Json();
        // Make Payment, then this attempt's own gateway page: an attempt's page opens only once its
        // gateway order is made, and acting on an earlier page would answer the wrong order.
        auto startPayment = [&](NewCheckoutPlan* on) {
            // The plug-in and its count are noted before the click, since the click may already
            // change them.
            const RoadGateway* gateway = RoadGateway::current;
            const qsizetype before = RoadGateway::opens();
            roadClick(on, QStringLiteral("makePayment"));
            return world.waitFor([&] {
                // On the same plug-in the count must rise by one, say from 1 to 2. A new plug-in
                // starts counting from 0, so there the first page makes it 1.
                return RoadGateway::current && RoadGateway::opens() == (RoadGateway::current == gateway ? before + 1 : 1);
            });
        };
        QObject owner;
        auto* commerce = new SubscriptionStore(&owner);
        QList<bool> commerceLoading;
        // Records each change of the app-wide store's loading flag, which later shows that an
        // order went out through this store and not only through the checkout's own.
        connect(commerce, &SubscriptionStore::isLoadingChanged, &owner, [&](bool on) { commerceLoading << on; });
        world.scope()->provideInstance<SubscriptionStore>(QStringLiteral("SubscriptionStore"), commerce);
        // The covers and other pictures are fetched through this loader, so it has to be provided
        // before the checkout opens.
        world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), new NetworkImageCache(&owner));
        world.useRoutes(registry.routes());

        world.open(checkout::checkoutRoute(), QVariantMap{{"books", demoBooks()}, {"totalPrice", 2898}});
        NewCheckoutPlan* plan = roadTop<NewCheckoutPlan>(world.window());
        QVERIFY(plan);
        QVERIFY(world.waitFor([&] { return plan->findChild<KitText*>(QStringLiteral("subtotalValue")); }));
        // One copy of each book: 1499 + 1399 = 2898.
        QCOMPARE(plan->findChild<KitText*>(QStringLiteral("subtotalValue"))->text(), QStringLiteral("₹2898.0"));
        roadClick(plan, QStringLiteral("quantityPlus_book-neuro"));
        // The second book now counts twice: 1499 + 2 × 1399 = 4297. The coupon and the payment
        // below are worked out from this sum.
        QCOMPARE(plan->findChild<KitText*>(QStringLiteral("subtotalValue"))->text(), QStringLiteral("₹4297.0"));
        QVERIFY(world.shot(QStringLiteral("checkout_start") + tone));

        // No address or courier yet: no payment starts.
        roadClick(plan, QStringLiteral("makePayment"));
        QCOMPARE(roadToast(world.window()), QStringLiteral("Delivery address or courier service not selected"));
        // The plug-in may not even have been built yet; if it has, it must not have opened a page.
        QVERIFY(!RoadGateway::current || RoadGateway::current->opened.isEmpty());
        // Waits for the message to disappear, so that a later look at the last message cannot read
        // this one.
        QVERIFY(world.waitFor([&] { return BottomToast::visibleToasts(world.window()).isEmpty(); }, 8000));

        // The delivery check for a PIN code without saved addresses leads to the couriers.
        roadClick(plan, QStringLiteral("addressTile"));
        DeliveryCheckSheet* sheet = nullptr;
        // The assignment inside the condition hands the sheet found to the steps after the wait;
        // the other waits of this kind work the same way.
        QVERIFY(world.waitFor([&] { return (sheet = roadTop<DeliveryCheckSheet>(world.window())); }));
        QTest::keyClicks(sheet->field()->lineEdit(), QStringLiteral("560029"));
        QVERIFY(world.shot(QStringLiteral("delivery_sheet") + tone));
        roadClick(sheet, QStringLiteral("checkAvailability"));
        SelectDeliveryType* couriers = nullptr;
        QVERIFY(world.waitFor([&] { return (couriers = roadTop<SelectDeliveryType>(world.window())); }));
        // Gives the new page a moment to be drawn before its picture is taken.
        QTest::qWait(50);
        QVERIFY(world.shot(QStringLiteral("couriers") + tone));
        // The button says "Proceed" here because the address is still to come; with an address
        // already chosen it says "Confirm".
        QCOMPARE(couriers->findChild<sheet_parts::CtaButton*>(QStringLiteral("_ProceedCta"))->label(), QStringLiteral("Proceed"));
        // With no option offered the bottom button is inert, drawn at 55 %.
        {
            // Built on the stack with an empty list of couriers and never shown, so it leaves the
            // page on screen alone.
            SelectDeliveryType none({}, QStringLiteral("560029"), plan->store());
            auto* proceed = none.findChild<sheet_parts::CtaButton*>(QStringLiteral("_ProceedCta"));
            QVERIFY(!proceed->active());
            QCOMPARE(proceed->stateOpacity(), 0.55);
        }
        // A courier card: the radio ends the row of the tile and the name, a divider above the
        // delivery and charges, the chosen one on a soft blue glow.
        {
            // The first courier is chosen as soon as the page opens, so its card already has the
            // selected look.
            auto* card = couriers->findChild<checkout_view::SelectableCard*>(QStringLiteral("courierCard_0"));
            QVERIFY(card && card->selected() && card->look().selectedGlow);
            const QWidget* mark = card->findChild<QWidget*>(QStringLiteral("radioMark"));
            const QWidget* rate = card->findChild<QWidget*>(QStringLiteral("courierRate"));
            QVERIFY(mark && rate);
            // The radio ends the first row; the charges below it reach the card's right edge.
            QVERIFY(std::abs(mark->geometry().right() - rate->mapTo(card, rate->rect().topRight()).x()) <= 2);
            // The radio's lower edge must lie above the top of the charges, which proves that they
            // are on separate rows.
            QVERIFY(mark->geometry().bottom() < rate->mapTo(card, QPoint(0, 0)).y());
            QVERIFY(card->findChild<BorderLine*>());
        }
        // The tapped card outlives its own click; the cards are built anew on the next turn, the
        // tapped one selected.
        QPointer<checkout_view::SelectableCard> tapped = couriers->findChild<checkout_view::SelectableCard*>(QStringLiteral("courierCard_1"));
        QVERIFY(tapped);
        roadClick(couriers, QStringLiteral("courierCard_1"));
        // Checked straight after the click: deleting the card inside its own click handler would
        // destroy the object that is still delivering the signal.
        QVERIFY(tapped);
        QVERIFY(world.waitFor([&] {
            auto* card = couriers->findChild<checkout_view::SelectableCard*>(QStringLiteral("courierCard_1"));
            // Both must hold: the old card is deleted, and a new card of the same name is there
            // and selected.
            return !tapped && card && card->selected();
        }));
        roadClick(couriers, QStringLiteral("_ProceedCta"));

        // No address yet: the new-address form, then back to the checkout with both.
        NewAddAddress* form = nullptr;
        QVERIFY(world.waitFor([&] { return (form = roadTop<NewAddAddress>(world.window())); }));
        using S = address_rules::ScreenField;
        // The PIN code typed into the delivery check has travelled through the courier page to the
        // form.
        QCOMPARE(form->field(S::pincode)->lineEdit()->text(), QStringLiteral("560029"));
        // A save with empty fields must keep the form open with an error, so the same form can be
        // filled in next.
        form->save();
        QCOMPARE(form->errorText(S::name), QStringLiteral("Name is required"));
        // The e-mail is left blank, and the save below still goes through.
        QTest::keyClicks(form->field(S::name)->lineEdit(), QStringLiteral("Dr. Asha Menon"));
        QTest::keyClicks(form->field(S::phone)->lineEdit(), QStringLiteral("9876500001"));
        QTest::keyClicks(form->field(S::line1)->lineEdit(), QStringLiteral("12 Residency Road"));
        QTest::keyClicks(form->field(S::city)->lineEdit(), QStringLiteral("Bengaluru"));
        QTest::keyClicks(form->field(S::state)->lineEdit(), QStringLiteral("Karnataka"));
        QVERIFY(world.shot(QStringLiteral("new_address") + tone));
        form->save();
        // While the address is being created the button turns its ring, dimmed to 70 %.
        auto* saveCta = form->findChild<sheet_parts::CtaButton*>(QStringLiteral("_SaveCta"));
        // Asked right after save(), before the event loop runs again, because the reply from the
        // server would end this state.
        QVERIFY(saveCta->loading() && !saveCta->active());
        // A button at work is drawn stronger than the inert one on the courier page, 0.7 against
        // 0.55.
        QCOMPARE(saveCta->stateOpacity(), 0.7);
        // The same checkout object must be back on top with its earlier state, not a newly opened
        // one.
        QVERIFY(world.waitFor([&] { return roadTop<NewCheckoutPlan>(world.window()) == plan && plan->store()->selectedAddress().has_value(); }));
        // The second courier, the card tapped above, was kept while the address form was open.
        QCOMPARE(plan->store()->selectedDeliveryService()->courierId, qint64(2));

        // A coupon: 10 % of the order's lines.
        auto* coupon = plan->findChild<QLineEdit*>(QStringLiteral("couponEdit"));
        QTest::keyClicks(coupon, QStringLiteral("SAVE10"));
        roadClick(plan, QStringLiteral("applyCoupon"));
        QVERIFY(world.waitFor([&] { return plan->store()->appliedCoupon().has_value(); }));
        // Ten percent of the 4297 subtotal; the courier's charge is not part of the sum.
        QCOMPARE(plan->store()->discountAmount(), 429.7);
        QTest::qWait(50);
        QVERIFY(world.shot(QStringLiteral("checkout_ready") + tone));

        // Pay: the server's verified orders, then the success screen.
        const double rate = plan->store()->selectedDeliveryService()->rate;
        // The expected amount is calculated from the subtotal, the discount and the courier's
        // rate, since the rate comes from the sandbox. The gateway takes whole paise.
        const qint64 paise = checkout_maths::payablePaise(4297, 429.7, rate);
        roadClick(plan, QStringLiteral("makePayment"));
        // The page opens only after the server has made the gateway order, so this has to be
        // waited for.
        QVERIFY(world.waitFor([&] { return RoadGateway::current && RoadGateway::current->opened.size() == 1; }));
        QVERIFY(plan->paymentRunning());
        QVERIFY(RoadGateway::current->opened.last()["amount"] == Json(paise));
        roadClick(plan, QStringLiteral("makePayment"));  // one attempt at a time
        // Leaves time for a second page to open if the second press were to start another attempt.
        QTest::qWait(100);
        QCOMPARE(RoadGateway::current->opened.size(), 1);
        // The paid order's rows go out through the app-wide commerce store.
        commerceLoading.clear();
        RoadGateway::current->pay();
        PaymentSuccessScreen* success = nullptr;
        QVERIFY(world.waitFor([&] { return (success = roadTop<PaymentSuccessScreen>(world.window())); }));
        // Exactly one round, on and then off: the order was sent through the app-wide store once.
        QCOMPARE(commerceLoading, (QList<bool>{true, false}));
        // Only the beginning of the id is compared, because the rest differs from payment to
        // payment.
        QVERIFY(success->findChild<KitText*>(QStringLiteral("paymentIdLine"))->text().startsWith(QStringLiteral("Payment ID : pay_SBX")));
        QCOMPARE(success->findChild<KitText*>(QStringLiteral("paidAmount"))->text(),
                 QStringLiteral("₹") + QString::number(checkout_maths::paidRupees(4297, 429.7, rate)));
        // The logo must come from the artwork shipped with the app.
        QCOMPARE(success->findChild<SmartAssetImage*>(QStringLiteral("appLogo"))->source(), SmartAssetImage::Source::shipped);
        QVERIFY(world.shot(QStringLiteral("success") + tone));
        Json books = roadCall("GET", ServiceRoots::apiRoot() + QStringLiteral("/getAllUserBook"));
        // One row for each title and not for each copy: three copies were paid for, but two books
        // are listed.
        QCOMPARE(books.size(), size_t(2));

        // The ordered books list shows them.
        roadClick(success, QStringLiteral("trackOrder"));
        OrderedBookListScreen* orders = nullptr;
        // The page appears before its list has loaded, so the wait covers both orders as well.
        QVERIFY(world.waitFor([&] { return (orders = roadTop<OrderedBookListScreen>(world.window())) && orders->store()->orderedBooks().size() == 2; }));
        QTest::qWait(50);
        QVERIFY(world.shot(QStringLiteral("ordered_books") + tone));

        // The order history, one step from the ordered books: the shipped cover, the date, the
        // volumes chip, the address, and a placed order still pending.
        roadClick(orders, QStringLiteral("ordersHistory"));
        OrderHistoryPage* history = nullptr;
        QVERIFY(world.waitFor([&] {
            return (history = roadTop<OrderHistoryPage>(world.window())) && history->findChildren<QWidget*>(QStringLiteral("historyCard")).size() == 2;
        }));
        for (QWidget* card : history->findChildren<QWidget*>(QStringLiteral("historyCard"))) {
            QCOMPARE(card->findChild<SmartAssetImage*>(QStringLiteral("historyCover"))->source(), SmartAssetImage::Source::shipped);
            // Matches a text such as "Ordered on 3rd March". The pattern checks the form only; it
            // does not test whether the suffix suits the number.
            QVERIFY(card->findChild<KitText*>(QStringLiteral("historyOrdered"))->text().contains(QRegularExpression(QStringLiteral("^Ordered on \\d+(st|nd|rd|th) [A-Z][a-z]+$"))));
            // Each order carries its book's volumes and the place it ships to.
            QCOMPARE(card->findChild<KitText*>(QStringLiteral("historyVolumes"))->text(), QStringLiteral("2 Volumes"));
            // The PIN code from the delivery check, now read back from the saved order.
            QVERIFY(card->findChild<KitText*>(QStringLiteral("historyAddress"))->text().endsWith(QStringLiteral(", 560029")));
            QCOMPARE(card->findChild<KitText*>(QStringLiteral("historyDelivery"))->text(), QStringLiteral("Order Pending"));
            // A name may take 40 % of the window, 400 of 1000 pixels, with one more allowed for
            // rounding.
            QVERIFY(card->findChild<KitText*>(QStringLiteral("historyName"))->width() <= world.window()->width() * 0.4 + 1);
            QCOMPARE(card->findChild<SmartAssetImage*>(QStringLiteral("historyPin"))->source(), SmartAssetImage::Source::shipped);
        }
        QVERIFY(world.shot(QStringLiteral("order_history") + tone));
        // The names' share follows the window when it is resized, both ways.
        const QSize before = world.window()->size();
        // From a window 1000 wide this goes to 1300 and back, so the limit must be 520 and then
        // 400.
        for (const int wide : {before.width() + 300, before.width()}) {
            world.window()->resize(wide, before.height());
            QVERIFY(world.waitFor([&] {
                // The labels are fetched anew on each round, since a resize may rebuild the cards.
                // The test for an empty list is needed because all_of is true for one.
                const auto names = history->findChildren<KitText*>(QStringLiteral("historyName"));
                return !names.isEmpty() && std::all_of(names.begin(), names.end(), [&](KitText* n) { return n->maximumWidth() == int(wide * 0.4); });
            }));
        }

        // Back to the checkout: a cancelled payment ends on the failure screen.
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        world.open(checkout::checkoutRoute(), QVariantMap{{"books", demoBooks()}});
        // The earlier checkout was popped, so the pointer has to be set to the new page, which has
        // its own empty store.
        plan = roadTop<NewCheckoutPlan>(world.window());
        // The address and the courier are put straight into the store; the pages that normally do
        // this were covered above.
        plan->store()->selectAddress(Json{{"_id", "addr-1"}, {"name", "Dr. Asha Menon"}, {"City", "Thiruvananthapuram"}, {"Pincode", 695011}});
        // Asks for the weight of both books together, 1.4 + 1.1 = 2.5, at one copy each.
        const Json quotes = roadCall("GET", ServiceRoots::apiRoot() + QStringLiteral("/checkServiceability?delivery_postcode=695011&weight=2.5"));
        // Checked before the first quote is taken, as an empty list would have none.
        QVERIFY(quotes.is_array() && !quotes.empty());
        plan->store()->setSelectedDeliveryService(DeliveryServiceModel::fromJson(quotes[0]));
        // A cancelled payment needs a page to cancel, so this waits until the attempt's own page
        // is open.
        QVERIFY(startPayment(plan));
        RoadGateway::current->cancel();
        PaymentStatusScreen* failed = nullptr;
        QVERIFY(world.waitFor([&] { return (failed = roadTop<PaymentStatusScreen>(world.window())); }));
        // Success and failure share one screen class, so the object name is what tells them apart.
        QCOMPARE(failed->objectName(), QStringLiteral("PaymentFailedScreen"));
        // One copy of each book and no coupon in this new checkout: 1499 + 1399.
        QCOMPARE(failed->findChild<KitText*>(QStringLiteral("statusAmount"))->text(), QStringLiteral("₹ 2898"));
        QCOMPARE(failed->findChild<SmartAssetImage*>(QStringLiteral("paymentLogo"))->source(), SmartAssetImage::Source::shipped);
        QCOMPARE(failed->findChild<SmartAssetImage*>(QStringLiteral("statusPicture"))->source(), SmartAssetImage::Source::shipped);
        QVERIFY(world.shot(QStringLiteral("failed") + tone));
        world.back();
        // The checkout must have ended the attempt, as it would ignore the next "Make Payment"
        // while one is running.
        QVERIFY(world.waitFor([&] { return roadTop<NewCheckoutPlan>(world.window()) == plan && !plan->paymentRunning(); }));

        // No reply at the order: pending with the payment id, then sent by the queue.
        roadCall("POST", roadBase() + QStringLiteral("/__sandbox/faults"), Json{{"path_prefix", "/api/createBookOrderV2"}, {"mode", "503"}});
        QVERIFY(startPayment(plan));
        RoadGateway::current->pay();
        OrderPendingDialog* pending = nullptr;
        // A longer limit than for the other screens, since this one appears only after the order
        // request has failed.
        QVERIFY(world.waitFor([&] { return (pending = roadTop<OrderPendingDialog>(world.window())); }, 15000));
        QVERIFY(pending->findChild<KitText*>(QStringLiteral("pendingPaymentId"))->text().contains(QStringLiteral("pay_SBX")));
        QVERIFY(!roadTop<PaymentSuccessScreen>(world.window()));
        QVERIFY(world.shot(QStringLiteral("pending") + tone));
        // The unsent order is waiting in the queue, and just once.
        QCOMPARE(OfflineQueue::instance().pendingCount(), 1);
        // The fault is lifted before the queue is flushed, or the order would fail again.
        roadCall("DELETE", roadBase() + QStringLiteral("/__sandbox/faults"), Json::object());
        // The result is the number of entries sent, here the one order.
        QCOMPARE(testing_support::awaitTask(OfflineQueue::instance().flush()), 1);
        books = roadCall("GET", ServiceRoots::apiRoot() + QStringLiteral("/getAllUserBook"));
        // The two rows of the first payment and two more for the order sent late.
        QCOMPARE(books.size(), size_t(4));
        roadClick(pending, QStringLiteral("pendingOk"));

        // A success the server cannot verify: refused with the payment id, no success screen.
        QVERIFY(world.waitFor([&] { return !plan->paymentRunning(); }));
        // A new attempt gets a gateway order of its own, so the answer below is made for this one.
        QVERIFY(startPayment(plan));
        RoadGateway::current->pay(false);
        // The payment id is named in the message, so the student has something to quote.
        QVERIFY(world.waitFor([&] { return roadToast(world.window()).contains(QStringLiteral("pay_FORGED")); }));
        QVERIFY(roadToast(world.window()).startsWith(QStringLiteral("Payment not verified for this order")));
        QVERIFY(!roadTop<PaymentSuccessScreen>(world.window()));
        books = roadCall("GET", ServiceRoots::apiRoot() + QStringLiteral("/getAllUserBook"));
        // Still the four rows from before: the refused payment has added none.
        QCOMPARE(books.size(), size_t(4));

        // The return of an earlier, real payment replayed for this order names the earlier
        // gateway order: refused before anything reaches the server, no success screen.
        QVERIFY(world.waitFor([&] { return !plan->paymentRunning(); }));
        QVERIFY(startPayment(plan));
        // Without a stored payment there would be nothing to replay, and the check below would
        // prove nothing.
        QVERIFY(!RoadGateway::firstPaid.is_null());
        // Counted after the attempt has started and before the replay, so a difference can only
        // come from the replay.
        const int ordersBefore = int(roadCall("GET", ServiceRoots::apiRoot() + QStringLiteral("/getAllUserBook")).size());
        RoadGateway::current->replay(RoadGateway::firstPaid);
        // The whole text is compared, because the message of the previous refusal may still be on
        // show. This wording also tells the check made in the app from the server's.
        QVERIFY(world.waitFor([&] { return roadToast(world.window()) == QStringLiteral("The payment could not be confirmed for this order."); }));
        QVERIFY(!roadTop<PaymentSuccessScreen>(world.window()));
        QVERIFY(world.waitFor([&] { return !plan->paymentRunning(); }));
        QCOMPARE(int(roadCall("GET", ServiceRoots::apiRoot() + QStringLiteral("/getAllUserBook")).size()), ordersBefore);

        // The hand-over, the factory and the queue outlive this test, so they are put back after
        // the pages that use them have been popped.
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        RazorpayPayment::dispose();
        RazorpayPayment::setPluginFactory({});
        OfflineQueue::instance().resetForTesting();
        QTest::qWait(30);
    }

    // The result screens' heads: the success sheet rises into the logo's band with its badge
    // centred on the sheet's edge; the status screens' sheet takes the lower two thirds and the
    // badge straddles its edge from 35 % of the width, holding the shipped status picture.
    void resultLayouts_data() {
        // A narrow and a wide window, each with one theme, so both layouts and both sets of
        // colours are seen in two runs.
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("dark");
        QTest::newRow("phone, light") << QSize(400, 820) << false;
        QTest::newRow("desktop, dark") << QSize(1100, 760) << true;
    }
    void resultLayouts() {
        QFETCH(QSize, window);
        QFETCH(bool, dark);
        const QString tone = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        // Used in place of QRect::center(), which rounds down for even sizes: for a width of 400
        // from 0 it gives 199, while this gives 200, the same as width() / 2.
        const auto mid = [](const QRect& r) { return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2); };
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), dark, window);
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        checkout_module::registerModule(registry);
        world.useRoutes(registry.routes());

        world.open(checkout::paymentSuccessRoute(), QVariantMap{{"amount", "2898"}, {"paymentId", "pay_SBX1"}, {"planName", "Hardcopy Books"},
                                                                {"hardcopyBookName", "Cardiology printed notes"}});
        auto* success = roadTop<PaymentSuccessScreen>(world.window());
        QVERIFY(success);
        QTest::qWait(50);
        auto* band = success->findChild<QWidget*>(QStringLiteral("brandBand"));
        auto* sheet = success->findChild<QWidget*>(QStringLiteral("successSheet"));
        auto* badge = success->findChild<QWidget*>(QStringLiteral("successBadge"));
        QVERIFY(band && sheet && badge);
        QVERIFY(sheet->y() < band->geometry().bottom());  // it rises into the band
        // The sheet may cover the lower part of the band but must stay below the logo.
        QVERIFY(sheet->y() > success->findChild<QWidget*>(QStringLiteral("appLogo"))->geometry().bottom());
        QCOMPARE(mid(badge->geometry()).y(), sheet->y());
        QCOMPARE(mid(badge->geometry()).x(), success->width() / 2);
        // Sibling widgets are painted in child order, so the later one lies on top; the other way
        // round the sheet would hide half of the badge.
        QVERIFY(success->children().indexOf(badge) > success->children().indexOf(sheet));  // drawn over the sheet
        // QRect::bottom() is the last row inside the rectangle, hence height minus one.
        QCOMPARE(sheet->geometry().bottom(), success->height() - 1);
        QVERIFY(world.shot(QStringLiteral("success_head") + tone));
        // Each card's button is filled flat in its card's colour: left of the centred label.
        const auto fillOf = [&](const char* name) {
            auto* button = success->findChild<QWidget*>(QLatin1String(name));
            return button ? button->grab().toImage().pixelColor(8, 18).rgb() : QRgb(0);
        };
        // Taken from the theme's tokens for this widget, so it fits both themes; the other
        // button's colour is the same in both.
        QCOMPARE(fillOf("startLearning"), AppTokens::success(success).rgb());
        QCOMPARE(fillOf("trackOrder"), QColor(0xFF0048D0).rgb());

        // A fixed time keeps the pictures the same from run to run.
        const QDateTime when(QDate(2026, 3, 1), QTime(15, 7));
        // One status screen: the route to open, the object name expected and the beginning of the
        // picture's name.
        struct Case {
            QString route;
            QVariantMap args;
            const char* screen;
            const char* shot;
        };
        // The failed screen gets no payment id, since a failed payment may have none.
        const QList<Case> cases = {
            {checkout::paymentStatusRoute(), {{"amount", 499}, {"dateTime", when}, {"paymentId", "pay_SBX2"}}, "PaymentSuccessfulScreen", "status_success"},
            {checkout::paymentFailedRoute(), {{"amount", 499}, {"dateTime", when}}, "PaymentFailedScreen", "status_failed"}};
        for (const Case& c : cases) {
            world.open(c.route, c.args);
            PaymentStatusScreen* screen = roadTop<PaymentStatusScreen>(world.window());
            QVERIFY2(screen && screen->objectName() == QLatin1String(c.screen), c.screen);
            QTest::qWait(50);
            auto* statusSheet = screen->findChild<QWidget*>(QStringLiteral("statusSheet"));
            auto* statusBadge = screen->findChild<PaymentStatusBadge*>(QStringLiteral("statusBadge"));
            QVERIFY2(statusSheet && statusBadge, c.screen);
            // Whole-number division: on a screen 820 high the sheet starts at 273.
            QCOMPARE(statusSheet->y(), screen->height() / 3);
            QCOMPARE(statusSheet->geometry().bottom(), screen->height() - 1);
            // 35 % of the width, so 140 on a screen 400 wide and 385 on one of 1100.
            QCOMPARE(statusBadge->circle().left(), qRound(screen->width() * 0.35));
            QCOMPARE(mid(statusBadge->circle()).y(), statusSheet->y());
            // The amount lies inside the sheet, so its position is mapped to the screen before it
            // is compared with the circle. The badge must end above it.
            QVERIFY2(statusBadge->circle().bottom() < statusSheet->findChild<KitText*>(QStringLiteral("statusAmount"))->mapTo(screen, QPoint()).y(), c.screen);
            QVERIFY2(statusBadge->circle().top() > screen->findChild<QWidget*>(QStringLiteral("paymentLogo"))->mapTo(screen, QPoint()).y(), c.screen);
            QCOMPARE(statusBadge->picture()->source(), SmartAssetImage::Source::shipped);
            // The picture is centred in the circle, compared in the screen's coordinates because
            // it is a child of the badge.
            QCOMPARE(mid(QRect(statusBadge->picture()->mapTo(screen, QPoint()), statusBadge->picture()->size())), mid(statusBadge->circle()));
            QVERIFY(world.shot(QLatin1String(c.shot) + tone));
        }
    }

    // The printed-notes receipt draws only what it is given: the order summary's lines in order
    // (the unit price, never a quantity; lines worth 0 left out; whole rupees cut, not rounded),
    // the order number with its tracking link only when it is more than spaces, and the e-mail
    // note. Without both a book and an address it places no book order.
    void receiptTexts_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("paymentId");
        QTest::addColumn<QStringList>("summary");
        QTest::addColumn<QString>("orderLine");
        QTest::addColumn<bool>("track");
        QTest::addColumn<QString>("email");
        // Covers the edge cases of the lines: an empty name becomes "Hardcopy notes", 1499.9 is
        // cut to 1499, the entry 5 is skipped for not being a map, and delivery and coupon drop
        // out at 0. A combo discount of 0 percent is drawn without its percentage.
        const QVariantMap zeroes{{"hardcopy_books", QVariantList{QVariantMap{{"book_name", ""}, {"unit_price", 700}},
                                                                 QVariantMap{{"book_name", "Cardio"}, {"unit_price", 1499.9}, {"quantity", 2}}, 5}},
                                 {"combo_discount_amount", 50}, {"combo_discount_percent", 0},
                                 {"delivery", QVariantMap{{"amount", 0}, {"courier", "DTDC"}}},
                                 {"coupon", QVariantMap{{"code", "SAVE"}, {"discount_amount", 0}}}, {"grand_total", 499.9}};
        // The figures add up: 1399 - 100 + 60 - 30 = 1329.
        const QVariantMap named{{"hardcopy_books", QVariantList{QVariantMap{{"book_name", "Neuro"}, {"unit_price", 1399}}}},
                                {"combo_discount_amount", 100}, {"combo_discount_percent", 10},
                                {"delivery", QVariantMap{{"amount", 60}, {"courier", "Delhivery"}}},
                                {"coupon", QVariantMap{{"code", "SAVE"}, {"discount_amount", 30}}},
                                {"grand_total", 1329}, {"total_gst_amount", 54}, {"gst_rate", 12}};
        QTest::newRow("no arguments") << QVariantMap{} << QString() << QStringList() << "Ships in 2-4 working days" << false << QString();
        // The order number is drawn as given, spaces included, but three spaces bring no tracking
        // link. The empty e-mail brings no note.
        QTest::newRow("a book without an address, spaces for the order")
            << QVariantMap{{"hardcopy_book_id", "book-card"}, {"shipping_address_id", ""}, {"order_number", "   "}, {"email", ""}} << QString()
            << QStringList() << "Order #   " << false << QString();
        // With no tax given, the last line falls back to 18% and an amount of 0.
        QTest::newRow("lines worth nothing left out")
            << QVariantMap{{"pricing_breakdown", zeroes}} << QString()
            << QStringList{"Order summary", "Hardcopy notes", "₹700", "Cardio", "₹1499", "Combo discount", "-₹50", "Total paid", "₹499",
                           "incl. GST 18% (₹0)"}
            << "Ships in 2-4 working days" << false << QString();
        QTest::newRow("every line named")
            << QVariantMap{{"pricing_breakdown", named}, {"razorpay_order_id", "order_9"}, {"razorpay_payment_id", "pay_9"},
                           {"order_number", "ORD-5"}, {"email", "asha@example.com"}}
            << "Payment ID: order_9"
            << QStringList{"Order summary", "Neuro", "₹1399", "Combo discount (-10%)", "-₹100", "Delivery (Delhivery)", "₹60", "Coupon (SAVE)",
                           "-₹30", "Total paid", "₹1329", "incl. GST 12% (₹54)"}
            << "Order #ORD-5" << true << "📧 Receipt sent to asha@example.com";
        // A breakdown of the wrong type counts as none: the receipt is drawn without a summary.
        QTest::newRow("a breakdown that is not a map") << QVariantMap{{"pricing_breakdown", "499"}} << QString() << QStringList()
                                                      << "Ships in 2-4 working days" << false << QString();
    }
    void receiptTexts() {
        QFETCH(QVariantMap, args);
        QFETCH(QString, paymentId);
        QFETCH(QStringList, summary);
        QFETCH(QString, orderLine);
        QFETCH(bool, track);
        QFETCH(QString, email);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), false, QSize(800, 600));
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        checkout_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // Counts the order requests that reached the sandbox, taken from its own log of writes.
        // The entries are read from "data" if the reply has it, else from the reply itself.
        const auto bookOrders = [] {
            const Json log = roadCall("GET", roadBase() + QStringLiteral("/__sandbox/writes?path_prefix=/api/createBookOrderV2"));
            return json_kit::asArray(log.contains("data") ? log["data"] : log).size();
        };
        // The log may already hold requests from earlier tests, so only the difference counts.
        const size_t ordersBefore = bookOrders();
        world.open(checkout::paymentSuccessV2Route(), args);
        PaymentSuccessV2Screen* receipt = nullptr;
        QVERIFY(world.waitFor([&] { return (receipt = roadTop<PaymentSuccessV2Screen>(world.window())) != nullptr; }));
        // Gives an empty string for a label that is missing as well as for one that is hidden;
        // both count as not drawn.
        const auto line = [&](const char* name) {
            auto* t = receipt->findChild<KitText*>(QLatin1String(name));
            return t && t->isVisible() ? t->text() : QString();
        };
        QCOMPARE(line("receiptTitle"), QStringLiteral("Order placed"));
        QCOMPARE(line("receiptPaymentId"), paymentId);
        QStringList drawn;
        // Without a summary card the list stays empty, which is what the rows without a breakdown
        // expect. Otherwise the labels come in child order, so the comparison checks their order
        // too.
        if (auto* card = receipt->findChild<QWidget*>(QStringLiteral("orderSummary")))
            for (auto* t : card->findChildren<KitText*>()) drawn.append(t->text());
        QCOMPARE(drawn, summary);
        QCOMPARE(line("receiptOrderNumber"), orderLine);
        auto* trackButton = receipt->findChild<QAbstractButton*>(QStringLiteral("receiptTrack"));
        // The button must be absent, not merely hidden, when there is no order to track.
        QCOMPARE(trackButton != nullptr, track);
        QCOMPARE(line("receiptEmail"), email);
        QVERIFY(receipt->findChild<QAbstractButton*>(QStringLiteral("backToHome")));
        QTest::qWait(100);  // room for a book order the receipt must not send
        QCOMPARE(bookOrders(), ordersBefore);
        QVERIFY(!receipt->orderFailed());
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
    }

    // Where each result screen's way out leads: home alone from the books' success screen (its
    // back request included) and from the receipt; the status screens' buttons put home on top
    // and keep themselves beneath it, and their Escape goes back as any page's does.
    void resultWaysOut_data() {
        // "action" is the name of the button to press, or "escape" for the key; "stack" is what
        // the navigator must hold afterwards, lowest page first.
        QTest::addColumn<QString>("route");
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QStringList>("stack");
        const QVariantMap success{{"amount", "1590"}, {"paymentId", "pay_1"}, {"planName", "Hardcopy Books"}};
        const QVariantMap status{{"amount", 1700}, {"dateTime", QDateTime(QDate(2026, 3, 1), QTime(15, 7))}};
        // The whole stack is replaced, even "home" and the checkout, so going back cannot return
        // to a paid checkout.
        QTest::newRow("success, Start Learning") << "newpaymentsuccess" << success << "startLearning" << QStringList{"dashboard"};
        QTest::newRow("success, Escape") << "newpaymentsuccess" << success << "escape" << QStringList{"dashboard"};
        // Nothing is removed here: the dashboard is put on top of the three pages already there.
        QTest::newRow("failed, Retry Payment") << "paymentfailed" << status << "statusAction"
                                               << QStringList{"home", "checkouthost", "paymentfailed", "dashboard"};
        QTest::newRow("successful, Let's Start") << "paymentstatus" << status << "statusAction"
                                                 << QStringList{"home", "checkouthost", "paymentstatus", "dashboard"};
        // Escape takes away the status screen alone and leaves the page beneath it.
        QTest::newRow("failed, Escape") << "paymentfailed" << status << "escape" << QStringList{"home", "checkouthost"};
        QTest::newRow("receipt, Back to home") << "paymentsuccessv2" << QVariantMap{} << "backToHome" << QStringList{"dashboard"};
    }
    void resultWaysOut() {
        QFETCH(QString, route);
        QFETCH(QVariantMap, args);
        QFETCH(QString, action);
        QFETCH(QStringList, stack);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), false, QSize(800, 600));
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        checkout_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // Puts a page under the result screen; without it a stack that was cleared could not be
        // told from one that was kept.
        world.open(QStringLiteral("checkouthost"));
        world.open(route, args);
        // The starting stack is confirmed first, so the comparison at the end measures the action
        // alone. On a mismatch the names found are printed.
        QVERIFY2(world.waitFor([&] { return world.navigator().routeNames() == QStringList{"home", "checkouthost", route}; }),
                 qPrintable(world.navigator().routeNames().join(',')));
        QTest::qWait(50);
        if (action == QLatin1String("escape")) {
            // Among the rows with "escape" there are two screens, the failed one and the books'
            // success screen, so the route decides the name.
            QWidget* top = world.window()->findChild<QWidget*>(route == QLatin1String("paymentfailed") ? QStringLiteral("PaymentFailedScreen")
                                                                                                      : QStringLiteral("PaymentSuccessScreen"));
            QVERIFY(top);
            top->setFocus();
            QTest::keyClick(top, Qt::Key_Escape);
        } else {
            roadClick(world.window(), action);
        }
        // Leaving a page may take a few turns of the event loop, so the final stack is waited for.
        QVERIFY2(world.waitFor([&] { return world.navigator().routeNames() == stack; }), qPrintable(world.navigator().routeNames().join(',')));
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
    }

    // Each book's cover: a served picture fills its box; a picture that cannot be had gives the
    // book-icon box; no address at all gives the shipped cover artwork. The box is 100 wide from
    // a tablet's width on and 120 wide below it.
    void bookCovers_data() {
        // One window on each side of the width at which the box changes, each with a theme of its
        // own.
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("coverWidth");
        QTest::newRow("wide, light") << 1000 << false << 100;
        QTest::newRow("narrow, dark") << 480 << true << 120;
    }
    void bookCovers() {
        QFETCH(int, windowWidth);
        QFETCH(bool, dark);
        QFETCH(int, coverWidth);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), dark, {windowWidth, 900});
        QVERIFY(world.ready());
        StartupSteps steps;
        ModuleRegistry registry(steps);
        checkout_module::registerModule(registry);
        QObject owner;
        world.scope()->provideInstance<SubscriptionStore>(QStringLiteral("SubscriptionStore"), new SubscriptionStore(&owner));
        // The pictures are fetched through this loader, so the loaded and failed cases depend on
        // it.
        world.scope()->provideInstance<ImageLoader>(QStringLiteral("ImageLoader"), new NetworkImageCache(&owner));
        world.useRoutes(registry.routes());
        const QString media = roadBase() + QStringLiteral("/media/images/");
        // One way of giving a cover address, and the state its card has to end in.
        struct Case {
            QVariant imageUrl;  // invalid: the key is absent
            const char* expected;
        };
        // In turn: a picture that is served, a file that is not there, text that is no address, an
        // empty address, and no address key at all. The first three make a picture widget, the
        // last two the placeholder.
        const QList<Case> cases = {{media + QStringLiteral("book-nephrology.png"), "loaded"},
                                   {media + QStringLiteral("no-such-cover.png"), "failed"},
                                   {QStringLiteral("not a picture address"), "failed"},
                                   {QString(), "placeholder"},
                                   {QVariant(), "placeholder"}};
        QVariantList books;
        for (int i = 0; i < cases.size(); ++i) {
            QVariantMap book{{"id", QString::number(i + 1)}, {"name", QStringLiteral("Volume %1").arg(i + 1)}, {"price", 999}};
            // An invalid value leaves the key out, which the page must treat like an empty
            // address.
            if (cases[i].imageUrl.isValid()) book.insert(QStringLiteral("imageUrl"), cases[i].imageUrl);
            books << book;
        }
        world.open(checkout::checkoutRoute(), QVariantMap{{"books", books}});
        NewCheckoutPlan* plan = roadTop<NewCheckoutPlan>(world.window());
        QVERIFY(plan);
        QList<QWidget*> cards;
        // Waits until there is a card for each book and no picture is still loading; cards without
        // a picture do not hold it up. The last round leaves the finished cards in the list for
        // the checks below.
        QVERIFY(world.waitFor([&] {
            cards = plan->findChildren<QWidget*>(QStringLiteral("bookCard"));
            for (QWidget* card : cards)
                if (auto* picture = card->findChild<MorventaImage*>(QStringLiteral("coverPicture")))
                    if (picture->state() == MorventaImage::State::loading) return false;
            return cards.size() == cases.size();
        }, 10000));
        for (int i = 0; i < cases.size(); ++i) {
            const QByteArray row = QByteArray("book ") + QByteArray::number(i + 1);
            auto* picture = cards[i]->findChild<MorventaImage*>(QStringLiteral("coverPicture"));
            auto* placeholder = cards[i]->findChild<QWidget*>(QStringLiteral("coverPlaceholder"));
            // A card has either a picture or a placeholder and not both, which the next check
            // enforces.
            QWidget* cover = picture ? static_cast<QWidget*>(picture) : placeholder;
            QVERIFY2(cover && !(picture && placeholder), row);
            // The box keeps its size whatever it holds, so a failed or missing cover does not
            // shift the card's text. Only the width depends on the window.
            QCOMPARE(cover->size(), QSize(coverWidth, 110));
            const QByteArray expected(cases[i].expected);
            if (expected == "placeholder") {
                QVERIFY2(placeholder, row);
                auto* art = placeholder->findChild<SmartAssetImage*>(QStringLiteral("coverArtwork"));
                QVERIFY2(art && art->source() == SmartAssetImage::Source::shipped, row);
                // A placeholder has no picture widget, so the checks that follow do not apply to
                // it.
                continue;
            }
            QVERIFY2(picture, row);
            // A file that is missing and an address that is no address end in the same state.
            QCOMPARE(picture->state(), expected == "loaded" ? MorventaImage::State::loaded : MorventaImage::State::failed);
            if (expected == "loaded") {
                QVERIFY2(!picture->image().isNull(), row);
            } else {
                // Asks whether the error view is shown within the picture, which does not depend
                // on the picture itself being on show.
                QVERIFY2(picture->errorView()->isVisibleTo(picture), row);
            }
        }
        QVERIFY(world.shot(QStringLiteral("covers") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));
    }
};

// As Q_OBJECT is used in a .cpp file, the moc output is included after this line, where the class
// is complete.
REGISTER_TEST(CheckoutRoadTest);
#include "checkout_road_test.moc"
