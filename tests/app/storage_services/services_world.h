#pragma once
#include <QByteArray>
#include <QString>
#include <memory>

#include "app/helpers/clock.h"
#include "engine/messenger.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_storage.h"

namespace storage_services_testing {

// A clean world for one test: temporary app-support and documents folders, fresh preferences
// and app database, a credential store that cannot be reached (the token lives in memory, as
// after sign-in), a virtual clock that runs pauses without sleeping, and a fake transport.
class ServicesWorld {
public:
    explicit ServicesWorld(bool virtualClock = true);
    ~ServicesWorld();

    QString appSupport() const { return dirs_.appSupport(); }
    QString documents() const { return documents_; }
    QString path() const { return dirs_.path(); }
    VirtualClock& clock() { return clock_; }
    // The messenger the fake channel handlers register on.
    engine::Messenger& messenger() { return *messenger_; }
    testing_support::FakeTransport& net() { return *transport_; }
    // Drops the fake transport, so requests go to the network (end-to-end tests).
    void useRealNetwork() { transport_.reset(); }

    void signIn(const QString& token = QStringLiteral("tok-1"));
    void signOut();
    // The path the fake transport sees for an API path ("/video/v1/position").
    static QString apiPath(const QString& path);

private:
    testing_support::TempStorage dirs_;
    QString documents_;
    std::unique_ptr<engine::Messenger> messenger_;
    VirtualClock clock_;
    bool virtualClock_;
    std::unique_ptr<testing_support::FakeTransport> transport_;
};

// Writes `bytes` to `path`, creating its folder; a test fails when the file cannot be written.
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace storage_services_testing
