/*
 * Runs table-driven and single-case checks on the shop's value types: cart lines, totals, order
 * rows, coupon texts, showcase reading, preview limits, catalogue search and the older book list.
 * Qt Test finds the private slots through the meta-object and pairs each slot X with X_data, whose
 * columns are filled first and then fetched by name in X, once per row. No state passes from one
 * slot to the next, because every slot builds its own carts, lines and JSON. QCOMPARE and QVERIFY
 * leave the slot on failure, so a size check placed before a loop also guards the indexing inside
 * it.
 */
#include <QTest>

#include "app/core/route_types.h"
#include "app/helpers/end_points.h"
#include "app/modules/printed_notes/store/book_list_cart.h"
#include "app/modules/printed_notes/store/book_order_row.h"
#include "app/modules/printed_notes/store/catalogue_entry.h"
#include "app/modules/printed_notes/store/checkout_totals.h"
#include "app/modules/printed_notes/store/coupon_reason.h"
#include "app/modules/printed_notes/store/flipbook_state.h"
#include "app/modules/printed_notes/store/hardcopy_cart_item.h"
#include "app/modules/printed_notes/store/pdf_hosts.h"
#include "app/modules/printed_notes/store/shop_format.h"
#include "app/modules/printed_notes/view/hardcopy_details_screen.h"
#include "app/modules/printed_notes/view/hardcopy_showcase_screen.h"
#include "app/modules/printed_notes/view/volume_pages.h"
#include "app/services/community/ui_cards_service.h"
#include "tests/support/test_registry.h"

namespace {

// Sets just the three fields the pricing rules read. The quantity is stored as given, without
// bounds, which lets quantityBounds start from 25.
HardcopyCartItem cartLine(const char* id, qint64 price, qint64 qty) {
    HardcopyCartItem l;
    l.id = QString::fromLatin1(id);
    l.price = price;
    l.quantity = qty;
    return l;
}

// Keys must be Latin-1 text, and a repeated key would keep the last value, since
// QVariantMap::insert replaces. The values keep their own QVariant type, so a price can be passed
// as text, as a real or as an integer.
QVariantMap bookMap(std::initializer_list<std::pair<const char*, QVariant>> entries) {
    QVariantMap m;
    for (const auto& [k, v] : entries) m.insert(QString::fromLatin1(k), v);
    return m;
}

}  // namespace

