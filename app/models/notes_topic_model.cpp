/*
 * Turns one notes PDF record and its annotations from JSON into optional members and back.
 * Annotations go through one field table that serves both directions, while the topic names each
 * key by hand, once in fromJson and once in toJson, so a new key has to be added in both places.
 * The accessors at the end work on members that fromJson has filled: one picks the address to
 * load, the others look up entries in the thumbnail record.
 */
#include "app/models/notes_topic_model.h"

#include "app/models/json_kit_ext.h"
#include "app/models/model_fields.h"

using model_fields::field;

// Each row ties a member to its JSON key, and both fromJson and toJson walk this tuple. A row
// changed here therefore changes reading and writing together, and the two cannot drift apart.
constexpr auto kAnnotationDataFields = std::make_tuple(
    field(&AnnotationData::annotationType, "annotationType"),
    field(&AnnotationData::bounds, "bounds"),
    field(&AnnotationData::pageNumber, "pageNumber"),
    field(&AnnotationData::text, "text"));

AnnotationData AnnotationData::fromJson(const Json& json) {
    return model_fields::readFields<AnnotationData>(json, kAnnotationDataFields);
}

Json AnnotationData::toJson() const { return model_fields::write(*this, kAnnotationDataFields); }

NotesTopicModel NotesTopicModel::fromJson(const Json& json) {
    NotesTopicModel m;
    // "_id" goes to sId and "sid" to sid: two separate keys, held in members whose names differ
    // only in case.
    m.id = json_kit::integer(json, "id");
    m.topicId = json_kit::text(json, "topic_id");
    m.sId = json_kit::text(json, "_id");
    m.topic = json_kit::text(json, "topic");
    m.categoryName = json_kit::text(json, "category_name");
    m.subcategoryName = json_kit::text(json, "subcategory_name");
    m.topicName = json_kit::text(json, "topic_name");
    m.subcategoryId = json_kit::text(json, "subcategory_id");
    m.videoUrl = json_kit::text(json, "video_url");
    m.contentUrl = json_kit::text(json, "content_url");
    m.bannerImg = json_kit::text(json, "Banner_img");
    m.description = json_kit::text(json, "description");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.sid = json_kit::text(json, "sid");
    m.isfeatured = json_kit::boolean(json, "isfeatured");
    m.contentType = json_kit::text(json, "content_type");
    m.categoryId = json_kit::text(json, "category_id");
    m.v = json_kit::integer(json, "__v");
    m.pageNumber = json_kit::integer(json, "pageNumber");
    m.title = json_kit::text(json, "title");
    m.isCompleted = json_kit::boolean(json, "isCompleted");
    m.isBookmark = json_kit::boolean(json, "isBookmark");
    m.isPaused = json_kit::boolean(json, "isPaused");
    m.notStart = json_kit::boolean(json, "notStart");
    m.annotation = json_kit::modelList<AnnotationData>(json, "annotation");
    m.notesAnnotation = json_kit::map(json, "notesAnnotation");
    m.pdfProvider = json_kit::text(json, "pdf_provider");
    m.pdfCdnUrl = json_kit::text(json, "pdf_cdn_url");
    m.pdfCdnVersion = json_kit::integer(json, "pdf_cdn_version");
    // Kept as a whole map without looking at its entries, so a wrongly typed entry shows up when
    // an accessor asks for it and not during this read.
    m.thumbnail = json_kit::lenientMap(json, "thumbnail");
    return m;
}

Json NotesTopicModel::toJson() const {
    // Every key below is assigned whether or not its member is set. As the thumbnail is not among
    // them, a topic written here and read again has null for all four thumbnail and cover
    // accessors.
    Json out = Json::object();
    out["id"] = json_kit::write(id);
    out["topic_id"] = json_kit::write(topicId);
    out["_id"] = json_kit::write(sId);
    out["topic"] = json_kit::write(topic);
    out["category_name"] = json_kit::write(categoryName);
    out["subcategory_name"] = json_kit::write(subcategoryName);
    out["topic_name"] = json_kit::write(topicName);
    out["subcategory_id"] = json_kit::write(subcategoryId);
    out["video_url"] = json_kit::write(videoUrl);
    out["content_url"] = json_kit::write(contentUrl);
    out["Banner_img"] = json_kit::write(bannerImg);
    out["description"] = json_kit::write(description);
    out["created_at"] = json_kit::write(createdAt);
    out["updated_at"] = json_kit::write(updatedAt);
    out["sid"] = json_kit::write(sid);
    out["isfeatured"] = json_kit::write(isfeatured);
    out["content_type"] = json_kit::write(contentType);
    out["category_id"] = json_kit::write(categoryId);
    out["__v"] = json_kit::write(v);
    out["pageNumber"] = json_kit::write(pageNumber);
    out["title"] = json_kit::write(title);
    out["isCompleted"] = json_kit::write(isCompleted);
    out["isBookmark"] = json_kit::write(isBookmark);
    out["isPaused"] = json_kit::write(isPaused);
    out["notStart"] = json_kit::write(notStart);
    out["annotation"] = json_kit::write(annotation);
    out["notesAnnotation"] = json_kit::write(notesAnnotation);
    out["pdf_provider"] = json_kit::write(pdfProvider);
    out["pdf_cdn_url"] = json_kit::write(pdfCdnUrl);
    out["pdf_cdn_version"] = json_kit::write(pdfCdnVersion);
    return out;
}

QString NotesTopicModel::effectivePdfUrl() const {
    // An unset provider compares unequal to the text, so it falls through like a different one
    // does. With provider "bunny" and an empty pdfCdnUrl the result is contentUrl; the emptiness
    // test keeps a blank CDN address from hiding a usable one.
    if (pdfProvider == QLatin1String("bunny") && pdfCdnUrl && !pdfCdnUrl->isEmpty()) return *pdfCdnUrl;
    return contentUrl.value_or(QString());
}

std::optional<QString> NotesTopicModel::aiThumbnailLandscapeFull() const {
    return json_kit::optionalTextEntry(thumbnail, "landscape_full_url");
}

// Reads the small landscape entry, although the method name does not say so; the full-size one has
// its own accessor.
std::optional<QString> NotesTopicModel::aiThumbnailLandscape() const {
    return json_kit::optionalTextEntry(thumbnail, "landscape_small_url");
}

std::optional<QString> NotesTopicModel::aiCoverFull() const {
    return json_kit::optionalTextEntry(thumbnail, "cover_full_url");
}

std::optional<QString> NotesTopicModel::aiCoverSmall() const {
    return json_kit::optionalTextEntry(thumbnail, "cover_small_url");
}
