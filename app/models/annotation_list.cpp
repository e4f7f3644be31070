/*
 * Maps a PDF annotation to and from JSON through one table of members and keys, which fromJson and
 * toJson share.
 */
#include "app/models/annotation_list.h"

#include "app/models/model_fields.h"

using model_fields::field;

constexpr auto kAnnotationListFields = std::make_tuple(
    field(&AnnotationList::annotationType, "annotationType"),
    field(&AnnotationList::bounds, "bounds"),
    field(&AnnotationList::pageNumber, "pageNumber"),
    field(&AnnotationList::text, "text"));

// Unlike read in the sibling models, readFields is given no model name.
AnnotationList AnnotationList::fromJson(const Json& json) {
    return model_fields::readFields<AnnotationList>(json, kAnnotationListFields);
}

Json AnnotationList::toJson() const { return model_fields::write(*this, kAnnotationListFields); }
