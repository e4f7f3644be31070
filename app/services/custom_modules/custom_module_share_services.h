#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <memory>
#include <optional>

#include "app/services/custom_modules/custom_module_http.h"
#include "app/services/custom_modules/module_share_models.h"

// Sharing a custom module by link: making the share, previewing it and importing it. Nothing is
// kept: every preview asks the server.
class APP_EXPORT CustomModuleShareService {
public:
    static constexpr qint64 kCreateTimeoutMs = 15'000;
    static constexpr qint64 kPreviewTimeoutMs = 20'000;
    static constexpr qint64 kImportTimeoutMs = 30'000;

    explicit CustomModuleShareService(CustomModuleHttp http = CustomModuleHttp()) : http_(std::move(http)) {}

    QCoro::Task<std::optional<CreateShareResult>> create(QString moduleId);
    // An id that names no share (empty, "." or "..") sends nothing: the preview is the
    // malformed link's, the import a refusal.
    QCoro::Task<std::optional<SharePreview>> preview(QString shareId);
    QCoro::Task<std::optional<QuickCreateResult>> importShare(QString shareId);
    // The public link of a share: the platform's web site, "/m/" and the id as one encoded
    // segment (nothing after "/m/" for an id that cannot be one).
    static QString shareUrl(const QString& shareId);

private:
    CustomModuleHttp http_;
};

// The server's module templates, listed once per account and run, and a module from one.
class APP_EXPORT CustomModuleTemplatesService {
public:
    static constexpr qint64 kListTimeoutMs = 15'000;
    static constexpr qint64 kCreateTimeoutMs = 30'000;

    explicit CustomModuleTemplatesService(CustomModuleHttp http = CustomModuleHttp()) : http_(std::move(http)) {}

    // The templates (possibly none); a failure gives an empty list that is not kept.
    QCoro::Task<QList<CustomModuleTemplate>> list();
    QCoro::Task<std::optional<QuickCreateResult>> create(QString templateId);
    void clear() { held_->clear(); }

private:
    CustomModuleHttp http_;
    // Per account: the list once a successful answer held it (an empty list included).
    std::shared_ptr<QHash<QString, QList<CustomModuleTemplate>>> held_ = std::make_shared<QHash<QString, QList<CustomModuleTemplate>>>();
};
