#pragma once
#include <QString>
#include <memory>

#include "app/helpers/clock.h"
#include "app/models/json_kit.h"
#include "tests/support/await_task.h"
#include "tests/support/fake_transport.h"
#include "tests/support/temp_app_dirs.h"

namespace annotation_testing {

// Temporary folders and preferences, a signed-in student, a virtual clock that moves only when
// the test (or auto-advance) moves it, and a fake transport for the annotation endpoint.
class AnnotationWorld {
public:
    AnnotationWorld();
    ~AnnotationWorld();

    testing_support::FakeTransport& net() { return *transport_; }
    VirtualClock& clock() { return clock_; }
    void signIn(const QString& token = QStringLiteral("tok-1"));
    void signOut();
    QString outboxPath() const;

    // The path the transport sees for the annotation endpoint.
    static QString endpoint();
    int gets() const;
    int puts() const;
    // The "annotation_data" of the n-th PUT (inflated when gzipped).
    Json putBundle(int n) const;
    QList<HttpRequest> putRequests() const;
    static testing_support::FakeTransport::Answer bundleReply(const Json& bundle);

private:
    testing_support::TempAppDirs dirs_;
    VirtualClock clock_;
    std::unique_ptr<testing_support::FakeTransport> transport_;
};

}  // namespace annotation_testing
