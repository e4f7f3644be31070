#include "app/models/video_chapterization_list_model.h"

VideoChapterizationListModel VideoChapterizationListModel::fromJson(const Json& json) {
    VideoChapterizationListModel m;
    m.uri = json_kit::text(json, "uri");
    m.title = json_kit::text(json, "title");
    m.timecode = json_kit::integer(json, "timecode");
    return m;
}

Json VideoChapterizationListModel::toJson() const {
    Json out = Json::object();
    out["uri"] = json_kit::write(uri);
    out["title"] = json_kit::write(title);
    out["timecode"] = json_kit::write(timecode);
    return out;
}
