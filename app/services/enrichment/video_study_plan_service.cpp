/*
 * Asks the server for the video home's plan, lists and bundle, and reports watching progress to
 * it. Each request is a coroutine that copies what it needs before waiting, then checks the reply,
 * reads it into a struct and turns a failure into a log line and an empty answer. Two stores sit
 * beside the requests: the last bundle in memory, tied to an account and a time, and the last
 * readable plan in the preferences. A completed lecture drops the first, today() writes and falls
 * back to the second, and clearAll empties both.
 */
#include "app/services/enrichment/video_study_plan_service.h"
#include <utility>

#include <QPointer>
#include <stdexcept>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/enrichment/enrichment_log.h"
#include "app/services/recents/recent_videos_service.h"
#include "app/services/progress/student_activity.h"
#include "app/services/storage/preferences.h"

namespace {
QString studyPlanErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

void studyPlanLogFailure(const QString& name, const std::exception& e) {
    qCDebug(lcEnrichment).noquote() << QStringLiteral("VideoStudyPlanService.") + name + QStringLiteral(" failed: ") + studyPlanErrorText(e);
}

// The object of a 200 reply, nothing for another status; throws on a time-out or a body that
// is not a JSON object.
std::optional<Json> studyPlanObjectOf200(const std::optional<HttpReply>& reply) {
    // A time-out throws and so reaches the caller's log, while another status than 200 is passed
    // on quietly as no value.
    if (!reply) throw std::runtime_error("timed out");
    if (reply->statusCode != 200) return std::nullopt;
    Json body = json_kit::parse(reply->body);
    if (!body.is_object()) throw std::runtime_error("reply is not a JSON object");
    return body;
}
}  // namespace

VideoStudyPlanService::VideoStudyPlanService(AccountHttp http, QObject* parent) : QObject(parent), http_(std::move(http)) {}

// An empty bundle_ is enough to make homeBundle() ask the server; the account and time go with it
// so that the three fields keep describing one reply.
void VideoStudyPlanService::invalidateBundle() {
    bundle_.reset();
    bundleAccount_.clear();
    bundleFetchedAtMs_ = 0;
}

void VideoStudyPlanService::followProgressOf(RecentVideosService& recents) {
    // The sink is kept by the recents service and may run after this one is gone, so it holds a
    // QPointer and not a bare this.
    QPointer<VideoStudyPlanService> target(this);
    recents.setProgressSink([target](const RecentVideosService::Progress& p) {
        if (!target) return;
        startTask(QStringLiteral("VideoStudyPlanService.upsertProgress"),
                  target->upsertProgress(p.contentId, p.positionSeconds, p.durationSeconds, p.completed));
    });
}

// The preference key does not carry the account, and today() answers from it even when signed out,
// so a plan left here would be shown to whoever uses the app next.
void VideoStudyPlanService::clearAll() {
    invalidateBundle();
    http_.platform().preferences().remove(QString::fromLatin1(kPlanPrefsKey));
}

QCoro::Task<void> VideoStudyPlanService::upsertProgress(QString contentId, qint64 positionSeconds, qint64 durationSeconds, bool completed) {
    // Without a lecture id or a token there is nothing to report, and the call ends without a log
    // line.
    if (contentId.isEmpty() || http_.token().isEmpty()) co_return;
    // The service may be destroyed during the wait; after it, members are reached through self and
    // the request runs on a copy of the platform HTTP.
    QPointer<VideoStudyPlanService> self(this);
    const PlatformHttp http = http_.platform();
    try {
        const Json body{{"content_id", contentId.toStdString()},
                        {"position_seconds", positionSeconds},
                        {"duration_seconds", durationSeconds},
                        {"completed", completed}};
        auto send = http.send(PlatformRequest::post(QStringLiteral("/video/progress"), PlatformHttp::encode(body), kProgressTimeoutMs));
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply) throw std::runtime_error("timed out");
        // Any reply to a completed lecture drops the bundle, even an error status; a time-out has
        // already left by the throw above. Activity is recorded more strictly, for a success
        // status alone.
        if (self && completed) self->invalidateBundle();
        if (reply->isSuccess()) StudentActivity::instance().recordActivity();
    } catch (const std::exception& e) {
        studyPlanLogFailure(QStringLiteral("upsertProgress"), e);
    }
}

// Answers from memory while the bundle belongs to the current account and is younger than 90 000
// ms: one stored at 1 000 000 is still given at 1 089 999, but at 1 090 000 the server is asked. A
// failed request gives nothing and leaves the stored bundle as it was.
QCoro::Task<std::optional<VideoHomeBundle>> VideoStudyPlanService::homeBundle() {
    const QString account = http_.account();
    if (account.isEmpty()) co_return std::nullopt;
    // Answered as a copy: a member handed to co_return as it is would be moved out of the cache.
    if (bundle_ && bundleAccount_ == account && Clock::nowMs() - bundleFetchedAtMs_ < kBundleFreshMs) co_return std::as_const(bundle_);
    QPointer<VideoStudyPlanService> self(this);
    const PlatformHttp http = http_.platform();
    try {
        auto send = http.send(PlatformRequest::get(QStringLiteral("/video/home-bundle"), kPlanTimeoutMs));
        const std::optional<Json> body = studyPlanObjectOf200(co_await std::move(send));
        if (!body) co_return std::nullopt;
        VideoHomeBundle bundle = VideoHomeBundle::fromJson(*body);
        // The account is compared again because the student may have signed out or changed during
        // the wait; a late reply must not fill the cache of another account.
        if (self && self->http_.account() == account) {
            self->bundle_ = bundle;
            self->bundleAccount_ = account;
            // Freshness counts from the arrival of the reply, not from the sending of the request.
            self->bundleFetchedAtMs_ = Clock::nowMs();
        }
        co_return bundle;
    } catch (const std::exception& e) {
        studyPlanLogFailure(QStringLiteral("homeBundle"), e);
    }
    co_return std::nullopt;
}

