/*
 * Turns the books of a checkout into amounts, a parcel size and the order rows, without keeping
 * state. Book values pass through numberOf, so a missing or unreadable one falls back to a default
 * instead of failing, and quantities are looked up by the text form of the book's id. Sums stay
 * unrounded until totalPrice, whose whole rupees are what payablePaise and paidRupees take as
 * their total.
 */
#include "app/modules/checkout/store/checkout_maths.h"

#include <cmath>

namespace checkout_maths {

double numberOf(const Json& book, const char* key, double fallback) {
    const Json& v = json_kit::valueAt(book, key);
    if (v.is_null()) return fallback;
    bool ok = false;
    const double d = json_kit::textForm(v).trimmed().toDouble(&ok);
    return ok && std::isfinite(d) ? d : fallback;
}

QString idOf(const Json& book) { return json_kit::textForm(json_kit::valueAt(book, "id")); }

int quantityOf(const Json& book, const QMap<QString, int>& quantities) { return quantities.value(idOf(book), 1); }

qint64 roundHalfAway(double value) { return static_cast<qint64>(std::round(value)); }

double subtotal(const QList<Json>& books, const QMap<QString, int>& quantities) {
    double sum = 0;
    for (const Json& book : books) sum += numberOf(book, "price", 0) * quantityOf(book, quantities);
    return sum;
}

// Rounds once, after summing: two books at 10.4 make 20.8 and so 21, where rounding each price
// first would give 20.
qint64 totalPrice(const QList<Json>& books, const QMap<QString, int>& quantities) {
    return roundHalfAway(subtotal(books, quantities));
}

// A total of 1000, a discount of 100 and a rate of 45.5 give 945.5 rupees, so 94550 paise.
qint64 payablePaise(qint64 total, double discount, double rate) {
    // Rounded to a millionth first, so 874.125 × 100 is 87412.5 and not 87412.4999…
    const double paise = std::round((double(total) - discount + rate) * 100.0 * 1e6) / 1e6;
    return static_cast<qint64>(std::trunc(paise));
}

// Keeps no paise: the 945.5 rupees that payablePaise turns into 94550 become 946 here.
qint64 paidRupees(qint64 total, double discount, double rate) { return roundHalfAway(double(total) - discount + rate); }

Parcel checkoutParcel(const QList<Json>& books, const QMap<QString, int>& quantities) {
    if (books.isEmpty()) return Parcel{};
    // Starts from zeros and not from Parcel's defaults, so a book 10 high gives 10 and not 24. The
    // defaults come in per book, for a value it lacks.
    Parcel p{0, 0, 0, 0};
    for (const Json& book : books) {
        p.height = std::max(p.height, numberOf(book, "height", 24));
        p.width = std::max(p.width, numberOf(book, "width", 16));
        p.length = std::max(p.length, numberOf(book, "length", 4));
        // Dimensions ignore the quantity, weight does not: three copies at 0.5 and one book
        // without a weight make 1.5 + 2 = 3.5.
        p.weight += numberOf(book, "weight", 2) * quantityOf(book, quantities);
    }
    return p;
}

Parcel addressParcel(const QList<Json>& books, const QMap<QString, double>& bookDimensions) {
    if (books.isEmpty()) {
        Parcel p;
        if (!bookDimensions.isEmpty()) {
            // QMap::value gives 0 for a missing key, so a dimension absent from a filled map
            // becomes 0, while an absent weight keeps its default of 2.
            p.height = bookDimensions.value(QStringLiteral("height"));
            p.width = bookDimensions.value(QStringLiteral("width"));
            p.length = bookDimensions.value(QStringLiteral("length"));
            if (bookDimensions.contains(QStringLiteral("weight"))) p.weight = bookDimensions.value(QStringLiteral("weight"));
        }
        return p;
    }
    Parcel p{0, 0, 0, 0};
    for (const Json& book : books) {
        // The quantity comes from the book map itself here, not from a separate map; a text that
        // is no whole number, such as "two", counts as 1.
        int quantity = 1;
        if (!json_kit::valueAt(book, "quantity").is_null()) {
            bool ok = false;
            const int q = json_kit::textForm(json_kit::valueAt(book, "quantity")).trimmed().toInt(&ok);
            quantity = ok ? q : 1;
        }
        p.height = std::max(p.height, numberOf(book, "height", 24));
        p.width = std::max(p.width, numberOf(book, "width", 16));
        p.length = std::max(p.length, numberOf(book, "length", 4));
        p.weight += numberOf(book, "weight", 2) * quantity;
    }
    return p;
}

Json orderRows(const QList<Json>& books, const QMap<QString, int>& quantities, const QString& addressId,
               const DeliveryServiceModel& courier, double discountAmount, const std::optional<OfferModel>& offer,
               const QString& gatewayOrderId) {
    Json rows = Json::array();
    const bool percentageOffer = offer && offer->isPercentage;
    for (const Json& book : books) {
        const double unit = numberOf(book, "price", 0);
        const int quantity = quantityOf(book, quantities);
        // A percentage offer gives a book its own part: 200 × 2 at 10% is 40. Other discounts are
        // split evenly by the number of books, whatever their price or quantity: 90 over 3 books
        // is 30 in each row.
        const double share = percentageOffer ? unit * quantity * offer->discountPercentage / 100.0
                                             : (books.isEmpty() ? 0 : discountAmount / double(books.size()));
        const Json& sku = json_kit::valueAt(book, "sku");
        const QString skuText = sku.is_null() ? QStringLiteral("BOOK") + idOf(book) : json_kit::textForm(sku);
        // "Price" is the amount for all copies of the book, while "selling_price" inside
        // order_items is the price of one. The courier's full rate is repeated in each row.
        rows.push_back(Json{{"Book_id", json_kit::valueAt(book, "id")},
                            {"Address_id", addressId.toStdString()},
                            {"Price", unit * quantity},
                            {"discountPrice", share},
                            {"courier_id", QString::number(courier.courierId).toStdString()},
                            {"courier_name", courier.courierName.toStdString()},
                            {"deliveryCharge", courier.rate},
                            {"order_items", Json::array({Json{{"name", json_kit::valueAt(book, "name")},
                                                               {"sku", skuText.toStdString()},
                                                               {"units", quantity},
                                                               {"selling_price", unit}}})},
                            {"razorpay_order_id", gatewayOrderId.toStdString()}});
    }
    return rows;
}

QString wholeRupees(double value) { return QString::number(static_cast<qint64>(std::trunc(value))); }

// Rounds the absolute value and puts the sign back only when some cents are left, so -0.004 reads
// "0.00" and not "-0.00".
QString twoDecimals(double value) {
    const double cents = std::round(std::abs(value) * 100.0);
    const QString text = QString::number(cents / 100.0, 'f', 2);
    return value < 0 && cents > 0 ? QLatin1Char('-') + text : text;
}

QString shortestDecimal(double value) {
    // The finite test and the 1e15 bound come before the cast, because casting a double outside
    // the range of qint64 is undefined.
    if (std::isfinite(value) && value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value)) + QStringLiteral(".0");
    return QString::number(value, 'g', 17).contains(QLatin1Char('e')) ? QString::number(value)
                                                                       : QString::number(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace checkout_maths
