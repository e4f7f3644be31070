#include "app/models/get_all_video_topic_detail_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

using namespace json_kit;

namespace get_all_video_topic_detail_model {

constexpr auto kChapterFields = std::make_tuple(
    field(&Chapter::id, "_id"),
    field(&Chapter::title, "title"),
    field(&Chapter::time, "time"));

Chapter Chapter::fromJson(const Json& j) { return model_fields::read<Chapter>(j, "Chapter", kChapterFields); }

Json Chapter::toJson() const { return model_fields::write(*this, kChapterFields); }

Section Section::fromJson(const Json& j) {
    expectObject(j, "Section");
    Section m;
    m.id = text(j, "_id");
    m.sectionName = text(j, "sectionName");
    m.sectionTime = text(j, "sectionTime");
    m.description = text(j, "description");
    m.chapter = modelList<Chapter>(j, "chapter");
    return m;
}

Json Section::toJson() const {
    Json o = Json::object();
    o["_id"] = write(id);
    o["sectionName"] = write(sectionName);
    o["sectionTime"] = write(sectionTime);
    o["description"] = write(description);
    o["chapter"] = write(chapter);
    return o;
}

}  // namespace get_all_video_topic_detail_model

GetAllVideoTopicDetailModel GetAllVideoTopicDetailModel::fromJson(const Json& j) {
    expectObject(j, "GetAllVideoTopicDetailModel");
    GetAllVideoTopicDetailModel m;
    m.id = text(j, "_id");
    m.contentId = text(j, "content_id");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.message = text(j, "message");
    m.section = modelList<get_all_video_topic_detail_model::Section>(j, "section");
    return m;
}

Json GetAllVideoTopicDetailModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(id);
    o["content_id"] = write(contentId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["message"] = write(message);
    o["section"] = write(section);
    return o;
}
