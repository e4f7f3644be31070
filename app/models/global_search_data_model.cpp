#include "app/models/global_search_data_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

using namespace json_kit;

constexpr auto kGlobalCustomCategoryModelFields = std::make_tuple(
    field(&GlobalCustomCategoryModel::id, "_id"),
    field(&GlobalCustomCategoryModel::categoryName, "category_name"),
    field(&GlobalCustomCategoryModel::subcategoryName, "subcategory_name"),
    field(&GlobalCustomCategoryModel::topicName, "topic_name"),
    field(&GlobalCustomCategoryModel::examName, "exam_name"),
    field(&GlobalCustomCategoryModel::examId, "exam_id"),
    field(&GlobalCustomCategoryModel::subcategoryId, "subcategory_id"),
    field(&GlobalCustomCategoryModel::topicId, "topic_id"),
    field(&GlobalCustomCategoryModel::categoryId, "category_id"));

GlobalCustomCategoryModel GlobalCustomCategoryModel::fromJson(const Json& j) {
    return model_fields::read<GlobalCustomCategoryModel>(j, "GlobalCustomCategoryModel",
                                                                             kGlobalCustomCategoryModelFields);
}

Json GlobalCustomCategoryModel::toJson() const { return model_fields::write(*this, kGlobalCustomCategoryModelFields); }

GlobalSearchDataModel GlobalSearchDataModel::fromJson(const Json& j) {
    expectObject(j, "GlobalSearchDataModel");
    GlobalSearchDataModel m;
    m.id = text(j, "_id");
    m.categoryName = text(j, "category_name");
    m.subcategoryName = text(j, "subcategory_name");
    m.subName = text(j, "sub_name");
    m.contentUrl = text(j, "content_url");
    m.videoUrl = text(j, "video_url");
    m.topicName = text(j, "topic_name");
    m.subcategoryId = text(j, "subcategory_id");
    m.topicId = text(j, "topic_id");
    m.categoryId = text(j, "category_id");
    m.title = text(j, "title");
    m.description = text(j, "description");
    m.bannerImg = text(j, "Banner_img");
    m.contentType = text(j, "content_type");
    m.pdfId = text(j, "pdf_id");
    m.type = text(j, "type");
    m.isfeatured = boolean(j, "isfeatured");
    m.isBookmark = boolean(j, "isBookmark");
    m.negativeMarking = boolean(j, "negative_marking");
    m.marksDeducted = real(j, "marks_deducted");
    m.isPracticeMode = boolean(j, "is_practice_mode");
    m.fromtime = text(j, "fromtime");
    m.totime = text(j, "totime");
    m.examName = text(j, "exam_name");
    m.timeDuration = text(j, "time_duration");
    m.marksAwarded = integer(j, "marks_awarded");
    m.attempt = integer(j, "attempt");
    m.instruction = text(j, "instruction");
    m.userId = text(j, "user_id");
    m.testName = text(j, "testName");
    m.videoLink = text(j, "videoLink");
    m.descriptionAlt = text(j, "Description");
    m.numberOfQuestions = integer(j, "NumberOfQuestions");
    m.questionId = textList(j, "question_id");
    m.category = modelList<GlobalCustomCategoryModel>(j, "category");
    m.subcategory = modelList<GlobalCustomCategoryModel>(j, "subcategory");
    m.topic = modelList<GlobalCustomCategoryModel>(j, "topic");
    m.exam = modelList<GlobalCustomCategoryModel>(j, "exam");
    m.annotation = modelList<AnnotationList>(j, "annotation");
    m.videoFiles = modelList<files::Files>(j, "videoFiles");
    m.downloadVideo = modelList<files::Download>(j, "downloadVideo");
    m.pdfProvider = text(j, "pdf_provider");
    m.pdfCdnUrl = text(j, "pdf_cdn_url");
    m.pdfCdnVersion = integer(j, "pdf_cdn_version");
    return m;
}

Json GlobalSearchDataModel::toJson() const {
    Json o = Json::object();
    o["_id"] = write(id);
    o["category_name"] = write(categoryName);
    o["subcategory_name"] = write(subcategoryName);
    o["sub_name"] = write(subName);
    o["content_url"] = write(contentUrl);
    o["video_url"] = write(videoUrl);
    o["topic_name"] = write(topicName);
    o["subcategory_id"] = write(subcategoryId);
    o["topic_id"] = write(topicId);
    o["category_id"] = write(categoryId);
    o["title"] = write(title);
    o["description"] = write(description);
    o["Banner_img"] = write(bannerImg);
    o["content_type"] = write(contentType);
    o["pdf_id"] = write(pdfId);
    o["type"] = write(type);
    o["isfeatured"] = write(isfeatured);
    o["isBookmark"] = write(isBookmark);
    o["negative_marking"] = write(negativeMarking);
    o["marks_deducted"] = write(marksDeducted);
    o["is_practice_mode"] = write(isPracticeMode);
    o["fromtime"] = write(fromtime);
    o["totime"] = write(totime);
    o["exam_name"] = write(examName);
    o["time_duration"] = write(timeDuration);
    o["marks_awarded"] = write(marksAwarded);
    o["attempt"] = write(attempt);
    o["instruction"] = write(instruction);
    o["user_id"] = write(userId);
    o["testName"] = write(testName);
    o["videoLink"] = write(videoLink);
    o["Description"] = write(descriptionAlt);
    o["NumberOfQuestions"] = write(numberOfQuestions);
    o["question_id"] = write(questionId);
    o["category"] = write(category);
    o["subcategory"] = write(subcategory);
    o["topic"] = write(topic);
    o["exam"] = write(exam);
    o["annotation"] = write(annotation);
    o["videoFiles"] = write(videoFiles);
    o["downloadVideo"] = write(downloadVideo);
    o["pdf_provider"] = write(pdfProvider);
    o["pdf_cdn_url"] = write(pdfCdnUrl);
    o["pdf_cdn_version"] = write(pdfCdnVersion);
    return o;
}

QString GlobalSearchDataModel::effectivePdfUrl() const {
    if (pdfProvider == QStringLiteral("bunny") && pdfCdnUrl && !pdfCdnUrl->isEmpty()) return *pdfCdnUrl;
    return contentUrl.value_or(QString());
}
