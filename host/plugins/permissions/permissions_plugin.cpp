/*
 * Answers permission questions with fixed values and never asks the system. Each handler is a
 * lambda without state of its own beyond the shared answer text, and all are collected in one
 * method table that is installed on the channel as the last step.
 */
#include "host/plugins/permissions/permissions_plugin.h"

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

void PermissionsPlugin::registerWith(const engine::PluginRegistrar& registrar) {
    using engine::MethodCall;
    // Captured by value below, because the handlers run after this function has returned.
    const QString granted = QStringLiteral("granted");
    MethodTable(QString::fromLatin1(engine::channels::kPermissions))
        .on(QStringLiteral("checkPermissionStatus"), [granted](const MethodCall& call) {
            CallArgs(call).string(QStringLiteral("permission"));
            return QVariant(granted);
        })
        .on(QStringLiteral("requestPermissions"), [granted](const MethodCall& call) {
            QVariantMap result;
            // The map is keyed by permission, so a name listed twice gives one entry and an empty
            // list gives an empty map.
            for (const QString& p : CallArgs(call).stringList(QStringLiteral("permissions"))) result.insert(p, granted);
            return QVariant(result);
        })
        .on(QStringLiteral("shouldShowRequestRationale"), [](const MethodCall& call) {
            CallArgs(call).string(QStringLiteral("permission"));
            return QVariant(false);
        })
        .on(QStringLiteral("checkServiceStatus"), [](const MethodCall& call) {
            CallArgs(call).string(QStringLiteral("permission"));
            return QVariant(QStringLiteral("enabled"));
        })
        .on(QStringLiteral("openAppSettings"), [](const MethodCall&) { return QVariant(false); })
        .install(registrar);
}

}  // namespace host::plugins
