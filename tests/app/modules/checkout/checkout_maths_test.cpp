/*
 * Checks the arithmetic of the checkout: discounts, the amount to pay, the order rows, the parcel
 * and the texts for money and addresses. Most cases are table rows that carry JSON as text, which
 * the test parses and hands to the function with plain values. The functions build on each other
 * in use, as a discount worked out from a coupon or an offer is an input of both the payable
 * amount and the order rows. The tests keep no state between them, so their order does not matter.
 */
#include <QTest>

#include "app/modules/checkout/store/checkout_maths.h"
#include "app/modules/checkout/store/new_subscription_store.h"
#include "app/modules/checkout/view/new_checkout_plan.h"
#include "tests/support/test_registry.h"

namespace {
// For JSON written as a literal inside a test; JSON from a table row is a QString and is parsed
// from its UTF-8 bytes instead.
inline Json jsonMaths(const char* text) { return json_kit::parse(std::string(text)); }
}  // namespace

using namespace checkout_maths;

namespace {
// Price and weight are stored as text, so the code under test has to read numbers out of strings.
// Without a weight the key is absent, not empty. QString::number keeps six significant digits
// here, which is enough for the small prices used.
Json book(const char* id, double price, std::optional<QString> weight = {}) {
    Json b{{"id", id}, {"name", std::string("Book ") + id}, {"price", QString::number(price).toStdString()}};
    if (weight) b["weight"] = weight->toStdString();
    return b;
}
}  // namespace

class CheckoutMathsTest : public QObject {
    Q_OBJECT
private slots:
    // Coupons: a percentage of the items' prices (8500 when they sum to nothing), or a fixed amount.
    void couponDiscount_data() {
        QTest::addColumn<QString>("coupon");
        QTest::addColumn<QStringList>("prices");
        QTest::addColumn<double>("discount");
        // 500 + 700 = 1200, and a tenth of that is 120.
        QTest::newRow("10% of 500+700") << R"({"isPercentage":true,"discountPercentage":10})" << QStringList{"500", "700"} << 120.0;
        QTest::newRow("10% of nothing is 10% of 8500") << R"({"isPercentage":true,"discountPercentage":10})" << QStringList{} << 850.0;
        // A price that is not a number counts as zero, so the sum is 0 and the base becomes 8500,
        // just as for an empty list.
        QTest::newRow("prices summing to 0") << R"({"isPercentage":true,"discountPercentage":10})" << QStringList{"0", "abc"} << 850.0;
        QTest::newRow("fixed 300") << R"({"isFixPrice":true,"discountPrize":300})" << QStringList{"500"} << 300.0;
        // A coupon without either flag gives nothing, even though it names an amount. An offer in
        // the same state does give its amount, as the offer table shows.
        QTest::newRow("neither flag") << R"({"discountPrize":300})" << QStringList{"500"} << 0.0;
    }
    void couponDiscount() {
        QFETCH(QString, coupon);
        QFETCH(QStringList, prices);
        QFETCH(double, discount);
        QList<Json> items;
        for (const QString& p : prices) items.append(Json{{"price", p.toStdString()}});
        // Comparing doubles with QCOMPARE allows a tiny relative error, so the percentages need
        // not match to the last bit.
        QCOMPARE(NewSubscriptionStore::couponDiscount(CouponModel::fromJson(json_kit::parse(coupon.toUtf8())), items), discount);
    }

    // Offers: a percentage of price × quantity (no fallback base), or the offer's prize.
    void offerDiscount_data() {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<double>("discount");
        QTest::newRow("10% of 250×2 + 100") << R"({"isPercentage":true,"discountPercentage":10})" << 60.0;
        QTest::newRow("fixed 150") << R"({"isFixPrice":true,"discountPrize":150})" << 150.0;
        QTest::newRow("neither flag: its prize") << R"({"discountPrize":90})" << 90.0;
    }
    void offerDiscount() {
        QFETCH(QString, offer);
        QFETCH(double, discount);
        const QList<Json> books{book("a", 250), book("b", 100)};
        // Book b has no entry on purpose: a missing quantity counts as one copy. The base is
        // therefore 250 × 2 + 100 × 1 = 600, and ten percent of it is 60.
        const QMap<QString, int> quantities{{QStringLiteral("a"), 2}};
        QCOMPARE(NewSubscriptionStore::offerDiscount(OfferModel::fromJson(json_kit::parse(offer.toUtf8())), quantities, books), discount);
        // With neither quantities nor books a percentage offer is worth 0, where a percentage
        // coupon would still give 850.
        QCOMPARE(NewSubscriptionStore::offerDiscount(OfferModel::fromJson(jsonMaths(R"({"isPercentage":true,"discountPercentage":10})")),
                                                     std::nullopt, std::nullopt),
                 0.0);
    }