// Signed out, the mirrored plan is the answer at once. Otherwise the mirror stands in for a
// time-out, another status, a missing plan and an unreadable one alike.
QCoro::Task<std::optional<VideoStudyPlan>> VideoStudyPlanService::today() {
    if (http_.account().isEmpty()) co_return readPlanCache();
    QPointer<VideoStudyPlanService> self(this);
    const PlatformHttp http = http_.platform();
    try {
        auto send = http.send(PlatformRequest::get(QStringLiteral("/video/study-plan/today"), kPlanTimeoutMs));
        const std::optional<Json> body = studyPlanObjectOf200(co_await std::move(send));
        // The mirror is read and written through the service, so nothing more can be done once it
        // is gone.
        if (!self) co_return std::nullopt;
        // The conditional yields a temporary that the reference keeps alive. A status other than
        // 200 becomes a null plan and takes the same path as a reply without one.
        const Json& plan = body ? json_kit::valueAt(*body, "plan") : Json();
        if (!plan.is_object()) {
            // A plan of the wrong kind is thrown so that it gets logged; the end of the method
            // then still answers from the mirror.
            if (!plan.is_null()) throw json_kit::ModelReadError("plan", "object", json_kit::kindName(plan));
            co_return self->readPlanCache();
        }
        // Read before mirroring: an unreadable plan must not replace the good one kept offline.
        VideoStudyPlan read = VideoStudyPlan::fromJson(plan);
        // The received JSON is stored, not the struct, so that readPlanCache() can use the same
        // fromJson.
        self->writePlanCache(plan);
        co_return read;
    } catch (const std::exception& e) {
        studyPlanLogFailure(QStringLiteral("today"), e);
    }
    // A failure can also surface after the service has been destroyed, so self is tested here as
    // well.
    if (!self) co_return std::nullopt;
    co_return self->readPlanCache();
}

// A missing, empty, damaged or no longer readable mirror all count as no plan, without a log line.
std::optional<VideoStudyPlan> VideoStudyPlanService::readPlanCache() const {
    const QString stored = http_.platform().preferences().getString(QString::fromLatin1(kPlanPrefsKey)).value_or(QString());
    if (stored.isEmpty()) return std::nullopt;
    try {
        const Json plan = json_kit::parse(stored.toStdString());
        if (!plan.is_object()) return std::nullopt;
        return VideoStudyPlan::fromJson(plan);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void VideoStudyPlanService::writePlanCache(const Json& plan) const {
    // The mirror is a convenience: a failed write leaves the previous mirror.
    http_.platform().preferences().setString(QString::fromLatin1(kPlanPrefsKey), QString::fromStdString(plan.dump()));
}

// No QPointer is needed: after the wait the coroutine uses its own parameters and locals, not the
// members. That is also why name and path are taken by value.
template <typename T>
QCoro::Task<std::optional<T>> VideoStudyPlanService::fetchModel(QString name, QString path) {
    if (http_.account().isEmpty()) co_return std::nullopt;
    const PlatformHttp http = http_.platform();
    try {
        auto send = http.send(PlatformRequest::get(path, kListTimeoutMs));
        const std::optional<Json> body = studyPlanObjectOf200(co_await std::move(send));
        if (!body) co_return std::nullopt;
        co_return T::fromJson(*body);
    } catch (const std::exception& e) {
        studyPlanLogFailure(name, e);
    }
    co_return std::nullopt;
}

// This and the two methods below are not coroutines themselves but hand on the task of fetchModel.
// Nothing is remembered, so each call while signed in sends a request.
QCoro::Task<std::optional<VideoRecommendationSet>> VideoStudyPlanService::recommendations() {
    return fetchModel<VideoRecommendationSet>(QStringLiteral("recommendations"), QStringLiteral("/video/recommendations"));
}

QCoro::Task<std::optional<VideoReviewDueSet>> VideoStudyPlanService::reviewDue() {
    return fetchModel<VideoReviewDueSet>(QStringLiteral("reviewDue"), QStringLiteral("/video/review-due"));
}

QCoro::Task<std::optional<VideoMcqCorrelation>> VideoStudyPlanService::mcqCorrelation() {
    return fetchModel<VideoMcqCorrelation>(QStringLiteral("mcqCorrelation"), QStringLiteral("/video/mcq-correlation"));
}
