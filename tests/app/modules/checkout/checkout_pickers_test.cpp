/*
 * Drives the checkout's address picker, its add and edit sheets, the offer picker, the receipt and
 * the order history as real widgets, with mouse and key events. Each test builds its own sandbox
 * world, puts a fresh store in its scope, shows the window, opens a screen or sheet and then
 * checks widgets, store contents or the value a closed page hands back. Screens load and rebuild
 * asynchronously, so most checks poll with a wait before they read anything. The world must be
 * ready and its routes set before a page is pushed, and each test ends by popping its pages while
 * the store still lives.
 */
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPalette>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <optional>

#include "app/core/app_scope.h"
#include "app/helpers/app_tokens.h"
#include "app/core/module_registry.h"
#include "app/helpers/service_roots.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/checkout/view/address_form.h"
#include "app/modules/checkout/view/address_sheets.h"
#include "app/modules/checkout/view/checkout_view_parts.h"
#include "app/modules/checkout/view/new_select_offers_plan.h"
#include "app/modules/checkout/view/order_history_page.h"
#include "app/modules/checkout/view/payment_result_screens.h"
#include "app/modules/checkout/view/v2_address_picker_screen.h"
#include "app/shell/navigator.h"
#include "app/core/task_starter.h"
#include "app/widgets/bottom_toast.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/no_internet_widget.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/test_registry.h"

namespace checkout_module {
// Declared here by hand so that usePickerRoutes can call it; the signature has to match the
// definition, or the test program does not link.
void registerModule(ModuleRegistry& registry);
}

