#include "app/models/custom_test_model.h"

using namespace json_kit;

CustomTestModel CustomTestModel::fromJson(const Json& j) {
    expectObject(j, "CustomTestModel");
    CustomTestModel m;
    m.sId = text(j, "_id");
    m.testName = text(j, "testName");
    m.description = text(j, "Description");
    m.timeDuration = text(j, "time_duration");
    m.numberOfQuestions = number(j, "NumberOfQuestions");
    m.marksAwarded = number(j, "marks_awarded");
    m.marksDeducted = number(j, "marks_deducted");
    m.attempt = number(j, "attempt");
    m.questionId = textList(j, "question_id");
    m.category = mapList(j, "category");
    m.subcategory = mapList(j, "subcategory");
    m.topic = mapList(j, "topic");
    m.exam = mapList(j, "exam");
    m.userId = text(j, "user_id");
    const Json& err = valueAt(j, "err");
    if (err.is_object()) m.errorMessage = lenientText(err, "message");
    if (!m.errorMessage) m.errorMessage = lenientText(j, "message");
    return m;
}

Json CustomTestModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["testName"] = write(testName);
    o["Description"] = write(description);
    o["time_duration"] = write(timeDuration);
    o["NumberOfQuestions"] = write(numberOfQuestions);
    o["marks_awarded"] = write(marksAwarded);
    o["marks_deducted"] = write(marksDeducted);
    o["attempt"] = write(attempt);
    o["question_id"] = write(questionId);
    o["category"] = write(category);
    o["subcategory"] = write(subcategory);
    o["topic"] = write(topic);
    o["exam"] = write(exam);
    o["user_id"] = write(userId);
    return o;
}
