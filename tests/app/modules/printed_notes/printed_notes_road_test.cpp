/*
 * Walks the printed notes shop through its real routes against a sandbox server, clicking the
 * controls a student would use and taking a picture at each stage. A stub gateway plugin replaces
 * the payment page: it marks the order paid on the server and then reports success. Routes opened
 * on the way are recorded by the world, so a hand-over can be checked by name and arguments.
 * Navigation, replies and redraws happen on later turns of the event loop, hence the wait before
 * nearly every step. Each test runs once in light and once in dark.
 */
#include <QLineEdit>
#include <QTest>

#include "app/core/app_scope.h"
#include "app/core/module_registry.h"
#include "app/core/task_starter.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/modules/checkout/checkout.h"
#include "app/modules/printed_notes/store/shop_metatypes.h"
#include "app/modules/printed_notes/view/book_list_screen.h"
#include "app/modules/printed_notes/view/hardcopy_details_screen.h"
#include "app/modules/printed_notes/view/volume_pages.h"
#include "app/modules/printed_notes/view/hard_copy_address_detail_screen.h"
#include "app/modules/printed_notes/view/hardcopy_catalogue_screen.h"
#include "app/modules/printed_notes/view/hardcopy_checkout_screen.h"
#include "app/modules/printed_notes/view/hardcopy_showcase_screen.h"
#include "app/modules/printed_notes/view/my_orders_screen.h"
#include "app/modules/printed_notes/view/purchase_hardcopy_screen.h"
#include "app/modules/printed_notes/view/shop_parts.h"
#include "app/modules/printed_notes/view/track_order_screen.h"
#include "app/modules/printed_notes/view/volume_flipbook_viewer.h"
#include "app/services/community/ui_cards_service.h"
#include "app/services/storage/preferences.h"
#include "app/shell/navigator.h"
#include "app/widgets/kit_text.h"
#include "app/widgets/rounded_box.h"
#include "app/widgets/kit_text_field.h"
#include "app/widgets/sheet_parts.h"
#include "app/widgets/shared_views/empty_state.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

namespace printed_notes_module {
// Declared by hand so the tests can call the module's registration. The signature has to match the
// definition; a difference shows up only when linking.
void registerModule(ModuleRegistry& registry);
}

namespace {

// The gateway's page as the road uses it: paying marks the server's gateway order paid (the
// sandbox's stand-in for the page) and reports the payment to the hand-over.
class RoadGateway : public RazorpayCheckoutPlugin {
public:
    // Static because the plugin object is made by the factory and the test holds no pointer to it.
    // The list therefore survives from one data row to the next and is cleared at the start of
    // road().
    static inline QStringList opened;
    // When set, the page reports this gateway order instead of the one it was opened for.
    static inline QString reportOrder;
    // Notes the order and returns at once; the payment runs as a task and reports back later, from
    // the event loop.
    void open(const Json& options) override {
        const QString order = QString::fromStdString(options.value("order_id", std::string()));
        opened << order;
        startTask(QStringLiteral("road gateway"), pay(order));
    }

private:
    // The order is taken by value, so the coroutine keeps its own copy after open() has returned.
    QCoro::Task<void> pay(QString order) {
        HttpRequest request;
        request.method = "POST";
        // Only the host part of the API address is wanted: setPath() replaces the whole path and
        // keeps scheme, host and port.
        QUrl url(EndPoints::api(QString()));
        url.setPath(QStringLiteral("/__sandbox/printed-notes/pay"));
        request.url = url;
        request.headers = HttpHeaders{{"Content-Type", "application/json"}};
        request.body = QByteArray::fromStdString(Json{{"razorpay_order_id", order.toStdString()}}.dump());
        HttpTransport* client = &HttpTransport::current();
        // The lambda captures the client pointer and the request by value, so it does not depend
        // on this coroutine's locals.
        auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, 10000);
        const HttpReply reply = co_await std::move(call);
        const Json body = json_kit::parse(reply.body);
        // Success is reported only after the server has answered, so by then its side of the
        // payment has been handled. With reportOrder set, the payment was made for one order and
        // is reported for another.
        emitSuccess(GatewayPaymentSuccess{QString::fromStdString(body.value("razorpay_payment_id", std::string())),
                                          reportOrder.isEmpty() ? order : reportOrder, QStringLiteral("sig")});
    }
};

