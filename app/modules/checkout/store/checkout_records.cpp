/*
 * Reads the server's offers, courier quotes and ordered books into records, and writes the first
 * two back to JSON. Two sets of readers are at work: the strict ones throw ModelReadError on a
 * malformed value, the loose ones turn it into an empty optional. Offers use the strict ones for
 * their dates and integers, so one bad value rejects the whole offer. Ordered books use the loose
 * ones throughout, so an odd value costs just that field.
 */
#include "app/modules/checkout/store/checkout_records.h"

#include <cmath>

#include "app/models/model_time.h"

// Pairs with the QT_DECL_METATYPE_EXTERN lines in the header, which keep other units from
// instantiating the metatype code. A type declared there needs its line here, or the program may
// not link.
QT_IMPL_METATYPE_EXTERN(DeliveryServiceModel)
QT_IMPL_METATYPE_EXTERN(OfferModel)

using namespace json_kit;

namespace {

// Tells a missing date from a broken one: without a text the result is empty, while a text that
// does not parse throws.
std::optional<QDateTime> strictDate(const Json& json, const char* key) {
    const std::optional<QString> t = text(json, key);
    if (!t) return std::nullopt;
    std::optional<QDateTime> parsed = model_time::parseIso(*t);
    if (!parsed) throw ModelReadError(key, "ISO-8601 date", "malformed text");
    return parsed;
}

// Writes a missing date as null, so the key stays in the map.
Json writeDate(const std::optional<QDateTime>& time) {
    return time ? Json(toStd(model_time::toIsoUtc(*time))) : Json(nullptr);
}

// A whole number that must be an integer (a real one fails the read).
std::optional<qint64> strictInteger(const Json& json, const char* key) {
    const Json& v = valueAt(json, key);
    if (v.is_null()) return std::nullopt;
    // A numeric text such as "3" throws too, since a JSON string is not an integer.
    if (!v.is_number_integer()) throw ModelReadError(key, "integer", kindName(v));
    return v.get<qint64>();
}

// Any value in its text form; none when absent or null.
std::optional<QString> anyText(const Json& json, const char* key) {
    const Json& v = valueAt(json, key);
    if (v.is_null()) return std::nullopt;
    return textForm(v);
}

// A number truncated, or a numeric text parsed; none for anything else.
std::optional<qint64> looseInteger(const Json& json, const char* key) {
    const Json& v = valueAt(json, key);
    // Cuts towards zero: 199.9 gives 199 and -1.5 gives -1.
    if (v.is_number()) return static_cast<qint64>(std::trunc(v.get<double>()));
    if (v.is_string()) {
        bool ok = false;
        const double d = QString::fromStdString(v.get<std::string>()).trimmed().toDouble(&ok);
        // The text "199.9" also gives 199. "inf" parses as a double but has no whole number, so
        // the isfinite test must come before the cast.
        if (ok && std::isfinite(d)) return static_cast<qint64>(std::trunc(d));
    }
    return std::nullopt;
}

// Unlike strictDate, a malformed text is passed on as whatever parseIso returns, and a value that
// is not a text counts as absent.
std::optional<QDateTime> looseDate(const Json& json, const char* key) {
    const Json& v = valueAt(json, key);
    if (!v.is_string()) return std::nullopt;
    return model_time::parseIso(QString::fromStdString(v.get<std::string>()));
}

}  // namespace

// Amounts, flags and texts that are absent fall back to 0, false or empty, while the ids and dates
// stay optional, so their absence remains visible.
OfferModel OfferModel::fromJson(const Json& json) {
    expectObject(json, "OfferModel");
    OfferModel m;
    m.subscriptionId = textList(json, "subscription_id");
    m.discountPrize = real(json, "discountPrize").value_or(0);
    m.discountPercentage = real(json, "discountPercentage").value_or(0);
    m.isSingleUse = boolean(json, "isSingleUse").value_or(false);
    m.isMultipleUse = boolean(json, "isMultipleUse").value_or(false);
    m.title = text(json, "title").value_or(QString());
    m.description = text(json, "description").value_or(QString());
    m.isFixPrice = boolean(json, "isFixPrice").value_or(false);
    m.isPercentage = boolean(json, "isPercentage").value_or(false);
    m.id = text(json, "_id");
    m.createdAt = strictDate(json, "created_at");
    m.updatedAt = strictDate(json, "updated_at");
    m.numericId = strictInteger(json, "id");
    m.v = strictInteger(json, "__v");
    return m;
}

// Uses the same keys that fromJson reads, so a key changed in one must be changed in the other.
// Note the two ids: "_id" is the text one, "id" the integer.
Json OfferModel::toJson() const {
    return Json{{"subscription_id", write(subscriptionId)},
                {"discountPrize", discountPrize},
                {"discountPercentage", discountPercentage},
                {"isSingleUse", isSingleUse},
                {"isMultipleUse", isMultipleUse},
                {"title", toStd(title)},
                {"description", toStd(description)},
                {"isFixPrice", isFixPrice},
                {"isPercentage", isPercentage},
                {"_id", write(id)},
                {"created_at", writeDate(createdAt)},
                {"updated_at", writeDate(updatedAt)},
                {"id", write(numericId)},
                {"__v", write(v)}};
}

// A quote without a rate or courier id is kept with 0 in its place and not dropped, so 0 can mean
// that the server sent none.
DeliveryServiceModel DeliveryServiceModel::fromJson(const Json& json) {
    expectObject(json, "DeliveryServiceModel");
    DeliveryServiceModel m;
    m.courierName = text(json, "courier_name").value_or(QString());
    m.etd = text(json, "etd").value_or(QString());
    m.etdHours = integer(json, "etd_hours").value_or(0);
    m.rate = real(json, "rate").value_or(0);
    m.courierId = integer(json, "courier_id").value_or(0);
    return m;
}

Json DeliveryServiceModel::toJson() const {
    return Json{{"courier_name", toStd(courierName)}, {"etd", toStd(etd)}, {"etd_hours", etdHours},
                {"rate", rate}, {"courier_id", courierId}};
}

// Texts are taken from a value of another type as well, so an order id sent as the number 42 is
// read as text. Amounts lose their fraction through looseInteger.
OrderedBookModel OrderedBookModel::fromJson(const Json& json) {
    expectObject(json, "OrderedBookModel");
    OrderedBookModel m;
    m.id = anyText(json, "id");
    m.bookName = anyText(json, "bookName");
    m.description = anyText(json, "description");
    m.bookType = anyText(json, "bookType");
    m.orderId = anyText(json, "orderId");
    m.status = anyText(json, "status");
    m.srStatusDetail = anyText(json, "srStatusDetail");
    m.srTrackingUrl = anyText(json, "srTrackingUrl");
    m.price = looseInteger(json, "price");
    m.discountPrice = looseInteger(json, "discountPrice");
    m.deliveryCharge = looseInteger(json, "deliveryCharge");
    m.quantity = looseInteger(json, "quantity");
    m.srEtd = looseDate(json, "srEtd");
    m.createdAt = looseDate(json, "createdAt");
    return m;
}
