/*
 * Reads and writes a coupon and the reply that wraps it. CouponModel converts key by key, sending
 * its four dates through date() and writeDate() and the rest through json_kit; CouponResponseModel
 * uses a field table whose "coupon" entry is a whole CouponModel.
 */
#include "app/models/coupon_model.h"

#include "app/models/model_fields.h"
#include "app/models/model_time.h"

using model_fields::field;

namespace {

// Absent text gives an empty optional, so a coupon may lack either end of its period.
std::optional<QDateTime> date(const Json& json, const char* key) {
    const std::optional<QString> text = json_kit::text(json, key);
    if (!text) return std::nullopt;
    std::optional<QDateTime> parsed = model_time::parseIso(*text);
    // Malformed text fails the read rather than counting as absent; otherwise a coupon with a
    // damaged toDate would look like one without an end date.
    if (!parsed) throw json_kit::ModelReadError(key, "ISO-8601 date", "malformed text");
    return parsed;
}

Json writeDate(const std::optional<QDateTime>& time) {
    // Both branches are wrapped in Json because the conditional operator needs a common type. A
    // missing date becomes null, so its key is still written.
    return time ? Json(json_kit::toStd(model_time::toIsoUtc(*time))) : Json(nullptr);
}

}  // namespace

CouponModel CouponModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "CouponModel");
    CouponModel m;
    m.subscriptionId = json_kit::textList(json, "subscription_id");
    m.planId = json_kit::textList(json, "plan_id");
    m.isSingleUse = json_kit::boolean(json, "isSingleUse");
    m.isMultipleUse = json_kit::boolean(json, "isMultipleUse");
    m.isActive = json_kit::boolean(json, "isActive");
    m.isFixPrice = json_kit::boolean(json, "isFixPrice");
    m.isPercentage = json_kit::boolean(json, "isPercentage");
    m.id = json_kit::text(json, "_id");
    m.code = json_kit::text(json, "code");
    // Both amounts are read whatever the flags above say, and as real numbers, so 12.5 is kept in
    // full.
    m.discountPrize = json_kit::real(json, "discountPrize");
    m.discountPercentage = json_kit::real(json, "discountPercentage");
    m.fromDate = date(json, "fromDate");
    m.toDate = date(json, "toDate");
    m.createdAt = date(json, "created_at");
    m.updatedAt = date(json, "updated_at");
    m.numericId = json_kit::integer(json, "numericId");
    m.v = json_kit::integer(json, "__v");
    return m;
}

Json CouponModel::toJson() const {
    Json json = Json::object();
    json["subscription_id"] = json_kit::write(subscriptionId);
    json["plan_id"] = json_kit::write(planId);
    json["isSingleUse"] = json_kit::write(isSingleUse);
    json["isMultipleUse"] = json_kit::write(isMultipleUse);
    json["isActive"] = json_kit::write(isActive);
    json["isFixPrice"] = json_kit::write(isFixPrice);
    json["isPercentage"] = json_kit::write(isPercentage);
    json["_id"] = json_kit::write(id);
    json["code"] = json_kit::write(code);
    json["discountPrize"] = json_kit::write(discountPrize);
    json["discountPercentage"] = json_kit::write(discountPercentage);
    // Dates come out in UTC whatever offset they were sent with: 10:00 at +05:30 is written as
    // 04:30 UTC, the same instant in different text.
    json["fromDate"] = writeDate(fromDate);
    json["toDate"] = writeDate(toDate);
    json["created_at"] = writeDate(createdAt);
    json["updated_at"] = writeDate(updatedAt);
    json["numericId"] = json_kit::write(numericId);
    json["__v"] = json_kit::write(v);
    return json;
}

// One table serves read and write, so a key changed here changes in both directions.
constexpr auto kCouponResponseModelFields = std::make_tuple(
    field(&CouponResponseModel::message, "message"),
    field(&CouponResponseModel::coupon, "coupon"));

CouponResponseModel CouponResponseModel::fromJson(const Json& json) {
    return model_fields::read<CouponResponseModel>(json, "CouponResponseModel", kCouponResponseModelFields);
}

Json CouponResponseModel::toJson() const { return model_fields::write(*this, kCouponResponseModelFields); }
