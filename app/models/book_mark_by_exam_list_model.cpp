/*
 * Converts an exam with its bookmark counts to and from JSON, with both directions driven by the
 * same field table.
 */
#include "app/models/book_mark_by_exam_list_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// A field added to the struct is neither read nor written until it is listed here. Keys mix two
// spellings, "exam_id" beside "bookmarkCount", and must stay so.
constexpr auto kBookMarkByExamListModelFields = std::make_tuple(
    field(&BookMarkByExamListModel::examId, "exam_id"),
    field(&BookMarkByExamListModel::examName, "exam_name"),
    field(&BookMarkByExamListModel::topicId, "topic_id"),
    field(&BookMarkByExamListModel::categoryId, "category_id"),
    field(&BookMarkByExamListModel::instruction, "instruction"),
    field(&BookMarkByExamListModel::bookmarkCount, "bookmarkCount"),
    field(&BookMarkByExamListModel::questionCount, "questionCount"));

BookMarkByExamListModel BookMarkByExamListModel::fromJson(const Json& json) {
    return model_fields::read<BookMarkByExamListModel>(json, "BookMarkByExamListModel", kBookMarkByExamListModelFields);
}

Json BookMarkByExamListModel::toJson() const { return model_fields::write(*this, kBookMarkByExamListModelFields); }
