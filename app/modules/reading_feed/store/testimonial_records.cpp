/*
 * Turns server JSON into review records and review drafts into request bodies. A single field
 * table drives reading and writing of a review, so both directions use the same keys. The list
 * reader accepts a bare array or an object with a "data" array and passes each object element
 * through that table. The submit pair works apart from it: one function builds the body from a
 * draft, the other boils the reply down to a success flag and a text for the form.
 */
#include "app/modules/reading_feed/store/testimonial_records.h"

#include "app/models/model_fields.h"

using model_fields::field;

namespace {

// Equality of two reviews compares their toJson output, so a member left out of this table is not
// read, not written and not compared.
constexpr auto kTestimonialFields = std::make_tuple(
    field(&GetTestimonialListModel::rating, "rating"), field(&GetTestimonialListModel::sId, "_id"),
    field(&GetTestimonialListModel::name, "name"), field(&GetTestimonialListModel::description, "description"),
    field(&GetTestimonialListModel::id, "id"), field(&GetTestimonialListModel::photo, "photo"),
    field(&GetTestimonialListModel::exam, "exam"), field(&GetTestimonialListModel::air, "air"),
    field(&GetTestimonialListModel::year, "year"), field(&GetTestimonialListModel::speciality, "speciality"),
    field(&GetTestimonialListModel::institute, "institute"), field(&GetTestimonialListModel::videoUrl, "video_url"),
    field(&GetTestimonialListModel::featuresUsed, "features_used"),
    field(&GetTestimonialListModel::preparationDuration, "preparation_duration"),
    field(&GetTestimonialListModel::mockJourney, "mock_journey"),
    field(&GetTestimonialListModel::verifiedPurchase, "verified_purchase"),
    field(&GetTestimonialListModel::status, "status"), field(&GetTestimonialListModel::visible, "visible"));

// Leaves the key out altogether for an empty text, so the server sees "not given" and not an empty
// string.
void putWhenGiven(Json& body, const char* key, const QString& value) {
    if (!value.isEmpty()) body[key] = value.toStdString();
}

}  // namespace

GetTestimonialListModel GetTestimonialListModel::fromJson(const Json& json) {
    return model_fields::read<GetTestimonialListModel>(json, "GetTestimonialListModel", kTestimonialFields);
}

Json GetTestimonialListModel::toJson() const { return model_fields::write(*this, kTestimonialFields); }

namespace testimonial_records {

QList<GetTestimonialListModel> readList(const Json& reply) {
    const Json& items = reply.is_array() ? reply : json_kit::asArray(json_kit::valueAt(reply, "data"));
    QList<GetTestimonialListModel> out;
    for (const Json& item : items)
        if (item.is_object()) out.append(GetTestimonialListModel::fromJson(item));
    return out;
}

Json submitBody(const TestimonialDraft& d) {
    Json body{{"description", d.description.toStdString()}, {"rating", d.rating}, {"exam", d.exam.toStdString()}};
    putWhenGiven(body, "air", d.air);
    // The test is for presence, not for value: a given year of 0 would still be sent.
    if (d.year) body["year"] = *d.year;
    putWhenGiven(body, "speciality", d.speciality);
    putWhenGiven(body, "institute", d.institute);
    if (!d.featuresUsed.isEmpty()) {
        Json features = Json::array();
        for (const QString& f : d.featuresUsed) features.push_back(f.toStdString());
        // An empty pick sends no key at all, so the server gets no empty list.
        body["features_used"] = features;
    }
    putWhenGiven(body, "preparation_duration", d.preparationDuration);
    putWhenGiven(body, "mock_journey", d.mockJourney);
    return body;
}

TestimonialSubmitResult readSubmitReply(const Json& reply) {
    // A null "message" is no message: the student reads the stock text, not an empty line.
    const Json& message = json_kit::valueAt(reply, "message");
    const bool hasMessage = reply.is_object() && !message.is_null();
    // Only a JSON boolean true counts as success; the text "true" or the number 1 falls through to
    // the error result below, which still shows the server's own message when there is one.
    if (reply.is_object() && json_kit::valueAt(reply, "success").is_boolean() && json_kit::valueAt(reply, "success").get<bool>())
        return {true, hasMessage ? json_kit::textForm(message) : QStringLiteral("Thanks — your review is queued.")};
    return TestimonialSubmitResult::error(hasMessage ? json_kit::textForm(message) : QStringLiteral("Could not submit — please try again."));
}

}  // namespace testimonial_records
