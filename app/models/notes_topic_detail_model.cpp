#include "app/models/notes_topic_detail_model.h"

Contents Contents::fromJson(const Json& json) {
    Contents m;
    m.sId = json_kit::text(json, "_id");
    m.contentId = json_kit::text(json, "content_id");
    m.contentType = json_kit::text(json, "content_type");
    m.contentUrl = json_kit::text(json, "content_url");
    m.topicId = json_kit::text(json, "topic_id");
    m.subcategoryName = json_kit::text(json, "subcategory_name");
    m.categoryName = json_kit::text(json, "category_name");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.categoryId = json_kit::text(json, "category_id");
    m.pdfProvider = json_kit::text(json, "pdf_provider");
    m.pdfCdnUrl = json_kit::text(json, "pdf_cdn_url");
    m.pdfCdnVersion = json_kit::integer(json, "pdf_cdn_version");
    return m;
}

Json Contents::toJson() const {
    Json out = Json::object();
    out["_id"] = json_kit::write(sId);
    out["content_id"] = json_kit::write(contentId);
    out["content_type"] = json_kit::write(contentType);
    out["content_url"] = json_kit::write(contentUrl);
    out["topic_id"] = json_kit::write(topicId);
    out["subcategory_name"] = json_kit::write(subcategoryName);
    out["category_name"] = json_kit::write(categoryName);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["category_id"] = json_kit::write(categoryId);
    out["pdf_provider"] = json_kit::write(pdfProvider);
    out["pdf_cdn_url"] = json_kit::write(pdfCdnUrl);
    out["pdf_cdn_version"] = json_kit::write(pdfCdnVersion);
    return out;
}

NotesTopicDetailModel NotesTopicDetailModel::fromJson(const Json& json) {
    NotesTopicDetailModel m;
    m.sid = json_kit::text(json, "sid");
    m.topicName = json_kit::text(json, "topic_name");
    m.description = json_kit::text(json, "description");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.contents = json_kit::model<Contents>(json, "contents");
    return m;
}

Json NotesTopicDetailModel::toJson() const {
    Json out = Json::object();
    out["sid"] = json_kit::write(sid);
    out["topic_name"] = json_kit::write(topicName);
    out["description"] = json_kit::write(description);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["contents"] = json_kit::write(contents);
    return out;
}
