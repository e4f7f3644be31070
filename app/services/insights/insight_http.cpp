/*
 * Sends one authorised GET and folds every failure, exceptions included, into an empty optional,
 * so callers have a single case to test.
 */
#include "app/services/insights/insight_http.h"

#include "app/services/insights/exam_insight_models.h"

namespace exam_insights {

QCoro::Task<std::optional<Json>> fetchSuccessObject(PlatformHttp http, QString token, QString path) {
    PlatformRequest request = PlatformRequest::get(std::move(path));
    // Turned off because the Authorization header is set by hand from the token argument on the
    // next line.
    request.withToken = false;
    request.headers.set(QByteArray("Authorization"), token.toUtf8());
    try {
        auto send = http.send(request);
        const std::optional<HttpReply> reply = co_await std::move(send);
        if (!reply || reply->statusCode != 200) co_return std::nullopt;
        const Json body = json_kit::parse(reply->body);
        if (!body.is_object() || !read::flag(body, "success")) co_return std::nullopt;
        co_return body;
    } catch (...) {
        co_return std::nullopt;
    }
}

}  // namespace exam_insights
