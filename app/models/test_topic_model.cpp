/*
 * Converts one topic of a subcategory, with its counts and progress flags, to and from JSON. Both
 * functions cover the same keys and must be changed together. Most members may be missing, but the
 * exam count and the completion flag may not.
 */
#include "app/models/test_topic_model.h"

TestTopicModel TestTopicModel::fromJson(const Json& json) {
    TestTopicModel m;
    m.id = json_kit::integer(json, "id");
    m.topicId = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.description = json_kit::text(json, "description");
    // Passing the optional through required makes a topic without this key fail to read; the same
    // holds for "isCompleted" below. The other counts simply stay unset.
    m.examCount = json_kit::required(json_kit::integer(json, "examCount"), "examCount");
    m.isCompleted = json_kit::required(json_kit::boolean(json, "isCompleted"), "isCompleted");
    m.userExamCount = json_kit::integer(json, "userExamCount");
    m.questionCount = json_kit::integer(json, "questionCount");
    m.practiceAnswersCount = json_kit::integer(json, "practiceAnswersCount");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.sid = json_kit::text(json, "sid");
    m.isAttempt = json_kit::boolean(json, "isAttempt");
    m.AllTestCount = json_kit::integer(json, "AllTestCount");
    return m;
}

// Writes the members as they are, so a topic filled by hand needs examCount and isCompleted set
// before its output can be read by fromJson.
Json TestTopicModel::toJson() const {
    Json out = Json::object();
    out["id"] = json_kit::write(id);
    out["topic_id"] = json_kit::write(topicId);
    out["topic_name"] = json_kit::write(topicName);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["description"] = json_kit::write(description);
    out["examCount"] = json_kit::write(examCount);
    out["isCompleted"] = json_kit::write(isCompleted);
    out["userExamCount"] = json_kit::write(userExamCount);
    out["questionCount"] = json_kit::write(questionCount);
    out["practiceAnswersCount"] = json_kit::write(practiceAnswersCount);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["sid"] = json_kit::write(sid);
    out["isAttempt"] = json_kit::write(isAttempt);
    out["AllTestCount"] = json_kit::write(AllTestCount);
    return out;
}
