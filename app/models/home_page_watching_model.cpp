#include "app/models/home_page_watching_model.h"

#include "app/models/json_field_reader.h"
#include "app/models/json_field_writer.h"
#include "app/models/watch_history_keys.h"

namespace {

using Keys = WatchHistoryKeys;

// The row's keys in the server's (and the writer's) order: the video and notes keys first, then
// those of tests and mocks, then the kind and the resume position.
constexpr auto homeRowKeys = [](auto& row, const auto& field) {
    Keys::record(row, field);
    Keys::placement(row, field);
    Keys::source(row, field);
    field("isCompleted", row.isCompleted);
    field("isfeatured", row.isfeatured);
    field("Pdfcontents", row.pdfcontents);
    Keys::names(row, field);
    Keys::marking(row, field);
    Keys::examTerms(row, field);
    Keys::attemptDetails(row, field);
    field("totime", row.totime);
    field("type", row.type);
    field("pausedTime", row.pausedTime);
    field("videoLink", row.videoLink);
    field("examId", row.examId);
    field("remainingAttempts", row.remainingAttempts);
    field("totalQuestions", row.totalQuestions);
    Keys::attemptFlags(row, field);
    field("declarationTime", row.declarationTime);
    field("thumbnail", row.thumbnail);
    field("duration", row.duration, &json_kit::number);
    field("pageNumber", row.pageNumber);
    field("historyId", row.historyId);
    Keys::media(row, field);
};

}  // namespace

HomePageWatchingModel HomePageWatchingModel::fromJson(const Json& j) {
    return JsonFieldReader::read<HomePageWatchingModel>(j, "HomePageWatchingModel", homeRowKeys);
}

Json HomePageWatchingModel::toJson() const { return JsonFieldWriter::write(*this, homeRowKeys); }
