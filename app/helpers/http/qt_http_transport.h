#pragma once
#include "app/core/app_export.h"
#include <QNetworkAccessManager>

#include "app/helpers/http/http_transport.h"

// Production transport: one QNetworkAccessManager for the process (connections are reused) and
// whole replies, each within the request's byte limit. Compressed replies come back plain: Qt
// decodes what it negotiated, and a body the caller asked gzip for itself is inflated here.
// Redirects never downgrade https to http nor carry "Authorization" to another origin.
class APP_EXPORT QtHttpTransport : public HttpTransport {
public:
    static QtHttpTransport& instance();
    HttpCall* start(const HttpRequest& request) override;
    // Pieces of the body over a connection of its own that reads no further ahead than the
    // caller takes; redirects are not followed (a 3xx is the answer).
    HttpStreamCall* startStream(const HttpRequest& request) override;

private:
    QtHttpTransport() = default;
    QNetworkAccessManager* manager();
    QNetworkAccessManager* manager_ = nullptr;
};
