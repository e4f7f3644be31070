#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <memory>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/cache/account_timed_cache.h"
#include "app/services/mock/mock_exam_home.h"

// The mock exams home's bundle (performance, next mock, trajectory, upcoming mocks, weak
// topics) per exam scope and category, fresh for 90 s; a failed fetch gives the last good
// bundle of any age, so a refresh never blanks the screen. Kept per account.
class APP_EXPORT MockExamSmartService {
public:
    static constexpr qint64 kLifetimeMs = 90'000;
    static constexpr qint64 kTimeoutMs = 30'000;

    explicit MockExamSmartService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<MockExamHomeBundle>> homeBundle(QString categoryId, QString scope);
    // Forgets every bundle (pull-to-refresh, the "Refresh" button, sign-out).
    void invalidateBundle() { state_->fresh.clear(), state_->lastGood.clear(); }

private:
    struct State {
        AccountTimedCache<MockExamHomeBundle> fresh{kLifetimeMs};
        AccountTimedCache<MockExamHomeBundle> lastGood{std::numeric_limits<qint64>::max() / 2};
    };
    AccountHttp http_;
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

// The AI panels of a finished mock attempt: a drill of questions to practise, what-if scenarios
// and a short narrative. Each attempt's answers are fetched once per run (per account);
// failures are not kept.
class APP_EXPORT MockExamAnalysisService {
public:
    static constexpr int kDrillCount = 15;

    explicit MockExamAnalysisService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<MockExamPostDrill>> postMockDrill(QString attemptId);
    QCoro::Task<std::optional<MockExamWhatIf>> whatIf(QString attemptId);
    QCoro::Task<std::optional<MockExamAiSummary>> aiSummary(QString attemptId);
    void clearAll();

private:
    template <typename Model>
    using Cache = AccountTimedCache<Model>;
    struct Caches {
        Cache<MockExamPostDrill> drills{std::numeric_limits<qint64>::max() / 2};
        Cache<MockExamWhatIf> whatIfs{std::numeric_limits<qint64>::max() / 2};
        Cache<MockExamAiSummary> summaries{std::numeric_limits<qint64>::max() / 2};
    };
    template <typename Model>
    QCoro::Task<std::optional<Model>> load(Cache<Model> Caches::*cache, QString attemptId, QString path, qint64 timeoutMs,
                                           const char* logName);

    AccountHttp http_;
    std::shared_ptr<Caches> caches_ = std::make_shared<Caches>();
};
