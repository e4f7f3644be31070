#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <limits>
#include <memory>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/custom_modules/custom_module_http.h"
#include "app/services/custom_modules/module_hub_models.h"

// The clients behind one custom module's hub. Each keeps its read per module (and account)
// until told otherwise; reads of one module at once share their request.

// The "AI follow-up ready" offer and the follow-up module it creates. The offer is kept, a
// refusal too, until `invalidate` or a follow-up is made.
class APP_EXPORT CustomModuleRegenerateService {
public:
    static constexpr qint64 kPreviewTimeoutMs = 20'000;
    static constexpr qint64 kCreateTimeoutMs = 45'000;

    explicit CustomModuleRegenerateService(CustomModuleHttp http = CustomModuleHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<RegeneratePreview>> preview(QString moduleId);
    // Without a strategy the server follows its own proposal; "harder" or "drill_gaps" overrule it.
    QCoro::Task<std::optional<RegenerateResult>> create(QString moduleId, std::optional<QString> strategy = std::nullopt);
    void invalidate(const QString& moduleId) { previews_->remove(moduleId); }
    void clear() { previews_->clear(); }

private:
    using Previews = AccountTimedCache<RegeneratePreview>;
    CustomModuleHttp http_;
    std::shared_ptr<Previews> previews_ = std::make_shared<Previews>(std::numeric_limits<qint64>::max() / 2);
};

// How many questions each reattempt filter would take, and the module built from one filter.
// Only a successful count is kept, until a reattempt module is made.
class APP_EXPORT CustomModuleReattemptService {
public:
    static constexpr qint64 kPreviewTimeoutMs = 20'000;
    static constexpr qint64 kCreateTimeoutMs = 30'000;

    explicit CustomModuleReattemptService(CustomModuleHttp http = CustomModuleHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<ReattemptPreview>> preview(QString moduleId);
    // `filter`: "wrong", "error_book", "unattempted", "bookmarked", "skipped" or "all".
    QCoro::Task<std::optional<QuickCreateResult>> create(QString moduleId, QString filter);
    // Drops the module's kept counts: an attempt since changes them (a module never sat has
    // none to filter, and one just sat has wrong and skipped questions).
    void invalidate(const QString& moduleId) { previews_->remove(moduleId); }
    void clear() { previews_->clear(); }

private:
    using Previews = AccountTimedCache<ReattemptPreview>;
    CustomModuleHttp http_;
    std::shared_ptr<Previews> previews_ = std::make_shared<Previews>(std::numeric_limits<qint64>::max() / 2);
};

// The module's analytics and AI insight, kept (a refusal too) until `invalidate`.
class APP_EXPORT CustomModuleInsightService {
public:
    static constexpr qint64 kTimeoutMs = 30'000;

    explicit CustomModuleInsightService(CustomModuleHttp http = CustomModuleHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<CustomModuleInsightResponse>> get(QString moduleId);
    void invalidate(const QString& moduleId) { insights_->remove(moduleId); }
    void clear() { insights_->clear(); }

private:
    using Insights = AccountTimedCache<CustomModuleInsightResponse>;
    CustomModuleHttp http_;
    std::shared_ptr<Insights> insights_ = std::make_shared<Insights>(std::numeric_limits<qint64>::max() / 2);
};
