#pragma once
#include <QWidget>

#include "engine/channel_error.h"
#include "engine/messenger.h"
#include "engine/method_channel.h"
#include "engine/platform_views.h"
#include "engine/plugin_registrar.h"
#include "tests/support/await_task.h"

// One messenger, view registry and window for plug-in tests, with call helpers.
struct PluginHarness {
    QWidget window;
    engine::Messenger messenger;
    engine::PlatformViews views;
    engine::PluginRegistrar registrar{QStringLiteral("test"), &messenger, &views, &window};

    QVariant call(const QString& channel, const QString& method, const QVariant& args = {}) {
        return testing_support::awaitTask(engine::MethodChannel(channel, &messenger).invoke(method, args));
    }

    // The error code a call answers with, or "ok".
    QString errorOf(const QString& channel, const QString& method, const QVariant& args = {}) {
        try {
            call(channel, method, args);
        } catch (const engine::ChannelError& error) {
            return error.code();
        }
        return QStringLiteral("ok");
    }
};