    // The gateway amount is cut to whole paise; the shown amount rounds halves away from zero.
    void amounts_data() {
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("rate");
        QTest::addColumn<qint64>("paise");
        QTest::addColumn<qint64>("rupees");
        // Both amounts are the total less the discount plus the courier: 1700 − 170 + 60 = 1590
        // rupees, or 159000 paise.
        QTest::newRow("1700, 10% offer, courier 60") << qint64(1700) << 170.0 << 60.0 << qint64(159000) << qint64(1590);
        // 999 − 124.875 = 874.125 rupees, which is 87412.5 paise; the half paisa is dropped.
        QTest::newRow("999, 12.5% offer, no courier") << qint64(999) << 124.875 << 0.0 << qint64(87412) << qint64(874);
        // 99.5 rupees are charged as 9950 paise but shown as 100, so the shown amount can differ
        // from the charged one and must not be used to work it out.
        QTest::newRow("half rupee rounds up") << qint64(100) << 0.5 << 0.0 << qint64(9950) << qint64(100);
        QTest::newRow("courier 42.5") << qint64(500) << 0.0 << 42.5 << qint64(54250) << qint64(543);
    }
    void amounts() {
        QFETCH(qint64, total);
        QFETCH(double, discount);
        QFETCH(double, rate);
        QFETCH(qint64, paise);
        QFETCH(qint64, rupees);
        QCOMPARE(payablePaise(total, discount, rate), paise);
        QCOMPARE(paidRupees(total, discount, rate), rupees);
    }

    // One row per book, each naming the gateway order; the discount share follows the offer kind.
    void orderRows_data() {
        QTest::addColumn<QString>("offer");
        QTest::addColumn<double>("discount");
        QTest::addColumn<double>("first");
        QTest::addColumn<double>("second");
        // A percentage offer is applied to each row by itself: 10% of 500 × 2 is 100 and 10% of
        // 700 is 70, together the 170 passed in.
        QTest::newRow("10% offer") << R"({"isPercentage":true,"discountPercentage":10})" << 170.0 << 100.0 << 70.0;
        // Without an offer the discount is split evenly over the rows whatever they cost, so 300
        // over two rows is 150 each. The empty text stands for no offer and becomes nullopt below.
        QTest::newRow("coupon worth 300") << QString() << 300.0 << 150.0 << 150.0;
    }
    void orderRows() {
        QFETCH(QString, offer);
        QFETCH(double, discount);
        QFETCH(double, first);
        QFETCH(double, second);
        Json withSku = book("abc123", 500);
        Json other = book("b2", 700);
        other["sku"] = "SKU-7";
        const std::optional<OfferModel> applied =
            offer.isEmpty() ? std::nullopt : std::optional<OfferModel>(OfferModel::fromJson(json_kit::parse(offer.toUtf8())));
        const DeliveryServiceModel courier{QStringLiteral("DTDC Air"), QStringLiteral("2-3 days"), 60, 60, 2};
        // The namespace must be written out, because orderRows alone would mean the test method
        // inside this class. Only the first book has a quantity, so the second is ordered once.
        const Json rows = checkout_maths::orderRows({withSku, other}, {{QStringLiteral("abc123"), 2}}, QStringLiteral("addr-9"), courier,
                                                    discount, applied, QStringLiteral("order_SBX7"));
        QCOMPARE(rows.size(), size_t(2));
        QCOMPARE(rows[0]["discountPrice"].get<double>(), first);
        QCOMPARE(rows[1]["discountPrice"].get<double>(), second);
        // The row's price covers all copies, 500 × 2, while the selling price inside its item
        // stays that of a single copy.
        QCOMPARE(rows[0]["Price"].get<double>(), 1000.0);
        QCOMPARE(rows[0]["order_items"][0]["units"].get<int>(), 2);
        QCOMPARE(rows[0]["order_items"][0]["selling_price"].get<double>(), 500.0);
        // A book without a sku gets one made of BOOK and its id; a sku of its own is passed on
        // unchanged.
        QCOMPARE(rows[0]["order_items"][0]["sku"].get<std::string>(), std::string("BOOKabc123"));
        QCOMPARE(rows[1]["order_items"][0]["sku"].get<std::string>(), std::string("SKU-7"));
        for (const Json& row : rows) {
            // Each row repeats the full courier charge of 60, undivided, and the courier's number
            // 2 is sent as text.
            QCOMPARE(row["deliveryCharge"].get<double>(), 60.0);
            QCOMPARE(row["courier_id"].get<std::string>(), std::string("2"));
            QCOMPARE(row["Address_id"].get<std::string>(), std::string("addr-9"));
            QCOMPARE(row["razorpay_order_id"].get<std::string>(), std::string("order_SBX7"));
        }
        // The keys the server reads, and nothing more than the gateway order beside them.
        QStringList keys;
        // The expected keys are not in alphabetical order, so this holds only while Json keeps its
        // keys in the order of insertion.
        for (auto it = rows[0].begin(); it != rows[0].end(); ++it) keys.append(QString::fromStdString(it.key()));
        QCOMPARE(keys, (QStringList{"Book_id", "Address_id", "Price", "discountPrice", "courier_id", "courier_name", "deliveryCharge",
                                    "order_items", "razorpay_order_id"}));
    }

