/*
 * Previews and creates modules from a ready-made kind, a free-text prompt or a list of question
 * ids. Each method builds its path, body and time limit, and leaves sending, the sign-in check and
 * failures to CustomModuleHttp. Only the previews of ready-made kinds are cached, by account and
 * kind name. Creating a module does not clear them; that is left to invalidatePreviews.
 */
#include "app/services/custom_modules/custom_module_quick_create_service.h"

namespace {
QString kindPath(QuickCreateType type) { return QStringLiteral("/custom-module/quick-create/") + quick_create_type::wireName(type); }
QByteArray promptBody(const QString& prompt) { return PlatformHttp::encode(Json{{"prompt", prompt.toStdString()}}); }
}  // namespace

QCoro::Task<std::optional<QuickCreatePreview>> CustomModuleQuickCreateService::preview(QuickCreateType type) {
    const CustomModuleHttp http = http_;
    // Sharing ownership of the cache keeps it alive across the await, even if the service is
    // destroyed meanwhile.
    const auto previews = previews_;
    // The wire name is both the cache key and the last part of the kind's path, so two kinds with
    // one wire name would share a preview.
    const QString kind = quick_create_type::wireName(type);
    if (auto cached = previews->fresh(http.account(), kind)) co_return cached;
    // Taken before the await, so a late preview is stored under the account that asked for it.
    const QString account = http.account();
    // This fromJson takes the success verdict as a second argument, so a lambda adapts it to the
    // one-argument reader that read expects.
    auto task = http.read<QuickCreatePreview>(PlatformRequest::get(kindPath(type) + QStringLiteral("/preview"), kPreviewTimeoutMs),
                                              QStringLiteral("QuickCreate.preview(%1) failed: ").arg(quick_create_type::textForm(type)),
                                              [](const Json& envelope) { return QuickCreatePreview::fromJson(envelope, CustomModuleHttp::succeeded(envelope)); });
    std::optional<QuickCreatePreview> preview = co_await std::move(task);
    if (preview) previews->put(account, kind, *preview);
    co_return preview;
}

QCoro::Task<std::optional<QuickCreateResult>> CustomModuleQuickCreateService::create(QuickCreateType type) {
    const CustomModuleHttp http = http_;
    auto task = http.create(PlatformRequest::post(kindPath(type), "{}", kCreateTimeoutMs),
                            QStringLiteral("QuickCreate.create(%1) failed: ").arg(quick_create_type::textForm(type)), std::nullopt);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<ParsedPrompt>> CustomModuleQuickCreateService::previewPrompt(QString prompt) {
    const CustomModuleHttp http = http_;
    // Although a POST, this goes through read as a shared request: the same prompt asked twice at
    // once can be answered by one request.
    auto task = http.read<ParsedPrompt>(PlatformRequest::post(QStringLiteral("/custom-module/parse-prompt/preview"), promptBody(prompt),
                                                              kPromptPreviewTimeoutMs),
                                        QStringLiteral("QuickCreate.previewPrompt failed: "), &ParsedPrompt::fromJson);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QuickCreateResult>> CustomModuleQuickCreateService::createFromPrompt(QString prompt) {
    const CustomModuleHttp http = http_;
    // The log prefix names the call but leaves out the student's prompt.
    auto task = http.create(PlatformRequest::post(QStringLiteral("/custom-module/parse-prompt"), promptBody(prompt), kPromptCreateTimeoutMs),
                            QStringLiteral("QuickCreate.createFromPrompt failed: "), QStringLiteral("Could not build a module from that prompt."));
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QuickCreateResult>> CustomModuleQuickCreateService::createFromQuestionIds(QStringList questionIds, QString title) {
    Json ids = Json::array();
    // The ids go out as strings in the given order, duplicates included; an empty list sends an
    // empty array.
    for (const QString& id : questionIds) ids.push_back(id.toStdString());
    Json body{{"question_ids", ids}};
    // An empty title leaves the key out altogether: the ids a and b then give
    // {"question_ids":["a","b"]}.
    if (!title.isEmpty()) body["title"] = title.toStdString();
    const CustomModuleHttp http = http_;
    // The log prefix carries how many ids were sent, not the ids themselves.
    auto task = http.create(PlatformRequest::post(QStringLiteral("/custom-module/quick-create-from-ids"), PlatformHttp::encode(body), kFromIdsTimeoutMs),
                            QStringLiteral("QuickCreate.createFromQuestionIds(%1) failed: ").arg(questionIds.size()), QString());
    co_return co_await std::move(task);
}
