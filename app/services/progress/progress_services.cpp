/*
 * Turns each dashboard section into one HTTP request and one record. A section method only picks
 * the path, the log prefix and the fallback value; fetchRecord then awaits fetchData for the
 * "data" object, builds the record with fromJson and settles what a failure becomes. The onFailure
 * mode travels down both levels: fetchData uses it to decide which replies throw, fetchRecord to
 * decide whether an exception reaches the caller.
 */
#include "app/services/progress/progress_services.h"

#include "app/services/progress/progress_log.h"


namespace progress_http {

QCoro::Task<std::optional<Json>> fetchData(PlatformHttp http, PlatformRequest request, OnServerFailure onFailure) {
    // Being signed out yields nothing even in raise mode, so it never shows up as a
    // ProgressServerFailure.
    if (http.token().isEmpty()) co_return std::nullopt;
    auto call = http.send(std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(call);
    const bool raise = onFailure == OnServerFailure::raise;
    // Has to come before the status test below, which dereferences reply without checking it.
    if (raise && !reply) throw ProgressServerFailure("no reply");
    if (raise && reply->statusCode >= 500) throw ProgressServerFailure("status " + std::to_string(reply->statusCode));
    // In raise mode a 503 has already thrown, while a 404 gets here and yields nothing in both
    // modes: the server did answer. In giveEmpty mode the 503 ends here too, without a log line.
    if (!reply || reply->statusCode != 200) co_return std::nullopt;
    const Json body = json_kit::parse(reply->body);
    // Unreadable JSON throws in both modes and only the type differs, so a direct caller of
    // fetchData needs a catch even with giveEmpty.
    if (body.is_discarded()) {
        if (raise) throw ProgressServerFailure("the reply is not valid JSON");
        throw std::runtime_error("the reply is not valid JSON");
    }
    if (!body.is_object()) co_return std::nullopt;
    const Json& data = json_kit::valueAt(body, "data");
    if (!data.is_object()) co_return std::nullopt;
    // data is const, so this copies the object into the result before body is destroyed with the
    // coroutine.
    co_return data;
}

void logFailure(const char* what, const std::exception& error) {
    // Joined into one string first, because qCDebug puts a space between streamed items and the
    // prefixes already end in one.
    qCDebug(lcProgress).noquote() << QString::fromUtf8(what) + QString::fromUtf8(error.what());
}

}  // namespace progress_http

namespace {
namespace progress_services_detail {

// One section: the record read from "data", or the record's empty value whatever goes wrong;
// a client told to raise passes a failure on (logged all the same) instead of the empty value.
template <typename Record>
QCoro::Task<Record> fetchRecord(PlatformHttp http, OnServerFailure onFailure, PlatformRequest request, const char* what, Record fallback) {
    try {
        auto load = progress_http::fetchData(std::move(http), std::move(request), onFailure);
        const std::optional<Json> data = co_await std::move(load);
        // Inside the try, so a fromJson that throws is logged and handled like a failed request.
        if (data) co_return Record::fromJson(*data);
    } catch (const std::exception& e) {
        progress_http::logFailure(what, e);
        // Whatever was caught leaves as ProgressServerFailure with the same text, so raise callers
        // have one type to catch.
        if (onFailure == OnServerFailure::raise) throw ProgressServerFailure(e.what());
    }
    // Reached without data in either mode, and after a logged exception in giveEmpty mode only.
    co_return fallback;
}

PlatformRequest getOf(const char* path) { return PlatformRequest::get(QString::fromLatin1(path)); }

}  // namespace progress_services_detail
}  // namespace


// Not a coroutine itself: http_ and onFailure_ are copied into fetchRecord's parameters, so the
// task can outlive this service object. The prefix is held as a bare pointer across the await,
// which is why it must be a string literal. The other sections follow the same pattern.
QCoro::Task<progress_records::UserStats> UserStatsService::fetch() const {
    return progress_services_detail::fetchRecord(http_, onFailure_, progress_services_detail::getOf("/user/stats"), "UserStatsService.fetch error: ", progress_records::UserStats::empty());
}

QCoro::Task<progress_records::ActivitySummary> UserActivityService::fetch() const {
    return progress_services_detail::fetchRecord(http_, onFailure_, progress_services_detail::getOf("/user/activity-summary"), "UserActivityService.fetch error: ",
                       progress_records::ActivitySummary::empty());
}

QCoro::Task<progress_records::WeeklySummary> WeeklySummaryService::fetch() const {
    return progress_services_detail::fetchRecord(http_, onFailure_, progress_services_detail::getOf("/user/weekly-summary"), "WeeklySummaryService.fetch error: ",
                       progress_records::WeeklySummary::notLoaded());
}

// Falls back to notLoaded() like fetch, so a failed refresh returns that value and not the summary
// fetched earlier.
QCoro::Task<progress_records::WeeklySummary> WeeklySummaryService::refresh() const {
    // No body at all: the server writes the summary again from what it already knows.
    return progress_services_detail::fetchRecord(http_, onFailure_, PlatformRequest::post(QStringLiteral("/user/weekly-summary/refresh")),
                       "WeeklySummaryService.refresh error: ", progress_records::WeeklySummary::notLoaded());
}

QCoro::Task<progress_records::MockTrajectory> MockTrajectoryService::fetch() const {
    return progress_services_detail::fetchRecord(http_, onFailure_, progress_services_detail::getOf("/user/mock-trajectory"), "MockTrajectoryService.fetch error: ",
                       progress_records::MockTrajectory::empty());
}

QCoro::Task<progress_records::TopicMasterySummary> TopicMasteryService::fetch() const {
    return progress_services_detail::fetchRecord(http_, onFailure_, progress_services_detail::getOf("/user/topic-mastery"), "TopicMasteryService.fetch error: ",
                       progress_records::TopicMasterySummary::empty());
}

QCoro::Task<progress_records::PeerSnapshot> PeerPercentileService::fetch() const {
    return progress_services_detail::fetchRecord(http_, onFailure_, progress_services_detail::getOf("/user/peers"), "PeerPercentileService.fetch error: ", progress_records::PeerSnapshot::empty());
}

QCoro::Task<progress_records::NotesCorrelation> CorrelationService::fetch() const {
    return progress_services_detail::fetchRecord(http_, onFailure_, progress_services_detail::getOf("/user/correlation"), "CorrelationService.fetch error: ",
                       progress_records::NotesCorrelation::empty());
}

QCoro::Task<progress_records::ActionPlan> ActionPlanService::fetch() const {
    return progress_services_detail::fetchRecord(http_, onFailure_, progress_services_detail::getOf("/user/action-plan"), "ActionPlanService.fetch error: ", progress_records::ActionPlan::empty());
}
