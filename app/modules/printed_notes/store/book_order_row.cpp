/*
 * Turns an order as received into the row a list shows, with fallbacks for missing fields, and
 * derives from it the status tone, the tracking page's arguments and the list order. The received
 * order is kept in the row because the arguments need fields the row doesn't copy.
 */
#include "app/modules/printed_notes/store/book_order_row.h"

#include <algorithm>

#include "app/modules/printed_notes/store/shop_format.h"

BookOrderRow BookOrderRow::from(const GetAllUserOrderModel& o) {
    BookOrderRow r;
    // Absent and empty names both get the fallback, so the dereference is reached only when a name
    // exists.
    r.productName = o.bookName.value_or(QString()).isEmpty() ? QStringLiteral("Hardcopy notes") : *o.bookName;
    r.status = o.status.value_or(QString()).isEmpty() ? QStringLiteral("ORDERED") : o.status->toUpper();
    r.amount = o.price.value_or(0);
    if (o.createdAt) r.date = shop_format::readIsoDate(*o.createdAt);
    r.productImage = o.bookImg.value_or(QString());
    r.place = shop_format::joinParts({o.city.value_or(QString()), o.state.value_or(QString())});
    r.source = o;
    return r;
}

BookOrderRow::Tone BookOrderRow::toneOf(const QString& status) {
    const QString s = status.toUpper();
    if (s == QLatin1String("DELIVERED") || s == QLatin1String("COMPLETE") || s == QLatin1String("ACTIVE")) return Tone::delivered;
    if (s == QLatin1String("SHIPPED") || s == QLatin1String("OUT FOR DELIVERY")) return Tone::shipped;
    if (s == QLatin1String("EXPIRED") || s == QLatin1String("CANCELLED")) return Tone::cancelled;
    // A status not listed above, including an empty one, lands here.
    return Tone::ordered;
}

QVariantMap BookOrderRow::trackArguments() const {
    return QVariantMap{{QStringLiteral("orderId"), source.sId.value_or(QString())},
                       {QStringLiteral("productName"), productName},
                       {QStringLiteral("productImage"), productImage},
                       {QStringLiteral("bookType"), source.bookType.value_or(QString())},
                       {QStringLiteral("quantity"), source.quantity.value_or(1)}};
}

QList<BookOrderRow> BookOrderRow::sorted(QList<BookOrderRow> rows) {
    std::stable_sort(rows.begin(), rows.end(), [](const BookOrderRow& a, const BookOrderRow& b) {
        // Dated orders come before undated ones, newest first.
        if (a.date.has_value() != b.date.has_value()) return a.date.has_value();
        // Two undated orders must compare as equal; the stable sort then keeps them in their
        // incoming order.
        if (!a.date) return false;
        return a.date->toMSecsSinceEpoch() > b.date->toMSecsSinceEpoch();
    });
    return rows;
}
