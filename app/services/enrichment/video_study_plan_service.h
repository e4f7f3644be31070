#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/enrichment/video_study_plan.h"

class RecentVideosService;

// The video home's study planning: progress reports for the lectures, today's plan, the review
// list, recommendations, the watching-versus-MCQ correlation and all of them as one home bundle.
// The bundle is remembered for 90 seconds (a return to the home within that time costs nothing)
// and the last plan of the day is mirrored in the preferences, so it can be shown offline. Both
// belong to the signed-in account and go at sign-out. Calls never throw.
class APP_EXPORT VideoStudyPlanService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kBundleFreshMs = 90'000;
    static constexpr qint64 kProgressTimeoutMs = 8'000;
    static constexpr qint64 kPlanTimeoutMs = 30'000;
    static constexpr qint64 kListTimeoutMs = 20'000;
    static constexpr const char* kPlanPrefsKey = "video_plan_today_v1";

    explicit VideoStudyPlanService(AccountHttp http = AccountHttp(), QObject* parent = nullptr);

    // Tells the server how far the student watched a lecture (the reply is not read); a completed
    // lecture makes the next home bundle come from the server.
    QCoro::Task<void> upsertProgress(QString contentId, qint64 positionSeconds, qint64 durationSeconds, bool completed);
    void invalidateBundle();
    // Makes `recents` pass every progress update on to upsertProgress, without waiting (while
    // this service lives).
    void followProgressOf(RecentVideosService& recents);

    QCoro::Task<std::optional<VideoHomeBundle>> homeBundle();
    // Today's plan; when the server cannot give one, the plan mirrored from an earlier reply.
    QCoro::Task<std::optional<VideoStudyPlan>> today();
    QCoro::Task<std::optional<VideoRecommendationSet>> recommendations();
    QCoro::Task<std::optional<VideoReviewDueSet>> reviewDue();
    QCoro::Task<std::optional<VideoMcqCorrelation>> mcqCorrelation();

    // Forgets the bundle and the mirrored plan (sign-out).
    void clearAll();
    const AccountHttp& http() const { return http_; }

private:
    std::optional<VideoStudyPlan> readPlanCache() const;
    void writePlanCache(const Json& plan) const;
    // GET `path` and read the 200 reply's object as T; nothing (logged under `name`) otherwise.
    template <typename T>
    QCoro::Task<std::optional<T>> fetchModel(QString name, QString path);

    AccountHttp http_;
    std::optional<VideoHomeBundle> bundle_;
    QString bundleAccount_;
    qint64 bundleFetchedAtMs_ = 0;
};
