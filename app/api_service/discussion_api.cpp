#include "app/api_service/discussion_api.h"

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"

namespace {

QString discussionSeg(const QString& id) { return EndPoints::encodeSegment(id); }

QString sortQuery(const QString& sort) {
    return QStringLiteral("?limit=50&sort=") + QString::fromUtf8(QUrl::toPercentEncoding(sort));
}

}  // namespace

Json DiscussionReply::data() const {
    if (body.is_object() && body.contains("data") && body["data"].is_object()) return body["data"];
    return Json::object();
}

bool DiscussionReply::succeeded() const {
    return status == 200 && body.is_object() && body.contains("success") && body["success"].is_boolean() && body["success"].get<bool>();
}

QCoro::Task<DiscussionReply> DiscussionApi::send(QByteArray method, QString path, HttpHeaders headers, Json body, qint64 timeoutMs) const {
    HttpRequest request;
    request.method = method;
    request.url = QUrl(EndPoints::api(path));
    request.headers = headers;
    if (!body.is_null()) request.body = QByteArray::fromStdString(body.dump());
    HttpTransport* client = client_ ? client_ : &HttpTransport::current();
    // Without a time-out of its own a call still ends: a minute is longer than any answer takes.
    auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, timeoutMs > 0 ? timeoutMs : 60'000);
    const HttpReply reply = co_await std::move(call);
    DiscussionReply out;
    out.status = reply.statusCode;
    try {
        out.body = reply.body.isEmpty() ? Json() : json_kit::parse(reply.body);
    } catch (const std::exception&) {
        out.body = Json();
    }
    co_return out;
}

QCoro::Task<DiscussionReply> DiscussionApi::lookupByMcqId(QString mcqDisplayId, HttpHeaders headers, qint64 timeoutMs) const {
    return send("GET", QStringLiteral("/discussion/by-mcq-id/") + discussionSeg(mcqDisplayId) + QStringLiteral("?create=true"), headers, Json(), timeoutMs);
}

QCoro::Task<DiscussionReply> DiscussionApi::threadById(QString discussionId, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/by-id/") + discussionSeg(discussionId), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::questionPosts(QString questionId, QString sort, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/q/") + discussionSeg(questionId) + sortQuery(sort), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::conceptPosts(QString threadId, QString sort, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/thread/") + discussionSeg(threadId) + sortQuery(sort), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::related(QString questionId, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/q/") + discussionSeg(questionId) + QStringLiteral("/related?limit=5"), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::questionLite(QString questionId, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/question/") + discussionSeg(questionId) + QStringLiteral("/lite"), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::bumpView(QString questionId, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/q/") + discussionSeg(questionId) + QStringLiteral("/views"), headers, Json::object(), kViewTimeoutMs);
}

QCoro::Task<DiscussionReply> DiscussionApi::streamState(QString postId, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/post/") + discussionSeg(postId) + QStringLiteral("/stream-state"), headers, Json(), kStreamStateTimeoutMs);
}

QCoro::Task<DiscussionReply> DiscussionApi::postToQuestion(QString questionId, Json body, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/question/") + discussionSeg(questionId) + QStringLiteral("/post-v4"), headers, std::move(body));
}

QCoro::Task<DiscussionReply> DiscussionApi::postToThread(QString threadId, Json body, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/thread/") + discussionSeg(threadId) + QStringLiteral("/post"), headers, std::move(body));
}

QCoro::Task<DiscussionReply> DiscussionApi::postReplies(QString postId, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/post/") + discussionSeg(postId) + QStringLiteral("/replies"), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::react(QString postId, QString emoji, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/post/") + discussionSeg(postId) + QStringLiteral("/react"), headers, Json{{"emoji", emoji.toStdString()}});
}

QCoro::Task<DiscussionReply> DiscussionApi::report(QString postId, Json body, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/post/") + discussionSeg(postId) + QStringLiteral("/report"), headers, std::move(body));
}

QCoro::Task<DiscussionReply> DiscussionApi::deletePost(QString postId, bool undo, HttpHeaders headers) const {
    return send("DELETE", QStringLiteral("/discussion/post/") + discussionSeg(postId) + (undo ? QStringLiteral("?undo=true") : QString()), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::editPost(QString postId, Json body, HttpHeaders headers) const {
    return send("PATCH", QStringLiteral("/discussion/post/") + discussionSeg(postId), headers, std::move(body));
}

QCoro::Task<DiscussionReply> DiscussionApi::votePoll(QString postId, int optionIndex, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/post/") + discussionSeg(postId) + QStringLiteral("/vote-poll"), headers, Json{{"option_index", optionIndex}});
}

QCoro::Task<DiscussionReply> DiscussionApi::searchUsers(QString query, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/users/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::similar(QString text, QString questionId, HttpHeaders headers) const {
    QString path = QStringLiteral("/discussion/similar?q=") + QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed()));
    if (!questionId.isEmpty()) path += QStringLiteral("&question_id=") + QString::fromLatin1(QUrl::toPercentEncoding(questionId));
    return send("GET", path + QStringLiteral("&limit=5"), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::markBest(QString postId, bool mark, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/post/") + discussionSeg(postId) + (mark ? QStringLiteral("/mark-best") : QStringLiteral("/unmark-best")),
                headers, Json::object());
}