// The rules of the printed-notes shop that hold without a screen.
class PrintedNotesRulesTest : public QObject {
    Q_OBJECT
private slots:
    // The checkout route's arguments become lines by the route table's rules.
    void cartLines_data() {
        QTest::addColumn<QVariant>("args");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<qint64>>("prices");
        QTest::addColumn<QList<qint64>>("quantities");
        // The first map uses the alternative keys _id and bookName and has no quantity, so the row
        // expects id b1, price 450 and quantity 1. The second has a name but no id and must give
        // no line at all.
        const QVariantList twoMaps{bookMap({{"_id", "b1"}, {"bookName", "A"}, {"price", "450"}}), bookMap({{"name", "no id"}})};
        QTest::newRow("_id and bookName, price as text; no id is skipped")
            << QVariant(QVariantMap{{"books", twoMaps}}) << QStringList{"b1"} << QStringList{"A"} << QList<qint64>{450} << QList<qint64>{1};
        // Text where the list of books belongs gives an empty cart, not an error. The next two
        // rows expect the same of a missing argument and an empty list.
        QTest::newRow("books as text") << QVariant(QVariantMap{{"books", "b1"}}) << QStringList{} << QStringList{} << QList<qint64>{} << QList<qint64>{};
        QTest::newRow("no argument") << QVariant() << QStringList{} << QStringList{} << QList<qint64>{} << QList<qint64>{};
        QTest::newRow("empty books") << QVariant(QVariantMap{{"books", QVariantList{}}}) << QStringList{} << QStringList{} << QList<qint64>{} << QList<qint64>{};
        // One book for each way a number can arrive: 499.9 is cut to 499, the text "499" is
        // parsed, "n/a" becomes 0, and a missing price is also 0. The quantity 3.7 is cut to 3,
        // and the three books without one get 1. None has a name, so the names are empty.
        const QVariantList prices{bookMap({{"id", "a"}, {"price", 499.9}}), bookMap({{"id", "b"}, {"price", "499"}}),
                                  bookMap({{"id", "c"}, {"price", "n/a"}}), bookMap({{"id", "d"}, {"qty", 3.7}})};
        QTest::newRow("price truncated, text parsed, bad text 0, qty truncated")
            << QVariant(QVariantMap{{"books", prices}}) << QStringList{"a", "b", "c", "d"} << QStringList{"", "", "", ""}
            << QList<qint64>{499, 499, 0, 0} << QList<qint64>{1, 1, 1, 3};
        // The text "x" and the number 3 are passed over without shifting or failing the rest. The
        // numeric id 7 comes out as the text "7", since line ids are strings.
        QTest::newRow("members that are not maps are skipped")
            << QVariant(QVariantMap{{"books", QVariantList{"x", 3, bookMap({{"id", 7}, {"name", "Seven"}})}}}) << QStringList{"7"}
            << QStringList{"Seven"} << QList<qint64>{0} << QList<qint64>{1};
    }
    void cartLines() {
        QFETCH(QVariant, args);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, names);
        QFETCH(QList<qint64>, prices);
        QFETCH(QList<qint64>, quantities);
        const QList<HardcopyCartItem> lines = HardcopyCartItem::fromRouteArguments(args);
        // The sizes must match before the loop, because it indexes the expected lists by the
        // position of the parsed line.
        QCOMPARE(lines.size(), ids.size());
        for (int i = 0; i < lines.size(); ++i) {
            QCOMPARE(lines[i].id, ids[i]);
            QCOMPARE(lines[i].name, names[i]);
            QCOMPARE(lines[i].price, prices[i]);
            QCOMPARE(lines[i].quantity, quantities[i]);
        }
    }
    void cartLineFallbacksAndTypeErrors() {
        // These are the fallback spellings for the image, the volume count and the page count. The
        // map has no sku, so the optional stays empty and skuOrDefault builds one from "BOOK" and
        // the id, here BOOKx.
        const auto line = HardcopyCartItem::fromBookMap(bookMap({{"id", "x"}, {"coverImageUrl", "c.png"}, {"volume_count", 3}, {"totalPage", 412}}));
        QVERIFY(line);
        QCOMPARE(line->imageUrl, QStringLiteral("c.png"));
        QCOMPARE(line->volumeCount, qint64(3));
        QCOMPARE(line->pageCount, qint64(412));
        QVERIFY(!line->sku);
        QCOMPARE(line->skuOrDefault(), QStringLiteral("BOOKx"));
        // A quantity that is text but no number throws, whereas an unreadable price quietly
        // becomes 0 in cartLines. Code that reads a single book map must be ready for this
        // exception.
        QVERIFY_THROWS_EXCEPTION(RouteTypeError, HardcopyCartItem::fromBookMap(bookMap({{"id", "x"}, {"qty", "two"}})));
        // The argument may also be the list itself, without a map around it, and its members may
        // be finished cart items. Those are taken over with their quantity of 2, and the stray
        // text beside them is skipped.
        HardcopyCartItem given = cartLine("kept", 10, 2);
        const QList<HardcopyCartItem> taken = HardcopyCartItem::fromRouteArguments(QVariantList{QVariant::fromValue(given), QStringLiteral("x")});
        QCOMPARE(taken.size(), 1);
        QCOMPARE(taken.first().quantity, qint64(2));
    }

    void quantityBounds_data() {
        QTest::addColumn<qint64>("from");
        QTest::addColumn<qint64>("step");
        QTest::addColumn<qint64>("to");
        QTest::newRow("minus at 1 keeps 1") << qint64(1) << qint64(-1) << qint64(1);
        QTest::newRow("plus at 20 keeps 20") << qint64(20) << qint64(1) << qint64(20);
        QTest::newRow("plus at 1") << qint64(1) << qint64(1) << qint64(2);
        // The clamp works on the sum, not on the step: 25 + 1 = 26 is brought down to 20. In the
        // same way 1 - 1 = 0 is brought up to 1 in the first row.
        QTest::newRow("an unbounded 25 from the route comes back to 20") << qint64(25) << qint64(1) << qint64(20);
    }
    void quantityBounds() {
        QFETCH(qint64, from);
        QFETCH(qint64, step);
        QFETCH(qint64, to);
        HardcopyCartItem l = cartLine("a", 100, from);
        // step changes the line in place and keeps the result within 1 to 20, whatever the
        // quantity was before.
        l.step(step);
        QCOMPARE(l.quantity, to);
    }

    // Totals and the GST split, from the Parts' examples.
    void totals_data() {
        QTest::addColumn<QList<qint64>>("prices");
        QTest::addColumn<bool>("express");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<qint64>("subtotal");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<qint64>("base");
        QTest::addColumn<qint64>("gst");
        // Prices include 18% GST, so the base is the total divided by 1.18: 1180 / 1.18 = 1000,
        // and the remaining 180 is the tax.
        QTest::newRow("1180 splits 1000 + 180") << QList<qint64>{1180} << false << qint64(0) << qint64(1180) << qint64(1180) << qint64(1000) << qint64(180);
        // 1000 / 1.18 = 847.46 rounds to 847. The tax is what is left, 153, rather than a second
        // rounded figure, so base and tax add up to the total.
        QTest::newRow("1000 splits 847 + 153") << QList<qint64>{1000} << false << qint64(0) << qint64(1000) << qint64(1000) << qint64(847) << qint64(153);
        // Express adds 500 to the total but not to the subtotal: 1180 + 500 = 1680. The tax split
        // covers the delivery charge too, with 1680 / 1.18 = 1423.7 rounded up to 1424.
        QTest::newRow("590 + 590 with express") << QList<qint64>{590, 590} << true << qint64(0) << qint64(1180) << qint64(1680) << qint64(1424) << qint64(256);
        // 1680 - 2000 would be -320. The total stops at 0, and the base and the tax follow it to
        // 0, while the subtotal still shows 1180.
        QTest::newRow("discount above the total gives 0") << QList<qint64>{590, 590} << true << qint64(2000) << qint64(1180) << qint64(0) << qint64(0) << qint64(0);
        // The discount comes off before the split: 2798 - 279 = 2519, and 2519 / 1.18 = 2134.7
        // gives a base of 2135 and a tax of 384.
        QTest::newRow("coupon taken off") << QList<qint64>{1499, 1299} << false << qint64(279) << qint64(2798) << qint64(2519) << qint64(2135) << qint64(384);
    }
    void totals() {
        QFETCH(QList<qint64>, prices);
        QFETCH(bool, express);
        QFETCH(qint64, discount);
        QList<HardcopyCartItem> lines;
        for (qint64 p : prices) lines << cartLine("x", p, 1);
        // The two empty optionals stand for the server's price breakdown and its total. Without
        // them the totals come from the lines, the delivery choice and the discount alone.
        const CheckoutTotals t = CheckoutTotals::of(lines, express, discount, std::nullopt, std::nullopt);
        QTEST(t.subtotal, "subtotal");
        QTEST(t.total, "total");
        QTEST(t.base, "base");
        QTEST(t.gst, "gst");
    }
    // The lines alone would come to 2 x 1000 = 2000, so the expected 1900 can only come from the
    // server's total. Its GST of 300.9 is cut to 300, and the base is the difference, 1600.
    void serverPricingReplacesTheLocalTotals() {
        const QList<HardcopyCartItem> lines{cartLine("a", 1000, 2)};
        const CheckoutTotals t = CheckoutTotals::of(lines, false, 0, Json{{"total_gst_amount", 300.9}, {"grand_total", 1900}}, qint64(1900));
        QCOMPARE(t.total, qint64(1900));
        QCOMPARE(t.gst, qint64(300));
        QCOMPARE(t.base, qint64(1600));
        // A breakdown whose GST is not a number leaves the split to the total.
        const CheckoutTotals u = CheckoutTotals::of(lines, false, 0, Json{{"total_gst_amount", "300"}}, qint64(1180));
        QCOMPARE(u.base, qint64(1000));
    }

    void discountShares_data() {
        QTest::addColumn<QList<qint64>>("lineTotals");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<QList<double>>("shares");
        // Each line carries the discount in proportion to its part of the subtotal: 100 x 600 /
        // 1000 = 60 and 100 x 400 / 1000 = 40.
        QTest::newRow("600 and 400 share 100 as 60 and 40") << QList<qint64>{600, 400} << qint64(100) << QList<double>{60.0, 40.0};
        QTest::newRow("no discount") << QList<qint64>{600, 400} << qint64(0) << QList<double>{0.0, 0.0};
        // 100 x 100 / 300 stays 33.33 with its fraction. Rounding each share could make the shares
        // add up to something other than the discount.
        QTest::newRow("thirds are not rounded") << QList<qint64>{100, 200} << qint64(100) << QList<double>{100.0 / 3.0, 200.0 / 3.0};
        // The proportion would divide by a subtotal of 0 here, so the expected share is 0 even
        // though a discount of 50 is given.
        QTest::newRow("a zero subtotal shares nothing") << QList<qint64>{0} << qint64(50) << QList<double>{0.0};
    }
    void discountShares() {
        QFETCH(QList<qint64>, lineTotals);
        QFETCH(qint64, discount);
        QFETCH(QList<double>, shares);
        QList<HardcopyCartItem> lines;
        for (qint64 t : lineTotals) lines << cartLine("x", t, 1);
        const QList<double> got = CheckoutTotals::discountShares(lines, discount);
        QCOMPARE(got.size(), shares.size());
        // qFuzzyCompare compares relative to the size of its arguments and does not work when one
        // of them is 0. Adding 1.0 to both sides keeps the rows with zero shares meaningful.
        for (int i = 0; i < got.size(); ++i) QVERIFY(qFuzzyCompare(1.0 + got[i], 1.0 + shares[i]));
    }

    // Fixes the exact names, order and number types of an order row, since these make up the JSON
    // that is built from a cart line and its order context.
    void orderRowKeysAndValues() {
        HardcopyCartItem l = cartLine("b1", 600, 2);
        l.name = QStringLiteral("Cardiology");
        HardcopyCartItem::OrderContext c;
        c.addressId = QStringLiteral("addr-1");
        c.deliveryType = QStringLiteral("express");
        c.express = true;
        c.gatewayOrderId = QStringLiteral("order_1");
        c.discountShare = 60.0;
        const Json row = l.toBookOrderRow(c);
        QStringList keys;
        for (auto it = row.begin(); it != row.end(); ++it) keys << QString::fromStdString(it.key());
        // The expected order is not alphabetical, so this also requires Json to keep the order of
        // insertion. The full list shows as well that coupon_code and pricing_snapshot are left
        // out when the context does not set them.
        QCOMPARE(keys, (QStringList{"Book_id", "Address_id", "Price", "discountPrice", "courier_id", "courier_name", "deliveryCharge",
                                    "quantity", "razorpay_order_id", "source", "order_items"}));
        // Price is for the whole line, 600 x 2 = 1200, and is not lowered by the discount share of
        // 60. The selling_price inside order_items is the price of one copy, 600.
        QCOMPARE(row["Price"].get<qint64>(), qint64(1200));
        // get<double> would also accept an integer 500, so the stored type is checked on its own:
        // the charge has to be written as a real number.
        QVERIFY(row["deliveryCharge"].is_number_float());
        QCOMPARE(row["deliveryCharge"].get<double>(), 500.0);
        QCOMPARE(row["order_items"][0]["sku"].get<std::string>(), std::string("BOOKb1"));
        QCOMPARE(row["order_items"][0]["selling_price"].get<qint64>(), qint64(600));
        // The same context is reused with the two optional values filled in, which must add their
        // keys to the row.
        c.pricingSnapshot = Json{{"grand_total", 1700}};
        c.couponCode = QStringLiteral("NOTES10");
        const Json held = l.toBookOrderRow(c);
        QCOMPARE(held["coupon_code"].get<std::string>(), std::string("NOTES10"));
        QVERIFY(held.contains("pricing_snapshot"));
    }

    void couponReasons_data() {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("not_found") << "not_found" << "Coupon code not found.";
        QTest::newRow("inactive") << "inactive" << "This coupon is no longer active.";
        QTest::newRow("expired") << "expired" << "This coupon has expired.";
        QTest::newRow("fully_redeemed") << "fully_redeemed" << "This coupon is fully redeemed.";
        QTest::newRow("user_limit") << "user_limit" << "You've already used this coupon.";
        QTest::newRow("min_order_value") << "min_order_value" << "Your cart doesn't meet the minimum order value.";
        QTest::newRow("not_applicable_to_books") << "not_applicable_to_books" << "This coupon doesn't apply to the books in your cart.";
        // Blanks around the reason are trimmed before it is looked up.
        QTest::newRow("missing_code") << " missing_code " << "Enter a coupon code.";
        // The lookup is case-sensitive: "EXPIRED" does not match "expired" and gets the general
        // text, as an empty reason does in the next row.
        QTest::newRow("other") << "EXPIRED" << "Coupon not valid.";
        QTest::newRow("none") << "" << "Coupon not valid.";
    }
    void couponReasons() {
        QFETCH(QString, reason);
        QTEST(coupon_reason::copyFor(reason), "text");
    }

    void moneyFormats_data() {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("inr");
        QTest::addColumn<QString>("thousands");
        QTest::newRow("999") << qint64(999) << "999" << "999";
        QTest::newRow("1234") << qint64(1234) << "1,234" << "1,234";
        // The first length at which the two formats part. formatInr sets off the last three digits
        // and then groups in pairs, giving 1,00,000, while formatThousands groups in threes
        // throughout, giving 100,000.
        QTest::newRow("100000") << qint64(100000) << "1,00,000" << "100,000";
        QTest::newRow("123456") << qint64(123456) << "1,23,456" << "123,456";
        QTest::newRow("1234567") << qint64(1234567) << "12,34,567" << "1,234,567";
        QTest::newRow("12345678") << qint64(12345678) << "1,23,45,678" << "12,345,678";
        QTest::newRow("0") << qint64(0) << "0" << "0";
    }
    void moneyFormats() {
        QFETCH(qint64, value);
        QTEST(shop_format::formatInr(value), "inr");
        QTEST(shop_format::formatThousands(value), "thousands");
    }

    // The lenient showcase reader: values of the wrong kind become empty ones; only a list sent
    // as something else fails the read.
    void lenientShowcase_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<int>("volumes");
        QTest::addColumn<bool>("firstHasPreview");
        // The book may sit inside a "data" object, as here, or at the top level, as in the next
        // row. Both shapes must be read.
        QTest::newRow("price as text 1299") << QByteArray(R"({"data":{"book":{"price":"1299"}}})") << qint64(1299) << 0 << false;
        QTest::newRow("price 1299.99 truncated") << QByteArray(R"({"book":{"price":1299.99}})") << qint64(1299) << 0 << false;
        // Text with a separator is not read up to the comma: "1,299" gives 0, not 1.
        QTest::newRow("price with a comma is 0") << QByteArray(R"({"book":{"price":"1,299"}})") << qint64(0) << 0 << false;
        QTest::newRow("has_preview text true") << QByteArray(R"({"volumes":[{"has_preview":"true"}]})") << qint64(0) << 1 << true;
        // Only the exact lower-case text "true" counts as set. "True", "yes" and "1" as text all
        // read as false, while the number 1 in a later row is true.
        QTest::newRow("has_preview True is false") << QByteArray(R"({"volumes":[{"has_preview":"True"}]})") << qint64(0) << 1 << false;
        QTest::newRow("has_preview yes is false") << QByteArray(R"({"volumes":[{"has_preview":"yes"}]})") << qint64(0) << 1 << false;
        QTest::newRow("has_preview text 1 is false") << QByteArray(R"({"volumes":[{"has_preview":"1"}]})") << qint64(0) << 1 << false;
        QTest::newRow("has_preview number 1") << QByteArray(R"({"volumes":[{"has_preview":1.0}]})") << qint64(0) << 1 << true;
        // The 7 still takes a place as an empty volume, so the count is 2 and the position of the
        // volume after it does not change.
        QTest::newRow("a volume that is not an object reads empty") << QByteArray(R"({"volumes":[7,{"vol_no":2}]})") << qint64(0) << 2 << false;
        // "data" is used only when it is an object. A list there is ignored, and the book beside
        // it supplies the price of 5.
        QTest::newRow("data as a list reads the top level") << QByteArray(R"({"data":[1],"book":{"price":5}})") << qint64(5) << 0 << false;
        // A null list counts as absent and gives no volumes. Other non-list values for volumes
        // raise an error, as lenientShowcaseValuesAndFailures checks.
        QTest::newRow("volumes null") << QByteArray(R"({"volumes":null})") << qint64(0) << 0 << false;
    }
    void lenientShowcase() {
        QFETCH(QByteArray, reply);
        const HardcopyShowcase s = HardcopyShowcase::fromJson(json_kit::parse(reply));
        QTEST(s.book.price, "price");
        QTEST(int(s.volumes.size()), "volumes");
        // first() must not be called on an empty list, so the rows without volumes stop here and
        // their firstHasPreview value is never compared. None of the volumes names a colour, hence
        // the default one.
        if (!s.volumes.isEmpty()) {
            QTEST(s.volumes.first().hasPreview, "firstHasPreview");
            QCOMPARE(s.volumes.first().spineColorHex, QStringLiteral("#0048D0"));
        }
    }
    void lenientShowcaseValuesAndFailures() {
        // A single reply with many values of the wrong kind, to show that one bad value does not
        // spoil its neighbours: the average sent as text still becomes 4.6 and the testimonial is
        // still counted.
        const HardcopyShowcase s = HardcopyShowcase::fromJson(json_kit::parse(QByteArray(
            R"({"social_proof":{"ratings_avg":"4.6","testimonials":[{"name":"A"}]},"preview_assets":{"hero_image_urls":[null,3]},
                "volumes":[7,{"vol_no":2}],"whats_inside":"lots","bundle_value":{"shows_bundle_savings":"TRUE"}})")));
        QCOMPARE(s.socialProof.ratingsAvg, 4.6);
        QCOMPARE(s.socialProof.testimonials.size(), 1);
        // Members of the list keep their places: null becomes an empty string and the number 3
        // becomes "3".
        QCOMPARE(s.previewAssets.heroImageUrls, (QStringList{QString(), QStringLiteral("3")}));
        // Index 1 is right because the 7 before it was kept as an empty volume.
        QCOMPARE(s.volumes[1].volNo, qint64(2));
        QCOMPARE(s.whatsInside.totalPages, qint64(0));
        QVERIFY(!s.bundleValue.showsBundleSavings);
        // The image list is read more leniently than the lists in the loop below: plain text in
        // its place gives no images instead of an exception.
        QCOMPARE(HardcopyShowcase::fromJson(json_kit::parse(QByteArray(R"({"preview_assets":{"hero_image_urls":"one"}})"))).previewAssets.heroImageUrls, QStringList());
        QCOMPARE(HardcopyShowcase::fromJson(json_kit::parse(QByteArray(R"({"social_proof":{"ratings_avg":null}})"))).socialProof.ratingsAvg, 0.0);
        const HardcopyShowcase empty = HardcopyShowcase::fromJson(json_kit::parse(QByteArray("{}")));
        QVERIFY(empty.book.name.isEmpty());
        QCOMPARE(empty.book.price, qint64(0));
        QVERIFY(!empty.stockIndicator.show);
        // Each reply sends one list as an object, a text, a number or a boolean. Any of these must
        // throw ModelReadError, so that a malformed section is not mistaken for an empty one.
        for (const char* bad : {R"({"volumes":{"vol_no":1}})", R"({"faq":"none"})", R"({"selling_points":3})",
                                R"({"comparison_table":true})", R"({"social_proof":{"testimonials":{}}})"})
            QVERIFY_THROWS_EXCEPTION(json_kit::ModelReadError, HardcopyShowcase::fromJson(json_kit::parse(QByteArray(bad))));
    }

    // The showcase's scalar readers on each kind of value.
    void showcaseReaders_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<bool>("flag");
        QTest::addColumn<double>("real");
        QTest::newRow("null") << QByteArray("null") << "" << qint64(0) << false << 0.0;
        QTest::newRow("whole number") << QByteArray("12") << "12" << qint64(12) << false << 12.0;
        // The text reader keeps the decimal part of a real number, so 12.0 reads "12.0" while the
        // whole number above reads "12".
        QTest::newRow("real 12.0") << QByteArray("12.0") << "12.0" << qint64(12) << false << 12.0;
        QTest::newRow("real 7.9 truncates") << QByteArray("7.9") << "7.9" << qint64(7) << false << 7.9;
        QTest::newRow("real -7.9 toward zero") << QByteArray("-7.9") << "-7.9" << qint64(-7) << false << -7.9;
        QTest::newRow("number 1 is a flag") << QByteArray("1") << "1" << qint64(1) << true << 1.0;
        // A boolean has a text and a flag but no numeric value: both number readers give 0, not 1.
        QTest::newRow("boolean true") << QByteArray("true") << "true" << qint64(0) << true << 0.0;
        QTest::newRow("text true") << QByteArray(R"("true")") << "true" << qint64(0) << true << 0.0;
        QTest::newRow("text TRUE") << QByteArray(R"("TRUE")") << "TRUE" << qint64(0) << false << 0.0;
        // The number readers ignore the blanks around the digits and accept a sign, while the text
        // reader returns the blanks untouched.
        QTest::newRow("text with spaces and a sign") << QByteArray(R"(" -12 ")") << " -12 " << qint64(-12) << false << -12.0;
        // Text is not truncated the way a JSON number is. The number 7.9 reads as the integer 7,
        // but the text "12.5" is no integer and gives 0, although the real reader accepts it.
        QTest::newRow("text 12.5 is no integer") << QByteArray(R"("12.5")") << "12.5" << qint64(0) << false << 12.5;
        // The integer reader understands the 0x prefix, 1 x 16 + 15 = 31. The real reader does not
        // and returns 0.
        QTest::newRow("hexadecimal text") << QByteArray(R"("0x1F")") << "0x1F" << qint64(31) << false << 0.0;
        QTest::newRow("words") << QByteArray(R"("lots")") << "lots" << qint64(0) << false << 0.0;
    }
    void showcaseReaders() {
        QFETCH(QByteArray, value);
        const Json v = json_kit::parse(value);
        QTEST(hardcopy_showcase::readText(v), "text");
        QTEST(hardcopy_showcase::readInt(v), "integer");
        QTEST(hardcopy_showcase::readFlag(v), "flag");
        QTEST(hardcopy_showcase::readReal(v), "real");
    }

    void spineColours_data() {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("six digits, opaque purple") << "6B1FA8" << QColor(0x6B, 0x1F, 0xA8);
        QTest::newRow("with #") << "#0B7A75" << QColor(0x0B, 0x7A, 0x75);
        // With eight digits the alpha comes first: 80 is the alpha and 11 22 33 are red, green and
        // blue. QColor's constructor takes the alpha last, hence the changed order.
        QTest::newRow("eight digits keep their alpha") << "80112233" << QColor(0x11, 0x22, 0x33, 0x80);
        QTest::newRow("not hexadecimal: the default") << "blue" << QColor(0x00, 0x48, 0xD0);
    }
    void spineColours() {
        QFETCH(QString, hex);
        QFETCH(QColor, colour);
        // rgba() packs the alpha with the three colours, so a lost alpha makes the comparison
        // fail. rgb() would hide it.
        QCOMPARE(HardcopyShowcaseScreen::spineColor(hex).rgba(), colour.rgba());
    }

    // The sample-page limits: pages left against the limit, the counter capped by the document.
    void flipbook_data() {
        QTest::addColumn<qint64>("previewCount");
        QTest::addColumn<qint64>("documentPages");
        QTest::addColumn<qint64>("page");
        QTest::addColumn<QString>("counter");
        QTest::addColumn<QString>("status");
        // A preview count of 0 or less falls back to a limit of 20, so page 1 leaves 20 - 1 = 19.
        // A document length of 0 does not cap the counter.
        QTest::newRow("no count means 20") << qint64(0) << qint64(0) << qint64(1) << "1 / 20" << "Sample preview · 19 pages left";
        QTest::newRow("negative means 20") << qint64(-4) << qint64(0) << qint64(1) << "1 / 20" << "Sample preview · 19 pages left";
        // Page 2 of a limit of 3 leaves one page, which needs the singular "page". The document's
        // 10 pages do not raise the counter above the limit.
        QTest::newRow("L 3 on page 2: singular") << qint64(3) << qint64(10) << qint64(2) << "2 / 3" << "Sample preview · 1 page left";
        QTest::newRow("L 3 on page 3: the end") << qint64(3) << qint64(10) << qint64(3) << "3 / 3" << "End of free preview — buy the volume to read the rest";
        QTest::newRow("L 1 ends at once") << qint64(1) << qint64(0) << qint64(1) << "1 / 1" << "End of free preview — buy the volume to read the rest";
        QTest::newRow("12 pages, L 20, page 1") << qint64(20) << qint64(12) << qint64(1) << "1 / 12" << "Sample preview · 19 pages left";
        // The two figures use different bases: the counter shows the smaller of 12 and 20, while
        // the pages left are 20 - 12 = 8.
        QTest::newRow("12 pages, L 20, page 12") << qint64(20) << qint64(12) << qint64(12) << "12 / 12" << "Sample preview · 8 pages left";
    }
    void flipbook() {
        QFETCH(qint64, previewCount);
        QFETCH(qint64, documentPages);
        QFETCH(qint64, page);
        FlipbookState s = FlipbookState::forPreviewCount(previewCount);
        s.documentPages = documentPages;
        // pageChanged also records the current page, so it has to run before counter and
        // statusLine are read. An empty result means the page is within the limit.
        QVERIFY(!s.pageChanged(page));
        QTEST(s.counter(), "counter");
        QTEST(s.statusLine(), "status");
    }
    void flipbookNeverPassesTheLimit() {
        FlipbookState s = FlipbookState::forPreviewCount(3);
        QCOMPARE(s.pageChanged(3), std::optional<qint64>());
        // Going past the limit returns the page to go back to. With a limit of 3, page 4 gives 3
        // and currentPage stays at 3, whereas page 3 itself is allowed and returns nothing.
        QCOMPARE(s.pageChanged(4), std::optional<qint64>(3));
        QCOMPARE(s.currentPage, qint64(3));
    }

    void catalogueEntries() {
        // The optional may be dereferenced without a check because this member has an id. The next
        // line shows that a member without one gives an empty optional.
        CatalogueEntry e = *CatalogueEntry::fromListMember(Json{{"id", "b"}, {"bookName", "List name"}, {"price", 1200}});
        QVERIFY(!CatalogueEntry::fromListMember(Json{{"bookName", "no id"}}));
        // The list reader takes a price only as a number: the text "1200" gives 0 here, though the
        // showcase reader would parse it.
        QCOMPARE(CatalogueEntry::fromListMember(Json{{"_id", "x"}, {"price", "1200"}})->cataloguePrice, qint64(0));
        QCOMPARE(e.effectivePrice(), qint64(1200));
        HardcopyShowcase s;
        s.book.price = 0;
        s.book.description = QStringLiteral("Sixty solved ECGs");
        e.showcase = s;
        QCOMPARE(e.effectivePrice(), qint64(1200));  // a showcase price of 0 keeps the list price
        // A showcase price above 0 takes over from the list price, and a showcase name takes over
        // from the list name.
        e.showcase->book.price = 999;
        e.showcase->book.name = QStringLiteral("Showcase name");
        QCOMPARE(e.effectivePrice(), qint64(999));
        QCOMPARE(e.name(), QStringLiteral("Showcase name"));
        // The search trims the query and ignores case. "ecgs" occurs only in the showcase
        // description, so this also shows that the description is searched.
        QCOMPARE(catalogue_rules::filtered({e}, QStringLiteral("  ecgs ")).size(), 1);
        QCOMPARE(catalogue_rules::filtered({e}, QStringLiteral("renal")).size(), 0);
        CatalogueCart cart;
        cart.toggle(QStringLiteral("b"));
        // This id has no matching entry. It must add nothing to the subtotal, which stays at the
        // 999 of book "b", and must not reach the checkout.
        cart.toggle(QStringLiteral("gone"));
        QCOMPARE(cart.subtotal({e}), qint64(999));
        const QVariantList handed = cart.handOver({e});
        QCOMPARE(handed.size(), 1);  // an id without a book is left out
        QCOMPARE(handed.first().toMap().value(QStringLiteral("price")).toLongLong(), qint64(999));
        QCOMPARE(catalogue_rules::cartLine(1, 100000), QStringLiteral("1 book · ₹1,00,000"));
        QCOMPARE(catalogue_rules::cartLine(2, 1998), QStringLiteral("2 books · ₹1,998"));
        // toggle works both ways, so the second call for the same id takes the book out again.
        cart.toggle(QStringLiteral("b"));
        QVERIFY(!cart.contains(QStringLiteral("b")));
        QVERIFY(!catalogue_rules::showsSearch(5));
        QVERIFY(catalogue_rules::showsSearch(6));
    }

    void orderRows() {
        auto order = [](const char* json) { return BookOrderRow::from(GetAllUserOrderModel::fromJson(json_kit::parse(QByteArray(json)))); };
        // The smallest order: without a status it counts as ORDERED, a price of 0 makes it
        // complimentary, and the product name and a quantity of 1 are filled in.
        const BookOrderRow plain = order(R"({"_id":"o1","Price":0})");
        QCOMPARE(plain.status, QStringLiteral("ORDERED"));
        QCOMPARE(plain.tone(), BookOrderRow::Tone::ordered);
        QVERIFY(plain.isComplimentary());
        QCOMPARE(plain.productName, QStringLiteral("Hardcopy notes"));
        QVERIFY(plain.place.isEmpty());
        QCOMPARE(plain.trackArguments().value(QStringLiteral("quantity")).toLongLong(), qint64(1));
        // Uses the other spellings for the id and the amount. The status is turned to upper case,
        // and the blank State is dropped, so the place is "Pune" with no trailing separator.
        const BookOrderRow delivered = order(R"({"order_id":"o2","status":"delivered","amount":1499,"City":"Pune","State":" "})");
        QCOMPARE(delivered.status, QStringLiteral("DELIVERED"));
        QCOMPARE(delivered.tone(), BookOrderRow::Tone::delivered);
        QCOMPARE(delivered.amount, qint64(1499));
        QCOMPARE(delivered.place, QStringLiteral("Pune"));
        QCOMPARE(shop_format::shortDate(*order(R"({"created_at":"2024-03-05T10:00:00Z"})").date), QStringLiteral("5 Mar 2024"));
        // The input is neither in the expected order nor its reverse. The result must be newest
        // first, with the order that has no date at the end.
        const QList<BookOrderRow> sorted = BookOrderRow::sorted(QList<BookOrderRow>{order(R"({"_id":"feb","created_at":"2024-02-01T00:00:00Z"})"),
                                                                 order(R"({"_id":"none"})"),
                                                                 order(R"({"_id":"mar","created_at":"2024-03-03T00:00:00Z"})")});
        QCOMPARE(sorted[0].source.sId.value_or(QString()), QStringLiteral("mar"));
        QCOMPARE(sorted[1].source.sId.value_or(QString()), QStringLiteral("feb"));
        QCOMPARE(sorted[2].source.sId.value_or(QString()), QStringLiteral("none"));
        // A status in lower case and one in capitals are both recognised, and a parcel out for
        // delivery still has the shipped tone.
        QCOMPARE(BookOrderRow::toneOf(QStringLiteral("out for delivery")), BookOrderRow::Tone::shipped);
        QCOMPARE(BookOrderRow::toneOf(QStringLiteral("CANCELLED")), BookOrderRow::Tone::cancelled);
    }

    // The older book list's total: the offer applies from two copies on, shown truncated.
    void olderListTotals_data() {
        QTest::addColumn<QList<double>>("prices");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<qint64>("shown");
        // 998 less 10% is 898.2, shown as 898.
        QTest::newRow("two copies of 499 at 10") << QList<double>{499, 499} << "10" << qint64(898);
        QTest::newRow("one copy ignores the offer") << QList<double>{499} << "10" << qint64(499);
        QTest::newRow("12.5 on 400 and 600") << QList<double>{400, 600} << "12.5" << qint64(875);
        // Text that cannot be read as a number means no discount, so the full 400 + 600 = 1000 is
        // shown.
        QTest::newRow("a discount that is not a number") << QList<double>{400, 600} << "ten" << qint64(1000);
        QTest::newRow("free books keep 0") << QList<double>{0, 0} << "10" << qint64(0);
    }
    void olderListTotals() {
        QFETCH(QList<double>, prices);
        QFETCH(QString, discount);
        BookListCart cart;
        // Prepares the quantities for a list of this length. It comes before add, which takes the
        // position of the book in that list.
        cart.resetFor(prices.size());
        cart.discountText = discount;
        for (int i = 0; i < prices.size(); ++i) {
            GetAllBookModel b;
            b.id = QStringLiteral("b%1").arg(i);
            b.price = Json(prices[i]);
            cart.add(i, b);
        }
        QTEST(cart.shownTotal(), "shown");
    }
    void olderListCart() {
        BookListCart cart;
        cart.resetFor(2);
        GetAllBookModel noId;
        noId.price = Json(300);
        cart.add(1, noId);
        QCOMPARE(cart.entries.first().toMap().value(QStringLiteral("bookId")).toString(), QString());
        // A book without an id is stored under an empty bookId, so it has to be removed with an
        // empty string as well.
        cart.remove(1, QString());
        QVERIFY(cart.entries.isEmpty());
        QCOMPARE(cart.quantityAt(1), qint64(0));
        cart.remove(1, QString());  // nothing to remove: stays at 0
        QCOMPARE(cart.quantityAt(1), qint64(0));
        GetAllBookModel combo;
        combo.price = Json(1499);
        combo.comboPrice = Json(999);
        // The combo price applies only when it is above 0 and below the normal price: 999 against
        // 1499 does, while 1499 and 0 do not.
        QVERIFY(BookListCart::comboApplies(combo));
        combo.comboPrice = Json(1499);
        QVERIFY(!BookListCart::comboApplies(combo));
        combo.comboPrice = Json(0);
        QVERIFY(!BookListCart::comboApplies(combo));
        // A, B, A: two order lines, A with two copies.
        const QVariantList selected{QVariantMap{{"bookId", "A"}, {"price", 499}}, QVariantMap{{"bookId", "B"}, {"price", 300}},
                                    QVariantMap{{"bookId", "A"}, {"price", 499}}};
        const QList<OrderLine> lines = OrderLine::group(selected);
        QCOMPARE(lines.size(), 2);
        // Lines follow the first appearance of each book, so A stays first with its two copies
        // although the second one comes after B.
        QCOMPARE(lines[0].quantity, qint64(2));
        QCOMPARE(lines[1].quantity, qint64(1));
        // The empty second part is left out together with its comma.
        QCOMPARE(older_shop::addressLine("Flat 4", "", "Kochi", "Kerala", qint64(682001)), QStringLiteral("Flat 4, Kochi, Kerala, 682001"));
        // These widths pin the edges: 600 still has two columns, 601 has three, and 1024 already
        // has four.
        QCOMPARE(older_shop::gridColumns(600), 2);
        QCOMPARE(older_shop::gridColumns(601), 3);
        QCOMPARE(older_shop::gridColumns(1024), 4);
    }

    void olderDetailsPrices() {
        BookModel b;
        b.id = QStringLiteral("bk");
        b.price = 1499;
        b.comboPrice = 999;
        QCOMPARE(HardcopyDetailsScreen::effectivePrice(b), qint64(999));
        QCOMPARE(HardcopyDetailsScreen::checkoutArguments(b).value(QStringLiteral("totalPrice")).toLongLong(), qint64(999));
        // In all four cases the normal price holds: no combo price, 0, one equal to the price and
        // one above it.
        for (std::optional<qint64> combo : {std::optional<qint64>(), std::optional<qint64>(0), std::optional<qint64>(1499), std::optional<qint64>(2000)}) {
            b.comboPrice = combo;
            QCOMPARE(HardcopyDetailsScreen::effectivePrice(b), qint64(1499));
        }
        b.volumedetails = {book_model::VolumeDetails{}, book_model::VolumeDetails{}, book_model::VolumeDetails{}};
        // The argument is a zero-based index while the route carries a number counted from 1, so
        // index 2 becomes volume 3.
        QCOMPARE(HardcopyDetailsScreen::indexArguments(b, 2).value(QStringLiteral("volumeNumber")).toLongLong(), qint64(3));
    }

    void chapterPages() {
        QCOMPARE(VolumeIndexScreen::chapterCaption(7), QStringLiteral("Chapter 07"));
        QCOMPARE(VolumeIndexScreen::chapterCaption(12), QStringLiteral("Chapter 12"));
        double zoom = 1.0;
        // Ten steps have to cover the distance from 1.0 to the upper bound of 3.0, so this holds
        // only while kZoomStep is at least about 0.2.
        for (int i = 0; i < 10; ++i) zoom = ChapterDetailsScreen::clampZoom(zoom + ChapterDetailsScreen::kZoomStep);
        QCOMPARE(zoom, 3.0);
        // One step below 1.0 is brought back, so the page cannot be made smaller than its normal
        // size.
        QCOMPARE(ChapterDetailsScreen::clampZoom(1.0 - ChapterDetailsScreen::kZoomStep), 1.0);
    }

    void pdfHostsOnly() {
        QVERIFY(!pdf_hosts::allowed(QStringLiteral("https://evil.example.com/notes.pdf")));
        QVERIFY(!pdf_hosts::allowed(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!pdf_hosts::allowed(QString()));
        // The address is built from EndPoints instead of being written out, so the check follows
        // whatever API host is configured. A different host, a local file and an empty address are
        // refused above.
        const QString api = QUrl(EndPoints::api(QStringLiteral("/x.pdf"))).toString();
        QVERIFY(pdf_hosts::allowed(api));
    }
};

// The include that follows is needed because a class with Q_OBJECT is defined in a .cpp file:
// without it the meta-object code would not be compiled in and linking would fail.
REGISTER_TEST(PrintedNotesRulesTest);
#include "printed_notes_rules_test.moc"
