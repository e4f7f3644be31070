#include "app/models/get_all_user_order_model.h"

using namespace json_kit;

namespace {

// The key's value, or the older key's when the key is absent or null.
const char* present(const Json& j, const char* key, const char* older) { return isAbsent(j, key) ? older : key; }

// Ids are taken in their text form whatever kind the server sent them as.
std::optional<QString> idText(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    return textForm(v);
}

}  // namespace

GetAllUserOrderModel GetAllUserOrderModel::fromJson(const Json& j) {
    expectObject(j, "GetAllUserOrderModel");
    GetAllUserOrderModel m;
    m.sId = idText(j, present(j, "_id", "order_id"));
    m.bookId = idText(j, present(j, "Book_id", "book_id"));
    m.createdAt = text(j, "created_at");
    m.deliverDate = text(j, "deliverDate");
    m.status = text(j, "status");
    m.bookName = text(j, present(j, "bookName", "book_name"));
    m.bookType = text(j, "bookType");
    m.bookImg = text(j, "bookImg");
    m.volume = integer(j, "volume");
    m.buildingNumber = text(j, "buildingNumber");
    m.landMark = text(j, "LandMark");
    m.city = text(j, "City");
    m.state = text(j, "State");
    m.pincode = integer(j, "Pincode");
    m.price = integer(j, present(j, "Price", "amount"));
    m.quantity = integer(j, "quantity");
    return m;
}

Json GetAllUserOrderModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["Book_id"] = write(bookId);
    o["created_at"] = write(createdAt);
    o["deliverDate"] = write(deliverDate);
    o["status"] = write(status);
    o["bookName"] = write(bookName);
    o["bookType"] = write(bookType);
    o["bookImg"] = write(bookImg);
    o["volume"] = write(volume);
    o["buildingNumber"] = write(buildingNumber);
    o["LandMark"] = write(landMark);
    o["City"] = write(city);
    o["State"] = write(state);
    o["Pincode"] = write(pincode);
    o["Price"] = write(price);
    o["quantity"] = write(quantity);
    return o;
}
