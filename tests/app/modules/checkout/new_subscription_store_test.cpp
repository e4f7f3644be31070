/*
 * Checks how three checkout stores hold their state when a request succeeds, is refused or never
 * gets through. The tests of coupons, offers and couriers talk to the sandbox server; the later
 * ones put a FakeTransport in front of the same API root and script the replies. Each test first
 * builds a SandboxScreenWorld and skips if it isn't ready, then creates its store, runs the
 * store's tasks through awaitTask and reads the result back from the store's getters. The
 * table-driven tests take one reply per row, so a new server behaviour is usually a new row and
 * not a new test.
 */
#include <QTest>

#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/modules/checkout/store/ordered_book_store.h"
#include "app/modules/checkout/store/subscription_store.h"
#include "app/services/sync/offline_queue.h"
#include "tests/support/fake_transport.h"
#include "tests/app/support/sandbox_screen_world.h"
#include "tests/support/await_task.h"
#include "tests/support/test_registry.h"

using testing_support::awaitTask;
using testing_support::FakeTransport;
using testing_support::SandboxScreenWorld;

namespace {

// Prices go in as JSON strings, not numbers, so the discount checks also depend on the store
// reading text prices.
QList<Json> pricedItems(const QStringList& prices) {
    QList<Json> out;
    for (const QString& p : prices) out.append(Json{{"price", p.toStdString()}});
    return out;
}

// The offer is always a percentage: percentOffer(10) over a single 900 item should give a discount
// of 90.
OfferModel percentOffer(double percent) {
    return OfferModel::fromJson(Json{{"_id", "of-1"}, {"title", "Ten off"}, {"isPercentage", true}, {"discountPercentage", percent}});
}

}  // namespace

// One checkout's store against the sandbox (signed in as the demo student): coupons ("SAVE10"
// and "FLAT200" are the sandbox's), offers, couriers and their exclusions.
class NewSubscriptionStoreTest : public QObject {
    Q_OBJECT
private slots:
    // A coupon and an offer exclude each other; the refused one changes only its error.
    void couponAndOfferExcludeEachOther() {
        // The world is declared before the store, so it is destroyed after it; the store never
        // outlives the environment it talks to.
        SandboxScreenWorld world(QStringLiteral("checkout"));
        if (!world.ready()) QSKIP("the sandbox did not start");
        NewSubscriptionStore store;
        // 500 + 700 = 1200, and the expected 120 is a tenth of that, so the discount is worked out
        // on the sum of the items.
        QVERIFY(awaitTask(store.verifyCoupon(QStringLiteral("SAVE10"), pricedItems({"500", "700"}))));
        QCOMPARE(store.discountAmount(), 120.0);
        QCOMPARE(store.appliedCoupon()->code.value_or(QString()), QStringLiteral("SAVE10"));
        // applyOffer answers at once, with no task to await. These items would give 90, so the
        // unchanged 120 below shows that the refusal left the coupon's discount alone.
        QVERIFY(!store.applyOffer(percentOffer(10), std::nullopt, pricedItems({"900"})));
        QCOMPARE(store.offerError().value_or(QString()), QStringLiteral("Please remove the applied coupon before applying an offer"));
        QVERIFY(!store.appliedOffer());
        QCOMPARE(store.discountAmount(), 120.0);
        // The coupon has to go first: the same offer that was refused above is accepted once
        // nothing else is applied.
        store.clearCoupon();
        QCOMPARE(store.discountAmount(), 0.0);
        QVERIFY(!store.couponError());
        QVERIFY(store.applyOffer(percentOffer(10), std::nullopt, pricedItems({"900"})));
        QCOMPARE(store.discountAmount(), 90.0);
        // The earlier refusal stays until the offer is cleared.
        QVERIFY(store.offerError());
        // The item list is empty because the applied offer alone should decide this; the message
        // checked next tells this refusal from one about the code itself.
        QVERIFY(!awaitTask(store.verifyCoupon(QStringLiteral("FLAT200"), {})));
        QCOMPARE(store.couponError().value_or(QString()), QStringLiteral("Please remove the applied offer before applying a coupon"));
        // The early refusal must not leave the loading flag set, or a screen bound to it would
        // stay busy.
        QVERIFY(!store.isCouponLoading());
        QVERIFY(!store.appliedCoupon());
        QCOMPARE(store.discountAmount(), 90.0);
        // Clearing the offer takes away its discount and the old refusal message together.
        store.clearOffer();
        QVERIFY(!store.offerError());
        QCOMPARE(store.discountAmount(), 0.0);
    }