    // The parcel: the largest copy's sides, the weight of every copy; defaults for what is missing.
    void parcel_data() {
        QTest::addColumn<QString>("books");
        QTest::addColumn<QString>("dimensions");
        QTest::addColumn<QList<double>>("expected");
        // Each side is the largest found in either book, so height and width come from different
        // ones: 25, 15 and 3. The weight is 1 × 0.5 + 3 × 0.25 = 1.25.
        QTest::newRow("address screen, two books") << R"([{"quantity":1,"height":20,"width":15,"length":3,"weight":0.5},
                                                          {"quantity":3,"height":25,"width":12,"length":2,"weight":0.25}])"
                                                   << "{}" << QList<double>{25, 15, 3, 1.25};
        // The unreadable height falls back to 24, while the readable sides stay. The missing
        // weight gives 2 for the parcel and is not multiplied by the 2.5 copies.
        QTest::newRow("text height, quantity 2.5, no weight") << R"([{"quantity":2.5,"height":"tall","width":10,"length":1}])" << "{}"
                                                              << QList<double>{24, 10, 1, 2};
        QTest::newRow("no books, no dimensions") << "[]" << "{}" << QList<double>{24, 16, 4, 2};
        // Stored sides replace the default 24, 16 and 4; the weight stays at its default of 2.
        QTest::newRow("no books, stored sides") << "[]" << R"({"height":30,"width":20,"length":5})" << QList<double>{30, 20, 5, 2};
    }
    void parcel() {
        QFETCH(QString, books);
        QFETCH(QString, dimensions);
        QFETCH(QList<double>, expected);
        QList<Json> list;
        for (const Json& b : json_kit::parse(books.toUtf8())) list.append(b);
        QMap<QString, double> dims;
        const Json d = json_kit::parse(dimensions.toUtf8());
        for (auto it = d.begin(); it != d.end(); ++it) dims.insert(QString::fromStdString(it.key()), it.value().get<double>());
        const Parcel p = addressParcel(list, dims);
        QCOMPARE((QList<double>{p.height, p.width, p.length, p.weight}), expected);
    }
    void checkoutParcel() {
        // Numbers and numeric texts are mixed on purpose: the height "30" must be read as a number
        // to beat 24. Book c has no sides at all and must not disturb the largest ones.
        const QList<Json> books{Json{{"id", "a"}, {"height", 24}, {"width", 16}, {"length", 2}, {"weight", 0.5}},
                                Json{{"id", "b"}, {"height", "30"}, {"width", 12}, {"length", 4}, {"weight", "1.5"}},
                                Json{{"id", "c"}, {"weight", "heavy"}}};
        // Qualified for the same reason as orderRows, since the test method has the function's
        // name. Books b and c have no quantity and count once.
        const Parcel p = checkout_maths::checkoutParcel(books, {{QStringLiteral("a"), 2}});
        QCOMPARE(p.height, 30.0);
        QCOMPARE(p.width, 16.0);
        QCOMPARE(p.length, 4.0);
        QCOMPARE(p.weight, 4.5);  // 0.5 × 2 + 1.5 + 2 for the unreadable weight
        QCOMPARE(checkout_maths::checkoutParcel({}, {}), Parcel{});
    }

    // Money texts and the address tile.
    void texts() {
        // Whole rupees are cut, not rounded, so 1999.9 does not become 2000; two decimals are
        // rounded, and 124.875 gives 124.88.
        QCOMPARE(wholeRupees(1999.9), QStringLiteral("1999"));
        QCOMPARE(twoDecimals(124.875), QStringLiteral("124.88"));
        QCOMPARE(twoDecimals(0), QStringLiteral("0.00"));
        // A whole number keeps one decimal, and no thousands separator is put in.
        QCOMPARE(shortestDecimal(1200), QStringLiteral("1200.0"));
        QCOMPARE(shortestDecimal(1700), QStringLiteral("1700.0"));
        QCOMPARE(shortestDecimal(42.5), QStringLiteral("42.5"));
        QCOMPARE(NewCheckoutPlan::formatAddress(jsonMaths(
                     R"({"name":"A","address":"B","buildingNumber":"C","City":"D","State":"E","Pincode":123456})")),
                 QStringLiteral("A\nB, C\nD, E - 123456"));
        // A missing part takes its separator with it: without building, city and state, neither
        // the commas nor the dash before the pincode remain. With only a name there is no trailing
        // line break.
        QCOMPARE(NewCheckoutPlan::formatAddress(jsonMaths(R"({"name":"A","address":"B","Pincode":123456})")), QStringLiteral("A\nB\n123456"));
        QCOMPARE(NewCheckoutPlan::formatAddress(jsonMaths(R"({"name":"A"})")), QStringLiteral("A"));
    }
};

REGISTER_TEST(CheckoutMathsTest);
#include "checkout_maths_test.moc"
