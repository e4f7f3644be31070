#pragma once
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace auth_testing {

// One store test's world: temporary storage, a messenger whose connectivity plug-in answers
// what `connectivity` holds and, unless it talks to the sandbox, a virtual clock and a fake
// transport.
class AuthStoreWorld {
public:
    // `virtualTime` false keeps the system clock (for tests over real connections).
    explicit AuthStoreWorld(bool virtualTime = true) : messenger_(std::make_unique<engine::Messenger>()) {
        messenger_->makeCurrent();
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) { return QVariant(connectivity); });
        if (!virtualTime) return;  // real time and real connections
        transport_.emplace();
        clock_.setAutoAdvance(true);
        Clock::setSource(&clock_);
    }
    ~AuthStoreWorld() { Clock::setSource(nullptr); }

    testing_support::FakeTransport& net() { return *transport_; }
    VirtualClock& clock() { return clock_; }
    // The path the transport sees for an endpoint path ("/sendwhatsappOtp").
    static QString path(const QString& endpointPath) { return QUrl(ServiceRoots::apiRoot()).path() + endpointPath; }

    QStringList connectivity{QStringLiteral("wifi")};

private:
    testing_support::TempStorage dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    VirtualClock clock_;
    std::optional<testing_support::FakeTransport> transport_;
};

}  // namespace auth_testing