namespace {

// Finds the last visible T below `window`, or null when none is visible. findChildren lists
// siblings in child order, so with stacked pages or sheets this relies on the newer one coming
// later. Hidden ones are skipped, which is why a null result also serves as "the sheet has
// closed".
template <typename T>
T* pickerTop(QWidget* window) {
    T* top = nullptr;
    for (auto* p : window->findChildren<T*>())
        if (p->isVisible()) top = p;
    return top;
}

// Waits for a visible button of that name below `root`, then clicks its centre. `root` itself is
// not searched, only its descendants. On a timeout QVERIFY2 marks the test failed and returns from
// this helper alone; the caller's next lines still run.
void pickerClick(QWidget* root, const QString& name) {
    QAbstractButton* button = nullptr;
    // A rebuilt body shows its new controls on the next turn of the event loop.
    testing_support::SandboxScreenWorld::waitFor([&] {
        // Pages may keep hidden controls with the same name, so only a visible one counts; of
        // several visible ones the last found is clicked.
        for (auto* b : root->findChildren<QAbstractButton*>(name))
            if (b->isVisible()) button = b;
        return button != nullptr;
    }, 3000);
    QVERIFY2(button, qPrintable(name));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Drops the last path segment of the API root: "host/api/" becomes "host/api" and then "host".
// Trailing slashes have to go first, since otherwise the cut would fall at the final slash and
// leave "host/api".
QString pickerBase() {
    QString root = ServiceRoots::apiRoot();
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    return root.left(root.lastIndexOf(QLatin1Char('/')));
}

// The checkout's routes in `world`, with the PIN-code lookup on its sandbox and `store` as the
// app-wide SubscriptionStore.
void usePickerRoutes(testing_support::SandboxScreenWorld& world, SubscriptionStore* store) {
    // An environment variable holds for the whole process, so it is set before the module
    // registers and stays set for the tests that run later; each of them sets it again through
    // this function.
    qputenv("PELSKORA_PINCODE_LOOKUP_ROOT", (pickerBase() + QStringLiteral("/pin")).toUtf8());
    StartupSteps steps;
    ModuleRegistry registry(steps);
    checkout_module::registerModule(registry);
    // The store has to be in the scope before a page is pushed, since the screens look it up
    // there. It is not created here: each test makes it as a child of its own `owner` object.
    world.scope()->provideInstance<SubscriptionStore>(QStringLiteral("SubscriptionStore"), store);
    world.useRoutes(registry.routes());
}

// The address picker pushed over `world`'s own window, `store` as the app's subscriptions, once
// it has chosen its first address; null when it does not come. `picked` keeps the push running.
V2AddressPickerScreen* showAddressPicker(testing_support::SandboxScreenWorld& world, SubscriptionStore* store,
                                         std::optional<QCoro::Task<QVariant>>& picked) {
    usePickerRoutes(world, store);
    // Takes the scope off the window and puts it on the navigator instead. A sheet drawn in the
    // window then cannot find the store by looking at the window; it has to get it by way of the
    // page stack.
    AppScope::attach(world.window(), nullptr);
    AppScope::attach(&world.navigator(), world.scope());
    world.window()->show();
    if (!QTest::qWaitForWindowExposed(world.window())) return nullptr;
    picked.emplace(world.navigator().pushNamed(checkout::addressPickerRoute(), QVariantMap{}));
    V2AddressPickerScreen* picker = nullptr;
    // The assignment inside the condition keeps the latest picker found, and && stops before
    // selectedId() while it is still null. A picker that shows up but never chooses an address
    // gives null as well, so callers need only one check.
    return world.waitFor([&] { return (picker = pickerTop<V2AddressPickerScreen>(world.window())) && picker->selectedId(); }) ? picker : nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test, and a slot ending in _data supplies the rows for the
// one it is named after. No fields are shared: every run builds its own world and store, so rows
// cannot affect each other through this object.
class CheckoutPickersTest : public QObject {
    Q_OBJECT
private slots:
    void pickers_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    // The address picker with the demo student's addresses: the first chosen, a new one added
    // through the sheet (the PIN code fills City and State), one deleted after asking, "Express"
    // kept, and the result map; then the offer picker, the receipt and the order history.
    void pickers() {
        QFETCH(bool, dark);
        // Goes into the screenshot names, so the dark run does not write over the pictures of the
        // light one.
        const QString tone = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), dark, {1000, 860});
        QVERIFY(world.ready());
        QObject owner;
        // Deleted with `owner`. As `owner` is declared after `world`, it is destroyed first, so
        // the store goes before the world does.
        auto* store = new SubscriptionStore(&owner);
        usePickerRoutes(world, store);

        world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        // The PIN code passed in is deliberately unlike the saved ones: the result further down
        // must carry 110029, from the chosen address, and not 999999.
        auto picked = world.navigator().pushNamed(checkout::addressPickerRoute(), QVariantMap{{"pincode", 999999}});
        V2AddressPickerScreen* picker = nullptr;
        const bool ready = world.waitFor([&] { return (picker = pickerTop<V2AddressPickerScreen>(world.window())) && picker->selectedId(); });
        // The outcome is kept in `ready` instead of being verified at once, so that a failure can
        // first leave a picture and a warning. In the warning, -1 means no store was found from
        // the window, while 0 means a store that holds no addresses.
        if (!ready) {
            world.shot(QStringLiteral("picker_debug"));
            auto* s = AppScope::find<SubscriptionStore>(world.window());
            qWarning() << "picker" << bool(picker) << (s ? s->getAllUserAddress().size() : -1) << (s ? s->addressLoadFailed() : false);
        }
        QVERIFY(ready);
        QCOMPARE(*picker->selectedId(), QStringLiteral("addr-1"));
        QCOMPARE(picker->findChildren<QAbstractButton*>(QStringLiteral("addressTile")).size(), 2);
        // The tiles and speeds: the accent outline 1.5 wide when chosen, a hairline of 0.5 otherwise.
        for (const QString& name : {QStringLiteral("addressTile"), QStringLiteral("delivery_standard")}) {
            const auto* card = picker->findChild<checkout_view::SelectableCard*>(name);
            // findChild returns the first match, so one tile stands for all of them. look()
            // carries both border widths whatever the card's state, which lets a single card prove
            // the chosen and the resting outline.
            QVERIFY2(card, qPrintable(name));
            QCOMPARE(card->look().selectedBorder, 1.5);
            QCOMPARE(card->look().restBorder, 0.5);
            QVERIFY(card->look().accentOutline);
        }
        // Chosen early on purpose: the choice has to survive adding and deleting an address and
        // still be in the result map at the end.
        pickerClick(picker, QStringLiteral("delivery_express"));
        QVERIFY(world.shot(QStringLiteral("picker") + tone));

        pickerClick(picker, QStringLiteral("addNewAddress"));
        AddressSheet* sheet = nullptr;
        QVERIFY(world.waitFor([&] { return (sheet = pickerTop<AddressSheet>(world.window())); }));
        AddressForm* form = sheet->form();
        using F = address_rules::Field;
        // Submitting the empty form sets the messages synchronously, so the error is read on the
        // next line without a wait.
        form->submit();
        QCOMPARE(form->errorText(F::name), QStringLiteral("Enter name"));
        QTest::keyClicks(form->field(F::name)->lineEdit(), QStringLiteral("Dr. Ravi Kumar"));
        // The stray letter must be dropped while typing: eleven keys go in and the ten digits
        // 9876500022 remain.
        QTest::keyClicks(form->field(F::phone)->lineEdit(), QStringLiteral("98765x00022"));
        QCOMPARE(form->field(F::phone)->lineEdit()->text(), QStringLiteral("9876500022"));
        QTest::keyClicks(form->field(F::building)->lineEdit(), QStringLiteral("7 Lake View"));
        QTest::keyClicks(form->field(F::pincode)->lineEdit(), QStringLiteral("560029"));
        // City is filled only when the PIN-code lookup answers, hence the wait. State is read
        // right after without one, so both fields must be filled in the same step.
        QVERIFY(world.waitFor([&] { return form->field(F::city)->lineEdit()->text() == QStringLiteral("Bengaluru"); }));
        QCOMPARE(form->field(F::state)->lineEdit()->text(), QStringLiteral("Karnataka"));
        QVERIFY(world.shot(QStringLiteral("address_sheet") + tone));
        // What the student typed reads in the theme in force: the theme's ink over the field.
        for (F f : {F::name, F::phone, F::building, F::pincode, F::city, F::state}) {
            const QColor typed = form->field(f)->lineEdit()->palette().color(QPalette::Text);
            QCOMPARE(typed, AppTokens::ink(form));
            // 4.5 to 1 is the contrast WCAG AA asks for normal text. Comparing with the theme's
            // ink alone would pass even if ink and surface were too close to read.
            QVERIFY2(AppTokens::contrast(typed, AppTokens::surface(form)) >= 4.5, qPrintable(typed.name()));
        }
        form->submit();
        // Two conditions in one wait, because the sheet may close before the tiles are rebuilt.
        // Two saved addresses plus the new one make three.
        QVERIFY(world.waitFor([&] { return !pickerTop<AddressSheet>(world.window()) && picker->findChildren<QAbstractButton*>(QStringLiteral("addressTile")).size() == 3; }));
        // Adding an address must not move the choice to it, nor put the delivery speed back to its
        // default.
        QCOMPARE(*picker->selectedId(), QStringLiteral("addr-1"));
        QCOMPARE(picker->deliveryType(), QStringLiteral("express"));

        // Delete the first (chosen) address: asked first, then the next one is chosen.
        pickerClick(picker->findChildren<QAbstractButton*>(QStringLiteral("addressTile")).first(), QStringLiteral("addressDelete"));
        QWidget* dialog = nullptr;
        // The dialog is looked up by object name and may exist before it is shown, so finding it
        // and seeing it visible are two separate waits.
        QVERIFY(world.waitFor([&] { return (dialog = pickerTop<QWidget>(world.window()) ? world.window()->findChild<QWidget*>(QStringLiteral("DeleteAddressDialog")) : nullptr); }));
        QVERIFY(world.waitFor([&] { return dialog->isVisible(); }));
        pickerClick(dialog, QStringLiteral("deleteConfirm"));
        // The choice moves to addr-2 once the deletion has gone through. The tile count after it
        // is read without a wait, so the tiles must already be rebuilt when selectedId() changes.
        QVERIFY(world.waitFor([&] { return picker->selectedId() && *picker->selectedId() == QStringLiteral("addr-2"); }));
        QCOMPARE(picker->findChildren<QAbstractButton*>(QStringLiteral("addressTile")).size(), 2);
        pickerClick(picker, QStringLiteral("continueToPayment"));
        // Continuing closes the picker, and the task returned by the push then yields the result.
        // Awaiting moves the task out, so `picked` cannot be used after this line.
        const QVariantMap result = testing_support::awaitTask(std::move(picked)).toMap();
        QCOMPARE(result.value(QStringLiteral("address_id")).toString(), QStringLiteral("addr-2"));
        QCOMPARE(result.value(QStringLiteral("pincode")).toString(), QStringLiteral("110029"));
        QCOMPARE(result.value(QStringLiteral("delivery_type")).toString(), QStringLiteral("express"));
        // The map must also be readable by the type the rest of the checkout takes it as, not just
        // hold the three values above.
        QVERIFY(checkout::AddressPick::fromVariant(result).has_value());

        // The offer picker: the student's offers; the first applied closes with "applied".
        const QVariantList books{QVariantMap{{"id", "book-card"}, {"price", "1499"}}};
        // Quantities are keyed by book id, so "book-card" has to be the same in both arguments.
        auto offered = world.navigator().pushNamed(checkout::offersRoute(), QVariantMap{{"books", books}, {"bookQuantities", QVariantMap{{"book-card", 2}}}});
        NewSelectOffersPlan* offers = nullptr;
        // Waits for the second card and not just the page, because the layout checks below compare
        // the first two cards.
        QVERIFY(world.waitFor([&] { return (offers = pickerTop<NewSelectOffersPlan>(world.window())) && offers->findChild<QAbstractButton*>(QStringLiteral("offerCard_1")); }));
        QVERIFY(!offers->findChild<sheet_parts::CtaButton*>(QStringLiteral("_OfferCta"))->active());
        // Two columns of cards 3.8 times as wide as high, 8 apart, each on a faint shadow.
        {
            auto* first = offers->findChild<checkout_view::SelectableCard*>(QStringLiteral("offerCard_0"));
            auto* second = offers->findChild<checkout_view::SelectableCard*>(QStringLiteral("offerCard_1"));
            // The cards exist before the layout gives them their real size; measuring earlier
            // would compare placeholder geometry.
            QVERIFY(world.waitFor([&] { return first->width() > 100; }));
            const int room = first->shadowRoom();
            QVERIFY(first->look().restShadow && first->look().selectedGlow);
            QCOMPARE(first->y(), second->y());
            // Each widget is larger than its visible box by `room` on every side, so the gap is
            // measured between the boxes. QRect::right() is x + width - 1, hence the + 1. With
            // room 10, a first card at 0 and 400 wide has its box end at 400 - 10 = 390; a second
            // card at 388 has its box start at 398, a gap of 8, although the widgets overlap.
            QCOMPARE((second->x() + room) - (first->geometry().right() + 1 - room), 8);
            const double boxW = first->width() - 2 * room;
            const double boxH = first->height() - 2 * room;
            // Pixel sizes are whole numbers, so the ratio can only come close: a box of 380 by 98
            // gives about 3.88 and passes, while 380 by 97 gives about 3.92 and fails.
            QVERIFY2(std::abs(boxW / boxH - 3.8) < 0.1, qPrintable(QString::number(boxW / boxH)));
        }
        pickerClick(offers, QStringLiteral("offerCard_0"));
        QVERIFY(offers->findChild<sheet_parts::CtaButton*>(QStringLiteral("_OfferCta"))->active());
        // The card built anew for the choice fades into its chosen look over 180 ms; the others
        // kept theirs.
        {
            // Looked up again, since the click replaced the card and the earlier pointer no longer
            // stands for it. This has to follow the click with no wait between, or the short fade
            // could be over before fading() is read.
            auto* chosen = offers->findChild<checkout_view::SelectableCard*>(QStringLiteral("offerCard_0"));
            QVERIFY(chosen->selected() && chosen->fading());
            QVERIFY(!offers->findChild<checkout_view::SelectableCard*>(QStringLiteral("offerCard_1"))->fading());
            // Allows the fade's own length plus 500 ms for a slow machine, and makes sure the
            // picture below shows the finished look instead of a frame halfway.
            QVERIFY(world.waitFor([&] { return !chosen->fading(); }, checkout_view::SelectableCard::kFadeMs + 500));
        }
        QVERIFY(world.shot(QStringLiteral("offers") + tone));
        pickerClick(offers, QStringLiteral("_OfferCta"));
        QVERIFY(testing_support::awaitTask(std::move(offered)).toMap().value(QStringLiteral("applied")).toBool());

        // The receipt: an order for a payment the server does not know as paid shows its retry.
        world.open(checkout::paymentSuccessV2Route(),
                   QVariantMap{{"razorpay_order_id", "order_UNPAID"}, {"hardcopy_book_id", "book-card"}, {"shipping_address_id", "addr-2"},
                               {"email", "asha@example.com"}, {"order_number", "ORD-77"},
                               {"pricing_breakdown", QVariantMap{{"hardcopy_books", QVariantList{QVariantMap{{"book_name", "Cardiology printed notes"}, {"unit_price", 1499}}}},
                                                                 {"grand_total", 1499}, {"total_gst_amount", 229}}}});
        PaymentSuccessV2Screen* receipt = nullptr;
        // The page shows first and the order fails only when the server has answered, so the wait
        // is for the failed state and not just for the page.
        QVERIFY(world.waitFor([&] { return (receipt = pickerTop<PaymentSuccessV2Screen>(world.window())) && receipt->orderFailed(); }));
        QVERIFY(receipt->findChild<QAbstractButton*>(QStringLiteral("receiptRetry"))->isVisible());
        // The price already includes the tax: 1499 / 1.18 is about 1270.34, which leaves 228.66,
        // rounded to the 229 passed in as total_gst_amount.
        QCOMPARE(receipt->findChild<KitText*>(QStringLiteral("gstNote"))->text(), QStringLiteral("incl. GST 18% (₹229)"));
        QVERIFY(world.shot(QStringLiteral("receipt") + tone));

        // The order history: none yet for a fresh student.
        checkout::openOrderHistory(receipt);
        QVERIFY(world.waitFor([&] {
            // Looked up afresh on every poll, as the page may not be there yet and its empty note
            // comes only after the list has loaded.
            auto* page = pickerTop<OrderHistoryPage>(world.window());
            return page && page->findChild<KitText*>(QStringLiteral("historyEmpty"));
        }));
        // Offline, the app's offline page stands in for the list; back online, the list again.
        OrderHistoryPage* history = pickerTop<OrderHistoryPage>(world.window());
        // The page pointer is kept across the switch because only the page's content is swapped;
        // the content widgets are searched for again each time.
        store->setConnectionStatus(false);
        QVERIFY(world.waitFor([&] { return history->findChild<NoInternetWidget*>(QStringLiteral("historyOffline")) != nullptr; }));
        // findChild also finds hidden widgets, so this demands that the list's content is really
        // gone and not merely covered by the offline page.
        QVERIFY(!history->findChild<KitText*>(QStringLiteral("historyEmpty")));
        store->setConnectionStatus(true);
        // Searched without a name, so no offline widget of any kind may be left below the page.
        QVERIFY(world.waitFor([&] { return history->findChild<KitText*>(QStringLiteral("historyEmpty")) && !history->findChild<NoInternetWidget*>(); }));
        // The predicate is never true, so no page stops the unwinding. The pages have to go before
        // this function returns, because `owner` then deletes the store they work with; the short
        // wait runs the event loop so that deferred deletions can take place first.
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
    }

    // On open the first saved address is chosen and "Continue to payment" is ready at once; with
    // none there is nothing to continue with.
    void pickerStartsOnTheFirstAddress_data() {
        // The raw JSON body the fake server returns. The second row's records have no Pincode, so
        // it also covers saved addresses with missing fields.
        QTest::addColumn<QByteArray>("addresses");
        QTest::addColumn<QString>("chosen");  // "-": none
        QTest::addColumn<QString>("lead");
        QTest::newRow("one address") << QByteArray(R"([{"_id": "addr-9", "name": "Asha", "Pincode": 695011}])") << "addr-9"
                                     << "Where should we ship your printed notes?";
        QTest::newRow("two addresses") << QByteArray(R"([{"_id": "addr-7", "name": "Asha"}, {"_id": "addr-8", "name": "Ravi"}])") << "addr-7"
                                       << "Where should we ship your printed notes?";
        QTest::newRow("none") << QByteArray("[]") << "-" << "Add an address to ship your notes";
    }
    void pickerStartsOnTheFirstAddress() {
        QFETCH(QByteArray, addresses);
        QFETCH(QString, chosen);
        QFETCH(QString, lead);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"));
        QVERIFY(world.ready());
        const QString root = world.apiRoot().path();
        testing_support::FakeTransport fake;
        // The path is matched as text, so a trailing slash on the root is cut first: "/api/" would
        // otherwise give "/api//getAllUserAddress". The answer is set up before the push, since
        // opening the picker is what triggers the request.
        fake.on("GET", (root.endsWith('/') ? root.chopped(1) : root) + QStringLiteral("/getAllUserAddress"),
                {testing_support::FakeTransport::Answer::json(200, addresses)});
        QObject owner;
        auto* store = new SubscriptionStore(&owner);
        usePickerRoutes(world, store);
        world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        auto picked = world.navigator().pushNamed(checkout::addressPickerRoute(), QVariantMap{});
        V2AddressPickerScreen* picker = nullptr;
        // Waits for the lead text and not for a chosen address, because the row without addresses
        // never gets one and would run into the timeout.
        QVERIFY(world.waitFor([&] {
            picker = pickerTop<V2AddressPickerScreen>(world.window());
            auto* text = picker ? picker->findChild<KitText*>(QStringLiteral("addressLead")) : nullptr;
            return text && text->text() == lead;
        }));
        // An empty choice is turned into "-", the mark the rows use for none, so one comparison
        // serves all three rows.
        QCOMPARE(picker->selectedId().value_or(QStringLiteral("-")), chosen);
        auto* go = picker->findChild<sheet_parts::CtaButton*>(QStringLiteral("continueToPayment"));
        QVERIFY(go);
        QCOMPARE(go->active(), chosen != QLatin1String("-"));
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
    }

    // Offers that cannot be loaded: the reason with a flat brand-blue "Retry"; a retry that finds
    // none says so, and the bottom button stays inert.
    void offersErrorThenNone() {
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"));
        QVERIFY(world.ready());
        const QString root = world.apiRoot().path();
        testing_support::FakeTransport fake;
        // The two answers are served in order: the first load gets the 403 with its message, and
        // the request made by Retry gets the empty list.
        fake.on("GET", (root.endsWith('/') ? root.chopped(1) : root) + QStringLiteral("/getAllUserOffers"),
                {testing_support::FakeTransport::Answer::json(403, R"({"message": "Offers are closed"})"),
                 testing_support::FakeTransport::Answer::json(200, "[]")});
        QObject owner;
        usePickerRoutes(world, new SubscriptionStore(&owner));
        world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        auto offered = world.navigator().pushNamed(checkout::offersRoute(), QVariantMap{});
        NewSelectOffersPlan* offers = nullptr;
        KitText* error = nullptr;
        QVERIFY(world.waitFor([&] {
            offers = pickerTop<NewSelectOffersPlan>(world.window());
            return offers && (error = offers->findChild<KitText*>(QStringLiteral("offersError")));
        }));
        // The prefix is 22 characters long, so anything longer means that a reason really follows
        // it.
        QVERIFY2(error->text().startsWith(QStringLiteral("Error loading offers: ")) && error->text().size() > 22, qPrintable(error->text()));
        QCOMPARE(error->textStyle().color, AppTokens::danger(error));
        auto* retry = offers->findChild<sheet_parts::CtaButton*>(QStringLiteral("_FlatCta"));
        QVERIFY(retry);
        // A fill equal to the gradient's start colour is what tells this flat button from the
        // gradient ones.
        QCOMPARE(retry->fillColour(), sheet_parts::gradientStart());
        QCOMPARE(retry->labelColour(), QColor(Qt::white));
        QVERIFY(!offers->findChild<sheet_parts::CtaButton*>(QStringLiteral("_OfferCta"))->active());
        pickerClick(offers, QStringLiteral("_FlatCta"));
        QVERIFY(world.waitFor([&] {
            auto* none = offers->findChild<KitText*>(QStringLiteral("noOffers"));
            return none && none->text() == QStringLiteral("No offers available at the moment");
        }));
        // Searched for again because the retry rebuilds the body, which makes the earlier `error`
        // pointer unfit for use.
        QVERIFY(!offers->findChild<KitText*>(QStringLiteral("offersError")));
        QVERIFY(!offers->findChild<sheet_parts::CtaButton*>(QStringLiteral("_OfferCta"))->active());
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
    }

    // A new address saved from the picker's sheet at the program's window sizes, by a click,
    // Enter in the last field or Space on the button. The app's scope sits on the page stack, as
    // in the program, not on the window the sheet is drawn in. A failed save shows its messages
    // without squeezing a field, City and State keep equal widths, and a form taller than the
    // window scrolls so that Tab reaches "Save address".
    void addressSheetSavesAtEverySize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("key");
        // `key` picks the way the form is submitted further down: "click" and "space" act on the
        // button, "enter" on the State field.
        QTest::newRow("1280x720, click") << QSize(1280, 720) << "click";
        QTest::newRow("800x600, Enter") << QSize(800, 600) << "enter";
        QTest::newRow("1280x720, Space") << QSize(1280, 720) << "space";
    }
    void addressSheetSavesAtEverySize() {
        QFETCH(QSize, size);
        QFETCH(QString, key);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), false, size);
        QVERIFY(world.ready());
        QObject owner;
        auto* store = new SubscriptionStore(&owner);
        std::optional<QCoro::Task<QVariant>> picked;
        V2AddressPickerScreen* picker = showAddressPicker(world, store, picked);
        QVERIFY(picker);
        // Counting first keeps the test independent of how many addresses the sandbox starts with.
        const qsizetype before = store->getAllUserAddress().size();

        pickerClick(picker, QStringLiteral("addNewAddress"));
        AddressSheet* sheet = nullptr;
        // Being visible is not enough here: the clicks and size checks below need the sheet at its
        // final geometry.
        QVERIFY(world.waitFor([&] { return (sheet = pickerTop<AddressSheet>(world.window())) && testing_support::SandboxScreenWorld::laidOut(sheet); }));
        AddressForm* form = sheet->form();
        using F = address_rules::Field;
        auto* submit = form->findChild<sheet_parts::CtaButton*>(QStringLiteral("addressFormSubmit"));
        QVERIFY(submit);
        // A student scrolls to the button first where the form is taller than its sheet.
        auto* scroll = sheet->findChild<QScrollArea*>();
        if (scroll) scroll->ensureWidgetVisible(submit);
        QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());
        // Gives the messages time to appear and the form time to be laid out again, since the size
        // checks are about the form with its errors showing.
        QTest::qWait(50);
        QCOMPARE(form->errorText(F::city), QStringLiteral("Enter city"));
        const QString shotName = QStringLiteral("address_sheet_failed_%1x%2").arg(size.width()).arg(size.height());
        QVERIFY(world.shot(shotName));
        const QRect window = world.window()->rect();
        // The sheet's corner is mapped into window coordinates first, because its own position is
        // relative to its parent. The whole sheet must fit, not just overlap the window.
        QVERIFY(window.contains(QRect(sheet->mapTo(world.window(), QPoint(0, 0)), sheet->size())));
        for (F f : {F::name, F::phone, F::pincode, F::building, F::landmark, F::city, F::state}) {
            KitTextField* field = form->field(f);
            // The error lines need extra height; if the layout took it from the fields, they would
            // fall below their size hint. The inner line edit is checked too, as it could be
            // squashed inside a field that keeps its full height.
            QVERIFY2(field->height() >= field->sizeHint().height(), qPrintable(field->lineEdit()->accessibleName()));
            QVERIFY(field->lineEdit()->height() >= field->lineEdit()->sizeHint().height());
        }
        QCOMPARE(form->field(F::city)->width(), form->field(F::state)->width());
        QVERIFY(form->field(F::city)->width() > 150);
        // Tab from the last field brings the button into view.
        if (scroll) scroll->verticalScrollBar()->setValue(0);

        QTest::keyClicks(form->field(F::name)->lineEdit(), QStringLiteral("Dr. Meera Iyer"));
        QTest::keyClicks(form->field(F::phone)->lineEdit(), QStringLiteral("9876500033"));
        QTest::keyClicks(form->field(F::building)->lineEdit(), QStringLiteral("12 Hill Road"));
        QTest::keyClicks(form->field(F::pincode)->lineEdit(), QStringLiteral("560029"));
        // Submitting before the lookup has filled City and State would fail on the empty city
        // again, so the test waits for State. Landmark is left blank, which must not stop the
        // save.
        QVERIFY(world.waitFor([&] { return form->field(F::state)->lineEdit()->text() == QStringLiteral("Karnataka"); }));
        form->field(F::state)->lineEdit()->setFocus();
        QTest::keyClick(form->field(F::state)->lineEdit(), Qt::Key_Tab);
        QTRY_VERIFY(submit->hasFocus());
        // Focus alone would not show that the form scrolled: visibleRegion() is clipped by the
        // scroll area, so it is empty while the button is out of view.
        QVERIFY(!submit->visibleRegion().isEmpty());
        if (key == QLatin1String("click")) QTest::mouseClick(submit, Qt::LeftButton, {}, submit->rect().center());
        else if (key == QLatin1String("enter")) QTest::keyClick(form->field(F::state)->lineEdit(), Qt::Key_Return);
        else QTest::keyClick(submit, Qt::Key_Space);
        // Both are needed: a closed sheet alone could be a cancel, and a longer list alone would
        // miss a sheet that stays open after saving.
        QVERIFY(world.waitFor([&] { return !pickerTop<AddressSheet>(world.window()) && store->getAllUserAddress().size() == before + 1; }));
        // A new address is expected at the end of the list. City was never typed, so its value
        // proves that what the lookup filled in is saved as well.
        const GetAddressModel saved = store->getAllUserAddress().last();
        QCOMPARE(saved.name.value_or(QString()), QStringLiteral("Dr. Meera Iyer"));
        QCOMPARE(saved.city.value_or(QString()), QStringLiteral("Bengaluru"));
        QCOMPARE(saved.pincode.value_or(0), 560029);
        // The tiles follow the store a little later, so this comparison retries instead of reading
        // once.
        QTRY_COMPARE(picker->findChildren<QAbstractButton*>(QStringLiteral("addressTile")).size(), before + 1);
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
    }

    // Escape on a half-filled add-address sheet closes it, and the sheet opened again holds what
    // was typed (by keys), so nothing is lost; once saved, the next sheet starts empty.
    void escapeKeepsWhatWasTyped() {
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), false, QSize(1280, 720));
        QVERIFY(world.ready());
        QObject owner;
        auto* store = new SubscriptionStore(&owner);
        std::optional<QCoro::Task<QVariant>> picked;
        V2AddressPickerScreen* picker = showAddressPicker(world, store, picked);
        QVERIFY(picker);
        using F = address_rules::Field;
        // Each call opens a new sheet and returns its form, so a form from an earlier call must
        // not be used once its sheet has closed. Returns null when no sheet comes.
        const auto openSheet = [&]() -> AddressForm* {
            pickerClick(picker, QStringLiteral("addNewAddress"));
            AddressSheet* sheet = nullptr;
            // QVERIFY cannot be used in here: on failure it does a plain `return;`, which a lambda
            // returning a pointer does not allow. The callers verify the result instead.
            if (!world.waitFor([&] { return (sheet = pickerTop<AddressSheet>(world.window())) && testing_support::SandboxScreenWorld::laidOut(sheet); }))
                return nullptr;
            return sheet->form();
        };
        AddressForm* form = openSheet();
        QVERIFY(form);
        QTest::keyClicks(form->field(F::name)->lineEdit(), QStringLiteral("Dr. Meera Iyer"));
        QTest::keyClicks(form->field(F::building)->lineEdit(), QStringLiteral("12 Ring Road"));
        // Escape is sent to a line edit and not to the sheet, so the field must let the key
        // through for the sheet to close.
        QTest::keyClick(form->field(F::building)->lineEdit(), Qt::Key_Escape);
        QVERIFY(world.waitFor([&] { return !pickerTop<AddressSheet>(world.window()); }));
        form = openSheet();
        QVERIFY(form);
        QCOMPARE(form->field(F::name)->lineEdit()->text(), QStringLiteral("Dr. Meera Iyer"));
        QCOMPARE(form->field(F::building)->lineEdit()->text(), QStringLiteral("12 Ring Road"));
        // No PIN code was typed before Escape, so City had nothing to restore and must still be
        // empty.
        QCOMPARE(form->field(F::city)->lineEdit()->text(), QString());
        // Finished and saved: the draft goes with it.
        const qsizetype before = store->getAllUserAddress().size();
        // Only the missing fields are typed. The save can succeed only if the restored name and
        // building count as real input and not just as text on show.
        QTest::keyClicks(form->field(F::phone)->lineEdit(), QStringLiteral("9876500033"));
        QTest::keyClicks(form->field(F::pincode)->lineEdit(), QStringLiteral("560029"));
        QVERIFY(world.waitFor([&] { return form->field(F::state)->lineEdit()->text() == QStringLiteral("Karnataka"); }));
        QTest::keyClick(form->field(F::state)->lineEdit(), Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return !pickerTop<AddressSheet>(world.window()) && store->getAllUserAddress().size() == before + 1; }));
        form = openSheet();
        QVERIFY(form);
        QCOMPARE(form->field(F::name)->lineEdit()->text(), QString());
        QCOMPARE(form->field(F::building)->lineEdit()->text(), QString());
        // Closes this last, empty sheet so that none is open when the pages are popped.
        QTest::keyClick(form->field(F::name)->lineEdit(), Qt::Key_Escape);
        QVERIFY(world.waitFor([&] { return !pickerTop<AddressSheet>(world.window()); }));
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
    }

    // The desktop's back requests close the open sheet first, as Escape does: Alt+Left in any
    // of its fields and the mouse's back button pressed over the sheet or beside it.
    void backRequestsCloseTheSheet_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt+Left") << QStringLiteral("chord");
        QTest::newRow("mouse back on the sheet") << QStringLiteral("mouse");
        QTest::newRow("mouse back beside it") << QStringLiteral("beside");
    }
    void backRequestsCloseTheSheet() {
        QFETCH(QString, how);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"), false, QSize(1280, 720));
        QVERIFY(world.ready());
        QObject owner;
        auto* store = new SubscriptionStore(&owner);
        std::optional<QCoro::Task<QVariant>> picked;
        V2AddressPickerScreen* picker = showAddressPicker(world, store, picked);
        QVERIFY(picker);
        pickerClick(picker, QStringLiteral("addNewAddress"));
        AddressSheet* sheet = nullptr;
        QVERIFY(world.waitFor([&] { return (sheet = pickerTop<AddressSheet>(world.window())) && testing_support::SandboxScreenWorld::laidOut(sheet); }));
        QLineEdit* field = sheet->form()->field(address_rules::Field::building)->lineEdit();
        // A key sent to the window goes to whichever widget has focus, so without this the chord
        // would not start in a field of the sheet.
        field->setFocus(Qt::MouseFocusReason);
        // As the window system delivers them: to the window, which hands them on.
        QWindow* handle = world.window()->windowHandle();
        // The middle case aims at the field's centre, mapped to window coordinates; the last one
        // at (4, 4), in the window's top left corner and outside the sheet.
        if (how == QLatin1String("chord")) QTest::keyClick(handle, Qt::Key_Left, Qt::AltModifier);
        else if (how == QLatin1String("mouse")) QTest::mouseClick(handle, Qt::BackButton, {}, field->mapTo(world.window(), field->rect().center()));
        else QTest::mouseClick(handle, Qt::BackButton, {}, QPoint(4, 4));
        QVERIFY(world.waitFor([&] { return !pickerTop<AddressSheet>(world.window()); }));
        // One back request may close only the sheet: the picker must still be the top page. The
        // cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(world.navigator().topPage(), static_cast<QWidget*>(picker));
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
    }

    // The edit sheet's delete: nothing without an id, nothing unless confirmed, the server's
    // refusal as a toast with the sheet left open, and a deleted address gone from the list.
    void deleteAddress_data() {
        QTest::addColumn<QString>("id");       // "saved": the first saved address
        QTest::addColumn<QString>("answer");   // the dialog's button; empty: no dialog expected
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no id") << "" << "" << "" << false;
        QTest::newRow("cancelled") << "saved" << "deleteCancel" << "" << false;
        // An id that no saved address has makes the server refuse, which takes the failing path
        // without a fake transport.
        QTest::newRow("refused") << "addr-none" << "deleteConfirm" << "Address not found" << false;
        QTest::newRow("deleted") << "saved" << "deleteConfirm" << "" << true;
    }
    void deleteAddress() {
        QFETCH(QString, id);
        QFETCH(QString, answer);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        testing_support::SandboxScreenWorld world(QStringLiteral("checkout"));
        QVERIFY(world.ready());
        QObject owner;
        auto* store = new SubscriptionStore(&owner);
        usePickerRoutes(world, store);
        world.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(world.window()));
        // No picker is opened in this test, so nothing else has loaded the addresses; the store is
        // filled by hand before a record is taken from it.
        testing_support::awaitTask(store->onGetAllUserAddressApiCall());
        QVERIFY(!store->getAllUserAddress().isEmpty());
        // A copy, so changing its id below leaves the store's own record as it was.
        GetAddressModel record = store->getAllUserAddress().first();
        const QString savedId = record.sId.value_or(QString());
        const qsizetype before = store->getAllUserAddress().size();
        // "saved" keeps the real id, an empty text removes the id altogether, and any other text,
        // here "addr-none", replaces it.
        if (id != QLatin1String("saved")) record.sId = id.isEmpty() ? std::nullopt : std::optional<QString>(id);
        QPointer<QWidget> host(world.window());
        // Started and not awaited, because the task is held up while the sheet is open and the
        // test has to go on to press its buttons. The QPointer turns null if the window is
        // destroyed before the task gets to run.
        startTask(QStringLiteral("test edit sheet"), [host, record]() -> QCoro::Task<void> {
            if (!host) co_return;
            auto shown = checkout::openUpdateAddressSheet(host, record);
            co_await std::move(shown);
        });
        AddressSheet* sheet = nullptr;
        QVERIFY(world.waitFor([&] { return (sheet = pickerTop<AddressSheet>(world.window())) && testing_support::SandboxScreenWorld::laidOut(sheet); }));
        pickerClick(sheet, QStringLiteral("addressFormDelete"));
        // Time for a dialog to appear even where none is expected; without it the row with no id
        // would pass simply by looking too early.
        QTest::qWait(50);
        QWidget* dialog = nullptr;
        for (QWidget* d : world.window()->findChildren<QWidget*>(QStringLiteral("DeleteAddressDialog")))
            if (d->isVisible()) dialog = d;
        if (answer.isEmpty()) {
            QVERIFY(!dialog);
        } else {
            // Where a dialog is expected, 50 ms may have been too short, so the search is repeated
            // until one is visible.
            QVERIFY(world.waitFor([&] {
                for (QWidget* d : world.window()->findChildren<QWidget*>(QStringLiteral("DeleteAddressDialog")))
                    if (d->isVisible()) dialog = d;
                return dialog != nullptr;
            }));
            QVERIFY(dialog->findChildren<KitText*>().size() >= 2);
            pickerClick(dialog, answer);
        }
        if (!toast.isEmpty()) {
            QVERIFY(world.waitFor([&] {
                for (auto* t : BottomToast::visibleToasts(world.window()))
                    if (t->message() == toast) return true;
                return false;
            }));
        }
        if (closes) {
            QVERIFY(world.waitFor([&] { return !pickerTop<AddressSheet>(world.window()); }));
            // Read as soon as the sheet is gone, so the store must have dropped the address before
            // the sheet closes.
            QCOMPARE(store->getAllUserAddress().size(), before - 1);
            for (const GetAddressModel& a : store->getAllUserAddress()) QVERIFY(a.sId != savedId);
        } else {
            // Waits a moment before checking that the sheet is still there, so that a late close
            // is noticed too.
            QTest::qWait(100);
            QVERIFY(pickerTop<AddressSheet>(world.window()));
            // Loads the list again, so the count compared is the server's and not just the store's
            // unchanged copy.
            testing_support::awaitTask(store->onGetAllUserAddressApiCall());
            QCOMPARE(store->getAllUserAddress().size(), before);
        }
        world.navigator().popUntil([](const PageRoutePtr&) { return false; });
        QTest::qWait(30);
    }
};

// The .moc include that follows is needed because a Q_OBJECT class defined in a .cpp has its
// meta-object code generated into that file; the test slots are found through it.
REGISTER_TEST(CheckoutPickersTest);
#include "checkout_pickers_test.moc"