    // A new check drops the applied coupon before the server answers; a refused code leaves none.
    void newCouponCheckDropsTheOldOne() {
        SandboxScreenWorld world(QStringLiteral("checkout"));
        if (!world.ready()) QSKIP("the sandbox did not start");
        NewSubscriptionStore store;
        // A flat coupon: 200 off a 500 item, not a percentage of it.
        QVERIFY(awaitTask(store.verifyCoupon(QStringLiteral("FLAT200"), pricedItems({"500"}))));
        QCOMPARE(store.discountAmount(), 200.0);
        // The task is kept and not awaited yet, so the next three checks see the store between the
        // call and the reply. They hold only if verifyCoupon sets the loading flag and drops the
        // old coupon before it first gives up control.
        auto check = store.verifyCoupon(QStringLiteral("NOPE"), pricedItems({"500"}));
        QVERIFY(store.isCouponLoading());
        QVERIFY(!store.appliedCoupon());
        QCOMPARE(store.discountAmount(), 0.0);
        // After the refusal FLAT200 must not come back: the discount stays 0 and the store holds
        // only the error.
        QVERIFY(!awaitTask(std::move(check)));
        QCOMPARE(store.couponError().value_or(QString()), QStringLiteral("Invalid coupon"));
        QVERIFY(!store.appliedCoupon());
        QCOMPARE(store.discountAmount(), 0.0);
        QVERIFY(!store.isCouponLoading());
    }

    // Couriers in the reply's order for a served PIN code; none (and no error) for another.
    void serviceability_data() {
        QTest::addColumn<QString>("pincode");
        QTest::addColumn<QStringList>("couriers");
        // The names are compared as a list, so sorting the couriers or dropping one would fail
        // this row.
        QTest::newRow("served") << "695011" << QStringList{"Delhivery Surface", "DTDC Air", "Ekart Logistics"};
        QTest::newRow("not served") << "999999" << QStringList{};
    }
    void serviceability() {
        QFETCH(QString, pincode);
        QFETCH(QStringList, couriers);
        SandboxScreenWorld world(QStringLiteral("checkout"));
        if (!world.ready()) QSKIP("the sandbox did not start");
        NewSubscriptionStore store;
        // Held like the coupon check above, to look at the flags while the request is still out.
        auto check = store.checkServiceability(pincode, 2, 24, 16, 4, 16);
        QVERIFY(store.isServiceabilityLoading());
        QVERIFY(!store.showServiceabilityMessage());
        // The task's result is ignored; the test judges the check by what the store holds
        // afterwards.
        awaitTask(std::move(check));
        QStringList names;
        for (const DeliveryServiceModel& d : store.deliveryServices()) names << d.courierName;
        QCOMPARE(names, couriers);
        // The message flag is set for both rows. With an empty list and no error, it is what tells
        // "no courier serves this PIN code" from "not checked yet".
        QVERIFY(store.showServiceabilityMessage());
        QVERIFY(!store.serviceabilityError());
        QVERIFY(!store.isServiceabilityLoading());
    }

