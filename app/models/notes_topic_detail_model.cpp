/*
 * Converts a notes topic and its content records to and from JSON. Each of the two types has its
 * own table of members and keys, used by both its reader and its writer.
 */
#include "app/models/notes_topic_detail_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// "content_url" and "pdf_cdn_url" fill separate members and neither stands in for the other here,
// so choosing between them is left to the caller.
constexpr auto kContentsFields = std::make_tuple(
    field(&Contents::sId, "_id"),
    field(&Contents::contentId, "content_id"),
    field(&Contents::contentType, "content_type"),
    field(&Contents::contentUrl, "content_url"),
    field(&Contents::topicId, "topic_id"),
    field(&Contents::subcategoryName, "subcategory_name"),
    field(&Contents::categoryName, "category_name"),
    field(&Contents::subcategoryId, "subcategory_id"),
    field(&Contents::categoryId, "category_id"),
    field(&Contents::pdfProvider, "pdf_provider"),
    field(&Contents::pdfCdnUrl, "pdf_cdn_url"),
    field(&Contents::pdfCdnVersion, "pdf_cdn_version"));

Contents Contents::fromJson(const Json& json) { return model_fields::readFields<Contents>(json, kContentsFields); }

Json Contents::toJson() const { return model_fields::write(*this, kContentsFields); }

// The topic's own fields plus the key "contents". A member left out of this table would be lost in
// both directions without an error.
constexpr auto kNotesTopicDetailModelFields = std::make_tuple(
    field(&NotesTopicDetailModel::sid, "sid"),
    field(&NotesTopicDetailModel::topicName, "topic_name"),
    field(&NotesTopicDetailModel::description, "description"),
    field(&NotesTopicDetailModel::createdAt, "created_at"),
    field(&NotesTopicDetailModel::updatedAt, "updated_at"),
    field(&NotesTopicDetailModel::contents, "contents"));

NotesTopicDetailModel NotesTopicDetailModel::fromJson(const Json& json) {
    return model_fields::readFields<NotesTopicDetailModel>(json, kNotesTopicDetailModelFields);
}

Json NotesTopicDetailModel::toJson() const { return model_fields::write(*this, kNotesTopicDetailModelFields); }
