/*
 * Sends one discussion post, or a reply to one, as a single authorised JSON request. The token is
 * read before the request is handed to the transport, and the reply is used only to detect
 * failure, so returning normally is the sole sign of success.
 */
#include "app/api_service/question_discussion_api.h"

#include "app/api_service/exam_analytics_api.h"
#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"
#include "app/services/storage/secure_token_store.h"

QCoro::Task<void> QuestionDiscussionApi::createPost(QString questionId, QString content, std::optional<QString> parentPostId) const {
    Json body{{"content", content.toStdString()}};
    // The member is left out entirely for a top-level post, not sent as null.
    if (parentPostId) body["parent_post_id"] = parentPostId->toStdString();
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(EndPoints::api(QStringLiteral("/discussion/q/") + EndPoints::encodeSegment(questionId) + QStringLiteral("/post")));
    request.headers = HttpHeaders{{"Content-Type", "application/json"}};
    auto read = SecureTokenStore::instance().readToken();
    // With no stored token the header is omitted, and the request still goes out.
    if (const std::optional<QString> token = co_await std::move(read)) request.headers.set(QStringLiteral("Authorization"), *token);
    request.body = QByteArray::fromStdString(body.dump());
    HttpTransport* client = client_ ? client_ : &HttpTransport::current();
    auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, kTimeoutMs);
    const HttpReply reply = co_await std::move(call);
    // The same reading as the other feedback calls: a status outside 2xx throws.
    ExamAnalyticsApi::decodeReply(reply);
}
