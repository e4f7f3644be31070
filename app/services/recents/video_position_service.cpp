/*
 * Asks the server where the user stopped in a video and reads the answer out of the JSON reply.
 * The token is fetched first, and without one no request is made. A position comes back only for
 * status 200 with an object body whose "success" is true; other outcomes, exceptions included, end
 * as an empty result.
 */
#include "app/services/recents/video_position_service.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/models/json_kit.h"
#include "app/services/recents/sign_in_token.h"

VideoPositionService& VideoPositionService::instance() {
    static VideoPositionService service;
    return service;
}

QCoro::Task<std::optional<VideoPosition>> VideoPositionService::fetch(QString videoId) {
    if (videoId.isEmpty()) co_return std::nullopt;
    try {
        auto tokenTask = SignInToken::read();
        const std::optional<QString> token = co_await std::move(tokenTask);
        if (!token) co_return std::nullopt;
        HttpRequest request;
        request.url = QUrl(EndPoints::withId(EndPoints::api(QStringLiteral("/video")), videoId) + QStringLiteral("/position"));
        request.headers = HttpHeaders{{"Authorization", token->toUtf8()}};
        auto once = ResilientFuture::sendOnce([request] { return HttpTransport::current().start(request); }, kTimeoutMs);
        const HttpReply reply = co_await std::move(once);
        if (reply.statusCode != 200) co_return std::nullopt;
        const Json body = json_kit::parse(reply.body);
        // Only the JSON value true passes; the text "true" or the number 1 does not.
        if (!body.is_object() || json_kit::valueAt(body, "success") != Json(true)) co_return std::nullopt;
        const Json& position = json_kit::valueAt(body, "position_seconds");
        VideoPosition out;
        // A fraction loses its decimals, so 83.9 gives 83. A value that is not a number leaves the
        // position at 0, which the caller receives as a result, not as nothing.
        if (position.is_number_integer()) out.positionSeconds = position.get<qint64>();
        else if (position.is_number()) out.positionSeconds = static_cast<qint64>(position.get<double>());
        co_return out;
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}