// isVisibleTo() the window asks whether a widget would show if its window did. That leaves out
// controls on covered or hidden pages without requiring the window itself to be on screen.
template <class T>
QList<T*> visible(QWidget* root, const QString& name = QString()) {
    QList<T*> out;
    for (T* w : root->findChildren<T*>(name))
        if (w->isVisibleTo(root->window())) out << w;
    return out;
}

// Null as long as no visible label has the name, which lets a wait poll on it until the label is
// drawn.
KitText* textNamed(QWidget* root, const QString& name) {
    const QList<KitText*> all = visible<KitText>(root, name);
    return all.isEmpty() ? nullptr : all.first();
}

// Looks at the topmost page only, first the page itself and then its children, and gives null when
// neither is a T. A page that is still in the stack but covered is not found, so this also tells
// whether a navigation has finished.
template <class T>
T* top(testing_support::SandboxScreenWorld& world) {
    return qobject_cast<T*>(world.navigator().topPage()) ? qobject_cast<T*>(world.navigator().topPage())
                                                        : world.navigator().topPage() ? world.navigator().topPage()->findChild<T*>() : nullptr;
}

// Callers pass value(0) of a list, which is null when the list is empty. QVERIFY then records the
// failure and returns from this helper only, not from the test that called it.
void click(QAbstractButton* b) {
    QVERIFY(b);
    // Pages rebuilt a moment ago show their new controls on the next turn of the event loop.
    testing_support::SandboxScreenWorld::waitFor([b] { return b->isVisible(); }, 2000);
    // click() works on an enabled button even if it is not visible, so the step goes on when the
    // wait above runs out.
    b->click();
}

}  // namespace

