/*
 * Relays a messenger's named stream as this object's signals.
 */
#include "engine/event_channel.h"

#include "engine/messenger.h"

namespace engine {

EventChannel::EventChannel(const QString& name, QObject* parent, Messenger* messenger) : QObject(parent) {
    Messenger* m = messenger ? messenger : Messenger::current();
    if (!m) {
        qWarning().noquote() << "[channel] no messenger for event channel" << name;
        return;
    }
    stream_ = m->eventStream(name);
    connect(stream_, &EventStream::event, this, &EventChannel::event);
    connect(stream_, &EventStream::error, this, &EventChannel::error);
    // Counted after connecting, so events sent in answer to the new listener are not missed.
    stream_->addListener();
}

EventChannel::~EventChannel() {
    // Null if no messenger was found or the stream was destroyed first.
    if (stream_) stream_->removeListener();
}

}  // namespace engine
