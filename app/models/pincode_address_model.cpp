/*
 * Maps one saved address between JSON and its optional members, with a single table driving both
 * the reader and the writer.
 */
#include "app/models/pincode_address_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

using namespace json_kit;

// JSON keys are case-sensitive and these mix styles: "LandMark", "City", "State" and "Pincode"
// start with a capital, the others do not. Pincode and phone are integers in the model, so neither
// can hold a leading zero or a plus sign.
constexpr auto kPincodeAddressModelFields = std::make_tuple(
    field(&PincodeAddressModel::buildingNumber, "buildingNumber"),
    field(&PincodeAddressModel::landMark, "LandMark"),
    field(&PincodeAddressModel::city, "City"),
    field(&PincodeAddressModel::state, "State"),
    field(&PincodeAddressModel::name, "name"),
    field(&PincodeAddressModel::address, "address"),
    field(&PincodeAddressModel::email, "email"),
    field(&PincodeAddressModel::deletedAt, "deleted_at"),
    field(&PincodeAddressModel::sId, "_id"),
    field(&PincodeAddressModel::pincode, "Pincode"),
    field(&PincodeAddressModel::phone, "phone"),
    field(&PincodeAddressModel::userId, "user_id"),
    field(&PincodeAddressModel::createdAt, "created_at"),
    field(&PincodeAddressModel::updatedAt, "updated_at"),
    field(&PincodeAddressModel::v, "__v"));

PincodeAddressModel PincodeAddressModel::fromJson(const Json& j) {
    return model_fields::read<PincodeAddressModel>(j, "PincodeAddressModel", kPincodeAddressModelFields);
}

Json PincodeAddressModel::toJson() const { return model_fields::write(*this, kPincodeAddressModelFields); }
