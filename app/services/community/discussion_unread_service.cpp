/*
 * Polls the unread count of the discussion inbox and publishes changes. The timer and `start` both
 * run `refresh`, which reads the token, sends one request and passes the number to `publish`, the
 * single place that changes the count.
 */
#include "app/services/community/discussion_unread_service.h"

#include <cmath>

#include "app/core/task_starter.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/models/json_kit.h"
#include "app/services/storage/secure_token_store.h"

DiscussionUnreadService::DiscussionUnreadService(QObject* parent) : QObject(parent) {
    timer_.setInterval(kPollMs);
    connect(&timer_, &QTimer::timeout, this, [this] { startTask(QStringLiteral("discussion unread poll"), refresh()); });
}

void DiscussionUnreadService::start() {
    // A repeated start neither restarts the interval nor sends an extra request.
    if (timer_.isActive()) return;
    timer_.start();
    // The timer first fires after a full interval, so the first count is asked for at once.
    startTask(QStringLiteral("discussion unread poll"), refresh());
}

void DiscussionUnreadService::stop() {
    timer_.stop();
    publish(0);
}

void DiscussionUnreadService::publish(int count) {
    // Listeners hear only real changes: from 0, polls of 3, 3 and 5 emit twice.
    if (count == unread_) return;
    unread_ = count;
    emit inboxUnreadChanged(count);
}

QCoro::Task<void> DiscussionUnreadService::refresh() {
    try {
        auto read = SecureTokenStore::instance().readToken();
        const std::optional<QString> token = co_await std::move(read);
        if (!token || token->isEmpty()) {
            publish(0);
            co_return;
        }
        HttpRequest request;
        request.url = QUrl(EndPoints::api(QStringLiteral("/discussion/inbox/unread-count")));
        request.headers = HttpHeaders{{"Content-Type", "application/json"}};
        request.headers.set(QStringLiteral("Authorization"), *token);
        HttpTransport* client = client_ ? client_ : &HttpTransport::current();
        auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, kTimeoutMs);
        const HttpReply reply = co_await std::move(call);
        // An error status keeps the last count rather than showing 0.
        if (reply.statusCode != 200) co_return;
        const Json body = json_kit::parse(reply.body);
        const Json data = body.is_object() ? body.value("data", Json::object()) : Json::object();
        // `value` throws on anything but an object, hence the type check at each level; an object
        // without "count" gives 0.
        const Json count = data.is_object() ? data.value("count", Json(0)) : Json(0);
        if (!count.is_number()) co_return;
        // A fractional count is cut, so 3.7 becomes 3.
        publish(count.is_number_float() ? int(std::trunc(count.get<double>())) : int(count.get<qint64>()));
    } catch (const std::exception&) {
        // A failed poll changes nothing; the next one tries again.
    }
}
