/*
 * Converts a review pool entry to and from its JSON record. Writing uses one fixed set of keys,
 * while reading also accepts a second spelling for two of them. Absent required texts become empty
 * strings, absent optional ones stay unset, and a wrong container type raises an error instead of
 * yielding a half-read entry. A new field has to be added to both directions, or it is lost on the
 * next save.
 */
#include "app/modules/attempt_engine/store/record_json.h"
#include "app/modules/attempt_engine/store/review_question.h"

using namespace json_kit;

namespace {
namespace review_question_detail {

QString textOrEmpty(const Json& j, const char* key) { return json_kit::text(j, key).value_or(QString()); }

// The first key's text, or the second's when the first is absent or null.
std::optional<QString> textEither(const Json& j, const char* key, const char* alternative) {
    // An empty text under the first key still counts as present, so the alternative is not looked
    // at.
    const std::optional<QString> first = json_kit::text(j, key);
    return first ? first : json_kit::text(j, alternative);
}

}  // namespace review_question_detail
}  // namespace


// An argument left out means "keep", so this method can replace the two fields but cannot clear
// them.
ReviewQuestion ReviewQuestion::copyWith(std::optional<IsoInstant> added, std::optional<QString> picked) const {
    ReviewQuestion q = *this;
    if (added) q.addedAt = added;
    if (picked) q.userPickedValue = picked;
    return q;
}

Json ReviewQuestion::toJson() const {
    Json opts = Json::array();
    for (const ReviewOption& o : options) opts.push_back(Json{{"value", toStd(o.value)}, {"label", toStd(o.label)}});
    // Unset enrichment, time and annotations are written as null, which fromJson reads back as
    // unset.
    return Json{{"id", toStd(id)},
                {"text", toStd(text)},
                {"options", opts},
                {"correctValue", toStd(correctValue)},
                {"explanation", write(explanation)},
                {"conciseExplanation", write(conciseExplanation)},
                {"solution_enrichment", solutionEnrichment ? *solutionEnrichment : Json(nullptr)},
                {"topicName", write(topicName)},
                {"examId", write(examId)},
                {"userPickedValue", write(userPickedValue)},
                {"addedAt", addedAt ? Json(toStd(addedAt->toIso())) : Json(nullptr)},
                {"questionImages", record_json::texts(questionImages)},
                {"explanationImages", record_json::texts(explanationImages)},
                {"annotationData", annotationData ? *annotationData : Json(nullptr)}};
}

ReviewQuestion ReviewQuestion::fromJson(const Json& j) {
    expectObject(j, "ReviewQuestion");
    ReviewQuestion q;
    q.id = review_question_detail::textOrEmpty(j, "id");
    q.text = review_question_detail::textOrEmpty(j, "text");
    const Json& opts = valueAt(j, "options");
    // A missing or null list leaves the options empty; any other non-array is an error, as is an
    // option that is not an object.
    if (!opts.is_null()) {
        if (!opts.is_array()) throw ModelReadError("options", "array", kindName(opts));
        for (const Json& o : opts) {
            expectObject(o, "ReviewOption");
            q.options.append(ReviewOption{review_question_detail::textOrEmpty(o, "value"), review_question_detail::textOrEmpty(o, "label")});
        }
    }
    q.correctValue = review_question_detail::textOrEmpty(j, "correctValue");
    q.explanation = json_kit::text(j, "explanation");
    q.conciseExplanation = review_question_detail::textEither(j, "conciseExplanation", "concise_explanation");
    // The underscore spelling is the one toJson writes, so it wins; the other is consulted when
    // that is missing or null.
    const Json& enrichment = valueAt(j, "solution_enrichment").is_null() ? valueAt(j, "solutionEnrichment")
                                                                          : valueAt(j, "solution_enrichment");
    // Enrichment of another type is dropped without an error, unlike annotationData below, where a
    // non-array throws.
    if (enrichment.is_object()) q.solutionEnrichment = enrichment;
    q.topicName = json_kit::text(j, "topicName");
    q.examId = json_kit::text(j, "examId");
    q.userPickedValue = json_kit::text(j, "userPickedValue");
    const std::optional<QString> added = json_kit::text(j, "addedAt");
    if (added) q.addedAt = IsoInstant::parse(*added);
    q.questionImages = record_json::textForms(j, "questionImages");
    q.explanationImages = record_json::textForms(j, "explanationImages");
    const Json& annotations = valueAt(j, "annotationData");
    if (!annotations.is_null()) {
        if (!annotations.is_array()) throw ModelReadError("annotationData", "array", kindName(annotations));
        q.annotationData = annotations;
    }
    return q;
}
