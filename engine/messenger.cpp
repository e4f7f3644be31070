/*
 * Routes calls by channel name to registered handlers and hands out shared event streams by name.
 * An invocation looks its handler up, runs a copy and passes the awaited result back, while a
 * stream counts its listeners and signals when the first comes or the last goes. The current
 * messenger is a process-wide pointer that does not own its target.
 */
#include "engine/messenger.h"

#include "engine/channel_error.h"

namespace engine {

namespace {
Messenger* gCurrent = nullptr;
}

EventStream::EventStream(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

void EventStream::addListener() {
    if (++listeners_ == 1) emit listening(true);
}

void EventStream::removeListener() {
    // The count stops at zero, so a surplus removal emits nothing; going 2, 1, 0 emits
    // listening(false) once.
    if (listeners_ > 0 && --listeners_ == 0) emit listening(false);
}

Messenger::Messenger(QObject* parent) : QObject(parent) {}

Messenger::~Messenger() {
    // Another messenger may have become current since, so only the one still named clears the
    // pointer.
    if (gCurrent == this) gCurrent = nullptr;
}

Messenger* Messenger::current() { return gCurrent; }

void Messenger::makeCurrent() { gCurrent = this; }

void Messenger::setMethodHandler(const QString& channel, MethodHandler handler) {
    if (!handler) {
        handlers_.remove(channel);
        order_.removeAll(channel);
        return;
    }
    // Replacing a handler keeps the channel's place in the order and adds no second entry.
    if (!handlers_.contains(channel)) order_.append(channel);
    handlers_.insert(channel, std::move(handler));
}

bool Messenger::hasMethodHandler(const QString& channel) const { return handlers_.contains(channel); }

QCoro::Task<QVariant> Messenger::invoke(QString channel, QString method, QVariant arguments) {
    const auto it = handlers_.constFind(channel);
    if (it == handlers_.constEnd()) {
        qWarning().noquote() << "[channel] no handler for" << channel << "/" << method;
        // Inside a coroutine the exception is stored in the task and reaches the caller when it
        // awaits.
        throw ChannelError::notImplemented(channel, method);
    }
    // Copy the handler: it may be replaced while the call is suspended.
    // Locals instead of temporaries inside the co_await: GCC 12 mishandles the lifetime of
    // temporaries in a co_await operand.
    MethodHandler handler = it.value();
    MethodCall call{method, arguments};
    QCoro::Task<QVariant> task = handler(std::move(call));
    QVariant result = co_await std::move(task);
    co_return result;
}

EventStream* Messenger::eventStream(const QString& name) {
    auto it = streams_.find(name);
    if (it != streams_.end()) return it.value();
    // The messenger is the QObject parent and deletes the stream; callers only borrow the pointer.
    auto* stream = new EventStream(name, this);
    streams_.insert(name, stream);
    return stream;
}

}  // namespace engine
