#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <functional>

#include "app/helpers/http/http_message.h"

// The request logger that every shim call passes through. Its switch is off for the whole run,
// so it only forwards the call; when a developer turns it on it writes one line per request
// (method, URL with secret parameters masked, status) and never a header value or body.
class APP_EXPORT ApiLogger {
public:
    static bool enabled;

    static QCoro::Task<HttpReply> wrap(HttpRequestLine request, std::function<QCoro::Task<HttpReply>()> operation);
};
