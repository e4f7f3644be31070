#include "app/models/featured_list_model.h"

namespace featured_list_model {

FeaturedTestData FeaturedTestData::fromJson(const Json& json) {
    json_kit::expectObject(json, "FeaturedTestData");
    FeaturedTestData m;
    m.questionImage = json_kit::textList(json, "question_image");
    m.explanationImage = json_kit::textList(json, "explanation_image");
    m.sId = json_kit::text(json, "_id");
    m.examId = json_kit::text(json, "exam_id");
    m.questionText = json_kit::text(json, "question_text");
    m.correctOption = json_kit::text(json, "correct_option");
    m.explanation = json_kit::text(json, "explanation");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.id = json_kit::integer(json, "id");
    m.options = json_kit::modelList<Options>(json, "options");
    m.questionNumber = json_kit::integer(json, "question_number");
    m.statusColor = json_kit::integer(json, "statusColor");
    m.txtColor = json_kit::integer(json, "txtColor");
    m.bookmarks = json_kit::boolean(json, "bookmarks");
    return m;
}

Json FeaturedTestData::toJson() const {
    Json json = Json::object();
    json["question_image"] = json_kit::write(questionImage);
    json["explanation_image"] = json_kit::write(explanationImage);
    json["_id"] = json_kit::write(sId);
    json["exam_id"] = json_kit::write(examId);
    json["question_text"] = json_kit::write(questionText);
    json["correct_option"] = json_kit::write(correctOption);
    json["explanation"] = json_kit::write(explanation);
    json["created_at"] = json_kit::write(createdAt);
    json["updated_at"] = json_kit::write(updatedAt);
    json["id"] = json_kit::write(id);
    json["options"] = json_kit::write(options);
    json["question_number"] = json_kit::write(questionNumber);
    json["statusColor"] = json_kit::write(statusColor);
    json["txtColor"] = json_kit::write(txtColor);
    json["bookmarks"] = json_kit::write(bookmarks);
    return json;
}

Videos Videos::fromJson(const Json& json) {
    json_kit::expectObject(json, "Videos");
    Videos m;
    m.isfeatured = json_kit::boolean(json, "isfeatured");
    m.sId = json_kit::text(json, "_id");
    m.videoUrl = json_kit::text(json, "video_url");
    m.contentType = json_kit::text(json, "content_type");
    m.contentUrl = json_kit::text(json, "content_url");
    m.topicId = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    m.bannerImg = json_kit::text(json, "Banner_img");
    return m;
}

Json Videos::toJson() const {
    Json json = Json::object();
    json["isfeatured"] = json_kit::write(isfeatured);
    json["_id"] = json_kit::write(sId);
    json["video_url"] = json_kit::write(videoUrl);
    json["content_type"] = json_kit::write(contentType);
    json["content_url"] = json_kit::write(contentUrl);
    json["topic_id"] = json_kit::write(topicId);
    json["topic_name"] = json_kit::write(topicName);
    json["Banner_img"] = json_kit::write(bannerImg);
    return json;
}

Pdfs Pdfs::fromJson(const Json& json) {
    json_kit::expectObject(json, "Pdfs");
    Pdfs m;
    m.isfeatured = json_kit::boolean(json, "isfeatured");
    m.sId = json_kit::text(json, "_id");
    m.videoUrl = json_kit::text(json, "video_url");
    m.contentType = json_kit::text(json, "content_type");
    m.contentUrl = json_kit::text(json, "content_url");
    m.topicId = json_kit::text(json, "topic_id");
    m.topicName = json_kit::text(json, "topic_name");
    m.pdfProvider = json_kit::text(json, "pdf_provider");
    m.pdfCdnUrl = json_kit::text(json, "pdf_cdn_url");
    m.pdfCdnVersion = json_kit::integer(json, "pdf_cdn_version");
    return m;
}

Json Pdfs::toJson() const {
    Json json = Json::object();
    json["isfeatured"] = json_kit::write(isfeatured);
    json["_id"] = json_kit::write(sId);
    json["video_url"] = json_kit::write(videoUrl);
    json["content_type"] = json_kit::write(contentType);
    json["content_url"] = json_kit::write(contentUrl);
    json["topic_id"] = json_kit::write(topicId);
    json["topic_name"] = json_kit::write(topicName);
    json["pdf_provider"] = json_kit::write(pdfProvider);
    json["pdf_cdn_url"] = json_kit::write(pdfCdnUrl);
    json["pdf_cdn_version"] = json_kit::write(pdfCdnVersion);
    return json;
}

QString Pdfs::effectivePdfUrl() const {
    if (pdfProvider == QStringLiteral("bunny") && pdfCdnUrl && !pdfCdnUrl->isEmpty()) return *pdfCdnUrl;
    return contentUrl.value_or(QString());
}

TestsPaper TestsPaper::fromJson(const Json& json) {
    json_kit::expectObject(json, "TestsPaper");
    TestsPaper m;
    m.negativeMarking = json_kit::boolean(json, "negative_marking");
    m.marksDeducted = json_kit::real(json, "marks_deducted");
    m.sId = json_kit::text(json, "_id");
    m.id = json_kit::integer(json, "id");
    m.examName = json_kit::text(json, "exam_name");
    m.categoryId = json_kit::text(json, "category_id");
    m.timeDuration = json_kit::text(json, "time_duration");
    m.marksAwarded = json_kit::integer(json, "marks_awarded");
    m.createdAt = json_kit::text(json, "created_at");
    m.updatedAt = json_kit::text(json, "updated_at");
    m.isAttempt = json_kit::boolean(json, "isAttempt");
    m.sid = json_kit::text(json, "sid");
    m.instruction = json_kit::text(json, "instruction");
    m.questions = json_kit::modelList<FeaturedTestData>(json, "questions");
    m.isPracticeExamAttempt = json_kit::boolean(json, "isPracticeExamAttempt");
    return m;
}

Json TestsPaper::toJson() const {
    Json json = Json::object();
    json["negative_marking"] = json_kit::write(negativeMarking);
    json["marks_deducted"] = json_kit::write(marksDeducted);
    json["_id"] = json_kit::write(sId);
    json["id"] = json_kit::write(id);
    json["exam_name"] = json_kit::write(examName);
    json["category_id"] = json_kit::write(categoryId);
    json["time_duration"] = json_kit::write(timeDuration);
    json["marks_awarded"] = json_kit::write(marksAwarded);
    json["created_at"] = json_kit::write(createdAt);
    json["updated_at"] = json_kit::write(updatedAt);
    json["isAttempt"] = json_kit::write(isAttempt);
    json["sid"] = json_kit::write(sid);
    json["instruction"] = json_kit::write(instruction);
    json["questions"] = json_kit::write(questions);
    json["isPracticeExamAttempt"] = json_kit::write(isPracticeExamAttempt);
    return json;
}

FeaturedListModel FeaturedListModel::fromJson(const Json& json) {
    json_kit::expectObject(json, "FeaturedListModel");
    FeaturedListModel m;
    m.video = json_kit::modelList<Videos>(json, "video");
    m.pdf = json_kit::modelList<Pdfs>(json, "PDF");
    m.test = json_kit::modelList<TestsPaper>(json, "test");
    return m;
}

Json FeaturedListModel::toJson() const {
    Json json = Json::object();
    json["video"] = json_kit::write(video);
    json["PDF"] = json_kit::write(pdf);
    json["test"] = json_kit::write(test);
    return json;
}

}  // namespace featured_list_model
