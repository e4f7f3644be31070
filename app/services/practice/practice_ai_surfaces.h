#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/practice/practice_insights.h"
#include "app/services/practice/practice_overview_service.h"

// The practice insights of one exam (prediction, related modules, practice-vs-test gap, answer
// times, difficulty, weak concepts, a recommendation) and the topic accuracy of one chapter.
// Each is computed by the server, fetched on its own and kept 300 s per account; any failure
// gives the kind's empty value (never cached), which screens treat as nothing to show.
class APP_EXPORT PracticeAiSurfaces : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kLifetimeMs = 300'000;

    // `overview` carries the topic-accuracy counter and the account's HTTP; it must outlive this.
    explicit PracticeAiSurfaces(PracticeOverviewService& overview, QObject* parent = nullptr);

    QCoro::Task<practice_insights::ExamPrediction> getPrediction(QString examId, bool force = false);
    QCoro::Task<practice_insights::RelatedModulesResult> getRelatedModules(QString examId, bool force = false);
    QCoro::Task<practice_insights::TestGap> getTestGap(QString examId, bool force = false);
    QCoro::Task<practice_insights::TimePattern> getTimePattern(QString examId, bool force = false);
    QCoro::Task<practice_insights::DifficultyBreakdown> getDifficulty(QString examId, bool force = false);
    QCoro::Task<practice_insights::WeakConceptsResult> getWeakConcepts(QString examId, bool force = false);
    QCoro::Task<practice_insights::PracticeRecommendation> getRecommendation(QString examId, bool force = false);
    QCoro::Task<practice_insights::TopicAccuracyMap> getTopicAccuracy(QString chapterId, bool force = false);

    // Drops every cached insight of the exam.
    void invalidateAi(const QString& examId);
    // Drops the topic accuracy of every chapter and raises the overview's counter (the student
    // answered practice questions).
    void invalidateAllTopicAccuracy();
    // Forgets every account's answers (sign-out).
    void clearAll();

private:
    template <typename Model>
    using Cache = AccountTimedCache<Model>;
    template <typename Model>
    QCoro::Task<Model> load(Cache<Model> PracticeAiSurfaces::*cache, QString id, bool force, QString path);

    QPointer<PracticeOverviewService> overview_;
    Cache<practice_insights::ExamPrediction> predictCache_{kLifetimeMs};
    Cache<practice_insights::RelatedModulesResult> relCache_{kLifetimeMs};
    Cache<practice_insights::TestGap> gapCache_{kLifetimeMs};
    Cache<practice_insights::TimePattern> timeCache_{kLifetimeMs};
    Cache<practice_insights::DifficultyBreakdown> diffCache_{kLifetimeMs};
    Cache<practice_insights::WeakConceptsResult> weakCache_{kLifetimeMs};
    Cache<practice_insights::PracticeRecommendation> recCache_{kLifetimeMs};
    Cache<practice_insights::TopicAccuracyMap> topicAccCache_{kLifetimeMs};
    // Raised by every invalidation: an answer requested before it is not stored after it.
    quint64 generation_ = 0;
};
