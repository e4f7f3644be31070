#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <optional>

#include "app/services/cache/account_http.h"
#include "app/services/cache/account_timed_cache.h"
#include "app/services/mock/mock_context.h"

// Where a question of a finished mock stood and how practice and toppers compare. The answer,
// also "no context" (and a request that failed), is kept five minutes per account, attempt and
// question, so the card does not ask again while the student pages through the review.
class APP_EXPORT MockContextService {
public:
    static constexpr qint64 kLifetimeMs = 300'000;
    static constexpr qint64 kTimeoutMs = 6'000;

    explicit MockContextService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    // The question's context in that attempt, or nothing. Never throws.
    QCoro::Task<std::optional<MockContext>> fetch(QString questionId, QString userExamId);
    void clearAll() { cache_->clear(); }

private:
    AccountHttp http_;
    // Shared with running fetches, which may outlive a moved-from service.
    std::shared_ptr<AccountTimedCache<std::optional<MockContext>>> cache_ =
        std::make_shared<AccountTimedCache<std::optional<MockContext>>>(kLifetimeMs);
};

// The AI analysis of a whole mock attempt, with the last good analysis of each attempt kept in
// the preferences (for this account only) so the card still shows it offline.
class APP_EXPORT MockAnalysisService {
public:
    explicit MockAnalysisService(AccountHttp http = AccountHttp()) : http_(std::move(http)) {}

    // The attempt's analysis; the saved copy when the server cannot give one. Never throws.
    QCoro::Task<std::optional<MockExamAnalysis>> get(QString userExamId);
    std::optional<MockExamAnalysis> readLocal(const QString& userExamId) const;

    static QString localKey(const QString& userExamId) { return QStringLiteral("mock_analysis_v1:") + userExamId; }

private:
    void saveLocal(const QString& userExamId, const Json& data) const;
    AccountHttp http_;
};
