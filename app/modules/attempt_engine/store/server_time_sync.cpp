/*
 * Takes one reading of the server clock over HTTP and stores how far the local clock is from it,
 * assuming the server read its clock halfway through the round trip. A failed sample leaves an
 * earlier offset untouched.
 */
#include "app/modules/attempt_engine/store/server_time_sync.h"

#include <QString>

#include "app/helpers/clock.h"
#include "app/modules/attempt_engine/store/attempt_http.h"
#include "app/modules/attempt_engine/store/attempt_log.h"

QCoro::Task<bool> ServerTimeSync::sampleNow() {
    try {
        const qint64 t0 = Clock::nowMs();
        auto request = attempt_http::get(attempt_http::apiUrl(QStringLiteral("/server-time")), {}, kLimitMs);
        const std::optional<HttpReply> reply = co_await std::move(request);
        const qint64 t1 = Clock::nowMs();
        if (!reply) throw std::runtime_error("no reply within 5 s");
        // This status, like a body of the wrong shape, ends the sample without a log line; only
        // thrown errors reach the warning below.
        if (reply->statusCode != 200) co_return false;
        const Json body = attempt_http::replyJson(*reply);
        if (body.is_discarded()) throw std::runtime_error("the reply is not JSON");
        if (!body.is_object()) co_return false;
        const Json& data = json_kit::valueAt(body, "data");
        // The time is accepted inside a "data" object or at the top level.
        const Json& holder = data.is_object() ? data : body;
        const Json& serverTime = json_kit::valueAt(holder, "server_time_ms");
        if (!serverTime.is_number()) co_return false;
        const qint64 rtt = t1 - t0;
        const qint64 server = serverTime.is_number_integer() ? serverTime.get<qint64>() : qint64(serverTime.get<double>());
        // With t0 = 1000, t1 = 1200 and server = 900, the midpoint is 1100 and the offset 200.
        offsetMs_ = t1 - rtt / 2 - server;
        qCInfo(lcAttempt).noquote() << QStringLiteral("[ServerTimeSync] offset = %1ms (rtt=%2ms)").arg(*offsetMs_).arg(rtt);
        co_return true;
    } catch (const std::exception& e) {
        qCWarning(lcAttempt).noquote() << "[ServerTimeSync] sample failed: " + QString::fromUtf8(e.what());
        co_return false;
    }
}
