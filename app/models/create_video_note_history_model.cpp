/*
 * Maps the history record of an opened lecture or PDF to and from JSON, with one table of members
 * and keys behind both methods.
 */
#include "app/models/create_video_note_history_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

using namespace json_kit;

// The time keys use underscores here, unlike those of the completed-lecture record. "_id" goes to
// a text member and "id" to a whole number, so swapping the two entries would change the kind
// expected of each.
constexpr auto kCreateVideoNoteHistoryModelFields = std::make_tuple(
    field(&CreateVideoNoteHistoryModel::sId, "_id"),
    field(&CreateVideoNoteHistoryModel::id, "id"),
    field(&CreateVideoNoteHistoryModel::v, "__v"),
    field(&CreateVideoNoteHistoryModel::contentId, "content_id"),
    field(&CreateVideoNoteHistoryModel::userId, "user_id"),
    field(&CreateVideoNoteHistoryModel::contentType, "content_type"),
    field(&CreateVideoNoteHistoryModel::createdAt, "created_at"),
    field(&CreateVideoNoteHistoryModel::updatedAt, "updated_at"));

CreateVideoNoteHistoryModel CreateVideoNoteHistoryModel::fromJson(const Json& j) {
    // The model's name goes along with the table as a plain string; a rename of the struct does
    // not update it.
    return model_fields::read<CreateVideoNoteHistoryModel>(j, "CreateVideoNoteHistoryModel",
                                                                                 kCreateVideoNoteHistoryModelFields);
}

Json CreateVideoNoteHistoryModel::toJson() const {
    return model_fields::write(*this, kCreateVideoNoteHistoryModelFields);
}
