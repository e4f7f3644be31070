/*
 * Reads and writes a lecture of a chapter's list key by key, without the field table the catalogue
 * models use. Each member picks a json_kit reader that fits its type, including nested lists of
 * files, downloads and annotations. fromJson and toJson are separate lists of the same keys and
 * have to be changed together.
 */
#include "app/models/video_topic_model.h"

VideoTopicModel VideoTopicModel::fromJson(const Json& json) {
    // Every optional starts empty, so a member that no line below assigns would stay empty without
    // any error.
    VideoTopicModel m;
    m.topic = json_kit::text(json, "topic");
    m.id = json_kit::integer(json, "id");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.topicId = json_kit::text(json, "topic_id");
    m.sId = json_kit::text(json, "_id");
    m.v = json_kit::integer(json, "__v");
    m.isfeatured = json_kit::boolean(json, "isfeatured");
    m.isCompleted = json_kit::boolean(json, "isCompleted");
    m.description = json_kit::text(json, "description");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.title = json_kit::text(json, "title");
    m.sid = json_kit::text(json, "sid");
    m.contentId = json_kit::text(json, "content_id");
    m.contentType = json_kit::text(json, "content_type");
    m.videoUrl = json_kit::text(json, "video_url");
    m.contentUrl = json_kit::text(json, "content_url");
    m.pdfId = json_kit::text(json, "pdf_id");
    m.Pdfcontents = json_kit::text(json, "Pdfcontents");
    // "video_url", "content_url", "videoLink" and "hlsLink" are kept as four separate values; no
    // line here picks one or falls back to another.
    m.videoLink = json_kit::text(json, "videoLink");
    m.duration = json_kit::integer(json, "duration");
    m.thumbnail = json_kit::text(json, "thumbnail");
    // Kept as raw Json, not a typed model. The lenient reader is used for this key alone;
    // "notesAnnotation" below goes through the plain map reader.
    m.aiThumbnail = json_kit::lenientMap(json, "ai_thumbnail");
    m.pausedTime = json_kit::text(json, "pausedTime");
    m.categoryId = json_kit::text(json, "category_id");
    // A flag here, whereas the subject and chapter models hold "notStart" as an integer count, so
    // the two cannot share a reader.
    m.notStart = json_kit::boolean(json, "notStart");
    // The element type given to modelList decides how each entry is parsed; it has to agree with
    // the list type of the member in the header.
    m.videoFiles = json_kit::modelList<files::Files>(json, "videoFiles");
    m.downloadVideo = json_kit::modelList<files::Download>(json, "downloadVideo");
    m.isBookmark = json_kit::boolean(json, "isBookmark");
    m.annotation = json_kit::modelList<AnnotationList>(json, "annotation");
    m.notesAnnotation = json_kit::map(json, "notesAnnotation");
    m.hlsLink = json_kit::text(json, "hlsLink");
    return m;
}

// Mirrors fromJson line for line. A key missing here would be lost when a lecture is written out
// and read back, even though reading it works.
Json VideoTopicModel::toJson() const {
    Json out = Json::object();
    out["topic"] = json_kit::write(topic);
    out["id"] = json_kit::write(id);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["topic_id"] = json_kit::write(topicId);
    out["_id"] = json_kit::write(sId);
    out["__v"] = json_kit::write(v);
    out["isfeatured"] = json_kit::write(isfeatured);
    out["isCompleted"] = json_kit::write(isCompleted);
    out["description"] = json_kit::write(description);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["title"] = json_kit::write(title);
    out["sid"] = json_kit::write(sid);
    out["content_id"] = json_kit::write(contentId);
    out["content_type"] = json_kit::write(contentType);
    out["video_url"] = json_kit::write(videoUrl);
    out["content_url"] = json_kit::write(contentUrl);
    out["pdf_id"] = json_kit::write(pdfId);
    out["Pdfcontents"] = json_kit::write(Pdfcontents);
    out["videoLink"] = json_kit::write(videoLink);
    out["duration"] = json_kit::write(duration);
    out["thumbnail"] = json_kit::write(thumbnail);
    out["ai_thumbnail"] = json_kit::write(aiThumbnail);
    // pausedTime goes out as the text it was read as, while duration is an integer; code comparing
    // the two must convert first.
    out["pausedTime"] = json_kit::write(pausedTime);
    out["category_id"] = json_kit::write(categoryId);
    out["notStart"] = json_kit::write(notStart);
    out["videoFiles"] = json_kit::write(videoFiles);
    out["downloadVideo"] = json_kit::write(downloadVideo);
    out["isBookmark"] = json_kit::write(isBookmark);
    out["annotation"] = json_kit::write(annotation);
    out["notesAnnotation"] = json_kit::write(notesAnnotation);
    out["hlsLink"] = json_kit::write(hlsLink);
    return out;
}
