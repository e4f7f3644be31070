/*
 * Checks the texts and numbers that the checkout screens show after and around an order: dates,
 * order history lines, ordered books, courier looks, offer discounts and the receipt. Most tests
 * build a record from a short JSON text, pass it to a formatting function and compare the exact
 * result, so the expected strings also fix punctuation and spacing. Several cases cover loose
 * server data, where numbers come as text or fields are absent. The date test changes the time
 * zone of the whole process and puts it back before comparing.
 */
#include <QTest>
#include <ctime>

#include "app/models/model_time.h"
#include "app/modules/checkout/store/checkout_records.h"
#include "app/modules/checkout/store/order_history_texts.h"
#include "app/modules/checkout/store/ordered_book_texts.h"
#include "app/modules/checkout/store/payment_result_texts.h"
#include "app/modules/checkout/view/new_select_offers_plan.h"
#include "app/modules/checkout/view/select_delivery_type.h"
#include "tests/support/test_registry.h"

namespace {
inline Json jsonResults(const char* text) { return json_kit::parse(std::string(text)); }
}  // namespace

class ResultTextsTest : public QObject {
    Q_OBJECT
private slots:
    void dateTexts() {
        // Hours use the 12-hour clock with two digits, so 15:07 reads 03:07 PM and 9:05 reads
        // 09:05 AM.
        QCOMPARE(payment_result::dateTimeText(QDateTime(QDate(2026, 3, 1), QTime(15, 7))), QStringLiteral("1th Mar, 2026 | 03:07 PM"));
        QCOMPARE(payment_result::dateTimeText(QDateTime(QDate(2026, 12, 22), QTime(9, 5))), QStringLiteral("22th Dec, 2026 | 09:05 AM"));
        // The two history formats differ in the year: this one leaves it out, while formatDate
        // adds it.
        QCOMPARE(order_history_texts::orderFormatDate(QStringLiteral("2024-03-21T10:00:00.000Z")), QStringLiteral("21st March"));
        QCOMPARE(order_history_texts::formatDate(QStringLiteral("2024-04-02T10:00:00.000Z")), QStringLiteral("2nd April 2024"));
        // A text that cannot be read as a date gives an empty string, not an error.
        QCOMPARE(order_history_texts::orderFormatDate(QStringLiteral("not a date")), QString());
        // The date the server wrote, never moved into this machine's zone: at +05:30 an order
        // placed at 20:00 UTC on the 21st, where it is already the 22nd, still reads the 21st.
        const QByteArray oldZone = qgetenv("TZ");
        // The variable alone is not enough: tzset() makes the C library read it again, both here
        // and after it is restored.
        qputenv("TZ", "Asia/Kolkata");
        tzset();
        const QString ordered = order_history_texts::orderFormatDate(QStringLiteral("2024-03-21T20:00:00.000Z"));
        // This text carries no zone mark. Moved by 5 h 30 min it would be 05:00 on the 12th, so
        // the 11th shows that no shift took place.
        const QString delivered = order_history_texts::formatDate(QStringLiteral("2024-04-11T23:30:00"));
        // The zone is restored before the compares because a failed QCOMPARE returns from the
        // function at once, which would leave later tests in the wrong zone.
        if (oldZone.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", oldZone);
        tzset();
        QCOMPARE(ordered, QStringLiteral("21st March"));
        QCOMPARE(delivered, QStringLiteral("11th April 2024"));
        const QStringList endings{"st", "nd", "rd", "th", "th", "th", "th", "th", "th", "th", "th", "th", "th"};
        // The table starts at day 1, hence day - 1. It runs to 13 because 11, 12 and 13 take "th"
        // although they end in 1, 2 and 3; 21, 22 and 23 below go back to st, nd and rd.
        for (int day = 1; day <= 13; ++day) QCOMPARE(order_history_texts::ordinal(day), endings[day - 1]);
        QCOMPARE(order_history_texts::ordinal(21), QStringLiteral("st"));
        QCOMPARE(order_history_texts::ordinal(22), QStringLiteral("nd"));
        QCOMPARE(order_history_texts::ordinal(23), QStringLiteral("rd"));
        QCOMPARE(order_history_texts::ordinal(31), QStringLiteral("st"));
        QCOMPARE(ordered_book_texts::shortDate(*model_time::parseIso(QStringLiteral("2025-03-07T18:30:00Z"))), QStringLiteral("7 Mar"));
    }

    // Only "Completed" as written shows the delivery date.
    void historyLines() {
        const GetAllUserOrderModel done = GetAllUserOrderModel::fromJson(jsonResults(
            R"({"status":"Completed","deliverDate":"2024-04-02T00:00:00.000Z","buildingNumber":"Flat 4","City":"Pune","Pincode":411001})"));
        // The status matches exactly, so the delivery date is used. The same word in lower case
        // below falls through to "Order Pending".
        QCOMPARE(order_history_texts::deliveryLine(done), QStringLiteral("Order delivered on 2nd April 2024"));
        QCOMPARE(order_history_texts::addressLine(done), QStringLiteral("Flat 4, Pune, 411001"));
        QCOMPARE(order_history_texts::deliveryLine(GetAllUserOrderModel::fromJson(jsonResults(R"({"status":"completed"})"))),
                 QStringLiteral("Order Pending"));
    }

    // Ordered books: lenient numbers, the pill, returns, the total and the share link's schemes.
    void orderedBooks_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<int>("pill");
        QTest::addColumn<bool>("returnable");
        QTest::newRow("delivered") << "Delivered" << int(ordered_book_texts::Pill::done) << false;
        // Case does not matter for either answer here. Delivered and completed share the same
        // pill, but only completed can be returned.
        QTest::newRow("completed") << "COMPLETED" << int(ordered_book_texts::Pill::done) << true;
        QTest::newRow("in transit") << "In Transit" << int(ordered_book_texts::Pill::moving) << false;
        QTest::newRow("cancelled") << "cancelled" << int(ordered_book_texts::Pill::neutral) << false;
    }
    void orderedBooks() {
        QFETCH(QString, status);
        QFETCH(int, pill);
        QFETCH(bool, returnable);
        QCOMPARE(int(ordered_book_texts::pillOf(status)), pill);
        QCOMPARE(ordered_book_texts::canReturn(status), returnable);
    }
    void orderedBookRecords() {
        // Each field shows one lenient rule: "499" is read as a number, 60.9 is cut to 60, "x" and
        // "nope" become absent values instead of errors, and the numeric id 7 becomes text.
        const OrderedBookModel a = OrderedBookModel::fromJson(jsonResults(R"({"price":"499","deliveryCharge":60.9,"discountPrice":"x","srEtd":"nope","id":7})"));
        QCOMPARE(a.price, std::optional<qint64>(499));
        QCOMPARE(a.deliveryCharge, std::optional<qint64>(60));
        QCOMPARE(a.discountPrice, std::nullopt);
        QCOMPARE(a.srEtd, std::nullopt);
        QCOMPARE(*a.id, QStringLiteral("7"));
        // 499 for the price plus 60 for delivery gives 559; the unreadable discount takes no part.
        QCOMPARE(ordered_book_texts::total(a), qint64(559));
        QVERIFY(ordered_book_texts::shareLinkAllowed(QStringLiteral("https://wa.me/?text=hi")));
        QVERIFY(ordered_book_texts::shareLinkAllowed(QStringLiteral("whatsapp://send?text=hi")));
        // The link is opened outside the app, so schemes that would reach local files or run
        // script are refused.
        QVERIFY(!ordered_book_texts::shareLinkAllowed(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!ordered_book_texts::shareLinkAllowed(QStringLiteral("javascript:alert(1)")));
        // The third column starts just above 1200, so 1200 itself still gets two, and 600 gets
        // one.
        QCOMPARE(ordered_book_texts::columnsFor(1201), 3);
        QCOMPARE(ordered_book_texts::columnsFor(1200), 2);
        QCOMPARE(ordered_book_texts::columnsFor(600), 1);
    }

    // Couriers' looks and offers' discount lines.
    void looks() {
        // Couriers are recognised by a word inside the name, so extra words such as a weight do
        // not matter.
        QCOMPARE(SelectDeliveryType::courierColor(QStringLiteral("Amazon Shipping 1kg")), QColor::fromRgba(0xFFFFECB3));
        QCOMPARE(SelectDeliveryType::courierIcon(QStringLiteral("Ekart Logistics")), QStringLiteral("two_wheeler"));
        QCOMPARE(SelectDeliveryType::courierColor(QStringLiteral("Delhivery Surface")), QColor::fromRgba(0xFFFFCDD2));
        QCOMPARE(SelectDeliveryType::courierIcon(QStringLiteral("DTDC Air")), QStringLiteral("flight"));
        QCOMPARE(SelectDeliveryType::courierColor(QStringLiteral("India Post")), QColor::fromRgba(0xFFFFE0B2));
        // This name holds the words of two couriers. It gets the same colour as the first row of
        // this test, so that courier's match wins even though its word comes second in the text.
        QCOMPARE(SelectDeliveryType::courierColor(QStringLiteral("DTDC via Amazon")), QColor::fromRgba(0xFFFFECB3));
        // The flag chooses between the percentage and the fixed amount. Percentages are rounded to
        // the nearest whole number, 12.6 to 13 and 12.4 to 12, unlike the prices in this file,
        // which are cut.
        QCOMPARE(NewSelectOffersPlan::discountLine(true, 12.6, 0), QStringLiteral("13% OFF"));
        QCOMPARE(NewSelectOffersPlan::discountLine(true, 12.4, 0), QStringLiteral("12% OFF"));
        QCOMPARE(NewSelectOffersPlan::discountLine(false, 0, 200), QStringLiteral("₹200 OFF"));
        const DeliveryServiceModel bare = DeliveryServiceModel::fromJson(jsonResults(R"({"courier_name":"X"})"));
        // A courier record without an id or rate reads as zeros instead of throwing, so zero here
        // can mean that the server sent nothing.
        QCOMPARE(bare.courierId, qint64(0));
        QCOMPARE(bare.rate, 0.0);
    }

    // The receipt's breakdown defaults and its own order body.
    void receipt() {
        const payment_result::Breakdown none = payment_result::Breakdown::from(jsonResults("{}"));
        // With no data the rate falls back to 18 while the amount stays 0: the amount is not
        // worked out from the rate.
        QCOMPARE(none.gstRate, qint64(18));
        QCOMPARE(none.gstAmount, qint64(0));
        const payment_result::Breakdown b = payment_result::Breakdown::from(
            jsonResults(R"({"hardcopy_books":[{"book_name":"A","unit_price":1499.9},3],"combo_discount_amount":50,"delivery":[1]})"));
        // The list has two entries, but the bare 3 is not a map and is skipped. Checking the size
        // first also keeps the index on the next line in range, since a failed compare returns.
        QCOMPARE(b.books.size(), 1);
        QCOMPARE(b.books[0].unitPrice, qint64(1499));
        QCOMPARE(b.comboDiscount, qint64(50));
        // Delivery came as a list where a map is needed, so its amount is 0 and the rest of the
        // breakdown is still read.
        QCOMPARE(b.deliveryAmount, qint64(0));
        const Json order = payment_result::receiptOrder(QStringLiteral("book-card"), QStringLiteral("addr-1"), QString(), QStringLiteral("order_1"));
        // Neither this value nor the source is among the arguments, so receiptOrder supplies both
        // itself, while the order id is passed through as given.
        QVERIFY(order["delivery_type"] == Json("standard"));
        QVERIFY(order["source"] == Json("plan_with_hardcopy_addon"));
        QVERIFY(order["razorpay_order_id"] == Json("order_1"));
    }
};

REGISTER_TEST(ResultTextsTest);
#include "result_texts_test.moc"
