/*
 * Sets up temporary storage, a fake server and a virtual clock for progress tests, and takes the
 * clock out again at the end. Endpoints are given relative to the API root, and path() turns them
 * into the full paths the fake server matches and counts.
 */
#pragma once
#include <QUrl>

#include "app/helpers/clock.h"
#include "app/helpers/service_roots.h"
#include "app/services/storage/preferences.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace progress_testing {

// A signed-in student (token "tok-1") with a fake server and a clock that skips pauses.
struct ProgressWorld {
    ProgressWorld() {
        clock.setAutoAdvance(true);
        Clock::setSource(&clock);
        Preferences::instance().setString(QStringLiteral("token"), QStringLiteral("tok-1"));
    }
    ~ProgressWorld() { Clock::setSource(nullptr); }
    static QString path(const QString& endpoint) { return QUrl(ServiceRoots::apiRoot()).path() + endpoint; }
    void on(const QByteArray& method, const QString& endpoint, testing_support::FakeTransport::Answer answer) {
        net.on(method, path(endpoint), answer);
    }
    int sent(const QByteArray& method, const QString& endpoint) const { return net.count(method, path(endpoint)); }
    void signOut() { Preferences::instance().remove(QStringLiteral("token")); }

    // Members are built before the constructor's body, so the temporary storage is in place when
    // the token is written.
    testing_support::TempStorage dirs;
    testing_support::FakeTransport net;
    VirtualClock clock;
};

}  // namespace progress_testing
