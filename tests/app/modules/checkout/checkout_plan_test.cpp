/*
 * Drives the checkout's pages inside a sandbox window and checks what they draw and what their
 * store holds. PlanWorld starts the sandbox, registers the module's routes, opens the checkout
 * with two books and keeps a pointer to the page; the tests then press widgets found by object
 * name. The store taken from that page is handed to the saved-address and offer pages, so a choice
 * made there can be read back from it. Each test builds its own PlanWorld and skips when the
 * sandbox did not start, because the page pointer is null then.
 */
#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/store/subscription_store.h"
#include "app/core/route_types.h"
#include "app/core/task_starter.h"
#include "app/modules/checkout/view/new_add_address.h"
#include "app/modules/checkout/view/new_select_offers_plan.h"
#include "app/modules/checkout/view/select_address.h"
#include "app/modules/checkout/view/select_delivery_type.h"
#include "app/shell/navigator.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/sheet_parts.h"
#include "app/modules/checkout/view/new_checkout_plan.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/attempt/exit_confirm_dialog.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace checkout_module {
// Declared here by hand, so the signature must stay the same as the module's definition or the
// test no longer links.
void registerModule(ModuleRegistry& registry);
}

using testing_support::awaitTask;
using testing_support::SandboxScreenWorld;

namespace {

// The checkout opened by its route with two books at 500 and 700 rupees.
struct PlanWorld {
    // Declared first, so it is built before the other members and destroyed after them.
    SandboxScreenWorld world{QStringLiteral("checkout")};
    QObject owner;
    // Borrowed from the window's widget tree. It stays null when the sandbox did not start, so a
    // test asks world.ready() before it touches the page.
    NewCheckoutPlan* plan = nullptr;
    // With an empty list the two default books are used, so a test cannot open an empty checkout
    // through this constructor.
    explicit PlanWorld(QVariantList books = {}) {
        if (!world.ready()) return;
        StartupSteps steps;
        // The order matters here: the registry is filled before its routes are read, and the store
        // is provided before the route that opens the checkout is followed.
        ModuleRegistry registry(steps);
        checkout_module::registerModule(registry);
        world.scope()->provideInstance<SubscriptionStore>(QStringLiteral("SubscriptionStore"), new SubscriptionStore(&owner));
        world.useRoutes(registry.routes());
        // The prices come once as text and once as a number, so both forms are exercised. The
        // first book's list price of 599 is above its price of 500; the second's equals its price
        // of 700.
        if (books.isEmpty())
            books = {QVariantMap{{"id", "b1"}, {"name", "Anatomy"}, {"price", "500"}, {"originalPrice", "599"}},
                     QVariantMap{{"id", "b2"}, {"name", "Surgery"}, {"price", 700}, {"originalPrice", 700}}};
        world.open(checkout::checkoutRoute(), QVariantMap{{"books", books}});
        // The loop keeps the last page found; with no page found the pointer stays null.
        for (auto* p : world.window()->findChildren<NewCheckoutPlan*>()) plan = p;
    }
    // Runs the pending deferred deletions first, since a label that was replaced but not yet
    // deleted would still be found by its name. An absent label gives an empty string, the same as
    // a label without text.
    QString value(const QString& name) const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* t = plan->findChild<KitText*>(name);
        return t ? t->text() : QString();
    }
    // Deletions are run before the lookup, to press the present button, and after the click, so
    // the next lookup sees what the click rebuilt. QVERIFY2 returns from this helper alone: a
    // missing button marks the test failed while the caller goes on.
    void click(const QString& name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* button = plan->findChild<QAbstractButton*>(name);
        QVERIFY2(button, qPrintable(name));
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Collects the labels in child order with duplicates kept, which lets a test count how often
    // one text is drawn.
    QStringList texts() const {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QStringList out;
        for (auto* t : plan->findChildren<KitText*>()) out << t->text();
        return out;
    }
};

}  // namespace

