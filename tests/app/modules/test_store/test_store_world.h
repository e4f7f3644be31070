/*
 * Assembles everything a test store touches in one object, so that a test only scripts replies,
 * drives the store and then reads the recorded requests and routes. The clock source, the current
 * messenger, the preferences, the queue and the cache are shared by the whole process, so two
 * worlds alive at once would overwrite each other's setup. The store is built last and destroyed
 * first, because it works on top of all the rest.
 */
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/modules/test_store/test_store.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace test_store_testing {

using Answer = testing_support::FakeTransport::Answer;

// A signed-in student with a fake server, a virtual clock that skips pauses, a connectivity
// report the test sets, and a test store whose route requests are recorded.
class StoreWorld {
public:
    StoreWorld() : messenger_(std::make_unique<engine::Messenger>()) {
        messenger_->makeCurrent();
        OfflineQueue::instance().resetForTesting();
        CachedHttp::clearAll();
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        // The handler reads the member at each call, so goOffline() takes effect at the next
        // question. The captured pointer stays valid because the declared destructor and the
        // unique_ptr members leave the class neither copyable nor movable.
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) -> QVariant { return connectivity; });
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        TestCategoryStore::Host host;
        host.openRoute = [this](QObject*, const QString& route) { routes.append(route); };
        store = std::make_unique<TestCategoryStore>(host);
    }
    ~StoreWorld() {
        store.reset();
        // The clock is a member of this object, so the global pointer to it must be cleared before
        // the members are destroyed.
        Clock::setSource(nullptr);
        CachedHttp::clearAll();
        OfflineQueue::instance().resetForTesting();
    }

    // The path the fake server sees for an endpoint path ("/v3/getByCategory").
    static QString path(const QString& endpointPath) { return QUrl(ServiceRoots::apiRoot()).path() + endpointPath; }
    void on(const QByteArray& method, const QString& endpointPath, Answer answer) {
        net.on(method, path(endpointPath), answer);
    }
    void on(const QByteArray& method, const QString& endpointPath, QList<Answer> answers) {
        net.on(method, path(endpointPath), answers);
    }
    int sent(const QByteArray& method, const QString& endpointPath) const { return net.count(method, path(endpointPath)); }
    // The requests whose path starts with the endpoint path.
    QList<HttpRequest> requestsTo(const QString& endpointPath) const {
        QList<HttpRequest> out;
        for (const HttpRequest& r : net.requests) {
            // This is a prefix match, so "/v3/getByCategory" also collects requests with something
            // appended, such as an id.
            if (r.url.path().startsWith(path(endpointPath))) out.append(r);
        }
        return out;
    }
    void goOffline() { connectivity = QStringList{QStringLiteral("none")}; }

    testing_support::TempStorage dirs;
    testing_support::FakeTransport net;
    VirtualClock clock;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};
    QStringList routes;
    std::unique_ptr<TestCategoryStore> store;

private:
    std::unique_ptr<engine::Messenger> messenger_;
};

}  // namespace test_store_testing
