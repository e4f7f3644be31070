#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QStringList>
#include <limits>
#include <memory>
#include <optional>

#include "app/services/cache/account_timed_cache.h"
#include "app/services/custom_modules/custom_module_http.h"
#include "app/services/custom_modules/quick_create_models.h"

// The server's ready-made and AI-assisted ways of creating a custom module: a preview and a
// one-tap creation per ready-made kind, a free-text request understood and built, and a module
// from a list of question ids. A kind's preview (failed ones too) is kept until
// `invalidatePreviews`; callers asking for one kind at once share its request.
class APP_EXPORT CustomModuleQuickCreateService {
public:
    static constexpr qint64 kPreviewTimeoutMs = 10'000;
    static constexpr qint64 kCreateTimeoutMs = 30'000;
    static constexpr qint64 kPromptPreviewTimeoutMs = 45'000;
    static constexpr qint64 kPromptCreateTimeoutMs = 60'000;
    static constexpr qint64 kFromIdsTimeoutMs = 30'000;

    explicit CustomModuleQuickCreateService(CustomModuleHttp http = CustomModuleHttp()) : http_(std::move(http)) {}

    // What the kind would hold; nothing when signed out or the server could not answer.
    QCoro::Task<std::optional<QuickCreatePreview>> preview(QuickCreateType type);
    // Builds a module of the kind. A refusal without a reason carries no hint, so the caller
    // shows its own text.
    QCoro::Task<std::optional<QuickCreateResult>> create(QuickCreateType type);
    // What the server understands from the student's request (already trimmed).
    QCoro::Task<std::optional<ParsedPrompt>> previewPrompt(QString prompt);
    QCoro::Task<std::optional<QuickCreateResult>> createFromPrompt(QString prompt);
    // A module of exactly these questions; an empty title lets the server name it.
    QCoro::Task<std::optional<QuickCreateResult>> createFromQuestionIds(QStringList questionIds, QString title);
    // Forgets every kind's preview (after a creation the counts have moved).
    void invalidatePreviews() { previews_->clear(); }

private:
    using Previews = AccountTimedCache<QuickCreatePreview>;
    CustomModuleHttp http_;
    std::shared_ptr<Previews> previews_ = std::make_shared<Previews>(std::numeric_limits<qint64>::max() / 2);
};
