/*
 * Maps the gateway account record between JSON and its four optional members through one table
 * used by both directions. The reader also passes the model's name to the shared helper, so a
 * renamed type needs that text changed by hand.
 */
#include "app/models/payment_method_details_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

constexpr auto kPaymentMethodDetailsModelFields = std::make_tuple(
    field(&PaymentMethodDetailsModel::sId, "_id"),
    field(&PaymentMethodDetailsModel::razorpayKey, "razorpayKey"),
    field(&PaymentMethodDetailsModel::createdAt, "created_at"),
    field(&PaymentMethodDetailsModel::updatedAt, "updated_at"));

PaymentMethodDetailsModel PaymentMethodDetailsModel::fromJson(const Json& json) {
    return model_fields::read<PaymentMethodDetailsModel>(json, "PaymentMethodDetailsModel",
                                                         kPaymentMethodDetailsModelFields);
}

Json PaymentMethodDetailsModel::toJson() const { return model_fields::write(*this, kPaymentMethodDetailsModelFields); }