// The checkout's quantities, summary lines and the discount that follows them.
class CheckoutPlanTest : public QObject {
    Q_OBJECT
private slots:
    // "+" raises one book only; "-" stops at 1; the lines are whole rupees, the subtotal its
    // shortest decimal and the total two decimals.
    void quantitiesAndSummary() {
        PlanWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        QVERIFY(w.plan);
        // One copy of each book: 500 + 700 = 1200.
        QCOMPARE(w.value(QStringLiteral("subtotalValue")), QStringLiteral("₹1200.0"));
        // The quantity is already 1, so this press must change nothing.
        w.click(QStringLiteral("quantityMinus_b1"));
        QCOMPARE(w.plan->quantities().value(QStringLiteral("b1")), 1);
        w.click(QStringLiteral("quantityPlus_b1"));
        QCOMPARE(w.plan->quantities().value(QStringLiteral("b1")), 2);
        QCOMPARE(w.plan->quantities().value(QStringLiteral("b2")), 1);
        // Two copies at 500 and one at 700: 2 × 500 + 700 = 1700. The same sum is written with one
        // decimal here and with two in the order total.
        QCOMPARE(w.value(QStringLiteral("subtotalValue")), QStringLiteral("₹1700.0"));
        QCOMPARE(w.value(QStringLiteral("orderTotalValue")), QStringLiteral("₹1700.00"));
        const QStringList shown = w.texts();
        QVERIFY(shown.contains(QStringLiteral("Book: Anatomy")));
        // The summary line of the first book is its price times its quantity, 2 × 500.
        QVERIFY(shown.contains(QStringLiteral("₹1000")));
        // The list price shows struck through only above the price.
        QCOMPARE(shown.count(QStringLiteral("₹599")), 1);
        // A third "₹700" would be the second book's list price, which must stay away because it
        // equals the price.
        QCOMPARE(shown.count(QStringLiteral("₹700")), 2);  // the card's price and its summary line
        // Searched for directly, because value() could not tell a missing discount line from an
        // empty one.
        QVERIFY(!w.plan->findChild<KitText*>(QStringLiteral("discountValue")));
    }

