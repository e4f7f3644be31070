#include "app/models/continue_watching_model.h"

using namespace json_kit;

namespace continue_watching_model {

VideoResultsDetailModel VideoResultsDetailModel::fromJson(const Json& j) {
    expectObject(j, "VideoResultsDetailModel");
    VideoResultsDetailModel m;
    m.sId = text(j, "_id");
    m.id = integer(j, "id");
    m.v = integer(j, "__v");
    m.historyId = text(j, "historyId");
    m.categoryId = text(j, "category_id");
    m.subcategoryId = text(j, "subcategory_id");
    m.title = text(j, "title");
    m.topicId = text(j, "topic_id");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.sid = text(j, "sid");
    m.contentId = text(j, "content_id");
    m.pdfId = text(j, "pdf_id");
    m.contentType = text(j, "content_type");
    m.videoUrl = text(j, "video_url");
    m.contentUrl = text(j, "content_url");
    m.thumbnail = text(j, "thumbnail");
    m.isCompleted = boolean(j, "isCompleted");
    m.isfeatured = boolean(j, "isfeatured");
    m.pdfcontents = text(j, "Pdfcontents");
    m.pausedTime = text(j, "pausedTime");
    m.videoLink = text(j, "videoLink");
    m.videoFiles = modelList<Files>(j, "videoFiles");
    m.downloadVideo = modelList<Download>(j, "downloadVideo");
    m.isBookmark = boolean(j, "isBookmark");
    m.annotation = modelList<AnnotationList>(j, "annotation");
    m.hlsLink = text(j, "hlsLink");
    m.topicName = text(j, "topic_name");
    m.subcategoryName = text(j, "subcategory_name");
    m.categoryName = text(j, "category_name");
    return m;
}

Json VideoResultsDetailModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["id"] = write(id);
    o["__v"] = write(v);
    o["historyId"] = write(historyId);
    o["category_id"] = write(categoryId);
    o["subcategory_id"] = write(subcategoryId);
    o["title"] = write(title);
    o["topic_id"] = write(topicId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["sid"] = write(sid);
    o["content_id"] = write(contentId);
    o["pdf_id"] = write(pdfId);
    o["content_type"] = write(contentType);
    o["video_url"] = write(videoUrl);
    o["content_url"] = write(contentUrl);
    o["thumbnail"] = write(thumbnail);
    o["isCompleted"] = write(isCompleted);
    o["isfeatured"] = write(isfeatured);
    o["Pdfcontents"] = write(pdfcontents);
    o["pausedTime"] = write(pausedTime);
    o["videoLink"] = write(videoLink);
    o["videoFiles"] = write(videoFiles);
    o["downloadVideo"] = write(downloadVideo);
    o["isBookmark"] = write(isBookmark);
    o["annotation"] = write(annotation);
    o["hlsLink"] = write(hlsLink);
    o["topic_name"] = write(topicName);
    o["subcategory_name"] = write(subcategoryName);
    o["category_name"] = write(categoryName);
    return o;
}

PdfTopicDetailModel PdfTopicDetailModel::fromJson(const Json& j) {
    expectObject(j, "PdfTopicDetailModel");
    PdfTopicDetailModel m;
    m.sId = text(j, "_id");
    m.id = integer(j, "id");
    m.v = integer(j, "__v");
    m.historyId = text(j, "historyId");
    m.categoryId = text(j, "category_id");
    m.subcategoryId = text(j, "subcategory_id");
    m.title = text(j, "title");
    m.topicId = text(j, "topic_id");
    m.topicName = text(j, "topic_name");
    m.subcategoryName = text(j, "subcategory_name");
    m.categoryName = text(j, "category_name");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.sid = text(j, "sid");
    m.contentId = text(j, "content_id");
    m.pdfId = text(j, "pdf_id");
    m.contentType = text(j, "content_type");
    m.videoUrl = text(j, "video_url");
    m.contentUrl = text(j, "content_url");
    m.isCompleted = boolean(j, "isCompleted");
    m.isfeatured = boolean(j, "isfeatured");
    m.isBookmark = boolean(j, "isBookmark");
    m.notesAnnotation = map(j, "notesAnnotation");
    m.annotation = modelList<AnnotationList>(j, "annotation");
    return m;
}

Json PdfTopicDetailModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["id"] = write(id);
    o["__v"] = write(v);
    o["historyId"] = write(historyId);
    o["category_id"] = write(categoryId);
    o["subcategory_id"] = write(subcategoryId);
    o["title"] = write(title);
    o["topic_id"] = write(topicId);
    o["topic_name"] = write(topicName);
    o["subcategory_name"] = write(subcategoryName);
    o["category_name"] = write(categoryName);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["sid"] = write(sid);
    o["content_id"] = write(contentId);
    o["pdf_id"] = write(pdfId);
    o["content_type"] = write(contentType);
    o["video_url"] = write(videoUrl);
    o["content_url"] = write(contentUrl);
    o["isCompleted"] = write(isCompleted);
    o["isfeatured"] = write(isfeatured);
    o["isBookmark"] = write(isBookmark);
    o["notesAnnotation"] = write(notesAnnotation);
    o["annotation"] = write(annotation);
    return o;
}

