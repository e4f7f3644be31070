/*
 * Converts a notes category to and from JSON through one compile-time table of members and keys.
 * Both directions walk the same table, so a key is spelled in one place only.
 */
#include "app/models/notes_category_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// A member without an entry here is neither read nor written. Each key must match the server's
// spelling, including the capital in "Notes" and the mix of "category_id" and "completedPdfCount".
// "_id" and "sid" fill different members.
constexpr auto kNotesCategoryModelFields = std::make_tuple(
    field(&NotesCategoryModel::sId, "_id"),
    field(&NotesCategoryModel::categoryId, "category_id"),
    field(&NotesCategoryModel::categoryName, "category_name"),
    field(&NotesCategoryModel::createdAt, "created_at"),
    field(&NotesCategoryModel::updatedAt, "updated_at"),
    field(&NotesCategoryModel::subcategory, "subcategory"),
    field(&NotesCategoryModel::Notes, "Notes"),
    field(&NotesCategoryModel::sid, "sid"),
    field(&NotesCategoryModel::description, "description"),
    field(&NotesCategoryModel::subcategoryId, "subcategory_id"),
    field(&NotesCategoryModel::subcategoryName, "subcategory_name"),
    field(&NotesCategoryModel::topicId, "topic_id"),
    field(&NotesCategoryModel::topicName, "topic_name"),
    field(&NotesCategoryModel::completedPdfCount, "completedPdfCount"),
    field(&NotesCategoryModel::progressCount, "progressCount"),
    field(&NotesCategoryModel::notStart, "notStart"),
    field(&NotesCategoryModel::bookmarkPdfCount, "bookmarkPdfCount"),
    field(&NotesCategoryModel::priorityLabel, "priority_label"),
    field(&NotesCategoryModel::priorityColor, "priority_color"));

NotesCategoryModel NotesCategoryModel::fromJson(const Json& json) {
    return model_fields::readFields<NotesCategoryModel>(json, kNotesCategoryModelFields);
}

Json NotesCategoryModel::toJson() const { return model_fields::write(*this, kNotesCategoryModelFields); }
