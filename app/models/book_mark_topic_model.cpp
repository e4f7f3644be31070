#include "app/models/book_mark_topic_model.h"

BookMarkTopicModel BookMarkTopicModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "BookMarkTopicModel");
    BookMarkTopicModel m;
    m.topicId = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    m.createdAt = json_kit::text(json, "created_at");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.questionCount = json_kit::integer(json, "questionCount");
    return m;
}

Json BookMarkTopicModel::toJson() const {
    Json json = Json::object();
    json["topic_id"] = json_kit::write(topicId);
    json["topic_name"] = json_kit::write(topicName);
    json["created_at"] = json_kit::write(createdAt);
    json["subcategory_id"] = json_kit::write(subcategoryId);
    json["questionCount"] = json_kit::write(questionCount);
    return json;
}
