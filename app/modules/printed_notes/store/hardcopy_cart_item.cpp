/*
 * Turns the loosely typed book maps of a route into checkout lines, and a line into the order row
 * sent to the server. fromRouteArguments picks out the maps, fromBookMap reads each through the
 * helpers below, and toBookOrderRow adds what the whole order shares, such as the address and the
 * gateway's order id. A price that cannot be read turns into 0, while a count of the wrong type
 * throws.
 */
#include "app/modules/printed_notes/store/hardcopy_cart_item.h"

#include <cmath>

#include "app/core/route_types.h"

QT_IMPL_METATYPE_EXTERN(HardcopyCartItem)

namespace {

// Text and booleans are not numbers here, even when QVariant could convert them.
bool isNumber(const QVariant& v) {
    switch (v.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool isAbsent(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString textOf(const QVariant& v) {
    if (isAbsent(v)) return QString();
    if (v.metaType().id() == QMetaType::Double) {
        const double d = v.toDouble();
        // A whole number held as a double keeps its decimal form, so 42.0 reads "42.0", where
        // QVariant's own text would be "42". The bound keeps the cast to qint64 in range.
        if (d == std::trunc(d) && std::abs(d) < 1e15) return QString::number(qint64(d)) + QStringLiteral(".0");
    }
    return v.toString();
}

// Earlier keys win, and a key that holds null is passed over like a missing one.
QVariant firstPresent(const QVariantMap& m, std::initializer_list<const char*> keys) {
    for (const char* k : keys) {
        const QVariant v = m.value(QLatin1String(k));
        if (!isAbsent(v)) return v;
    }
    return {};
}

qint64 truncated(const QVariant& v) {
    const double d = v.toDouble();
    // NaN and infinity have no integer value and give 0; 2.9 gives 2.
    return std::isfinite(d) ? qint64(std::trunc(d)) : 0;
}

// A count key: a number truncated, absent gives the fallback, anything else is a type error.
qint64 countOf(const QVariant& v, const char* key, qint64 fallback) {
    if (isAbsent(v)) return fallback;
    if (!isNumber(v)) throw RouteTypeError(QStringLiteral("\"%1\" must be a number").arg(QLatin1String(key)));
    return truncated(v);
}

// "price": a number truncated; a text read as a decimal integer; 0 otherwise.
qint64 priceOf(const QVariant& v) {
    if (isAbsent(v)) return 0;
    if (isNumber(v)) return truncated(v);
    bool ok = false;
    // " 499 " gives 499, but "499.50" is no integer and gives 0.
    const qint64 n = v.toString().trimmed().toLongLong(&ok, 10);
    return ok ? n : 0;
}

}  // namespace

// At 1 a step of -1 changes nothing, so stepping cannot remove a line.
void HardcopyCartItem::step(qint64 delta) { quantity = std::clamp(quantity + delta, kMinQuantity, kMaxQuantity); }

QString HardcopyCartItem::skuOrDefault() const {
    // An empty sku counts as none: id 12 then gives "BOOK12".
    return sku && !sku->isEmpty() ? *sku : QStringLiteral("BOOK") + id;
}

std::optional<HardcopyCartItem> HardcopyCartItem::fromBookMap(const QVariantMap& book) {
    HardcopyCartItem line;
    line.id = textOf(firstPresent(book, {"id", "_id"}));
    if (line.id.isEmpty()) return std::nullopt;
    line.name = textOf(firstPresent(book, {"name", "bookName"}));
    line.price = priceOf(book.value(QStringLiteral("price")));
    line.imageUrl = textOf(firstPresent(book, {"imageUrl", "coverImageUrl", "bookImg"}));
    line.quantity = countOf(book.value(QStringLiteral("qty")), "qty", 1);
    const QVariant sku = book.value(QStringLiteral("sku"));
    if (!isAbsent(sku)) line.sku = textOf(sku);
    line.volumeCount = countOf(firstPresent(book, {"volumeCount", "volume_count"}), "volumeCount", 0);
    line.pageCount = countOf(firstPresent(book, {"pageCount", "page_count", "totalPage"}), "pageCount", 0);
    return line;
}

QList<HardcopyCartItem> HardcopyCartItem::fromRouteArguments(const QVariant& arguments) {
    QList<HardcopyCartItem> lines;
    if (arguments.metaType().id() == QMetaType::QVariantMap) {
        const QVariant books = arguments.toMap().value(QStringLiteral("books"));
        if (books.metaType().id() != QMetaType::QVariantList) return lines;
        for (const QVariant& member : books.toList()) {
            if (member.metaType().id() != QMetaType::QVariantMap) continue;
            if (auto line = fromBookMap(member.toMap())) lines.append(*line);
        }
        return lines;
    }
    // Lines already built are taken only when the member's type is exactly HardcopyCartItem; other
    // members are skipped without an error.
    if (arguments.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant& member : arguments.toList())
            if (member.canConvert<HardcopyCartItem>() && member.metaType() == QMetaType::fromType<HardcopyCartItem>())
                lines.append(member.value<HardcopyCartItem>());
    }
    return lines;
}

Json HardcopyCartItem::toBookOrderRow(const OrderContext& c) const {
    Json row = Json::object();
    row["Book_id"] = id.toStdString();
    row["Address_id"] = c.addressId.toStdString();
    // "Price" is for the whole line and "selling_price" below for one copy: two copies at 300 send
    // 600 and 300.
    row["Price"] = lineTotal();
    row["discountPrice"] = c.discountShare;
    row["courier_id"] = "";
    row["courier_name"] = c.deliveryType.toStdString();
    row["deliveryCharge"] = c.express ? 500.0 : 0.0;
    row["quantity"] = quantity;
    row["razorpay_order_id"] = c.gatewayOrderId.toStdString();
    row["source"] = "hardcopy_checkout_v2";
    row["order_items"] = Json::array({Json{{"name", name.toStdString()},
                                           {"sku", skuOrDefault().toStdString()},
                                           {"units", quantity},
                                           {"selling_price", price}}});
    // The coupon code travels only together with the snapshot of the server's pricing.
    if (c.pricingSnapshot) {
        row["pricing_snapshot"] = *c.pricingSnapshot;
        row["coupon_code"] = c.couponCode.toStdString();
    }
    return row;
}
