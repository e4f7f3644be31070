/*
 * Reads one study plan task, giving four members defaults and leaving the other three null.
 */
#include "app/models/notes_study_plan_item.h"

#include "app/models/json_kit_ext.h"

namespace notes_study_plan_item {

StudyPlanItem StudyPlanItem::fromJson(const Json& json) {
    StudyPlanItem m;
    m.kind = json_kit::text(json, "kind").value_or(QStringLiteral("read"));
    m.title = json_kit::text(json, "title").value_or(QString());
    m.why = json_kit::text(json, "why").value_or(QString());
    // The default replaces only an absent value: 0 stays 0. The header repeats these defaults, so
    // change both together.
    m.estMinutes = json_kit::wholeInteger(json, "est_minutes").value_or(20);
    m.contentId = json_kit::text(json, "contentId");
    m.contentUrl = json_kit::text(json, "contentUrl");
    m.pageNo = json_kit::wholeInteger(json, "pageNo");
    return m;
}

}  // namespace notes_study_plan_item
