#include "app/models/pincode_address_model.h"

using namespace json_kit;

PincodeAddressModel PincodeAddressModel::fromJson(const Json& j) {
    expectObject(j, "PincodeAddressModel");
    PincodeAddressModel m;
    m.buildingNumber = text(j, "buildingNumber");
    m.landMark = text(j, "LandMark");
    m.city = text(j, "City");
    m.state = text(j, "State");
    m.name = text(j, "name");
    m.address = text(j, "address");
    m.email = text(j, "email");
    m.deletedAt = text(j, "deleted_at");
    m.sId = text(j, "_id");
    m.pincode = integer(j, "Pincode");
    m.phone = integer(j, "phone");
    m.userId = text(j, "user_id");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.v = integer(j, "__v");
    return m;
}

Json PincodeAddressModel::toJson() const {
    Json o = Json::object();
    o["buildingNumber"] = write(buildingNumber);
    o["LandMark"] = write(landMark);
    o["City"] = write(city);
    o["State"] = write(state);
    o["name"] = write(name);
    o["address"] = write(address);
    o["email"] = write(email);
    o["deleted_at"] = write(deletedAt);
    o["_id"] = write(sId);
    o["Pincode"] = write(pincode);
    o["phone"] = write(phone);
    o["user_id"] = write(userId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["__v"] = write(v);
    return o;
}
