#pragma once
#include "app/core/app_export.h"
// The server's reply to creating a custom test.
#include "app/models/json_kit.h"

namespace custom_test_entry_keys {
inline constexpr char kCategoryId[] = "category_id";
inline constexpr char kCategoryName[] = "category_name";
inline constexpr char kSubcategoryId[] = "subcategory_id";
inline constexpr char kSubcategoryName[] = "subcategory_name";
inline constexpr char kTopicId[] = "topic_id";
inline constexpr char kTopicName[] = "topic_name";
inline constexpr char kExamId[] = "exam_id";
inline constexpr char kExamName[] = "exam_name";
}  // namespace custom_test_entry_keys

// One subject, chapter, topic or test of a created custom test: its record id and the id and
// name of what was picked, under the keys of its kind ("category_id", "category_name", ...).
template <const char* IdKey, const char* NameKey>
struct CustomTestEntryModel {
    std::optional<QString> sId;
    std::optional<QString> refId;
    std::optional<QString> refName;

    static CustomTestEntryModel fromJson(const Json& j) {
        json_kit::expectObject(j, IdKey);
        return {json_kit::text(j, "_id"), json_kit::text(j, IdKey), json_kit::text(j, NameKey)};
    }
    Json toJson() const {
        Json o = Json::object();
        o["_id"] = json_kit::write(sId);
        o[IdKey] = json_kit::write(refId);
        o[NameKey] = json_kit::write(refName);
        return o;
    }
    bool operator==(const CustomTestEntryModel&) const = default;
};

struct APP_EXPORT CustomTestModel {
    using CategoryModel = CustomTestEntryModel<custom_test_entry_keys::kCategoryId, custom_test_entry_keys::kCategoryName>;
    using SubcategoryModel = CustomTestEntryModel<custom_test_entry_keys::kSubcategoryId, custom_test_entry_keys::kSubcategoryName>;
    using TopicModel = CustomTestEntryModel<custom_test_entry_keys::kTopicId, custom_test_entry_keys::kTopicName>;
    using ExamModel = CustomTestEntryModel<custom_test_entry_keys::kExamId, custom_test_entry_keys::kExamName>;

    std::optional<QString> sId;
    std::optional<qint64> attempt;
    std::optional<qint64> marksDeducted;
    std::optional<qint64> marksAwarded;
    std::optional<QString> userId;
    std::optional<QString> testName;
    std::optional<QString> description;  // "Description"
    std::optional<qint64> numberOfQuestions;  // "NumberOfQuestions"
    std::optional<QString> timeDuration;
    std::optional<QList<CategoryModel>> category;
    std::optional<QList<SubcategoryModel>> subcategory;
    std::optional<QList<TopicModel>> topic;
    std::optional<QList<ExamModel>> exam;
    std::optional<QStringList> questionId;
    // A refused create carries the server's message here ("err"."message" or "message"); never
    // written back.
    std::optional<QString> errorMessage;

    static CustomTestModel fromJson(const Json& json);
    Json toJson() const;
};
