#pragma once
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "engine/messenger.h"

namespace engine { class PluginRegistrar; }

namespace host::plugins {

// The methods of one channel by name. Unknown methods answer ChannelError::notImplemented;
// an exception other than ChannelError from a method becomes a "failed" error, so a plug-in
// fault never reaches the app as anything but an error answer.
class MethodTable {
public:
    using Sync = std::function<QVariant(const engine::MethodCall&)>;
    using Async = std::function<QCoro::Task<QVariant>(engine::MethodCall)>;

    explicit MethodTable(QString channel);

    MethodTable& on(const QString& method, Sync handler);
    MethodTable& onAsync(const QString& method, Async handler);

    // Installs the table as the channel's handler.
    void install(const engine::PluginRegistrar& registrar) const;
    engine::MethodHandler handler() const;

private:
    struct Entry {
        Sync sync;
        Async async;
    };
    static QCoro::Task<QVariant> dispatch(std::shared_ptr<const QHash<QString, Entry>> table, QString channel,
                                          engine::MethodCall call);
    QString channel_;
    QHash<QString, Entry> entries_;
};

}  // namespace host::plugins

#include "engine/channel_error.h"

namespace host::plugins {

// The answer when this machine has no such facility.
engine::ChannelError unavailable(const QString& detail);
// The answer when the facility reported an error.
engine::ChannelError failed(const QString& detail);

}  // namespace host::plugins
