/*
 * Maps the home screen's featured videos, notes files and tests to and from JSON through one field
 * table per type. Each table pairs a member pointer with its key, and the same table drives both
 * model_fields::read and model_fields::write, so the two directions cannot drift apart.
 * FeaturedListModel holds the three lists, and a test in turn holds its questions. The one piece
 * of logic beyond mapping is the choice of address for a notes file.
 */
#include "app/models/featured_list_model.h"

#include "app/models/model_fields.h"

using model_fields::field;

namespace featured_list_model {

// The tuple must stand before the two methods that use it. "_id" is text and "id" a whole number;
// they are separate values and neither stands in for the other.
constexpr auto kFeaturedTestDataFields = std::make_tuple(
    field(&FeaturedTestData::questionImage, "question_image"),
    field(&FeaturedTestData::explanationImage, "explanation_image"),
    field(&FeaturedTestData::sId, "_id"),
    field(&FeaturedTestData::examId, "exam_id"),
    field(&FeaturedTestData::questionText, "question_text"),
    field(&FeaturedTestData::correctOption, "correct_option"),
    field(&FeaturedTestData::explanation, "explanation"),
    field(&FeaturedTestData::createdAt, "created_at"),
    field(&FeaturedTestData::updatedAt, "updated_at"),
    field(&FeaturedTestData::id, "id"),
    field(&FeaturedTestData::options, "options"),
    field(&FeaturedTestData::questionNumber, "question_number"),
    field(&FeaturedTestData::statusColor, "statusColor"),
    field(&FeaturedTestData::txtColor, "txtColor"),
    field(&FeaturedTestData::bookmarks, "bookmarks"));

// The type name goes along as a string beside the table, so renaming the struct leaves that text
// unchanged unless it is edited too.
FeaturedTestData FeaturedTestData::fromJson(const Json& json) {
    return model_fields::read<FeaturedTestData>(json, "FeaturedTestData", kFeaturedTestDataFields);
}

Json FeaturedTestData::toJson() const { return model_fields::write(*this, kFeaturedTestDataFields); }

// "Banner_img" starts with a capital, unlike the other keys of this table.
constexpr auto kVideosFields = std::make_tuple(
    field(&Videos::isfeatured, "isfeatured"),
    field(&Videos::sId, "_id"),
    field(&Videos::videoUrl, "video_url"),
    field(&Videos::contentType, "content_type"),
    field(&Videos::contentUrl, "content_url"),
    field(&Videos::topicId, "topic_id"),
    field(&Videos::topicName, "topic_name"),
    field(&Videos::bannerImg, "Banner_img"));

Videos Videos::fromJson(const Json& json) { return model_fields::read<Videos>(json, "Videos", kVideosFields); }

Json Videos::toJson() const { return model_fields::write(*this, kVideosFields); }

constexpr auto kPdfsFields = std::make_tuple(
    field(&Pdfs::isfeatured, "isfeatured"),
    field(&Pdfs::sId, "_id"),
    field(&Pdfs::videoUrl, "video_url"),
    field(&Pdfs::contentType, "content_type"),
    field(&Pdfs::contentUrl, "content_url"),
    field(&Pdfs::topicId, "topic_id"),
    field(&Pdfs::topicName, "topic_name"),
    field(&Pdfs::pdfProvider, "pdf_provider"),
    field(&Pdfs::pdfCdnUrl, "pdf_cdn_url"),
    field(&Pdfs::pdfCdnVersion, "pdf_cdn_version"));

Pdfs Pdfs::fromJson(const Json& json) { return model_fields::read<Pdfs>(json, "Pdfs", kPdfsFields); }

Json Pdfs::toJson() const { return model_fields::write(*this, kPdfsFields); }

QString Pdfs::effectivePdfUrl() const {
    // An unset optional compares unequal to the literal, so no provider means no match. The
    // comparison is case-sensitive, and pdfCdnUrl is tested before it is dereferenced. With a
    // matching provider, a pdfCdnUrl of "" and a contentUrl of "a.pdf", the result is "a.pdf".
    if (pdfProvider == QStringLiteral("bunny") && pdfCdnUrl && !pdfCdnUrl->isEmpty()) return *pdfCdnUrl;
    return contentUrl.value_or(QString());
}

// Three identifiers live side by side: "_id" in sId, "id" in id and "sid" in sid. sId and sid
// differ only in case and share a type, so mixing them up compiles.
constexpr auto kTestsPaperFields = std::make_tuple(
    field(&TestsPaper::negativeMarking, "negative_marking"),
    field(&TestsPaper::marksDeducted, "marks_deducted"),
    field(&TestsPaper::sId, "_id"),
    field(&TestsPaper::id, "id"),
    field(&TestsPaper::examName, "exam_name"),
    field(&TestsPaper::categoryId, "category_id"),
    field(&TestsPaper::timeDuration, "time_duration"),
    field(&TestsPaper::marksAwarded, "marks_awarded"),
    field(&TestsPaper::createdAt, "created_at"),
    field(&TestsPaper::updatedAt, "updated_at"),
    field(&TestsPaper::isAttempt, "isAttempt"),
    field(&TestsPaper::sid, "sid"),
    field(&TestsPaper::instruction, "instruction"),
    field(&TestsPaper::questions, "questions"),
    field(&TestsPaper::isPracticeExamAttempt, "isPracticeExamAttempt"));

TestsPaper TestsPaper::fromJson(const Json& json) {
    return model_fields::read<TestsPaper>(json, "TestsPaper", kTestsPaperFields);
}

Json TestsPaper::toJson() const { return model_fields::write(*this, kTestsPaperFields); }

// The key "PDF" is upper case while its member is pdf; the other two keys equal their member
// names.
constexpr auto kFeaturedListModelFields = std::make_tuple(
    field(&FeaturedListModel::video, "video"),
    field(&FeaturedListModel::pdf, "PDF"),
    field(&FeaturedListModel::test, "test"));

FeaturedListModel FeaturedListModel::fromJson(const Json& json) {
    return model_fields::read<FeaturedListModel>(json, "FeaturedListModel", kFeaturedListModelFields);
}

Json FeaturedListModel::toJson() const { return model_fields::write(*this, kFeaturedListModelFields); }

}  // namespace featured_list_model
