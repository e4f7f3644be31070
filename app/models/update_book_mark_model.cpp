/*
 * Maps the reply to a bookmark toggle, and the answer record inside it, to and from JSON. Each
 * struct has one table of member and key pairs, and its fromJson and toJson both pass that same
 * table to model_fields, so the two directions cannot drift apart.
 */
#include "app/models/update_book_mark_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// A member without an entry here is neither read nor written. Entries hold member pointers, so
// renaming a member leaves its JSON key as it was.
constexpr auto kBookMarkDataFields = std::make_tuple(
    field(&BookMarkData::isCorrect, "is_correct"),
    field(&BookMarkData::attempted, "attempted"),
    field(&BookMarkData::markedForReview, "marked_for_review"),
    field(&BookMarkData::attemptedMarkedForReview, "attempted_marked_for_review"),
    field(&BookMarkData::skipped, "skipped"),
    field(&BookMarkData::bookmarks, "bookmarks"),
    field(&BookMarkData::sId, "_id"),
    field(&BookMarkData::userExamId, "userExam_id"),
    field(&BookMarkData::questionId, "question_id"),
    field(&BookMarkData::selectedOption, "selected_option"),
    field(&BookMarkData::time, "time"),
    field(&BookMarkData::createdAt, "created_at"),
    field(&BookMarkData::updatedAt, "updated_at"));

BookMarkData BookMarkData::fromJson(const Json& json) {
    return model_fields::read<BookMarkData>(json, "BookMarkData", kBookMarkDataFields);
}

Json BookMarkData::toJson() const { return model_fields::write(*this, kBookMarkDataFields); }

// The "data" entry has the type BookMarkData, whose own keys belong in the table above.
constexpr auto kUpdateBookMarkModelFields = std::make_tuple(
    field(&UpdateBookMarkModel::msg, "msg"),
    field(&UpdateBookMarkModel::data, "data"));

UpdateBookMarkModel UpdateBookMarkModel::fromJson(const Json& json) {
    return model_fields::read<UpdateBookMarkModel>(json, "UpdateBookMarkModel", kUpdateBookMarkModelFields);
}

Json UpdateBookMarkModel::toJson() const { return model_fields::write(*this, kUpdateBookMarkModelFields); }
