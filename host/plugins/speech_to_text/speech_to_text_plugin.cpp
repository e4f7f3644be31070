/*
 * Registers fixed answers for a machine without speech recognition: the availability calls say
 * false, the locale list is empty, and stop and cancel succeed without doing anything. No state is
 * kept between calls.
 */
#include "host/plugins/speech_to_text/speech_to_text_plugin.h"

#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"
#include "host/plugins/call_args.h"
#include "host/plugins/method_table.h"

namespace host::plugins {

void SpeechToTextPlugin::registerWith(const engine::PluginRegistrar& registrar) {
    using engine::MethodCall;
    MethodTable(QString::fromLatin1(engine::channels::kSpeechToText))
        .on(QStringLiteral("initialize"), [](const MethodCall&) { return QVariant(false); })
        .on(QStringLiteral("isAvailable"), [](const MethodCall&) { return QVariant(false); })
        .on(QStringLiteral("hasPermission"), [](const MethodCall&) { return QVariant(true); })
        .on(QStringLiteral("locales"), [](const MethodCall&) { return QVariant(QVariantList()); })
        .on(QStringLiteral("listen"), [](const MethodCall& call) -> QVariant {
            // The two options are read but their values are dropped; once both reads return, the
            // call always ends in the throw.
            const CallArgs args(call);
            args.optString(QStringLiteral("localeId"));
            args.optBoolean(QStringLiteral("partialResults"));
            // The lambda spells out its QVariant return type because a body without a return
            // statement would be deduced as void.
            throw unavailable(QStringLiteral("no speech recognition engine on this machine"));
        })
        .on(QStringLiteral("stop"), [](const MethodCall&) { return QVariant(); })
        .on(QStringLiteral("cancel"), [](const MethodCall&) { return QVariant(); })
        .install(registrar);
}

}  // namespace host::plugins
