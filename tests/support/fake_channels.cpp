/*
 * Adapts a plain function to the coroutine handler a messenger channel takes, and builds the call
 * recorder on that adapter.
 */
#include "tests/support/fake_channels.h"

namespace testing_support {

void setFakeHandler(engine::Messenger& messenger, const QString& channel,
                    std::function<QVariant(const engine::MethodCall&)> handler) {
    messenger.setMethodHandler(channel, [handler](engine::MethodCall call) -> QCoro::Task<QVariant> {
        co_return handler(call);
    });
}

void RecordingChannel::install(engine::Messenger& messenger, const QString& channel) {
    // The handler holds a bare pointer to this recorder, so the recorder must stay alive and in
    // place while the channel can be called.
    setFakeHandler(messenger, channel, [this](const engine::MethodCall& call) {
        calls.append(call);
        return answer;
    });
}

}  // namespace testing_support
