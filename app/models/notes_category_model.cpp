#include "app/models/notes_category_model.h"

NotesCategoryModel NotesCategoryModel::fromJson(const Json& json) {
    NotesCategoryModel m;
    m.sId = json_kit::text(json, "_id");
    m.categoryId = json_kit::text(json, "category_id");
    m.categoryName = json_kit::text(json, "category_name");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.subcategory = json_kit::integer(json, "subcategory");
    m.Notes = json_kit::integer(json, "Notes");
    m.sid = json_kit::text(json, "sid");
    m.description = json_kit::text(json, "description");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.subcategoryName = json_kit::text(json, "subcategory_name");
    m.topicId = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    m.completedPdfCount = json_kit::integer(json, "completedPdfCount");
    m.progressCount = json_kit::integer(json, "progressCount");
    m.notStart = json_kit::integer(json, "notStart");
    m.bookmarkPdfCount = json_kit::integer(json, "bookmarkPdfCount");
    m.priorityLabel = json_kit::text(json, "priority_label");
    m.priorityColor = json_kit::text(json, "priority_color");
    return m;
}

Json NotesCategoryModel::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["category_id"] = json_kit::write(categoryId);
    out["category_name"] = json_kit::write(categoryName);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["subcategory"] = json_kit::write(subcategory);
    out["Notes"] = json_kit::write(Notes);
    out["sid"] = json_kit::write(sid);
    out["description"] = json_kit::write(description);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["subcategory_name"] = json_kit::write(subcategoryName);
    out["topic_id"] = json_kit::write(topicId);
    out["topic_name"] = json_kit::write(topicName);
    out["completedPdfCount"] = json_kit::write(completedPdfCount);
    out["progressCount"] = json_kit::write(progressCount);
    out["notStart"] = json_kit::write(notStart);
    out["bookmarkPdfCount"] = json_kit::write(bookmarkPdfCount);
    out["priority_label"] = json_kit::write(priorityLabel);
    out["priority_color"] = json_kit::write(priorityColor);
    return out;
}
