/*
 * Implements the JSON reading and writing of three pool models: a chapter, a topic and a test.
 * Each level repeats the ids of the levels above it, so a row can be placed in the tree on its
 * own. The methods share no state and can be called in any order.
 */
#include "app/models/custom_test_exam_by_topic_model.h"
#include "app/models/custom_test_sub_by_category_model.h"
#include "app/models/custom_test_topic_by_sub_category_model.h"

using namespace json_kit;

CustomTestSubByCategoryModel CustomTestSubByCategoryModel::fromJson(const Json& j) {
    expectObject(j, "CustomTestSubByCategoryModel");
    CustomTestSubByCategoryModel m;
    m.sId = text(j, "_id");
    m.subcategoryName = text(j, "subcategory_name");
    m.description = text(j, "description");
    m.questionCount = integer(j, "questionCount");
    // The parent subject's id; the chapter's own id is "_id".
    m.categoryId = text(j, "category_id");
    return m;
}

Json CustomTestSubByCategoryModel::toJson() const {
    // Each inner pair is a key and its value, which is what makes the outer braces an object. A
    // new field has to be added as such a pair, and in fromJson as well.
    return Json{{"_id", write(sId)}, {"subcategory_name", write(subcategoryName)}, {"description", write(description)},
                {"questionCount", write(questionCount)}, {"category_id", write(categoryId)}};
}

CustomTestTopicBySubCategoryModel CustomTestTopicBySubCategoryModel::fromJson(const Json& j) {
    expectObject(j, "CustomTestTopicBySubCategoryModel");
    CustomTestTopicBySubCategoryModel m;
    m.sId = text(j, "_id");
    m.topicName = text(j, "topic_name");
    m.description = text(j, "description");
    m.questionCount = integer(j, "questionCount");
    // Both parents are kept: the chapter directly above and the subject above that.
    m.subcategoryId = text(j, "subcategory_id");
    m.categoryId = text(j, "category_id");
    return m;
}

Json CustomTestTopicBySubCategoryModel::toJson() const {
    return Json{{"_id", write(sId)}, {"topic_name", write(topicName)}, {"description", write(description)},
                {"questionCount", write(questionCount)}, {"subcategory_id", write(subcategoryId)},
                {"category_id", write(categoryId)}};
}

CustomTestExamByTopicModel CustomTestExamByTopicModel::fromJson(const Json& j) {
    expectObject(j, "CustomTestExamByTopicModel");
    CustomTestExamByTopicModel m;
    m.sId = text(j, "_id");
    m.examName = text(j, "exam_name");
    // The duration is read as text, unlike the counts below it, so it needs parsing before any
    // arithmetic.
    m.timeDuration = text(j, "time_duration");
    m.questionCount = integer(j, "questionCount");
    m.remainingAttempts = integer(j, "remainingAttempts");
    // Two separate flags from two keys; neither is derived from the other or from
    // remainingAttempts.
    m.isAttempt = boolean(j, "isAttempt");
    m.isGivenTest = boolean(j, "isGivenTest");
    // The full path of the test, from subject through chapter to topic.
    m.categoryId = text(j, "category_id");
    m.subcategoryId = text(j, "subcategory_id");
    m.topicId = text(j, "topic_id");
    return m;
}

Json CustomTestExamByTopicModel::toJson() const {
    return Json{{"_id", write(sId)}, {"exam_name", write(examName)}, {"time_duration", write(timeDuration)},
                {"questionCount", write(questionCount)}, {"remainingAttempts", write(remainingAttempts)},
                {"isAttempt", write(isAttempt)}, {"isGivenTest", write(isGivenTest)},
                {"category_id", write(categoryId)}, {"subcategory_id", write(subcategoryId)}, {"topic_id", write(topicId)}};
}
