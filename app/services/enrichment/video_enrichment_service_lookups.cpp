// The stateless AI look-ups of VideoEnrichmentService: transcript search, explain-this-moment,
// today's study session, a concept across lectures, a faculty member's teaching pattern and the
// lectures that teach a lecture's prerequisites.
#include <stdexcept>

#include "app/services/enrichment/enrichment_http.h"
#include "app/services/enrichment/enrichment_log.h"
#include "app/services/enrichment/video_enrichment_reading.h"
#include "app/services/enrichment/video_enrichment_service.h"

namespace {
// Time limits in milliseconds for the requests below; explain may take three times as long as a
// transcript search.
constexpr qint64 kLookupSearchMs = 10'000;
constexpr qint64 kLookupExplainMs = 30'000;
constexpr qint64 kLookupMs = 12'000;

// Failures of the look-ups end here as a debug line; the caller then falls through to its last
// co_return with an empty result.
void lookupFailed(const char* operation, const std::exception& e) {
    qCDebug(lcEnrichment).noquote() << QStringLiteral("VideoEnrichmentService.") + QLatin1String(operation) + QStringLiteral(" failed: ") +
                                           QString::fromUtf8(e.what());
}

// A missing status or one of another type simply compares unequal, so it counts as not ok and does
// not throw.
bool lookupStatusOk(const Json& body) { return json_kit::valueAt(body, "status") == Json("ok"); }
}  // namespace

// The request path shared by all look-ups here. It keeps two outcomes apart: nothing when there is
// no answer to read, an exception when the exchange failed. Callers therefore await it inside a
// try block, which is how they keep the promise not to throw.
QCoro::Task<std::optional<Json>> VideoEnrichmentService::lookup(PlatformRequest request) const {
    // Checked before sending, so a signed-out call costs no request.
    if (http_.token().isEmpty()) co_return std::nullopt;
    // The copy lives in the coroutine, and neither this method nor its callers touch a member
    // after the co_await.
    const PlatformHttp http = http_.platform();
    auto send = http.send(std::move(request));
    const std::optional<HttpReply> reply = co_await std::move(send);
    if (!reply) throw std::runtime_error("timed out");
    // A 404 or 500 ends quietly with nothing, while a time-out is thrown and logged by the caller.
    if (reply->statusCode != 200) co_return std::nullopt;
    Json body = json_kit::parse(reply->body);
    if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
    co_return body;
}

QCoro::Task<QList<TranscriptHit>> VideoEnrichmentService::searchTranscript(QString contentUrl, QString query) {
    // Trimming serves the test alone: a query of spaces sends nothing, but " heart " is sent with
    // its spaces.
    if (query.trimmed().isEmpty()) co_return {};
    try {
        const Json body{{"contentId", ""}, {"contentUrl", contentUrl.toStdString()}, {"query", query.toStdString()}};
        auto call = lookup(PlatformRequest::post(QStringLiteral("/video/transcript/search"), PlatformHttp::encode(body), kLookupSearchMs));
        const std::optional<Json> reply = co_await std::move(call);
        // A reply without "results" gives an empty list with no log line; "results" of another
        // kind than an array throws and is logged below.
        if (reply) co_return video_enrichment_reading::recordList<TranscriptHit>(*reply, "results");
    } catch (const std::exception& e) {
        lookupFailed("searchTranscript", e);
    }
    co_return {};
}

QCoro::Task<std::optional<VideoExplainResult>> VideoEnrichmentService::explain(QString contentId, QString contentUrl, qint64 currentSeconds) {
    // Either one is enough to name the lecture. Both are sent, even when one is empty.
    if (contentUrl.isEmpty() && contentId.isEmpty()) co_return std::nullopt;
    try {
        const Json body{{"contentUrl", contentUrl.toStdString()}, {"contentId", contentId.toStdString()}, {"currentSeconds", currentSeconds}};
        auto call = lookup(PlatformRequest::post(QStringLiteral("/video/explain"), PlatformHttp::encode(body), kLookupExplainMs));
        const std::optional<Json> reply = co_await std::move(call);
        // The result's fields sit beside "status" at the top level of the reply, so the whole body
        // is passed on.
        if (reply && lookupStatusOk(*reply)) co_return VideoExplainResult::fromJson(*reply);
    } catch (const std::exception& e) {
        lookupFailed("explain", e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<StudySessionToday>> VideoEnrichmentService::studySessionToday() {
    try {
        auto call = lookup(PlatformRequest::get(QStringLiteral("/video/study-session/today"), kLookupMs));
        const std::optional<Json> reply = co_await std::move(call);
        // No status is asked for here, so a 200 reply without "items" gives a session with an
        // empty list, not nullopt.
        if (reply) co_return StudySessionToday::fromJson(*reply);
    } catch (const std::exception& e) {
        lookupFailed("studySessionToday", e);
    }
    co_return std::nullopt;
}

QCoro::Task<QList<CrossVideoConceptHit>> VideoEnrichmentService::findVideosForConcept(QString conceptName) {
    // An empty result can mean a blank name, a refused or failed request, or no hits; the caller
    // cannot tell which.
    if (conceptName.trimmed().isEmpty()) co_return {};
    try {
        auto call = lookup(PlatformRequest::get(QStringLiteral("/video/concept-search?q=") + enrichment_http::queryValue(conceptName), kLookupMs));
        const std::optional<Json> reply = co_await std::move(call);
        if (reply) co_return video_enrichment_reading::recordList<CrossVideoConceptHit>(*reply, "results");
    } catch (const std::exception& e) {
        lookupFailed("findVideosForConcept", e);
    }
    co_return {};
}

QCoro::Task<std::optional<FacultyTeachingPattern>> VideoEnrichmentService::facultyPattern(QString faculty) {
    if (faculty.trimmed().isEmpty()) co_return std::nullopt;
    try {
        auto call = lookup(PlatformRequest::get(QStringLiteral("/video/faculty-pattern?faculty=") + enrichment_http::queryValue(faculty), kLookupMs));
        const std::optional<Json> reply = co_await std::move(call);
        // A 200 reply whose status is not "ok" gives nothing, without a log line.
        if (reply && lookupStatusOk(*reply)) co_return FacultyTeachingPattern::fromJson(*reply);
    } catch (const std::exception& e) {
        lookupFailed("facultyPattern", e);
    }
    co_return std::nullopt;
}

QCoro::Task<QList<PrerequisiteMatch>> VideoEnrichmentService::matchPrerequisites(QStringList prereqs) {
    if (prereqs.isEmpty()) co_return {};
    try {
        // Started as an array so that the names are sent as a JSON list: two names "a" and "b" go
        // out as {"prereqs":["a","b"]}.
        Json list = Json::array();
        for (const QString& p : prereqs) list.push_back(p.toStdString());
        auto call = lookup(PlatformRequest::post(QStringLiteral("/video/prerequisite-match"), PlatformHttp::encode(Json{{"prereqs", list}}), kLookupMs));
        const std::optional<Json> reply = co_await std::move(call);
        // Elements that are not objects are skipped, so match an entry to its prerequisite by its
        // query and not by its position.
        if (reply) co_return video_enrichment_reading::recordList<PrerequisiteMatch>(*reply, "matches");
    } catch (const std::exception& e) {
        lookupFailed("matchPrerequisites", e);
    }
    co_return {};
}
