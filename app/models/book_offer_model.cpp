#include "app/models/book_offer_model.h"

using namespace json_kit;

BookOfferModel BookOfferModel::fromJson(const Json& j) {
    expectObject(j, "BookOfferModel");
    BookOfferModel m;
    m.sId = text(j, "_id");
    m.discount = text(j, "discount");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    return m;
}

Json BookOfferModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["discount"] = write(discount);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    return o;
}
