/*
 * Maps a chapter mark to and from JSON through one table of three pairs, shared by the reader and
 * the writer so that both use the same keys.
 */
#include "app/models/video_chapterization_list_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

// The type of timecode is a whole number, unlike the two texts.
constexpr auto kVideoChapterizationListModelFields = std::make_tuple(
    field(&VideoChapterizationListModel::uri, "uri"),
    field(&VideoChapterizationListModel::title, "title"),
    field(&VideoChapterizationListModel::timecode, "timecode"));

VideoChapterizationListModel VideoChapterizationListModel::fromJson(const Json& json) {
    return model_fields::readFields<VideoChapterizationListModel>(json, kVideoChapterizationListModelFields);
}

Json VideoChapterizationListModel::toJson() const {
    return model_fields::write(*this, kVideoChapterizationListModelFields);
}
