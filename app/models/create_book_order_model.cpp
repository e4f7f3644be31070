/*
 * Reads a created order from JSON and writes it back under the same nine keys, which both methods
 * list by hand and have to keep in step.
 */
#include "app/models/create_book_order_model.h"

using namespace json_kit;

CreateBookOrderModel CreateBookOrderModel::fromJson(const Json& j) {
    expectObject(j, "CreateBookOrderModel");
    CreateBookOrderModel m;
    // Held as raw Json and not as a typed optional, so this model fixes no single kind for the
    // mark.
    m.deletedAt = any(j, "deleted_at");
    m.sId = text(j, "_id");
    m.prize = integer(j, "prize");
    m.status = text(j, "status");
    // "Book_id" and "Address_id" begin with a capital, "user_id" does not; a key in the wrong case
    // is a different key.
    m.bookId = text(j, "Book_id");
    m.addressId = text(j, "Address_id");
    m.userId = text(j, "user_id");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    return m;
}

Json CreateBookOrderModel::toJson() const {
    Json o = Json::object();
    o["deleted_at"] = write(deletedAt);
    o["_id"] = write(sId);
    o["prize"] = write(prize);
    o["status"] = write(status);
    o["Book_id"] = write(bookId);
    o["Address_id"] = write(addressId);
    o["user_id"] = write(userId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    return o;
}