// The whole road against the sandbox: from "My Orders" (empty for the demo student) into the
// catalogue, a product page and its sample pages, the checkout with two copies of one book and
// one of another, a coupon, the payment, the receipt, the orders and the tracking page; then the
// older shop from its book list to the confirmation and its recorded order. Light and dark.
class PrintedNotesRoadTest : public QObject {
    Q_OBJECT
private slots:
    // Also supplies the data rows of the other two tests.
    void road_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void road() {
        QFETCH(bool, dark);
        // Added to each picture's name so the dark run does not overwrite the light one.
        const QString tone = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        testing_support::SandboxScreenWorld world(QStringLiteral("printed_notes"), dark, {1000, 900});
        QVERIFY(world.ready());
        QObject owner;
        // Services go into the scope before any route is opened, because pages look them up there,
        // as the find<SubscriptionStore>() call in olderPages() does.
        world.scope()->provideInstance<HardcopyShowcaseService>(QStringLiteral("HardcopyShowcaseService"), new HardcopyShowcaseService(PlatformHttp(), &owner));
        world.scope()->provideInstance<SubscriptionStore>(QStringLiteral("SubscriptionStore"), new SubscriptionStore(&owner));
        RoadGateway::opened.clear();
        // Has to be in place before the first payment, which asks this factory for its plugin.
        RazorpayPayment::setPluginFactory([] { return std::make_unique<RoadGateway>(); });
        StartupSteps steps;
        // The registry collects the module's routes, and useRoutes() hands them to the world.
        // Without that, opening a page by name would find nothing of this module.
        ModuleRegistry registry(steps);
        printed_notes_module::registerModule(registry);
        world.useRoutes(registry.routes());

        // No orders yet: the empty state leads to the catalogue.
        world.open(QStringLiteral("myOrders"));
        auto* orders = top<MyOrdersScreen>(world);
        QVERIFY(orders);
        QVERIFY(world.waitFor([&] { return !orders->loading(); }));
        // Meaningful only after loading has ended: before that, no error could also mean no answer
        // yet.
        QVERIFY(!orders->error());
        QVERIFY(world.waitFor([&] { return textNamed(orders, QStringLiteral("noOrders")) != nullptr; }));
        QVERIFY(world.shot(QStringLiteral("orders_empty") + tone));
        click(visible<sheet_parts::CtaButton>(orders, QStringLiteral("browseNotes")).value(0));
        QVERIFY(world.waitFor([&] { return top<HardcopyCatalogueScreen>(world) != nullptr; }));
        auto* catalogue = top<HardcopyCatalogueScreen>(world);
        // Waits for the four entries as well as the end of loading, since the steps below take the
        // first one.
        QVERIFY(world.waitFor([&] { return !catalogue->loading() && catalogue->entries().size() == 4; }));
        QVERIFY(catalogue->entries().first().showcase.has_value());
        QCOMPARE(catalogue->entries().first().effectivePrice(), qint64(1499));
        QVERIFY(world.shot(QStringLiteral("catalogue") + tone));

        // The product page of the first book, and its first volume's sample pages.
        click(visible<ShopCard>(catalogue, QStringLiteral("catalogueRow")).value(0));
        QVERIFY(world.waitFor([&] { return top<HardcopyShowcaseScreen>(world) != nullptr; }));
        auto* showcase = top<HardcopyShowcaseScreen>(world);
        QVERIFY(world.waitFor([&] { return !showcase->loading(); }));
        QVERIFY(showcase->showcase());
        QCOMPARE(showcase->showcase()->volumes.size(), 2);
        QVERIFY(world.shot(QStringLiteral("showcase") + tone));
        click(visible<ShopCard>(showcase, QStringLiteral("volumeCard")).value(0));
        QVERIFY(world.waitFor([&] { return top<VolumeFlipbookViewer>(world) != nullptr; }));
        auto* flip = top<VolumeFlipbookViewer>(world);
        QCOMPARE(flip->state().limit, qint64(6));
        // The page on show is already counted: with a limit of 6, page 1 leaves 6 - 1 = 5.
        QCOMPARE(textNamed(flip, QStringLiteral("previewStatus"))->text(), QStringLiteral("Sample preview · 5 pages left"));
        // These two calls stand in for the document view: ten pages are loaded, four more than the
        // sample allows, and then page 9 is reported.
        flip->documentLoaded(10);
        flip->pageReported(9);  // past the limit: the viewer is sent back, the page stays within it
        QVERIFY(flip->state().currentPage <= 6);
        QVERIFY(world.shot(QStringLiteral("flipbook") + tone));
        world.back();
        // Compares pointers, not just types: going back has to uncover the same page object. The
        // catalogue is checked the same way below, and its pointer is used again after that.
        QVERIFY(world.waitFor([&] { return top<HardcopyShowcaseScreen>(world) == showcase; }));
        world.back();

        // Two books into the cart, then the checkout.
        QVERIFY(world.waitFor([&] { return top<HardcopyCatalogueScreen>(world) == catalogue; }));
        catalogue->toggleCart(QStringLiteral("book-card"));
        catalogue->toggleCart(QStringLiteral("book-neph"));
        QVERIFY(world.waitFor([&] { return textNamed(catalogue, QStringLiteral("cartLine")) != nullptr; }));
        // One copy of each: 1499 + 1299 = 2798.
        QCOMPARE(textNamed(catalogue, QStringLiteral("cartLine"))->text(), QStringLiteral("2 books · ₹2,798"));
        click(visible<ShopCard>(catalogue, QStringLiteral("cartBar")).value(0));
        QVERIFY(world.waitFor([&] { return top<HardcopyCheckoutScreen>(world) != nullptr; }));
        auto* checkout = top<HardcopyCheckoutScreen>(world);
        HardcopyCheckoutStore* store = checkout->store();
        // No step here picks an address. The store settles on one by itself, and the test waits
        // for it before going on to pay.
        QVERIFY(world.waitFor([&] { return store->addressId().has_value(); }));
        store->stepQuantity(0, 1);
        QCOMPARE(store->totals().subtotal, qint64(1499 * 2 + 1299));

        // A coupon the server refuses shows its reason; a good one takes 10 % off.
        KitTextField* field = nullptr;
        // The lookup is part of the condition, so field is set as soon as the first visible text
        // field of the checkout appears.
        QVERIFY(world.waitFor([&] { return (field = visible<KitTextField>(checkout).value(0)) != nullptr; }));
        field->lineEdit()->setText(QStringLiteral("summer24"));
        click(visible<sheet_parts::CtaButton>(checkout, QStringLiteral("applyCoupon")).value(0));
        QVERIFY(world.waitFor([&] { return store->couponError().has_value(); }));
        QCOMPARE(*store->couponError(), QStringLiteral("This coupon has expired."));
        // Looked up again, because the refusal may have rebuilt the form and left the earlier
        // pointer dangling.
        QVERIFY(world.waitFor([&] { return (field = visible<KitTextField>(checkout).value(0)) != nullptr; }));
        field->lineEdit()->setText(QStringLiteral("notes10"));
        click(visible<sheet_parts::CtaButton>(checkout, QStringLiteral("applyCoupon")).value(0));
        QVERIFY(world.waitFor([&] { return store->discount() > 0; }));
        // Typed in small letters, applied in capitals.
        QCOMPARE(store->appliedCode(), QStringLiteral("NOTES10"));
        // Integer division cuts the discount in whole rupees: 4297 / 10 = 429, not 430.
        QCOMPARE(store->discount(), qint64((1499 * 2 + 1299) / 10));
        QVERIFY(world.shot(QStringLiteral("checkout") + tone));

        // Pay: the server prices the cart (two copies), the gateway page pays, the orders are
        // created and the receipt replaces the checkout.
        click(visible<sheet_parts::CtaButton>(checkout, QStringLiteral("payButton")).value(0));
        // The recorded route is polled rather than the top page. The limit is longer than for
        // other steps, as this one covers pricing, payment and the creation of the orders.
        QVERIFY(world.waitFor([&] {
            return !world.opened.isEmpty() && world.opened.last().first == QStringLiteral("paymentsuccessv2");
        }, 15000));
        // One press of the button may open the gateway only once.
        QCOMPARE(RoadGateway::opened.size(), 1);
        const QVariantMap receipt = world.opened.last().second;
        // The amount is the discounted total, 4297 - 429 = 3868. A receipt with 4297 would mean
        // the coupon was lost on the way to the server.
        QCOMPARE(receipt.value(QStringLiteral("amount")).toLongLong(), qint64(4297 - 429));
        QCOMPARE(receipt.value(QStringLiteral("razorpay_order_id")).toString(), RoadGateway::opened.first());

        // The orders, newest first, and the tracking page of one of them.
        world.open(QStringLiteral("myOrders"));
        auto* after = top<MyOrdersScreen>(world);
        // Two orders for three copies: the checkout makes one order for each book and keeps the
        // number of copies in its quantity.
        QVERIFY(world.waitFor([&] { return !after->loading() && after->orders().size() == 2; }));
        QVERIFY(world.shot(QStringLiteral("orders") + tone));
        qint64 copies = 0;
        // A missing quantity counts as 0, so an order that lost it makes the sum fall short of 3.
        for (const BookOrderRow& o : after->orders()) copies += o.source.quantity.value_or(0);
        QCOMPARE(copies, qint64(3));
        click(visible<ShopCard>(after, QStringLiteral("orderRow")).value(0));
        QVERIFY(world.waitFor([&] { return top<TrackOrderScreen>(world) != nullptr; }));
        auto* track = top<TrackOrderScreen>(world);
        QVERIFY(world.waitFor([&] { return track->store()->order().has_value(); }));
        // A second wait, because the order can be in the store before its status has been drawn.
        QVERIFY(world.waitFor([&] { return textNamed(track, QStringLiteral("courierStatus")) != nullptr; }));
        QVERIFY(world.shot(QStringLiteral("tracking") + tone));

        // The older shop: two copies of one book from the book list, the address step and the
        // confirmation; the order is recorded for the paid gateway order and the result opens.
        Preferences::instance().setBool(QStringLiteral("isloggedInEmail"), true);
        world.open(QStringLiteral("booklistscreen"));
        auto* list = top<BookListScreen>(world);
        QVERIFY(list);
        // The tiles have to be there first, as addBook() takes a position in the loaded list.
        QVERIFY(world.waitFor([&] { return visible<RoundedBox>(list, QStringLiteral("bookTile")).size() == 4; }));
        list->addBook(0);
        list->addBook(0);
        // Two copies with a tenth off, multiplied before dividing: 1899 * 2 * 9 = 34182, and 34182
        // / 10 = 3418. The same figure has to come back in the payment result below.
        QCOMPARE(list->cart().shownTotal(), qint64(1899 * 2 * 9 / 10));
        QVERIFY(world.shot(QStringLiteral("book_list") + tone));
        click(visible<sheet_parts::CtaButton>(list, QStringLiteral("purchaseNow")).value(0));
        QVERIFY(world.waitFor([&] { return top<HardCopyAddressDetailScreen>(world) != nullptr; }));
        auto* address = top<HardCopyAddressDetailScreen>(world);
        QVERIFY(world.waitFor([&] { return !visible<ShopCard>(address, QStringLiteral("addressCard")).isEmpty(); }));
        QVERIFY(world.shot(QStringLiteral("address_step") + tone));
        click(visible<sheet_parts::CtaButton>(address, QStringLiteral("selectAddress")).value(0));
        ConfirmHardCopyPurchaseSheet* confirm = nullptr;
        // The sheet is searched from the window down, since it is laid over the address page and
        // is not itself the top page.
        QVERIFY(world.waitFor([&] { return (confirm = world.window()->findChild<ConfirmHardCopyPurchaseSheet*>()) != nullptr; }));
        QVERIFY(confirm->signedIn());
        QVERIFY(world.waitFor([&] { return textNamed(confirm, QStringLiteral("lineQty")) != nullptr; }));
        // Adding the same book twice gives one line with a quantity, not two lines.
        QCOMPARE(textNamed(confirm, QStringLiteral("lineQty"))->text(), QStringLiteral("Qty × 2"));
        QVERIFY(world.shot(QStringLiteral("confirmation") + tone));
        // A success naming another gateway order (a forged or replayed return) records nothing
        // and says so; the next real payment goes through.
        RoadGateway::reportOrder = QStringLiteral("order_FORGED");
        click(visible<sheet_parts::CtaButton>(confirm, QStringLiteral("purchaseNow")).value(0));
        QVERIFY(world.waitFor([&] { return confirm->notice() == QStringLiteral("The payment could not be confirmed for this order."); }, 15000));
        // Checked after the notice has appeared, when the refused payment has run its course; any
        // earlier, the check would pass simply because nothing had happened yet.
        QVERIFY(world.opened.isEmpty() || world.opened.last().first != QStringLiteral("paymentstatus"));
        // Being static, the value would otherwise also spoil the next payment and the dark run.
        RoadGateway::reportOrder.clear();
        click(visible<sheet_parts::CtaButton>(confirm, QStringLiteral("purchaseNow")).value(0));
        QVERIFY(world.waitFor([&] {
            return !world.opened.isEmpty() && world.opened.last().first == QStringLiteral("paymentstatus");
        }, 15000));
        QCOMPARE(world.opened.last().second.value(QStringLiteral("amount")).toLongLong(), qint64(3418));
        world.open(QStringLiteral("myOrders"));
        auto* finalOrders = top<MyOrdersScreen>(world);
        // The older purchase adds two rows to the checkout's two. A row left behind by the refused
        // payment would push the count past four.
        QVERIFY(world.waitFor([&] { return !finalOrders->loading() && finalOrders->orders().size() == 4; }));
        // The payment plugin and its factory are shared by the whole process, so both are reset to
        // keep later tests from being given the stub gateway.
        RazorpayPayment::dispose();
        RazorpayPayment::setPluginFactory({});
    }

