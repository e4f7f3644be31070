#pragma once
#include "app/core/app_export.h"
#include <QNetworkAccessManager>
#include <vector>

#include "app/helpers/http/http_transport.h"

// Production transport: QNetworkAccessManagers that live for the process (connections are
// reused) and whole replies, each within the request's byte limit. A request never waits inside
// the client for a connection another request holds (see `managerWithRoom`). Compressed replies come back plain: Qt
// decodes what it negotiated, and a body the caller asked gzip for itself is inflated here.
// Redirects never downgrade https to http nor carry "Authorization" to another origin.
class APP_EXPORT QtHttpTransport : public HttpTransport {
public:
    static QtHttpTransport& instance();
    HttpCall* start(const HttpRequest& request) override;
    // Pieces of the body over a connection of its own that reads no further ahead than the
    // caller takes; redirects are not followed (a 3xx is the answer).
    HttpStreamCall* startStream(const HttpRequest& request) override;

    // A manager opens at most this many connections to a host and queues further requests.
    static constexpr int kConnectionsPerManager = 6;
    static constexpr int kMaxManagers = 8;

private:
    QtHttpTransport() = default;
    struct Lane {
        QNetworkAccessManager* manager = nullptr;
        int inFlight = 0;
    };
    // A manager with a free connection for one more request, opened when every one is busy
    // (up to kMaxManagers; then the least busy). Qt queues a request behind the six a manager
    // has in flight to a host, and the try's time-out runs while it waits: with a slow server
    // holding six replies, a write timed out before it was even sent, and was sent again.
    int laneWithRoom();
    std::vector<Lane> lanes_;
};
