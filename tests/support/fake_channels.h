#pragma once
#include <QVariant>
#include <functional>

#include "engine/messenger.h"

namespace testing_support {

// Registers a synchronous fake handler on a channel of the given messenger. The handler sees
// every call; throw engine::ChannelError from it to answer with an error.
void setFakeHandler(engine::Messenger& messenger, const QString& channel,
                    std::function<QVariant(const engine::MethodCall&)> handler);

// Records the calls a channel received, answering each with `answer`.
struct RecordingChannel {
    QList<engine::MethodCall> calls;
    QVariant answer;
    void install(engine::Messenger& messenger, const QString& channel);
};

}  // namespace testing_support