    // The app-wide store: a failed list load empties the list; a failed record load keeps the
    // record it had. The second reply of each row fails.
    void subscriptionStoreKeepsOrEmpties_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("good");
        // The scripted answer travels through the table inside a QVariant and is taken out again
        // with value<FakeTransport::Answer>().
        QTest::addColumn<QVariant>("bad");  // FakeTransport::Answer
        QTest::addColumn<QString>("afterGood");
        QTest::addColumn<QString>("afterBad");
        QTest::newRow("addresses: emptied") << "/getAllUserAddress" << QByteArray(R"([{"_id": "a1", "name": "Asha"}, {"_id": "a2", "name": "Ravi"}])")
                                            << QVariant::fromValue(FakeTransport::Answer::json(404, "{}")) << "a1,a2" << "";
        // Here the second load fails with no HTTP reply at all, and the list is emptied just as it
        // is after the 404 above.
        QTest::newRow("order history: emptied") << "/getAllUserBookOrder" << QByteArray(R"([{"_id": "o1", "status": "placed"}])")
                                                << QVariant::fromValue(FakeTransport::Answer::fail(FakeTransport::Fault::Connection)) << "o1" << "";
        QTest::newRow("payment key: kept") << "/Razorpaykey/getRazorpaykey" << QByteArray(R"({"_id": "k", "razorpayKey": "rzp_test_1"})")
                                           << QVariant::fromValue(FakeTransport::Answer::json(404, "{}")) << "rzp_test_1" << "rzp_test_1";
        // The second reply is a 200, but its discount is the number 15 where the first had the
        // text "10". The record can't be read, so the load counts as failed and "10" stays.
        QTest::newRow("book offer: a number does not read, kept") << "/getBookOffer" << QByteArray(R"({"_id": "b", "discount": "10"})")
                                                                  << QVariant::fromValue(FakeTransport::Answer::json(200, R"({"_id": "b", "discount": 15})"))
                                                                  << "10" << "10";
    }
    void subscriptionStoreKeepsOrEmpties() {
        QFETCH(QString, path);
        QFETCH(QByteArray, good);
        QFETCH(QVariant, bad);
        QFETCH(QString, afterGood);
        QFETCH(QString, afterBad);
        SandboxScreenWorld world(QStringLiteral("checkout"));
        if (!world.ready()) QSKIP("the sandbox did not start");
        const QString root = world.apiRoot().path();
        FakeTransport fake;
        // The paths begin with a slash, so a trailing one on the root is cut; otherwise the
        // address would hold "//" and not match the request. The two answers are served in order,
        // the good one first.
        fake.on("GET", (root.endsWith('/') ? root.chopped(1) : root) + path, {FakeTransport::Answer::json(200, good), bad.value<FakeTransport::Answer>()});
        SubscriptionStore store;
        // Payment details are the fallthrough case: a row with a new path needs its own branch
        // here, or it would load the payment key instead.
        const auto run = [&] {
            if (path == QLatin1String("/getAllUserAddress")) return awaitTask(store.onGetAllUserAddressApiCall());
            if (path == QLatin1String("/getAllUserBookOrder")) return awaitTask(store.onGetUserAllOrderHistory());
            if (path == QLatin1String("/getBookOffer")) return awaitTask(store.onGetBookOffer());
            awaitTask(store.onGetPaymentDetails());
        };
        // Gathers what all four loads can fill into one text, such as "a1,a2". Since a row runs
        // just one kind of load, anything from another kind would show up here and fail the
        // comparison.
        const auto shown = [&] {
            QStringList out;
            for (const GetAddressModel& a : store.getAllUserAddress()) out << a.sId.value_or(QString());
            for (const GetAllUserOrderModel& o : store.orderUserHistory()) out << o.sId.value_or(QString());
            if (store.paymentDetails()) out << store.paymentDetails()->razorpayKey.value_or(QString());
            if (store.bookOffer()) out << store.bookOffer()->discount.value_or(QString());
            return out.join(',');
        };
        run();
        QCOMPARE(shown(), afterGood);
        QVERIFY(!store.isLoading());
        // The same store is loaded again, so what it shows now depends on how it treats the data
        // from the first run.
        run();
        QCOMPARE(shown(), afterBad);
        QVERIFY(!store.isLoading());
    }

    // A paid order's rows through the app-wide store, by the server's reply: created, refused
    // (raised to the caller with the server's reason) or kept in the offline queue; the shared
    // loading flag is set while the rows are out and cleared on every path.
    void purchaseBooksByReply_data() {
        QTest::addColumn<QVariant>("reply");  // FakeTransport::Answer
        QTest::addColumn<QString>("ended");   // "created", "pending" or the raised reason
        QTest::addColumn<int>("queued");
        QTest::newRow("created") << QVariant::fromValue(FakeTransport::Answer::json(201, R"([{"_id": "bo1"}])")) << "created" << 0;
        // A 402 is a final answer: its message reaches the caller as the error text and nothing is
        // queued.
        QTest::newRow("refused") << QVariant::fromValue(FakeTransport::Answer::json(402, R"({"message": "Payment not verified for this order"})"))
                                 << "Payment not verified for this order" << 0;
        // A 503 is handled like a lost connection: the order isn't refused but waits in the queue,
        // so the outcome is pending with one entry.
        QTest::newRow("server down: kept") << QVariant::fromValue(FakeTransport::Answer::json(503, "{}")) << "pending" << 1;
        QTest::newRow("no reply: kept") << QVariant::fromValue(FakeTransport::Answer::fail(FakeTransport::Fault::Connection)) << "pending" << 1;
    }
    void purchaseBooksByReply() {
        QFETCH(QVariant, reply);
        QFETCH(QString, ended);
        QFETCH(int, queued);
        SandboxScreenWorld world(QStringLiteral("checkout"));
        if (!world.ready()) QSKIP("the sandbox did not start");
        // The queue is a single shared instance, so entries from an earlier row would spoil the
        // count. It is emptied here as well as at the end because a failed check returns early and
        // skips the last line.
        OfflineQueue::instance().resetForTesting();
        const QString root = world.apiRoot().path();
        FakeTransport fake;
        fake.on("POST", (root.endsWith('/') ? root.chopped(1) : root) + QStringLiteral("/createBookOrderV2"), {reply.value<FakeTransport::Answer>()});
        SubscriptionStore store;
        QList<bool> loading;
        // Connected before the purchase starts, so the first change to true is recorded too.
        connect(&store, &SubscriptionStore::isLoadingChanged, this, [&](bool on) { loading << on; });
        QString got;
        try {
            const BookOrderOutcome outcome = awaitTask(store.onPurchaseBooks({Json{{"Address_id", "a1"}, {"units", 1}}}, QStringLiteral("order_1")));
            // A refusal is expected as a thrown CheckoutApiError. If one came back as an ordinary
            // outcome, this third text would match no row and the test would fail.
            got = outcome.state == BookOrderOutcome::State::created ? QStringLiteral("created")
                  : outcome.state == BookOrderOutcome::State::pending ? QStringLiteral("pending")
                                                                      : QStringLiteral("refused, not raised");
        } catch (const CheckoutApiError& e) {
            got = e.message();
        }
        QCOMPARE(got, ended);
        // Exactly one rise and one fall, also when the purchase throws: the flag is neither left
        // set nor toggled twice.
        QCOMPARE(loading, (QList<bool>{true, false}));
        QCOMPARE(OfflineQueue::instance().pendingCount(), queued);
        OfflineQueue::instance().resetForTesting();
    }

    // The ordered books after a first good load of two, by what the second reply is.
    void orderedBooksSecondLoad_data() {
        QTest::addColumn<QVariant>("second");  // FakeTransport::Answer
        QTest::addColumn<QString>("error");     // "-": none
        QTest::addColumn<QStringList>("books");
        const QStringList kept{"o1", "o2"};
        QTest::newRow("a new list") << QVariant::fromValue(FakeTransport::Answer::json(200, R"([{"id": "o3"}])")) << "-" << QStringList{"o3"};
        QTest::newRow("server error: kept") << QVariant::fromValue(FakeTransport::Answer::json(500, "{}")) << "Server error occurred" << kept;
        QTest::newRow("refused: kept") << QVariant::fromValue(FakeTransport::Answer::json(403, "{}")) << "Failed to fetch ordered books" << kept;
        // The reply is valid JSON but an object, which is noticed before the old books are
        // touched, so they stay.
        QTest::newRow("not a list: kept") << QVariant::fromValue(FakeTransport::Answer::json(200, R"({"id": "o3"})")) << "Failed to parse ordered books: the reply is not a list"
                                          << kept;
        // The outer list is fine and only a row is bad, so here the old books are gone, and the
        // readable "o3" isn't kept either. "prefix" tells the test to compare just the start of
        // the error, since the rest depends on the parser.
        QTest::newRow("a row that is not an object: emptied") << QVariant::fromValue(FakeTransport::Answer::json(200, R"([{"id": "o3"}, 4])")) << "prefix"
                                                             << QStringList{};
    }
    void orderedBooksSecondLoad() {
        QFETCH(QVariant, second);
        QFETCH(QString, error);
        QFETCH(QStringList, books);
        SandboxScreenWorld world(QStringLiteral("checkout"));
        if (!world.ready()) QSKIP("the sandbox did not start");
        const QString root = world.apiRoot().path();
        FakeTransport fake;
        fake.on("GET", (root.endsWith('/') ? root.chopped(1) : root) + QStringLiteral("/getAllUserBook"),
                {FakeTransport::Answer::json(200, R"([{"id": "o1", "bookName": "A"}, {"id": "o2"}])"), second.value<FakeTransport::Answer>()});
        OrderedBookStore store;
        // The first load has to leave two books and no error; otherwise "kept" and "emptied" after
        // the second load would prove nothing.
        awaitTask(store.getAllUserBooks());
        QCOMPARE(store.orderedBooks().size(), 2);
        QVERIFY(!store.error());
        awaitTask(store.getAllUserBooks());
        QStringList ids;
        for (const OrderedBookModel& b : store.orderedBooks()) ids << b.id.value_or(QString());
        QCOMPARE(ids, books);
        // A missing error reads as "-", the same mark the table uses, so one comparison covers
        // both the rows with an error and the one without.
        if (error == QLatin1String("prefix")) QVERIFY(store.error().value_or(QString()).startsWith(QStringLiteral("Failed to parse ordered books: ")));
        else QCOMPARE(store.error().value_or(QStringLiteral("-")), error);
        QVERIFY(!store.isLoading());
    }
};

// The class has Q_OBJECT inside a .cpp file, so the .moc include that follows is needed for its
// meta-object code and must stay below the class.
REGISTER_TEST(NewSubscriptionStoreTest);
#include "new_subscription_store_test.moc"
