#pragma once
#include "app/core/app_export.h"
#include <QByteArray>
#include <QUrl>
#include <QCoroTask>
#include <memory>

#include "app/helpers/http/http_message.h"

// How the replay queues put a stored request on the wire. `send` gives the reply whatever its
// status, and throws a TransportFailure (time-out, connection, client error, a gateway status
// that persisted through the retries) or any other exception when no reply came.
class APP_EXPORT QueueSender {
public:
    virtual ~QueueSender() = default;
    virtual QCoro::Task<HttpReply> send(HttpRequest request) = 0;
};

// The production sender: the retrying HTTP helpers. `withCapabilityHeaders` adds
// "X-App-Shuffle-Capable" and "Accept-Encoding" (the request's own headers win) and goes
// through the request logger, as the sync engine's sends do; without it only the request's own
// headers are sent, as the offline queue's replays do.
class APP_EXPORT ResilientQueueSender : public QueueSender {
public:
    explicit ResilientQueueSender(bool withCapabilityHeaders) : capability_(withCapabilityHeaders) {}
    QCoro::Task<HttpReply> send(HttpRequest request) override;

private:
    bool capability_;
};
