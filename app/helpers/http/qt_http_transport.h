#pragma once
#include <QNetworkAccessManager>

#include "app/helpers/http/http_transport.h"

// Production transport: one QNetworkAccessManager for the process (connections are reused),
// whole replies, gzip/deflate bodies inflated here because the app sets "Accept-Encoding" itself.
class QtHttpTransport : public HttpTransport {
public:
    static QtHttpTransport& instance();
    HttpCall* start(const HttpRequest& request) override;

private:
    QtHttpTransport() = default;
    QNetworkAccessManager* manager();
    QNetworkAccessManager* manager_ = nullptr;
};
