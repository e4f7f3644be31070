/*
 * Reads the reply to creating a custom test and writes the test back. A refusal arrives through
 * the same fromJson, which gathers its message into errorMessage, so callers check that field
 * before they rely on the rest.
 */
#include "app/models/custom_test_model.h"

using namespace json_kit;

CustomTestModel CustomTestModel::fromJson(const Json& j) {
    expectObject(j, "CustomTestModel");
    CustomTestModel m;
    m.sId = text(j, "_id");
    m.attempt = integer(j, "attempt");
    m.marksDeducted = integer(j, "marks_deducted");
    m.marksAwarded = integer(j, "marks_awarded");
    m.userId = text(j, "user_id");
    m.testName = text(j, "testName");
    m.description = text(j, "Description");
    m.numberOfQuestions = integer(j, "NumberOfQuestions");
    m.timeDuration = text(j, "time_duration");
    // The four lists share one entry template and differ only in their keys: a category entry
    // takes its id from "category_id", a topic entry from "topic_id".
    m.category = modelList<CategoryModel>(j, "category");
    m.subcategory = modelList<SubcategoryModel>(j, "subcategory");
    m.topic = modelList<TopicModel>(j, "topic");
    m.exam = modelList<ExamModel>(j, "exam");
    m.questionId = textList(j, "question_id");
    const Json& err = valueAt(j, "err");
    // The nested message wins. With {"err": {"message": "A"}, "message": "B"} the result is "A";
    // when "err" is not an object, or yields no message, the next line takes "B". The type check
    // comes first because "message" can only be looked up inside an object.
    if (err.is_object()) m.errorMessage = lenientText(err, "message");
    if (!m.errorMessage) m.errorMessage = lenientText(j, "message");
    return m;
}

Json CustomTestModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["attempt"] = write(attempt);
    o["marks_deducted"] = write(marksDeducted);
    o["marks_awarded"] = write(marksAwarded);
    o["user_id"] = write(userId);
    o["testName"] = write(testName);
    o["Description"] = write(description);
    o["NumberOfQuestions"] = write(numberOfQuestions);
    o["time_duration"] = write(timeDuration);
    o["category"] = write(category);
    o["subcategory"] = write(subcategory);
    o["topic"] = write(topic);
    o["exam"] = write(exam);
    o["question_id"] = write(questionId);
    return o;
}
