#pragma once
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "app/services/app_lock/pin_lock_service.h"
#include "engine/messenger.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"

namespace platform_testing {

// A secure store kept in memory (and shared between service instances, as the credential
// store is between starts); `failing` makes every call throw.
struct MemorySecrets {
    QHash<QString, QString> values;
    bool failing = false;
    SecretStore store();
};

// A clean world for one test of the platform services: temporary folders and preferences, a
// messenger without plug-ins (tests add fakes), a virtual clock and a fake transport.
class PlatformWorld {
public:
    PlatformWorld();
    ~PlatformWorld();

    testing_support::FakeTransport& net() { return *transport_; }
    void useRealNetwork() { transport_.reset(); }
    VirtualClock& clock() { return clock_; }
    engine::Messenger& messenger() { return *messenger_; }

    void signIn(const QString& token = QStringLiteral("tok-1"), const QString& userId = QStringLiteral("u1"));
    void signOut();

    // The path the fake transport sees for an API path.
    static QString path(const QString& apiPath);
    static Json bodyOf(const HttpRequest& request);

private:
    testing_support::TempAppDirs dirs_;
    std::unique_ptr<engine::Messenger> messenger_;
    VirtualClock clock_;
    std::unique_ptr<testing_support::FakeTransport> transport_;
};

}  // namespace platform_testing
