/*
 * Reads and writes an exam entry of the bookmark list, with its category, subcategory and topic.
 * fromJson checks that it has an object before it reads any key, and toJson writes the same keys
 * in the same order.
 */
#include "app/models/book_mark_main_list_model.h"

BookMarkMainListModel BookMarkMainListModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "BookMarkMainListModel");
    BookMarkMainListModel m;
    m.examId = json_kit::text(json, "exam_id");
    m.negativeMarking = json_kit::boolean(json, "negative_marking");
    m.examName = json_kit::text(json, "exam_name");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.subcategoryName = json_kit::text(json, "subcategory_name");
    m.categoryId = json_kit::text(json, "category_id");
    m.categoryName = json_kit::text(json, "category_name");
    m.topicId = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    // The duration is kept as the server's text; nothing here parses it into a number.
    m.timeDuration = json_kit::text(json, "time_duration");
    // Both marks are kept as JSON numbers instead of being converted to one C++ type, so 1 and
    // 0.25 each keep their form when written back.
    m.marksDeducted = json_kit::number(json, "marks_deducted");
    m.marksAwarded = json_kit::number(json, "marks_awarded");
    m.createdAt = json_kit::text(json, "created_at");
    // This key starts with a capital letter, unlike the others, and toJson must spell it the same
    // way.
    m.attemptcount = json_kit::integer(json, "Attemptcount");
    return m;
}

Json BookMarkMainListModel::toJson() const {
    Json json = Json::object();
    json["exam_id"] = json_kit::write(examId);
    json["negative_marking"] = json_kit::write(negativeMarking);
    json["exam_name"] = json_kit::write(examName);
    json["subcategory_id"] = json_kit::write(subcategoryId);
    json["subcategory_name"] = json_kit::write(subcategoryName);
    json["category_id"] = json_kit::write(categoryId);
    json["category_name"] = json_kit::write(categoryName);
    json["topic_id"] = json_kit::write(topicId);
    json["topic_name"] = json_kit::write(topicName);
    json["time_duration"] = json_kit::write(timeDuration);
    json["marks_deducted"] = json_kit::write(marksDeducted);
    json["marks_awarded"] = json_kit::write(marksAwarded);
    json["created_at"] = json_kit::write(createdAt);
    json["Attemptcount"] = json_kit::write(attemptcount);
    return json;
}
