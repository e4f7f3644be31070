/*
 * Converts a bookmark topic to and from JSON by way of one field table.
 */
#include "app/models/book_mark_topic_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// The parent is held by "subcategory_id" alone; this record has no category key. A new member
// needs an entry here to be read or written.
constexpr auto kBookMarkTopicModelFields = std::make_tuple(
    field(&BookMarkTopicModel::topicId, "topic_id"),
    field(&BookMarkTopicModel::topicName, "topic_name"),
    field(&BookMarkTopicModel::createdAt, "created_at"),
    field(&BookMarkTopicModel::subcategoryId, "subcategory_id"),
    field(&BookMarkTopicModel::questionCount, "questionCount"));

BookMarkTopicModel BookMarkTopicModel::fromJson(const Json& json) {
    return model_fields::read<BookMarkTopicModel>(json, "BookMarkTopicModel", kBookMarkTopicModelFields);
}

Json BookMarkTopicModel::toJson() const { return model_fields::write(*this, kBookMarkTopicModelFields); }