ExamTopicDetailModel ExamTopicDetailModel::fromJson(const Json& j) {
    expectObject(j, "ExamTopicDetailModel");
    ExamTopicDetailModel m;
    m.sId = text(j, "_id");
    m.id = integer(j, "id");
    m.v = integer(j, "__v");
    m.historyId = text(j, "historyId");
    m.totalQuestions = integer(j, "totalQuestions");
    m.categoryId = text(j, "category_id");
    m.subcategoryId = text(j, "subcategory_id");
    m.topicId = text(j, "topic_id");
    m.declarationTime = text(j, "declarationTime");
    m.examId = text(j, "examId");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.negativeMarking = boolean(j, "negative_marking");
    m.marksDeducted = real(j, "marks_deducted");
    m.isDeclaration = boolean(j, "isDeclaration");
    m.isAttempt = boolean(j, "isAttempt");
    m.isSection = boolean(j, "isSection");
    m.isfeatured = boolean(j, "isfeatured");
    m.examName = text(j, "exam_name");
    m.timeDuration = text(j, "time_duration");
    m.marksAwarded = integer(j, "marks_awarded");
    m.remainingAttempts = integer(j, "remainingAttempts");
    m.attempt = integer(j, "attempt");
    m.instruction = text(j, "instruction");
    m.isPracticeMode = boolean(j, "is_practice_mode");
    m.fromtime = text(j, "fromtime");
    m.totime = text(j, "totime");
    return m;
}

Json ExamTopicDetailModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["id"] = write(id);
    o["__v"] = write(v);
    o["historyId"] = write(historyId);
    o["totalQuestions"] = write(totalQuestions);
    o["category_id"] = write(categoryId);
    o["subcategory_id"] = write(subcategoryId);
    o["topic_id"] = write(topicId);
    o["declarationTime"] = write(declarationTime);
    o["examId"] = write(examId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["negative_marking"] = write(negativeMarking);
    o["marks_deducted"] = write(marksDeducted);
    o["isDeclaration"] = write(isDeclaration);
    o["isAttempt"] = write(isAttempt);
    o["isSection"] = write(isSection);
    o["isfeatured"] = write(isfeatured);
    o["exam_name"] = write(examName);
    o["time_duration"] = write(timeDuration);
    o["marks_awarded"] = write(marksAwarded);
    o["remainingAttempts"] = write(remainingAttempts);
    o["attempt"] = write(attempt);
    o["instruction"] = write(instruction);
    o["is_practice_mode"] = write(isPracticeMode);
    o["fromtime"] = write(fromtime);
    o["totime"] = write(totime);
    return o;
}

MockExamTopicDetailModel MockExamTopicDetailModel::fromJson(const Json& j) {
    expectObject(j, "MockExamTopicDetailModel");
    MockExamTopicDetailModel m;
    m.sId = text(j, "_id");
    m.examId = text(j, "examId");
    m.historyId = text(j, "historyId");
    m.id = integer(j, "id");
    m.v = integer(j, "__v");
    m.remainingAttempts = integer(j, "remainingAttempts");
    m.totalQuestions = integer(j, "totalQuestions");
    m.isDeclaration = boolean(j, "isDeclaration");
    m.isAttempt = boolean(j, "isAttempt");
    m.isSection = boolean(j, "isSection");
    m.categoryId = text(j, "category_id");
    m.createdAt = text(j, "created_at");
    m.updatedAt = text(j, "updated_at");
    m.negativeMarking = boolean(j, "negative_marking");
    m.marksDeducted = real(j, "marks_deducted");
    m.isfeatured = boolean(j, "isfeatured");
    m.examName = text(j, "exam_name");
    m.timeDuration = text(j, "time_duration");
    m.marksAwarded = integer(j, "marks_awarded");
    m.attempt = integer(j, "attempt");
    m.instruction = text(j, "instruction");
    m.isPracticeMode = boolean(j, "is_practice_mode");
    m.fromtime = text(j, "fromtime");
    m.declarationTime = text(j, "declarationTime");
    m.totime = text(j, "totime");
    return m;
}

Json MockExamTopicDetailModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(sId);
    o["examId"] = write(examId);
    o["historyId"] = write(historyId);
    o["id"] = write(id);
    o["__v"] = write(v);
    o["remainingAttempts"] = write(remainingAttempts);
    o["totalQuestions"] = write(totalQuestions);
    o["isDeclaration"] = write(isDeclaration);
    o["isAttempt"] = write(isAttempt);
    o["isSection"] = write(isSection);
    o["category_id"] = write(categoryId);
    o["created_at"] = write(createdAt);
    o["updated_at"] = write(updatedAt);
    o["negative_marking"] = write(negativeMarking);
    o["marks_deducted"] = write(marksDeducted);
    o["isfeatured"] = write(isfeatured);
    o["exam_name"] = write(examName);
    o["time_duration"] = write(timeDuration);
    o["marks_awarded"] = write(marksAwarded);
    o["attempt"] = write(attempt);
    o["instruction"] = write(instruction);
    o["is_practice_mode"] = write(isPracticeMode);
    o["fromtime"] = write(fromtime);
    o["declarationTime"] = write(declarationTime);
    o["totime"] = write(totime);
    return o;
}

}  // namespace continue_watching_model

using namespace continue_watching_model;

ContinueWatchingModel ContinueWatchingModel::fromJson(const Json& j) {
    expectObject(j, "ContinueWatchingModel");
    ContinueWatchingModel m;
    m.title = text(j, "title");
    m.videoResults = modelList<continue_watching_model::VideoResultsDetailModel>(j, "videoResults");
    m.pdfResults = modelList<continue_watching_model::PdfTopicDetailModel>(j, "pdfResults");
    m.examResults = modelList<continue_watching_model::ExamTopicDetailModel>(j, "examResults");
    m.mockExamResults = modelList<continue_watching_model::MockExamTopicDetailModel>(j, "mockExamResults");
    return m;
}

Json ContinueWatchingModel::toJson() const {
    Json o = Json::object();
    o["title"] = write(title);
    o["videoResults"] = write(videoResults);
    o["pdfResults"] = write(pdfResults);
    o["examResults"] = write(examResults);
    o["mockExamResults"] = write(mockExamResults);
    return o;
}
