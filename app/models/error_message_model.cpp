/*
 * Reads and writes an error's two optional texts through one table of member and key pairs, so
 * both directions use the same keys.
 */
#include "app/models/error_message_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

constexpr auto kErrorMessageModelFields = std::make_tuple(
    field(&ErrorMessageModel::error, "error"),
    field(&ErrorMessageModel::message, "message"));

ErrorMessageModel ErrorMessageModel::fromJson(const Json& json) {
    return model_fields::readFields<ErrorMessageModel>(json, kErrorMessageModelFields);
}

Json ErrorMessageModel::toJson() const { return model_fields::write(*this, kErrorMessageModelFields); }
