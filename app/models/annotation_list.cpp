#include "app/models/annotation_list.h"

AnnotationList AnnotationList::fromJson(const Json& json) {
    AnnotationList m;
    m.annotationType = json_kit::text(json, "annotationType");
    m.bounds = json_kit::text(json, "bounds");
    m.pageNumber = json_kit::integer(json, "pageNumber");
    m.text = json_kit::text(json, "text");
    return m;
}

Json AnnotationList::toJson() const {
    Json out = Json::object();
    out["annotationType"] = json_kit::write(annotationType);
    out["bounds"] = json_kit::write(bounds);
    out["pageNumber"] = json_kit::write(pageNumber);
    out["text"] = json_kit::write(text);
    return out;
}
