/*
 * Creates, previews and imports module shares, builds their public link, and lists module
 * templates and creates modules from them. For previews, imports and links, shareSegment first
 * turns the share id into one path segment; when it yields nothing, preview and import answer
 * locally without a request. Share answers are not cached, while the template list is held per
 * account from its first success until clear. Sending, the sign-in check and failures are left to
 * CustomModuleHttp.
 */
#include "app/services/custom_modules/custom_module_share_services.h"

#include "app/helpers/app_build_settings.h"

namespace {
// The id as one path segment; nothing for an id that names no share (empty, "." or "..").
std::optional<QString> shareSegment(const QString& shareId) {
    if (shareId.isEmpty()) return std::nullopt;
    try {
        return PlatformHttp::seg(shareId);
    } catch (const std::exception&) {
        // seg reports an unusable id by throwing; turning that into nothing lets callers handle
        // every bad id, the empty one included, with one test.
        return std::nullopt;
    }
}
// The segment is inserted unchanged, so it must already be encoded by shareSegment. "abc" with the
// tail "/import" gives "/custom-module/share/abc/import".
QString sharePath(const QString& segment, const char* tail = "") { return QStringLiteral("/custom-module/share/") + segment + QLatin1String(tail); }
}  // namespace

QCoro::Task<std::optional<CreateShareResult>> CustomModuleShareService::create(QString moduleId) {
    const CustomModuleHttp http = http_;
    // This goes through read because the answer is a share and not a QuickCreateResult. The
    // closing false still marks it as a creating call, so two calls send two requests.
    auto task = http.read<CreateShareResult>(
        PlatformRequest::post(QStringLiteral("/custom-module/share"), PlatformHttp::encode(Json{{"customTest_id", moduleId.toStdString()}}),
                              kCreateTimeoutMs),
        QStringLiteral("Share.create failed: "), [](const Json& envelope) {
            // A refusal becomes a failure value, which the caller can tell from the empty optional
            // of a call that got no usable reply.
            if (!CustomModuleHttp::succeeded(envelope)) return CreateShareResult::failure();
            (void)json_kit::text(envelope, "expires_at");
            return CreateShareResult{true, json_kit::textForm(json_kit::valueAt(envelope, "shareId"))};
        },
        false);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<SharePreview>> CustomModuleShareService::preview(QString shareId) {
    // An empty id names no share: asking would hit the share list's path, so nothing is sent and
    // the link reads as malformed, as the server would call it.
    const std::optional<QString> segment = shareSegment(shareId);
    // Goes through the same fromJson as a server reply, so callers handle one form of refusal. It
    // is returned even when signed out, since the sign-in check sits in read.
    if (!segment) co_return SharePreview::fromJson(Json{{"success", false}, {"error", "invalid_share_id"}});
    const CustomModuleHttp http = http_;
    auto task = http.read<SharePreview>(PlatformRequest::get(sharePath(*segment), kPreviewTimeoutMs),
                                        QStringLiteral("Share.preview(%1) failed: ").arg(shareId), &SharePreview::fromJson);
    co_return co_await std::move(task);
}

QCoro::Task<std::optional<QuickCreateResult>> CustomModuleShareService::importShare(QString shareId) {
    const std::optional<QString> segment = shareSegment(shareId);
    // The same text as the fallback hint below, so a malformed id looks to the student like a
    // refusal that gave no reason.
    if (!segment) co_return QuickCreateResult::failure(QStringLiteral("Could not import this module."));
    const CustomModuleHttp http = http_;
    auto task = http.create(PlatformRequest::post(sharePath(*segment, "/import"), "{}", kImportTimeoutMs),
                            QStringLiteral("Share.import(%1) failed: ").arg(shareId), QStringLiteral("Could not import this module."));
    co_return co_await std::move(task);
}

QString CustomModuleShareService::shareUrl(const QString& shareId) {
    // The web site is the first of the platform's web hosts, whose links the program accepts back.
    const QStringList hosts = AppBuildSettings::webHosts();
    // The host is trimmed and put in lower case. With no host configured the site part is empty,
    // and share "abc" gives just "/m/abc".
    const QString site = hosts.isEmpty() ? QString() : QStringLiteral("https://") + hosts.first().trimmed().toLower();
    return site + QStringLiteral("/m/") + shareSegment(shareId).value_or(QString());
}

QCoro::Task<QList<CustomModuleTemplate>> CustomModuleTemplatesService::list() {
    const CustomModuleHttp http = http_;
    const auto held = held_;
    // Fixed before the await, so the list is stored under the account it was requested for.
    const QString account = http.account();
    // Tests for the key and not for a non-empty list: an account whose server offers no templates
    // has an empty list held and is not asked about again.
    if (held->contains(account)) co_return held->value(account);
    auto task = http.read<QList<CustomModuleTemplate>>(PlatformRequest::get(QStringLiteral("/custom-module/templates"), kListTimeoutMs),
                                                       QStringLiteral("Templates.list failed: "),
                                                       [](const Json& envelope) -> std::optional<QList<CustomModuleTemplate>> {
                                                           // A refusal becomes nothing, the same as a failed
                                                           // call, so the check after the await keeps both out
                                                           // of the held lists.
                                                           if (!CustomModuleHttp::succeeded(envelope)) return std::nullopt;
                                                           QList<CustomModuleTemplate> out;
                                                           // Entries that are not objects are skipped; the
                                                           // others keep the server's order.
                                                           for (const Json& entry : custom_module_read::list(envelope, "templates"))
                                                               if (entry.is_object()) out.append(CustomModuleTemplate::fromJson(entry));
                                                           return out;
                                                       });
    const std::optional<QList<CustomModuleTemplate>> templates = co_await std::move(task);
    if (!templates) co_return {};
    // Calls that overlap may each fetch the list; insert replaces the earlier entry, so one list
    // per account remains.
    held->insert(account, *templates);
    co_return *templates;
}

QCoro::Task<std::optional<QuickCreateResult>> CustomModuleTemplatesService::create(QString templateId) {
    const CustomModuleHttp http = http_;
    // The path alone names the template, so the body is an empty object.
    auto task = http.create(PlatformRequest::post(QStringLiteral("/custom-module/templates/") + PlatformHttp::seg(templateId), "{}", kCreateTimeoutMs),
                            QStringLiteral("Templates.create(%1) failed: ").arg(templateId), QStringLiteral("Could not create this template."));
    co_return co_await std::move(task);
}
