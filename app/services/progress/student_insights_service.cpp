/*
 * Asks the student-insight endpoints and reduces every caught failure to a log line and an empty
 * value. The public methods copy http_ into free coroutines, which get the "data" object through
 * progress_http::fetchData. readRecord parses it into a record and also serves coaching and peer
 * comparison once their argument proves non-empty; readTopics and readQuiz hand back raw JSON.
 */
#include "app/services/progress/student_insights_service.h"

#include "app/services/progress/progress_services.h"

namespace {
namespace student_insights_detail {

template <typename Record>
QCoro::Task<Record> readRecord(PlatformHttp http, PlatformRequest request, const char* what) {
    try {
        // Uses the default giveEmpty mode: a 503 comes back as no data and is not logged, while a
        // transport failure or a body that is not JSON throws into the catch below.
        auto load = progress_http::fetchData(std::move(http), std::move(request));
        const std::optional<Json> data = co_await std::move(load);
        if (data) co_return Record::fromJson(*data);
    } catch (const std::exception& e) {
        progress_http::logFailure(what, e);
    }
    co_return Record::empty();
}

QCoro::Task<QList<Json>> readTopics(PlatformHttp http) {
    QList<Json> out;
    try {
        auto load = progress_http::fetchData(std::move(http), PlatformRequest::get(QStringLiteral("/student/insights/recent-changes")));
        const std::optional<Json> data = co_await std::move(load);
        if (!data) co_return out;
        const Json& topics = json_kit::valueAt(*data, "topics");
        // A null "topics" counts as no changes and is not logged. Another kind that is not an
        // array, such as a string, throws and is logged by this function's own catch.
        if (topics.is_null()) co_return out;
        if (!topics.is_array()) throw json_kit::ModelReadError("topics", "array", json_kit::kindName(topics));
        // Entries that are not objects are skipped without failing the list: [{...}, 3, {...}]
        // gives two topics in their original order.
        for (const Json& t : topics)
            if (t.is_object()) out.push_back(t);
    } catch (const std::exception& e) {
        progress_http::logFailure("StudentInsightsService.recentChanges error: ", e);
        // Drops topics gathered before the exception, so the caller gets the whole list or none of
        // it.
        out.clear();
    }
    co_return out;
}

QCoro::Task<Json> readQuiz(PlatformHttp http) {
    try {
        auto load = progress_http::fetchData(
            std::move(http), PlatformRequest::get(QStringLiteral("/student/insights/trap-quiz?limit=%1").arg(StudentInsightsService::kTrapQuizLimit)));
        const std::optional<Json> data = co_await std::move(load);
        if (data) co_return *data;
    } catch (const std::exception& e) {
        progress_http::logFailure("StudentInsightsService.trapQuiz error: ", e);
    }
    // An empty object and not null, so the result is a JSON object on every path.
    co_return Json::object();
}

QCoro::Task<progress_records::MockCoachingResult> readCoaching(PlatformHttp http, QList<Json> topicScores) {
    // Tested before the request is built, so an empty list costs no round trip and leaves no log
    // line.
    if (topicScores.isEmpty()) co_return progress_records::MockCoachingResult::empty();
    Json list = Json::array();
    for (const Json& t : topicScores) list.push_back(t);
    // The inner braces form a key and value pair, so the body is an object with one key: scores a
    // and b are sent as {"topicScores":[a,b]}.
    auto read = readRecord<progress_records::MockCoachingResult>(
        std::move(http), PlatformRequest::post(QStringLiteral("/student/insights/mock-coaching"), PlatformHttp::encode(Json{{"topicScores", list}})),
        "StudentInsightsService.mockCoaching error: ");
    co_return co_await std::move(read);
}

QCoro::Task<progress_records::PeerComparisonResult> readPeers(PlatformHttp http, QString topicId) {
    if (topicId.isEmpty()) co_return progress_records::PeerComparisonResult::empty();
    auto read = readRecord<progress_records::PeerComparisonResult>(
        std::move(http),
        PlatformRequest::get(QStringLiteral("/student/insights/topic/") + PlatformHttp::seg(topicId) + QStringLiteral("/peer-comparison")),
        "StudentInsightsService.peerComparison error: ");
    co_return co_await std::move(read);
}

}  // namespace student_insights_detail
}  // namespace

QCoro::Task<progress_records::WhatHelpsResult> StudentInsightsService::whatHelpsYouMost() const {
    return student_insights_detail::readRecord<progress_records::WhatHelpsResult>(
        http_, PlatformRequest::get(QStringLiteral("/student/insights/what-helps-you-most")),
        "StudentInsightsService.whatHelps error: ");
}

// The list moves into the coroutine's own parameter, so it stays valid across the await whatever
// the caller does with its copy.
QCoro::Task<progress_records::MockCoachingResult> StudentInsightsService::mockCoaching(QList<Json> topicScores) const {
    return student_insights_detail::readCoaching(http_, std::move(topicScores));
}

QCoro::Task<progress_records::PeerComparisonResult> StudentInsightsService::peerComparison(QString topicId) const {
    return student_insights_detail::readPeers(http_, std::move(topicId));
}

QCoro::Task<QList<Json>> StudentInsightsService::recentChanges() const { return student_insights_detail::readTopics(http_); }

QCoro::Task<Json> StudentInsightsService::trapQuiz() const { return student_insights_detail::readQuiz(http_); }
