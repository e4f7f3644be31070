/*
 * Converts one exam of the report list between Json and optional members. Reading tolerates
 * missing or null keys and throws on a value of the wrong kind, and writing puts out the full set
 * of keys with null for what is unset. The key texts appear once in each method and have to be
 * changed together.
 */
#include "app/models/report_list_model.h"

using namespace json_kit;

ReportListModel ReportListModel::fromJson(const Json& j) {
    expectObject(j, "ReportListModel");
    ReportListModel m;
    m.sId = text(j, "_id");
    m.negativeMarking = boolean(j, "negative_marking");
    m.examName = text(j, "exam_name");
    m.subcategoryId = text(j, "subcategory_id");
    m.subcategoryName = text(j, "subcategory_name");
    m.categoryId = text(j, "category_id");
    m.categoryName = text(j, "category_name");
    m.topicId = text(j, "topic_id");
    m.topicName = text(j, "topic_name");
    m.timeDuration = text(j, "time_duration");
    // Held as Json, so a deduction of 0.25 and one of 1 both keep the form they arrived in.
    m.marksDeducted = number(j, "marks_deducted");
    m.marksAwarded = number(j, "marks_awarded");
    m.createdAt = text(j, "created_at");
    return m;
}

Json ReportListModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["negative_marking"] = write(negativeMarking);
    o["exam_name"] = write(examName);
    o["subcategory_id"] = write(subcategoryId);
    o["subcategory_name"] = write(subcategoryName);
    o["category_id"] = write(categoryId);
    o["category_name"] = write(categoryName);
    o["topic_id"] = write(topicId);
    o["topic_name"] = write(topicName);
    o["time_duration"] = write(timeDuration);
    o["marks_deducted"] = write(marksDeducted);
    o["marks_awarded"] = write(marksAwarded);
    o["created_at"] = write(createdAt);
    return o;
}
