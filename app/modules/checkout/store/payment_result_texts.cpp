/*
 * Prepares the data around a payment's receipt: its date line, its pricing breakdown and the body
 * of its book order. Breakdown::from reads the JSON through num and txt, which replace a value of
 * the wrong kind with a fallback instead of throwing, so one bad field does not lose the rest.
 */
#include "app/modules/checkout/store/payment_result_texts.h"

#include <QLocale>
#include <cmath>

namespace payment_result {

QString dateTimeText(const QDateTime& when) {
    const QLocale c(QLocale::English);
    // AP switches hh to the 12-hour clock, so 15:07 becomes "03:07 PM".
    return QString::number(when.date().day()) + QStringLiteral("th ") + c.toString(when, QStringLiteral("MMM, yyyy | hh:mm AP"));
}

namespace {
qint64 num(const Json& m, const char* key, qint64 fallback) {
    const Json& v = json_kit::valueAt(m, key);
    // Truncation goes toward zero: 99.9 gives 99 and -99.9 gives -99. A number sent as text, such
    // as "99", gives the fallback.
    return v.is_number() ? static_cast<qint64>(std::trunc(v.get<double>())) : fallback;
}
QString txt(const Json& m, const char* key) {
    const Json& v = json_kit::valueAt(m, key);
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
}
}  // namespace

Breakdown Breakdown::from(const Json& m) {
    Breakdown b;
    const Json& books = json_kit::valueAt(m, "hardcopy_books");
    // Entries that are not objects are skipped, but an object without a usable name or price still
    // adds a line, with an empty name or 0.
    if (books.is_array())
        for (const Json& item : books)
            if (item.is_object()) b.books.append({txt(item, "book_name"), num(item, "unit_price", 0)});
    const Json& delivery = json_kit::valueAt(m, "delivery");
    if (delivery.is_object()) {
        b.deliveryAmount = num(delivery, "amount", 0);
        b.courier = txt(delivery, "courier");
    }
    const Json& coupon = json_kit::valueAt(m, "coupon");
    if (coupon.is_object()) {
        b.couponCode = txt(coupon, "code");
        b.couponDiscount = num(coupon, "discount_amount", 0);
    }
    b.comboDiscount = num(m, "combo_discount_amount", 0);
    b.comboPercent = num(m, "combo_discount_percent", 0);
    b.grandTotal = num(m, "grand_total", 0);
    b.gstAmount = num(m, "total_gst_amount", 0);
    // Unlike the amounts, an unreadable rate falls back to 18, the same as the field's default.
    b.gstRate = num(m, "gst_rate", 18);
    return b;
}

Json receiptOrder(const QString& bookId, const QString& addressId, const QString& deliveryType, const QString& gatewayOrderId) {
    // Only an empty delivery type is replaced; the ids go out as given, even when empty.
    return Json{{"book_id", bookId.toStdString()},
                {"address_id", addressId.toStdString()},
                {"delivery_type", (deliveryType.isEmpty() ? QStringLiteral("standard") : deliveryType).toStdString()},
                {"razorpay_order_id", gatewayOrderId.toStdString()},
                {"source", "plan_with_hardcopy_addon"}};
}

}  // namespace payment_result
