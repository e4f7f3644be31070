#pragma once
// The clients of the progress dashboard's sections. Each turns one endpoint into one record of
// progress_records and never fails towards its caller: signed out, on any status but 200, on a
// reply without a "data" object or on any error it hands back the record's empty value, so every
// section of the dashboard can draw on its own. They keep no state: every call sends one request.
// The callers bound the whole call themselves (the dashboard gives each section 15 s).
#include "app/core/app_export.h"
#include <QCoroTask>
#include <stdexcept>

#include "app/services/platform/platform_http.h"
#include "app/services/progress/progress_records.h"

// What a section client does when the server fails to send its figures (no reply after the
// retries, a 5xx status, a body that cannot be read).
enum class OnServerFailure {
    giveEmpty,  // the record's empty value, for callers that draw it as it comes
    raise,      // a ProgressServerFailure, so a caller can tell "no figures" from "not sent"
};

// The server failed to send a section's figures.
class APP_EXPORT ProgressServerFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The sign-in token and transport the section clients share; null arguments mean the app's.
class APP_EXPORT ProgressServiceBase {
public:
    explicit ProgressServiceBase(PlatformHttp http = PlatformHttp(), OnServerFailure onFailure = OnServerFailure::giveEmpty)
        : http_(std::move(http)), onFailure_(onFailure) {}
    const PlatformHttp& http() const { return http_; }
    OnServerFailure onFailure() const { return onFailure_; }

protected:
    PlatformHttp http_;
    OnServerFailure onFailure_;
};

// GET "/user/stats": the four study counters (also the profile's).
class APP_EXPORT UserStatsService : public ProgressServiceBase {
public:
    using ProgressServiceBase::ProgressServiceBase;
    QCoro::Task<progress_records::UserStats> fetch() const;
};

// GET "/user/activity-summary": this week against last week, and the daily series.
class APP_EXPORT UserActivityService : public ProgressServiceBase {
public:
    using ProgressServiceBase::ProgressServiceBase;
    QCoro::Task<progress_records::ActivitySummary> fetch() const;
};

// GET "/user/weekly-summary", and POST "/user/weekly-summary/refresh" (no body) to write it again.
class APP_EXPORT WeeklySummaryService : public ProgressServiceBase {
public:
    using ProgressServiceBase::ProgressServiceBase;
    QCoro::Task<progress_records::WeeklySummary> fetch() const;
    QCoro::Task<progress_records::WeeklySummary> refresh() const;
};

// GET "/user/mock-trajectory": the mock scores in order, their direction and the rank prediction.
class APP_EXPORT MockTrajectoryService : public ProgressServiceBase {
public:
    using ProgressServiceBase::ProgressServiceBase;
    QCoro::Task<progress_records::MockTrajectory> fetch() const;
};

// GET "/user/topic-mastery".
class APP_EXPORT TopicMasteryService : public ProgressServiceBase {
public:
    using ProgressServiceBase::ProgressServiceBase;
    QCoro::Task<progress_records::TopicMasterySummary> fetch() const;
};

// GET "/user/peers": the student's percentiles within the cohort.
class APP_EXPORT PeerPercentileService : public ProgressServiceBase {
public:
    using ProgressServiceBase::ProgressServiceBase;
    QCoro::Task<progress_records::PeerSnapshot> fetch() const;
};

// GET "/user/correlation": reading the notes against MCQ accuracy.
class APP_EXPORT CorrelationService : public ProgressServiceBase {
public:
    using ProgressServiceBase::ProgressServiceBase;
    QCoro::Task<progress_records::NotesCorrelation> fetch() const;
};

// GET "/user/action-plan": the ranked next steps.
class APP_EXPORT ActionPlanService : public ProgressServiceBase {
public:
    using ProgressServiceBase::ProgressServiceBase;
    QCoro::Task<progress_records::ActionPlan> fetch() const;
};

namespace progress_http {
// The "data" object of a 200 reply to `request`, or nothing (signed out: no request at all; any
// other status, a reply without a "data" object). Throws on a transport failure and on a body
// that is not JSON; with `onFailure` raise, also on no reply and on a 5xx status. Shared by the
// section clients and the student-insight client.
APP_EXPORT QCoro::Task<std::optional<Json>> fetchData(PlatformHttp http, PlatformRequest request,
                                                      OnServerFailure onFailure = OnServerFailure::giveEmpty);
// One debug line: `what` directly followed by the error's text.
APP_EXPORT void logFailure(const char* what, const std::exception& error);
}  // namespace progress_http
