/*
 * Turns the JSON of one saved address into a model and back. Both methods spell the same 13 keys
 * by hand, so a key added to one has to be added to the other, or its value is lost when an
 * address is read and written again.
 */
#include "app/models/create_address_model.h"

using namespace json_kit;

CreateAddressModel CreateAddressModel::fromJson(const Json& j) {
    expectObject(j, "CreateAddressModel");
    CreateAddressModel m;
    m.id = integer(j, "id");
    // "_id" is text and "id" a whole number; they are separate keys, and neither fills in for the
    // other.
    m.sId = text(j, "_id");
    m.v = integer(j, "__v");
    m.buildingNumber = text(j, "buildingNumber");
    // Keys match by exact case: "LandMark", "City", "State" and "Pincode" begin with a capital,
    // "name" and "phone" do not.
    m.landMark = text(j, "LandMark");
    m.city = text(j, "City");
    m.state = text(j, "State");
    m.name = text(j, "name");
    m.pincode = integer(j, "Pincode");
    m.phone = integer(j, "phone");
    m.userId = text(j, "user_id");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    return m;
}

Json CreateAddressModel::toJson() const {
    Json o = Json::object();
    o["id"] = write(id);
    o["_id"] = write(sId);
    o["__v"] = write(v);
    o["buildingNumber"] = write(buildingNumber);
    o["LandMark"] = write(landMark);
    o["City"] = write(city);
    o["State"] = write(state);
    o["name"] = write(name);
    o["Pincode"] = write(pincode);
    o["phone"] = write(phone);
    o["user_id"] = write(userId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    return o;
}
