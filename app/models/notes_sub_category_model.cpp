/*
 * Converts a subject of the notes library to and from JSON with a single table that names each
 * member and its key. The table alone decides what is carried, so reader and writer cover the same
 * set of keys.
 */
#include "app/models/notes_sub_category_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// Add a new member here as well as in the header, or it stays null after a read and is missing
// from the output. The key "completPdfCount" must keep its spelling: corrected, it would no longer
// match the value sent, and the count would be silently lost.
constexpr auto kNotesSubCategoryModelFields = std::make_tuple(
    field(&NotesSubCategoryModel::sId, "_id"),
    field(&NotesSubCategoryModel::subcategoryId, "subcategory_id"),
    field(&NotesSubCategoryModel::subcategoryName, "subcategory_name"),
    field(&NotesSubCategoryModel::categoryId, "category_id"),
    field(&NotesSubCategoryModel::position, "position"),
    field(&NotesSubCategoryModel::id, "id"),
    field(&NotesSubCategoryModel::v, "__v"),
    field(&NotesSubCategoryModel::topicCount, "topicCount"),
    field(&NotesSubCategoryModel::Notes, "Notes"),
    field(&NotesSubCategoryModel::completPdfCount, "completPdfCount"),
    field(&NotesSubCategoryModel::progressCount, "progressCount"),
    field(&NotesSubCategoryModel::notStart, "notStart"),
    field(&NotesSubCategoryModel::bookmarkPdfCount, "bookmarkPdfCount"),
    field(&NotesSubCategoryModel::topicId, "topic_id"),
    field(&NotesSubCategoryModel::topicName, "topic_name"),
    field(&NotesSubCategoryModel::createdAt, "created_at"),
    field(&NotesSubCategoryModel::updatedAt, "updated_at"),
    field(&NotesSubCategoryModel::description, "description"),
    field(&NotesSubCategoryModel::sid, "sid"),
    field(&NotesSubCategoryModel::priorityLabel, "priority_label"),
    field(&NotesSubCategoryModel::priorityColor, "priority_color"));

NotesSubCategoryModel NotesSubCategoryModel::fromJson(const Json& json) {
    return model_fields::readFields<NotesSubCategoryModel>(json, kNotesSubCategoryModelFields);
}

Json NotesSubCategoryModel::toJson() const { return model_fields::write(*this, kNotesSubCategoryModelFields); }