    // A percentage offer follows the quantities; a fixed offer or a coupon keeps its amount.
    void discountFollowsQuantities_data() {
        // "before" is the discount at two copies of b1 and one of b2, "after" the discount once b1
        // has gone up to three.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("label");
        // Ten percent of 2 × 500 + 700 = 1700 is 170; with a third copy of b1 the subtotal is 2200
        // and the discount 220.
        QTest::newRow("percentage offer") << "percent" << "-₹170.00" << "-₹220.00" << "Offer Discount (Ten off)";
        QTest::newRow("fixed offer") << "fixed" << "-₹150.00" << "-₹150.00" << "Offer Discount (Flat 150)";
        QTest::newRow("coupon") << "coupon" << "-₹200.00" << "-₹200.00" << "Coupon Discount (FLAT200)";
    }
    void discountFollowsQuantities() {
        QFETCH(QString, kind);
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QString, label);
        PlanWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Raises b1 to 2 before any discount is applied, which gives the 1700 that the "before"
        // column rests on.
        w.click(QStringLiteral("quantityPlus_b1"));
        // The page's own store, so a discount applied to it directly must reach the page's labels
        // without a click there.
        NewSubscriptionStore* store = w.plan->store();
        // The same ids and prices as PlanWorld's default books. They must agree with those, or the
        // percentage would be taken from another subtotal than the one on the page.
        QList<Json> books{Json{{"id", "b1"}, {"price", "500"}}, Json{{"id", "b2"}, {"price", 700}}};
        if (kind == QLatin1String("percent"))
            QVERIFY(store->applyOffer(OfferModel::fromJson(Json{{"title", "Ten off"}, {"isPercentage", true}, {"discountPercentage", 10}}),
                                      w.plan->quantities(), books));
        else if (kind == QLatin1String("fixed"))
            QVERIFY(store->applyOffer(OfferModel::fromJson(Json{{"title", "Flat 150"}, {"isFixPrice", true}, {"discountPrize", 150}}),
                                      w.plan->quantities(), books));
        else
            QVERIFY(awaitTask(store->verifyCoupon(QStringLiteral("FLAT200"), {})));
        // Read right after the store has changed, with no wait: the page has to follow the store
        // at once.
        QCOMPARE(w.value(QStringLiteral("discountValue")), before);
        QVERIFY(w.texts().contains(label));
        // b1 goes from 2 to 3 while the discount stands.
        w.click(QStringLiteral("quantityPlus_b1"));
        QCOMPARE(w.value(QStringLiteral("discountValue")), after);
        // An applied offer takes the coupon field's place.
        QCOMPARE(w.plan->findChild<QWidget*>(QStringLiteral("couponField")) != nullptr, kind == QLatin1String("coupon"));
    }

    // The new-address screen by its route: the PIN code given (which its new store takes), or
    // the fixed default; Save checks the fields as typed.
    void newAddressByRoute_data() {
        // "pin" is what the form's field shows and "storePin" what the store of the page holds;
        // the two differ when the route gets no PIN code.
        QTest::addColumn<QVariant>("arguments");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("storePin");
        // An invalid QVariant stands for a route opened without arguments. The field then shows
        // the default code while the store's own stays empty.
        QTest::newRow("no arguments") << QVariant() << NewAddAddress::defaultPincode() << "";
        QTest::newRow("a PIN code") << QVariant(QVariantMap{{"pincode", "695011"}}) << "695011" << "695011";
    }
    void newAddressByRoute() {
        QFETCH(QVariant, arguments);
        QFETCH(QString, pin);
        QFETCH(QString, storePin);
        PlanWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        // Opened on top of the checkout, which stays beneath it in the same window.
        w.world.open(checkout::addAddressRoute(), arguments);
        NewAddAddress* page = nullptr;
        for (auto* p : w.world.window()->findChildren<NewAddAddress*>()) page = p;
        QVERIFY(page);
        using S = address_rules::ScreenField;
        QCOMPARE(page->field(S::pincode)->lineEdit()->text(), pin);
        // The PIN code is fixed by the route, so the student can read it here but not type over
        // it.
        QVERIFY(page->field(S::pincode)->lineEdit()->isReadOnly());
        // This store is found as a child of the page; it is not the one the checkout beneath uses.
        QCOMPARE(page->findChild<NewSubscriptionStore*>()->pincode(), storePin);
        // Nine digits, one short of the ten-digit number the road test saves with, so the phone
        // check must refuse it.
        QTest::keyClicks(page->field(S::phone)->lineEdit(), QStringLiteral("987654321"));
        // The e-mail field takes an address followed by further words without an error, as the
        // empty error text below shows.
        QTest::keyClicks(page->field(S::email)->lineEdit(), QStringLiteral("asha@clinic.in and more"));
        // Name, address line, city and state are still blank. One save reports them together with
        // the bad phone number instead of stopping at the first.
        page->save();
        QCOMPARE(page->errorText(S::name), QStringLiteral("Name is required"));
        QCOMPARE(page->errorText(S::phone), QStringLiteral("Please enter a valid phone number"));
        QCOMPARE(page->errorText(S::email), QString());
        QCOMPARE(page->errorText(S::line1), QStringLiteral("Address is required"));
        QCOMPARE(page->errorText(S::city), QStringLiteral("City is required"));
        QCOMPARE(page->errorText(S::state), QStringLiteral("State is required"));
        // The PIN code passes in both rows, the default one included.
        QCOMPARE(page->errorText(S::pincode), QString());
        // Escape asks before the typed fields are thrown away; "Discard" leaves the screen
        // without a result.
        QTest::keyClick(page, Qt::Key_Escape);
        ExitConfirmDialog* question = nullptr;
        // The dialog is recognised by its accessible name and must be visible, so another
        // confirmation in the window cannot be taken for it.
        QVERIFY(w.world.waitFor([&] {
            for (auto* d : w.world.window()->findChildren<ExitConfirmDialog*>())
                if (d->isVisible() && d->accessibleName() == QLatin1String("Discard what you typed?")) question = d;
            return question != nullptr;
        }));
        // Emits the dialog's answer directly, so the test does not depend on how its buttons are
        // named or laid out.
        emit question->decided(true);
        // Waits until the page is gone from the widget tree; a page that was merely hidden would
        // still be found.
        QVERIFY(w.world.waitFor([&] { return w.world.window()->findChildren<NewAddAddress*>().isEmpty(); }));
    }

    // The saved addresses at a PIN code (the demo student's are at 695011 and 110029): a card
    // chosen leads to the couriers and "Confirm" back to the checkout; a parcel no courier takes
    // keeps the student here with a message; a PIN code without addresses offers a new one.
    void selectAddress_data() {
        // "pincode" selects the saved addresses, "weight" decides whether a courier takes the
        // parcel, and "outcome" picks the branch of the test that is run.
        QTest::addColumn<QString>("pincode");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("outcome");  // "couriers", "toast" or "empty"
        QTest::newRow("couriers") << "695011" << "1.5" << "couriers";
        // The same PIN code as the row above, so the weight alone makes the difference between
        // couriers and the message.
        QTest::newRow("too heavy for any courier") << "695011" << "150" << "toast";
        QTest::newRow("no saved address") << "560029" << "1.5" << "empty";
    }
    void selectAddress() {
        QFETCH(QString, pincode);
        QFETCH(QString, weight);
        QFETCH(QString, outcome);
        PlanWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        NewSubscriptionStore* store = w.plan->store();
        // One book with one copy, its weight given as text, so the parcel's weight is the row's
        // value.
        const QList<Json> books{Json{{"id", "b1"}, {"quantity", 1}, {"weight", weight.toStdString()}}};
        // The page is built by this factory when the route is shown. The factory holds its own
        // copies of the PIN code and the books; the store is borrowed from the checkout.
        auto route = std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt,
                                                 [pincode, books, store] { return new SelectAddress(pincode, books, store); });
        // A guarded pointer, so the task can see that the navigator is gone instead of calling
        // into it.
        QPointer<Navigator> nav(&w.world.navigator());
        // The push runs in a task of its own, because its result comes when the page closes and
        // the test has to go on while the page is open.
        startTask(QStringLiteral("test select address"), [nav, route = route]() -> QCoro::Task<void> {
            if (!nav) co_return;
            // The captured navigator and route are both used before the co_await, so nothing
            // captured is needed once the task has suspended.
            auto push = nav->push(route);
            co_await std::move(push);
        });
        // Gives the visible address page, or null when there is none. A page hidden beneath
        // another does not count, which is what the checks after "Confirm" and after the message
        // rely on.
        const auto top = [&]() -> SelectAddress* {
            SelectAddress* found = nullptr;
            for (auto* p : w.world.window()->findChildren<SelectAddress*>())
                if (p->isVisible()) found = p;
            return found;
        };
        // Waits for the page and for the end of its address request, since the cards and the empty
        // state depend on the answer.
        QVERIFY(w.world.waitFor([&] { return top() && !store->isPincodeAddressLoading(); }));
        SelectAddress* screen = top();
        if (outcome == QLatin1String("empty")) {
            QVERIFY(w.world.waitFor([&] {
                for (auto* t : screen->findChildren<KitText*>())
                    if (t->text() == QStringLiteral("No addresses found for pincode 560029")) return true;
                return false;
            }));
            // 320 wide on a wide window; the full width of the panel once the window is narrow (the
            // page may draw its view anew on a resize, so the button is looked up each time).
            const auto add = [&] { return screen->findChild<QAbstractButton*>(QStringLiteral("addNewAddress")); };
            QVERIFY(add());
            // The width is asked together with the button's, as the 320 applies on a page wider
            // than 600 only.
            QVERIFY(w.world.waitFor([&] { return screen->width() > 600 && add() && add()->width() == 320; }));
            w.world.window()->resize(560, w.world.window()->height());
            // Allows the button to be up to 40 pixels narrower than its parent: in a parent 560
            // wide it must be at least 520.
            QVERIFY(w.world.waitFor([&] { return add() && add()->width() > 320 && add()->width() >= add()->parentWidget()->width() - 40; }));
            return;
        }
        QAbstractButton* card = nullptr;
        // The card has to be laid out as well as found before it can take input. The assignment
        // inside the condition keeps the pointer for the steps below.
        QVERIFY(w.world.waitFor([&] { return (card = screen->findChild<QAbstractButton*>(QStringLiteral("pincodeAddressCard"))) && SandboxScreenWorld::laidOut(card); }));
        // Pressed by keyboard, so the card is shown to work without a mouse.
        QTest::keyClick(card, Qt::Key_Space);
        // The address is stored as soon as the card is pressed, before the couriers are known;
        // this holds for the refused parcel too.
        QVERIFY(store->selectedAddress());
        if (outcome == QLatin1String("toast")) {
            QVERIFY(w.world.waitFor([&] {
                for (auto* t : BottomToast::visibleToasts(w.world.window()))
                    if (t->message() == QStringLiteral("No delivery services available for this pincode")) return true;
                return false;
            }));
            // The same page object is still on show, not a new one in its place.
            QVERIFY(top() == screen);
            return;
        }
        SelectDeliveryType* couriers = nullptr;
        QVERIFY(w.world.waitFor([&] {
            for (auto* p : w.world.window()->findChildren<SelectDeliveryType*>())
                if (p->isVisible()) couriers = p;
            return couriers != nullptr;
        }));
        // The first courier is chosen beforehand, so "Confirm" can be pressed at once.
        QCOMPARE(couriers->chosen(), 0);
        auto* cta = couriers->findChild<sheet_parts::CtaButton*>(QStringLiteral("_ProceedCta"));
        QCOMPARE(cta->label(), QStringLiteral("Confirm"));
        // The choice on the courier page stays local until the button is pressed; leaving the page
        // earlier would leave the store without a courier.
        QVERIFY(!store->selectedDeliveryService());
        QTest::mouseClick(cta, Qt::LeftButton, {}, cta->rect().center());
        // Both pages must go, the courier page and the address page beneath it.
        QVERIFY(w.world.waitFor([&] { return !top() && w.world.window()->findChildren<SelectDeliveryType*>().isEmpty(); }));
        QCOMPARE(store->selectedDeliveryService()->courierName, QStringLiteral("Delhivery Surface"));
    }

    // The offer picker over the checkout's store: an offer refused while a coupon stands is told
    // by a toast with the grid kept; an applied offer reopens selected, "Remove Offer" clears it.
    void offerPicker() {
        PlanWorld w;
        if (!w.world.ready()) QSKIP("the sandbox did not start");
        NewSubscriptionStore* store = w.plan->store();
        const QList<Json> books{Json{{"id", "b1"}, {"price", "500"}}};
        const QMap<QString, int> quantities{{QStringLiteral("b1"), 2}};
        // Returns the push as a task for the caller to keep: it ends when the picker closes and
        // then yields the picker's result.
        const auto open = [&]() -> QCoro::Task<QVariant> {
            auto route = std::make_shared<PageRoute>(RouteTransition::instant, std::nullopt,
                                                     [books, quantities, store] { return new NewSelectOffersPlan(books, quantities, store); });
            return w.world.navigator().push(route);
        };
        // Null while no picker is visible, so a wait has to test it before going further.
        const auto picker = [&]() -> NewSelectOffersPlan* {
            NewSelectOffersPlan* found = nullptr;
            for (auto* p : w.world.window()->findChildren<NewSelectOffersPlan*>())
                if (p->isVisible()) found = p;
            return found;
        };
        // Looks the button up at each press, after pending deletions, because pressing a card may
        // rebuild the grid. A picker must be visible when this is called.
        const auto pressed = [&](const QString& name) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            auto* b = picker()->findChild<QAbstractButton*>(name);
            QVERIFY2(b, qPrintable(name));
            QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        };
        // The coupon is set before the picker opens, so the first attempt to apply an offer meets
        // it.
        QVERIFY(awaitTask(store->verifyCoupon(QStringLiteral("FLAT200"), {})));
        auto first = open();
        // Waits for the second card, since both cards are pressed below.
        QVERIFY(w.world.waitFor([&] { return picker() && picker()->findChild<QAbstractButton*>(QStringLiteral("offerCard_1")); }));
        // Pressing a card only chooses the offer; the button pressed next is what tries to apply
        // it.
        pressed(QStringLiteral("offerCard_0"));
        pressed(QStringLiteral("_OfferCta"));
        QVERIFY(w.world.waitFor([&] {
            for (auto* t : BottomToast::visibleToasts(w.world.window()))
                if (t->message() == QStringLiteral("Please remove the applied coupon before applying an offer")) return true;
            return false;
        }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The refusal is a message over the grid and must not turn the picker into its error view.
        QVERIFY(picker()->findChild<QAbstractButton*>(QStringLiteral("offerCard_0")));
        QVERIFY(!picker()->findChild<KitText*>(QStringLiteral("offersError")));
        // Without the coupon the fixed offer applies and the picker says so on closing.
        store->clearCoupon();
        pressed(QStringLiteral("offerCard_1"));
        pressed(QStringLiteral("_OfferCta"));
        // Ends when the picker has closed, so this also proves that applying the offer closes it.
        QCOMPARE(awaitTask(std::move(first)).toMap().value(QStringLiteral("applied")), QVariant(true));
        // The fixed offer takes 150 whatever the quantity of two copies at 500 comes to.
        QCOMPARE(store->discountAmount(), 150.0);
        // Reopened: the applied offer is chosen and the button removes it.
        auto second = open();
        QVERIFY(w.world.waitFor([&] {
            auto* p = picker();
            // The picker may not be there yet on the first rounds, so the button is looked up only
            // once it is.
            auto* cta = p ? p->findChild<sheet_parts::CtaButton*>(QStringLiteral("_OfferCta")) : nullptr;
            return cta && cta->label() == QStringLiteral("Remove Offer");
        }));
        // The radio sits at each card's right and marks only the choice: choosing another offer
        // keeps the applied one highlighted with its radio off.
        const auto card = [&](const char* name) {
            // A card found before a press may be deleted by it, so each check fetches the card
            // again by name.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return picker()->findChild<checkout_view::SelectableCard*>(QLatin1String(name));
        };
        for (const char* name : {"offerCard_0", "offerCard_1"}) {
            auto* c = card(name);
            auto* mark = c->findChild<QWidget*>(QStringLiteral("radioMark"));
            QVERIFY2(mark, name);
            // The mark must start in the last quarter of the card: on a card 400 wide, beyond 300.
            // The width is tested first, because a card not yet laid out would give a meaningless
            // comparison.
            QVERIFY2(w.world.waitFor([&] { return c->width() > 100 && mark->geometry().left() > c->width() * 3 / 4; }),
                     qPrintable(QStringLiteral("%1 at %2 of %3").arg(QLatin1String(name)).arg(mark->geometry().left()).arg(c->width())));
        }
        QVERIFY(card("offerCard_1")->radioOn() && !card("offerCard_0")->radioOn());
        pressed(QStringLiteral("offerCard_0"));
        QVERIFY(card("offerCard_0")->radioOn() && card("offerCard_0")->selected());
        // The two states differ on purpose: radioOn() follows the present choice, while selected()
        // also stays true for the offer already applied.
        QVERIFY(!card("offerCard_1")->radioOn() && card("offerCard_1")->selected());
        // The applied offer is chosen again first, so that the button acts on it and removes it.
        pressed(QStringLiteral("offerCard_1"));
        pressed(QStringLiteral("_OfferCta"));
        // Removing closes the picker too, but with "applied" false, which tells the caller that no
        // offer stands any more.
        QCOMPARE(awaitTask(std::move(second)).toMap().value(QStringLiteral("applied")), QVariant(false));
        QVERIFY(!store->appliedOffer());
        QCOMPARE(store->discountAmount(), 0.0);
    }
};

// The class declares Q_OBJECT in a .cpp file, so the generated moc code has to be included here,
// after the class.
REGISTER_TEST(CheckoutPlanTest);
#include "checkout_plan_test.moc"
