/*
 * Reads and writes one watch-history element and its four kinds of rows. Each type has one key
 * list, a generic lambda that calls field(key, member) for its keys; fromJson runs it with the
 * reader and toJson with the writer, so both directions share the same keys. Groups of keys that
 * several rows have in common come from WatchHistoryKeys. A member added to a struct is neither
 * read nor written until a list names it.
 */
#include "app/models/continue_watching_model.h"

#include "app/models/json_field_reader.h"
#include "app/models/json_field_writer.h"
#include "app/models/watch_history_keys.h"

namespace continue_watching_model {

namespace {

using Keys = WatchHistoryKeys;

// Each row's keys in the server's (and the writer's) order.
constexpr auto videoKeys = [](auto& row, const auto& field) {
    Keys::record(row, field);
    field("historyId", row.historyId);
    Keys::placement(row, field);
    Keys::source(row, field);
    field("thumbnail", row.thumbnail);
    field("isCompleted", row.isCompleted);
    field("isfeatured", row.isfeatured);
    field("Pdfcontents", row.pdfcontents);
    field("pausedTime", row.pausedTime);
    field("videoLink", row.videoLink);
    Keys::media(row, field);
    Keys::names(row, field);
};

constexpr auto pdfKeys = [](auto& row, const auto& field) {
    Keys::record(row, field);
    field("historyId", row.historyId);
    Keys::placement(row, field);
    Keys::names(row, field);
    Keys::source(row, field);
    field("isCompleted", row.isCompleted);
    field("isfeatured", row.isfeatured);
    field("isBookmark", row.isBookmark);
    // The member is a raw Json, whose type does not say what kind of value is expected, so the
    // reading function is named here. The same list also runs for writing, so the writer's field
    // has to accept this third argument too.
    field("notesAnnotation", row.notesAnnotation, &json_kit::map);
    field("annotation", row.annotation);
};

// A test row carries category, subcategory and topic, but no title; its name is in examName.
constexpr auto examKeys = [](auto& row, const auto& field) {
    Keys::record(row, field);
    field("historyId", row.historyId);
    field("totalQuestions", row.totalQuestions);
    field("category_id", row.categoryId);
    field("subcategory_id", row.subcategoryId);
    field("topic_id", row.topicId);
    field("declarationTime", row.declarationTime);
    field("examId", row.examId);
    field("created_at", row.createdAt);
    field("updated_at", row.updatedAt);
    Keys::marking(row, field);
    Keys::attemptFlags(row, field);
    field("isfeatured", row.isfeatured);
    Keys::examTerms(row, field);
    field("remainingAttempts", row.remainingAttempts);
    Keys::attemptDetails(row, field);
    field("totime", row.totime);
};

constexpr auto mockExamKeys = [](auto& row, const auto& field) {
    // These keys are named one by one because examId and historyId stand between "_id" and "id" in
    // this row's order.
    field("_id", row.sId);
    field("examId", row.examId);
    field("historyId", row.historyId);
    field("id", row.id);
    field("__v", row.v);
    field("remainingAttempts", row.remainingAttempts);
    field("totalQuestions", row.totalQuestions);
    Keys::attemptFlags(row, field);
    // A mock belongs to a category only, so there is no subcategory_id or topic_id as in examKeys.
    field("category_id", row.categoryId);
    field("created_at", row.createdAt);
    field("updated_at", row.updatedAt);
    Keys::marking(row, field);
    field("isfeatured", row.isfeatured);
    Keys::examTerms(row, field);
    Keys::attemptDetails(row, field);
    field("declarationTime", row.declarationTime);
    field("totime", row.totime);
};

// The lists hold the row types above, each of which has its own fromJson and toJson built on its
// key list.
constexpr auto historyKeys = [](auto& history, const auto& field) {
    field("title", history.title);
    field("videoResults", history.videoResults);
    field("pdfResults", history.pdfResults);
    field("examResults", history.examResults);
    field("mockExamResults", history.mockExamResults);
};

}  // namespace

VideoResultsDetailModel VideoResultsDetailModel::fromJson(const Json& j) {
    return JsonFieldReader::read<VideoResultsDetailModel>(j, "VideoResultsDetailModel", videoKeys);
}

Json VideoResultsDetailModel::toJson() const { return JsonFieldWriter::write(*this, videoKeys); }

PdfTopicDetailModel PdfTopicDetailModel::fromJson(const Json& j) {
    return JsonFieldReader::read<PdfTopicDetailModel>(j, "PdfTopicDetailModel", pdfKeys);
}

Json PdfTopicDetailModel::toJson() const { return JsonFieldWriter::write(*this, pdfKeys); }

ExamTopicDetailModel ExamTopicDetailModel::fromJson(const Json& j) {
    return JsonFieldReader::read<ExamTopicDetailModel>(j, "ExamTopicDetailModel", examKeys);
}

Json ExamTopicDetailModel::toJson() const { return JsonFieldWriter::write(*this, examKeys); }

MockExamTopicDetailModel MockExamTopicDetailModel::fromJson(const Json& j) {
    return JsonFieldReader::read<MockExamTopicDetailModel>(j, "MockExamTopicDetailModel", mockExamKeys);
}

Json MockExamTopicDetailModel::toJson() const { return JsonFieldWriter::write(*this, mockExamKeys); }

}  // namespace continue_watching_model

ContinueWatchingModel ContinueWatchingModel::fromJson(const Json& j) {
    // The list sits in an unnamed namespace inside continue_watching_model, so this qualified name
    // works only within this source file.
    return JsonFieldReader::read<ContinueWatchingModel>(j, "ContinueWatchingModel", continue_watching_model::historyKeys);
}

Json ContinueWatchingModel::toJson() const { return JsonFieldWriter::write(*this, continue_watching_model::historyKeys); }
