#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

#include "app/services/insights/exam_insight_models.h"
#include "app/services/platform/platform_http.h"

// Insights the server computes for one exam, one attempt or one mock series: the story of an
// attempt, a leaderboard preview, a predicted score and rank, the path to the next rank, retake
// advice, a pre-exam strategy and progress through a series. No state, no
// cache, no log line: every failure (no token or id, a status other than 200, a body that is
// not a JSON object, "success" not true, a list key of the wrong kind, a transport failure or
// time-out) delivers nothing. A reply whose "available" is not true delivers the placeholder.
class APP_EXPORT ExamInsightsService {
public:
    explicit ExamInsightsService(PlatformHttp http = PlatformHttp()) : http_(std::move(http)) {}

    // The cohort's figures, the three best rows and the student's best and rank of one exam.
    QCoro::Task<std::optional<exam_insights::LeaderboardPreview>> fetchLeaderboardPreview(QString token, QString examId) const;
    QCoro::Task<std::optional<exam_insights::AttemptNarrative>> fetchAttemptNarrative(QString token, QString userExamId) const;
    QCoro::Task<std::optional<exam_insights::ExamPrediction>> fetchPrediction(QString token, QString examId) const;
    QCoro::Task<std::optional<exam_insights::RankImprovement>> fetchRankImprovement(QString token, QString examId) const;
    QCoro::Task<std::optional<exam_insights::RetakeRecommendation>> fetchRetakeRecommendation(QString token, QString examId) const;
    QCoro::Task<std::optional<exam_insights::ExamStrategy>> fetchStrategy(QString token, QString examId) const;
    // The series' exams and summary; `focusExamId` (when not empty) marks one exam. This reply has
    // no availability flag.
    QCoro::Task<std::optional<exam_insights::SeriesProgress>> fetchSeriesProgress(QString token, QString seriesId,
                                                                                  QString focusExamId = {}) const;

private:
    // One availability-flagged reply: nothing without a token or id (`id` is only checked), the
    // placeholder when not available, else the model.
    template <typename T>
    QCoro::Task<std::optional<T>> fetchModel(QString token, QString id, QString path, T placeholder) const;
    PlatformHttp http_;
};
