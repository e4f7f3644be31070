/*
 * Builds the surroundings a reports store needs to run in a test and takes them down again. A test
 * registers answers by endpoint path, awaits a store call, then reads the store, the counted
 * requests and the recorded toasts. Caches, the offline queue, the clock source and preferences
 * are reached through process-wide access, so the constructor resets or sets them before it
 * creates the store.
 */
#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "app/helpers/clock.h"
#include "app/helpers/end_points.h"
#include "app/helpers/service_roots.h"
#include "app/modules/reports_store/reports_store.h"
#include "app/services/cache/cached_http.h"
#include "app/services/storage/preferences.h"
#include "app/services/sync/offline_queue.h"
#include "engine/channel_names.h"
#include "engine/messenger.h"
#include "tests/support/fake_channels.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace reports_store_testing {

using Answer = testing_support::FakeTransport::Answer;

// A signed-in student with a fake server, a virtual clock that skips pauses, a connectivity
// report the test sets, and a reports store whose offline toasts are recorded.
class StoreWorld {
public:
    StoreWorld() : messenger_(std::make_unique<engine::Messenger>()) {
        messenger_->makeCurrent();
        OfflineQueue::instance().resetForTesting();
        CachedHttp::clearAll();
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        // The handler reads the member at each call, so a change made by goOffline() shows at the
        // next connectivity check, even with the store already built.
        testing_support::setFakeHandler(*messenger_, QString::fromLatin1(engine::channels::kConnectivity),
                                        [this](const engine::MethodCall&) -> QVariant { return connectivity; });
        Preferences::instance().setString(QStringLiteral("user_id"), QStringLiteral("u1"));
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
        ReportsCategoryStore::Host host;
        host.showOfflineToast = [this](QObject*, const QString& message) { toasts.append(message); };
        store = std::make_unique<ReportsCategoryStore>(host);
    }
    ~StoreWorld() {
        // The store goes first, while the clock, transport and messenger it may use still exist.
        store.reset();
        // The source is a plain pointer to a member, so it is withdrawn before that member is
        // destroyed.
        Clock::setSource(nullptr);
        CachedHttp::clearAll();
        OfflineQueue::instance().resetForTesting();
    }

    // The path the fake server sees for an endpoint path ("/v2/getSolutionV2/ue1").
    static QString path(const QString& endpointPath) { return QUrl(ServiceRoots::apiRoot()).path() + endpointPath; }
    static QString predictionPath() { return QUrl(EndPoints::getNEETPrediction()).path(); }
    void on(const QByteArray& method, const QString& endpointPath, QList<Answer> answers) {
        net.on(method, path(endpointPath), answers);
    }
    void on(const QByteArray& method, const QString& endpointPath, Answer answer) { on(method, endpointPath, QList<Answer>{answer}); }
    void onPrediction(Answer answer) { net.on("POST", predictionPath(), answer); }
    // Registering a new answer does not restart the count: one request before and one after give
    // 2.
    int sent(const QByteArray& method, const QString& endpointPath) const { return net.count(method, path(endpointPath)); }
    void goOffline() { connectivity = QStringList{QStringLiteral("none")}; }

    testing_support::TempStorage dirs;
    testing_support::FakeTransport net;
    VirtualClock clock;
    QVariant connectivity = QStringList{QStringLiteral("wifi")};
    QStringList toasts;
    std::unique_ptr<ReportsCategoryStore> store;

private:
    // Declared last, so it is destroyed before the connectivity value its handler reads.
    std::unique_ptr<engine::Messenger> messenger_;
};

}  // namespace reports_store_testing
