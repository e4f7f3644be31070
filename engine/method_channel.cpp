/*
 * Forwards a call under the channel's name to a messenger and awaits its answer. Without a
 * messenger of its own, a channel looks up the current one at each call, so it may be built before
 * any exists.
 */
#include "engine/method_channel.h"

#include "engine/channel_error.h"
#include "engine/messenger.h"

namespace engine {

MethodChannel::MethodChannel(QString name, Messenger* messenger)
    : name_(std::move(name)), messenger_(messenger) {}

QCoro::Task<QVariant> MethodChannel::invoke(QString method, QVariant arguments) const {
    Messenger* m = messenger_ ? messenger_ : Messenger::current();
    if (!m) throw ChannelError(QStringLiteral("no_engine"), QStringLiteral("no messenger is running"));
    QCoro::Task<QVariant> task = m->invoke(name_, std::move(method), std::move(arguments));
    QVariant result = co_await std::move(task);
    co_return result;
}

}  // namespace engine
