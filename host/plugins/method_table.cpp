/*
 * Collects a channel's handlers by method name and runs the one a call asks for. A table is filled
 * through chained calls, then turned into a single handler that looks up the method, awaits
 * asynchronous ones and logs errors before passing them on.
 */
#include "host/plugins/method_table.h"

#include <QDebug>

#include "engine/channel_error.h"
#include "engine/channel_names.h"
#include "engine/plugin_registrar.h"

namespace host::plugins {

MethodTable::MethodTable(QString channel) : channel_(std::move(channel)) {}

MethodTable& MethodTable::on(const QString& method, Sync handler) {
    entries_.insert(method, Entry{std::move(handler), {}});
    return *this;
}

MethodTable& MethodTable::onAsync(const QString& method, Async handler) {
    // Exactly one of the two functions is filled, which is how dispatch tells the kinds apart;
    // adding a name again replaces its earlier entry.
    entries_.insert(method, Entry{{}, std::move(handler)});
    return *this;
}

void MethodTable::install(const engine::PluginRegistrar& registrar) const {
    registrar.setMethodHandler(channel_, handler());
}

engine::MethodHandler MethodTable::handler() const {
    // The handler shares a snapshot, so it outlives this table, often a temporary, and misses
    // methods added later.
    auto table = std::make_shared<const QHash<QString, Entry>>(entries_);
    QString channel = channel_;
    return [table, channel](engine::MethodCall call) { return dispatch(table, channel, std::move(call)); };
}

// Arguments are taken by value because the coroutine may still need them after it suspends.
QCoro::Task<QVariant> MethodTable::dispatch(std::shared_ptr<const QHash<QString, Entry>> table, QString channel,
                                            engine::MethodCall call) {
    const auto it = table->constFind(call.method);
    if (it == table->constEnd()) {
        qWarning().noquote() << "[channel]" << channel << "has no method" << call.method;
        throw engine::ChannelError::notImplemented(channel, call.method);
    }
    try {
        if (it->sync) co_return it->sync(call);
        QCoro::Task<QVariant> task = it->async(std::move(call));
        // Awaiting inside the try block also catches what the method throws after it has
        // suspended.
        QVariant result = co_await std::move(task);
        co_return result;
    } catch (const engine::ChannelError& error) {
        qWarning().noquote() << "[channel]" << channel << "answered" << error.code() << "-" << error.message();
        throw;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[channel]" << channel << "failed:" << error.what();
        throw engine::ChannelError(QString::fromLatin1(engine::channels::kFailed), QString::fromUtf8(error.what()));
    }
}

}  // namespace host::plugins

namespace host::plugins {

engine::ChannelError unavailable(const QString& detail) {
    return engine::ChannelError(QString::fromLatin1(engine::channels::kUnavailable), detail);
}

engine::ChannelError failed(const QString& detail) {
    return engine::ChannelError(QString::fromLatin1(engine::channels::kFailed), detail);
}

}  // namespace host::plugins
