/*
 * Builds a ready-to-use home store for a test, with every outside dependency replaced by something
 * the test controls. The constructor installs process-wide state first (current messenger, emptied
 * offline queue, virtual clock, signed-in preferences) and creates the store last. Tests then
 * script server answers by endpoint, drive the store, and read back sent requests, routes and
 * toasts. Since that state is shared, two of these worlds should not be alive at once.
 */
#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/dashboard/store/home_store.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace home_testing {

// A signed-in student with a fake server, a virtual clock that skips pauses, a connectivity
// report the test sets, and a home store whose route and toast requests are recorded.
class HomeWorld {
public:
    HomeWorld() : messenger_(std::make_unique<engine::Messenger>()) {
        messenger_->makeCurrent();
        OfflineQueue::instance().resetForTesting();
        clock_.setAutoAdvance(true);
        Clock::setSource(&clock_);
        // The handler reads the member at each call, so a test can change connectivity midway
        // without registering again; nothing is pushed to listeners.
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) -> QVariant { return connectivity; });
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        HomeStore::Host host;
        host.openRoute = [this](QObject*, const QString& route) { routes.append(route); };
        host.showErrorToast = [this](QObject*, const QString& message) { toasts.append(message); };
        store = std::make_unique<HomeStore>(host);
    }
    ~HomeWorld() {
        // The store goes first, while the clock, queue and messenger it was built among still
        // exist.
        store.reset();
        // The clock is a member about to be destroyed, so the global pointer to it must be cleared
        // here or it would dangle.
        Clock::setSource(nullptr);
        OfflineQueue::instance().resetForTesting();
    }

    // The path the fake server sees for an endpoint path ("/getUsernotification").
    static QString path(const QString& endpointPath) { return QUrl(ServiceRoots::apiRoot()).path() + endpointPath; }
    // Takes the path below the API root: with a root path of "/api", "/x" is registered as
    // "/api/x".
    void on(const QByteArray& method, const QString& endpointPath, testing_support::FakeTransport::Answer answer) {
        net.on(method, path(endpointPath), answer);
    }
    void on(const QByteArray& method, const QString& endpointPath, QList<testing_support::FakeTransport::Answer> answers) {
        net.on(method, path(endpointPath), answers);
    }
    int sent(const QByteArray& method, const QString& endpointPath) const { return net.count(method, path(endpointPath)); }
    void goOffline() { connectivity = QStringList{QStringLiteral("none")}; }

    testing_support::TempStorage dirs;
    testing_support::FakeTransport net;
    VirtualClock clock_;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};
    QStringList routes;
    QStringList toasts;
    std::unique_ptr<HomeStore> store;

private:
    // Declared last, so it is destroyed before the other members, after the destructor body has
    // dropped the store.
    std::unique_ptr<engine::Messenger> messenger_;
};

}  // namespace home_testing
