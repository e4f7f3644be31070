/*
 * Reads and writes an offer through one table pairing members with JSON keys, so both directions
 * use the same four keys; a new member needs its own row there.
 */
#include "app/models/book_offer_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

using namespace json_kit;

constexpr auto kBookOfferModelFields = std::make_tuple(
    field(&BookOfferModel::sId, "_id"),
    field(&BookOfferModel::discount, "discount"),
    field(&BookOfferModel::createdAt, "created_at"),
    field(&BookOfferModel::updatedAt, "updated_at"));

BookOfferModel BookOfferModel::fromJson(const Json& j) {
    return model_fields::read<BookOfferModel>(j, "BookOfferModel", kBookOfferModelFields);
}

Json BookOfferModel::toJson() const { return model_fields::write(*this, kBookOfferModelFields); }
