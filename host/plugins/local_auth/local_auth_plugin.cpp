/*
 * Answers the local authentication channel with fixed replies: no support, no biometrics, and
 * "unavailable" for an attempt to authenticate. The handlers capture nothing, so no plug-in object
 * has to be kept alive.
 */
#include "host/plugins/local_auth/local_auth_plugin.h"

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

void LocalAuthPlugin::registerWith(const engine::PluginRegistrar& registrar) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kLocalAuth))
        .on(QStringLiteral("isDeviceSupported"), [](const MethodCall&) { return QVariant(false); })
        .on(QStringLiteral("canCheckBiometrics"), [](const MethodCall&) { return QVariant(false); })
        .on(QStringLiteral("getAvailableBiometrics"), [](const MethodCall&) { return QVariant(QStringList()); })
        .on(QStringLiteral("authenticate"), [](const MethodCall& call) -> QVariant {
            const CallArgs args(call);
            args.string(QStringLiteral("localizedReason"));
            args.optBoolean(QStringLiteral("biometricOnly"));
            throw unavailable(QStringLiteral("no local authentication on this machine"));
        })
        .on(QStringLiteral("stopAuthentication"), [](const MethodCall&) { return QVariant(false); })
        .install(registrar);
}

}  // namespace host::plugins
