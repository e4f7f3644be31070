#include "app/models/payment_method_details_model.h"

PaymentMethodDetailsModel PaymentMethodDetailsModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "PaymentMethodDetailsModel");
    PaymentMethodDetailsModel m;
    m.sId = json_kit::text(json, "_id");
    m.razorpayKey = json_kit::text(json, "razorpayKey");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    return m;
}

Json PaymentMethodDetailsModel::toJson() const {
    Json json = Json::object();
    json["_id"] = json_kit::write(sId);
    json["razorpayKey"] = json_kit::write(razorpayKey);
    json["created_at"] = json_kit::write(createdAt);
    json["updated_at"] = json_kit::write(updatedAt);
    return json;
}