    // A catalogue that could not be loaded leaves the older list empty: a book icon, the heading
    // "No hardcopy notes available" over the line that says when to look again, and no total.
    void bookListEmpty_data() { road_data(); }
    void bookListEmpty() {
        QFETCH(bool, dark);
        testing_support::SandboxScreenWorld world(QStringLiteral("printed_notes"), dark, {1000, 900});
        QVERIFY(world.ready());
        QObject owner;
        world.scope()->provideInstance<SubscriptionStore>(QStringLiteral("SubscriptionStore"), new SubscriptionStore(&owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        printed_notes_module::registerModule(registry);
        world.useRoutes(registry.routes());
        // Set before the page opens, so that its first request for the books already meets the
        // failure.
        world.fault(QStringLiteral("/Book/getAll"), "502");
        world.open(QStringLiteral("booklistscreen"));
        auto* list = top<BookListScreen>(world);
        QVERIFY(list);
        EmptyState* empty = nullptr;
        QVERIFY(world.waitFor([&] { return (empty = visible<EmptyState>(list).value(0)) != nullptr; }));
        QCOMPARE(empty->title(), QStringLiteral("No hardcopy notes available"));
        QCOMPARE(empty->message(), QStringLiteral("Check back later for new releases."));
        // The heading stands over the line, in a heavier and larger type.
        KitText* heading = nullptr;
        KitText* line = nullptr;
        // The two labels are told apart by their text, which the comparisons above have just
        // confirmed.
        for (KitText* t : visible<KitText>(empty)) {
            if (t->text() == empty->title()) heading = t;
            if (t->text() == empty->message()) line = t;
        }
        QVERIFY(heading && line);
        // mapTo() brings both labels into the coordinates of the empty state, as they need not
        // share a parent. The heading's lower edge may touch the line but not overlap it.
        QVERIFY(heading->mapTo(empty, QPoint()).y() + heading->height() <= line->mapTo(empty, QPoint()).y());
        // Either difference is enough: a larger size or a heavier weight.
        QVERIFY(heading->textStyle().size() > line->textStyle().size() || heading->textStyle().font.weight() > line->textStyle().font.weight());
        QVERIFY(visible<RoundedBox>(list, QStringLiteral("bookTile")).isEmpty());
        QVERIFY(world.shot(QStringLiteral("book_list_empty") + (dark ? QStringLiteral("_dark") : QStringLiteral("_light"))));
        // Lifts the failure so that requests made after this point are answered normally again.
        world.clearFaults();
    }

    // The older grid, a book's details, a volume's index, a chapter page and the older book
    // record, with the hand-over each makes.
    void olderPages_data() { road_data(); }
    void olderPages() {
        QFETCH(bool, dark);
        const QString tone = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        testing_support::SandboxScreenWorld world(QStringLiteral("printed_notes"), dark, {1000, 900});
        QVERIFY(world.ready());
        QObject owner;
        world.scope()->provideInstance<SubscriptionStore>(QStringLiteral("SubscriptionStore"), new SubscriptionStore(&owner));
        StartupSteps steps;
        ModuleRegistry registry(steps);
        printed_notes_module::registerModule(registry);
        world.useRoutes(registry.routes());
        world.open(QStringLiteral("purchasehardcopy"));
        auto* grid = top<PurchaseHardcopyScreen>(world);
        QVERIFY(grid);
        // Both conditions matter: the books are picked by position below, and the first one is
        // passed on to the details page.
        QVERIFY(world.waitFor([&] { return !grid->store()->isLoading() && grid->store()->books().size() == 4; }));
        // "View More Books" leads to the full list of the same shop, by keyboard too.
        auto* more = visible<sheet_parts::CtaButton>(grid, QStringLiteral("viewMoreBooks")).value(0);
        QVERIFY(more);
        QCOMPARE(more->accessibleName(), QStringLiteral("View More Books"));
        more->setFocus();
        QTest::keyClick(more, Qt::Key_Return);
        QVERIFY(world.waitFor([&] { return top<BookListScreen>(world) != nullptr; }));
        auto* fullList = top<BookListScreen>(world);
        QVERIFY(world.waitFor([&] { return visible<QWidget>(fullList, QStringLiteral("bookTile")).size() == 4; }));
        world.navigator().pop();
        // Has to be the same grid object, because its store and its scope are used until the end
        // of the test.
        QVERIFY(world.waitFor([&] { return top<PurchaseHardcopyScreen>(world) == grid; }));
        grid->toggle(0);
        grid->toggle(1);
        QVERIFY(world.waitFor([&] { return textNamed(grid, QStringLiteral("trayTotal")) != nullptr; }));
        // The full prices are added, 1899 + 1599 = 3498, without the tenth that the book list
        // takes off.
        QCOMPARE(grid->handOver().value(QStringLiteral("totalPrice")).toLongLong(), qint64(1899 + 1599));
        QVERIFY(world.shot(QStringLiteral("older_grid") + tone));
        click(visible<sheet_parts::CtaButton>(grid, QStringLiteral("continue")).value(0));
        // Only the recorded name and arguments are checked, not the page they lead to.
        QVERIFY(world.waitFor([&] { return !world.opened.isEmpty() && world.opened.last().first == QStringLiteral("newcheckoutplan"); }));
        QCOMPARE(world.opened.last().second.value(QStringLiteral("books")).toList().size(), 2);

        // This route takes the book itself as its argument, wrapped in a QVariant, while the older
        // record's route further down expects a map with the book under "bookDetails".
        world.open(QStringLiteral("hardcopydetails"), QVariant::fromValue(grid->store()->books().first()));
        auto* details = top<HardcopyDetailsScreen>(world);
        QVERIFY(details);
        QVERIFY(world.waitFor([&] { return textNamed(details, QStringLiteral("saving")) != nullptr; }));
        // At a price of 1899, a saving of 400 means a combo price of 1499.
        QCOMPARE(textNamed(details, QStringLiteral("saving"))->text(), QStringLiteral("Save ₹400"));
        QVERIFY(world.shot(QStringLiteral("older_details") + tone));
        click(visible<sheet_parts::CtaButton>(details, QStringLiteral("viewIndex")).value(0));
        QVERIFY(world.waitFor([&] { return top<VolumeIndexScreen>(world) != nullptr; }));
        auto* index = top<VolumeIndexScreen>(world);
        QVERIFY(world.waitFor([&] { return !visible<ShopCard>(index, QStringLiteral("chapterRow")).isEmpty(); }));
        QVERIFY(world.shot(QStringLiteral("volume_index") + tone));
        click(visible<ShopCard>(index, QStringLiteral("chapterRow")).value(0));
        QVERIFY(world.waitFor([&] { return top<ChapterDetailsScreen>(world) != nullptr; }));
        auto* chapter = top<ChapterDetailsScreen>(world);
        chapter->zoomIn();
        // One step from the starting zoom of 1.0.
        QCOMPARE(chapter->zoom(), 1.25);
        QVERIFY(world.shot(QStringLiteral("chapter") + tone));

        // Found through the grid's scope, so this is the very store provided at the top of the
        // test.
        auto* subs = AppScope::find<SubscriptionStore>(grid);
        // Runs the call to its end before going on; until then the list of older records could
        // still be empty.
        testing_support::awaitTask(subs->onGetAllBookApiCall());
        QVERIFY(!subs->getAllhardCopy().isEmpty());
        world.open(QStringLiteral("viewhardcopynotedetails"), QVariantMap{{QStringLiteral("bookDetails"), QVariant::fromValue(subs->getAllhardCopy().first())}});
        // Tests the top page for null before searching it, since textNamed() uses its root without
        // asking.
        QVERIFY(world.waitFor([&] { return world.navigator().topPage() && textNamed(world.navigator().topPage(), QStringLiteral("overviewHeading")) != nullptr; }));
        // The number counts the entries of the record's overview, as in the heading that
        // olderRecord() checks.
        QCOMPARE(textNamed(world.navigator().topPage(), QStringLiteral("overviewHeading"))->text(), QStringLiteral("Notes Overview (4 volumes)"));
        QVERIFY(world.shot(QStringLiteral("older_record") + tone));
    }
};

REGISTER_TEST(PrintedNotesRoadTest);
#include "printed_notes_road_test.moc"
