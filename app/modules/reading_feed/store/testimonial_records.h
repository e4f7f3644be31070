#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// One published review as the server sends it. Every key is optional; a value of another form
// (text where a number belongs, a "features_used" that is not a list of texts) fails the read.
struct GetTestimonialListModel {
    std::optional<qint64> rating;
    std::optional<QString> sId;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<qint64> id;
    std::optional<QString> photo;
    std::optional<QString> exam;
    std::optional<QString> air;
    std::optional<qint64> year;
    std::optional<QString> speciality;
    std::optional<QString> institute;
    std::optional<QString> videoUrl;
    std::optional<QStringList> featuresUsed;
    std::optional<QString> preparationDuration;
    std::optional<QString> mockJourney;
    std::optional<bool> verifiedPurchase;
    std::optional<QString> status;
    std::optional<bool> visible;

    static GetTestimonialListModel fromJson(const Json& json);
    Json toJson() const;

    bool hasVideo() const { return !videoUrl.value_or(QString()).trimmed().isEmpty(); }
    bool verified() const { return verifiedPurchase.value_or(false); }
    bool operator==(const GetTestimonialListModel& other) const { return toJson() == other.toJson(); }
};

// The outcome of one submission, as the form shows it.
struct TestimonialSubmitResult {
    bool ok = false;
    QString message;
    static TestimonialSubmitResult error(QString message) { return {false, std::move(message)}; }
};

// What the review form sends; texts already trimmed, an empty text meaning "not given".
struct TestimonialDraft {
    int rating = 5;
    QString description;
    QString exam;
    QString air;
    std::optional<qint64> year;
    QString speciality;
    QString institute;
    QStringList featuresUsed;
    QString preparationDuration;
    QString mockJourney;
};

namespace testimonial_records {

// The reviews of a reply: a list, or an object whose "data" is a list; anything else is no
// reviews. Elements that are not objects are skipped; one malformed review fails the whole read.
QList<GetTestimonialListModel> readList(const Json& reply);

// The submission body: the three required keys, then each optional one only when given.
Json submitBody(const TestimonialDraft& draft);

// The form's outcome for a submission reply (read whatever the status was).
TestimonialSubmitResult readSubmitReply(const Json& reply);

}  // namespace testimonial_records
