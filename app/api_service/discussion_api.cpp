/*
 * Turns each discussion action into one HTTP request and gives back its status with the body read
 * as JSON. The JSON calls build a path and pass through send, uploads go through multipartForm and
 * sendForm, and both ways meet in sendRequest, which picks the transport and parses the reply.
 * Statuses are not judged on the way; callers do that, with the helpers of DiscussionReply if they
 * like. The only state held is the transport pointer, so calls do not depend on each other.
 */
#include "app/api_service/discussion_api.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUuid>
#include <stdexcept>

#include "app/helpers/end_points.h"
#include "app/helpers/http/http_transport.h"
#include "app/helpers/http/resilient_future.h"

namespace {

QString discussionSeg(const QString& id) { return EndPoints::encodeSegment(id); }

// Both post lists ask for at most 50 entries. The sort value is encoded so that a character such
// as "&" stays inside it instead of starting another parameter.
QString sortQuery(const QString& sort) {
    return QStringLiteral("?limit=50&sort=") + QString::fromUtf8(QUrl::toPercentEncoding(sort));
}

}  // namespace

Json DiscussionReply::data() const {
    // `contains` has to come first: on a const JSON object, operator[] requires the key to exist.
    if (body.is_object() && body.contains("data") && body["data"].is_object()) return body["data"];
    return Json::object();
}

Json DiscussionReply::dataOf200(const char* failure) const {
    // The status is judged before the body, so a failed call reports its number even when its body
    // is not JSON: "Loading failed" with status 503 throws "Loading failed (503)".
    if (status != 200) throw std::runtime_error(QStringLiteral("%1 (%2)").arg(QLatin1String(failure)).arg(status).toStdString());
    if (!body.is_object()) throw std::runtime_error("The reply could not be read.");
    // A 200 object without a "data" object does not throw; it gives an empty object, so callers
    // must cope with absent members.
    return data();
}

bool DiscussionReply::succeeded() const {
    // The type is checked before get<bool>, which throws on a non-boolean. A "success" of 1 or
    // "true" therefore counts as false, and so does a 201 reply.
    return status == 200 && body.is_object() && body.contains("success") && body["success"].is_boolean() && body["success"].get<bool>();
}

QCoro::Task<DiscussionReply> DiscussionApi::send(QByteArray method, QString path, HttpHeaders headers, Json body, qint64 timeoutMs) const {
    HttpRequest request;
    request.method = method;
    request.url = QUrl(EndPoints::api(path));
    // The headers go out as given; no content type is added here for a JSON body, so it has to be
    // among them if the server needs one.
    request.headers = headers;
    // A null Json means no body at all, whereas an empty object is sent as "{}". Calls that post
    // without any values pass Json::object() for that reason.
    if (!body.is_null()) request.body = QByteArray::fromStdString(body.dump());
    // Without a time-out of its own a call still ends: a minute is longer than any answer takes.
    auto call = sendRequest(std::move(request), timeoutMs > 0 ? timeoutMs : 60'000);
    co_return co_await std::move(call);
}

QCoro::Task<DiscussionReply> DiscussionApi::sendRequest(HttpRequest request, qint64 timeoutMs) const {
    // Looked up for each request, so without a client of its own this object follows whatever
    // transport is current at that moment. A client that was given must outlive the calls made
    // through it.
    HttpTransport* client = client_ ? client_ : &HttpTransport::current();
    // The lambda holds its own copies of the pointer and the request, so it does not depend on
    // this function's variables.
    auto call = ResilientFuture::sendOnce([client, request] { return client->start(request); }, timeoutMs);
    // Awaited outside the try block, so a transport failure or time-out reaches the caller; only
    // parse errors are absorbed below.
    const HttpReply reply = co_await std::move(call);
    DiscussionReply out;
    out.status = reply.statusCode;
    try {
        // An empty body and an unreadable one both end as null with the status kept. A 502 with an
        // HTML page gives status 502 and a null body, for which data() answers an empty object.
        out.body = reply.body.isEmpty() ? Json() : json_kit::parse(reply.body);
    } catch (const std::exception&) {
        out.body = Json();
    }
    co_return out;
}

QCoro::Task<DiscussionReply> DiscussionApi::lookupByMcqId(QString mcqDisplayId, HttpHeaders headers, qint64 timeoutMs) const {
    // A `timeoutMs` left at 0 becomes the one-minute limit of send; kLookupTimeoutMs applies only
    // when the caller passes it.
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
    // Posting uses the "question" prefix, while reading the same question's posts uses "q"; keep
    // the two apart when changing paths.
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
    // Undoing is the same DELETE with a query flag, not a separate endpoint.
    return send("DELETE", QStringLiteral("/discussion/post/") + discussionSeg(postId) + (undo ? QStringLiteral("?undo=true") : QString()), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::editPost(QString postId, Json body, HttpHeaders headers) const {
    return send("PATCH", QStringLiteral("/discussion/post/") + discussionSeg(postId), headers, std::move(body));
}

QCoro::Task<DiscussionReply> DiscussionApi::votePoll(QString postId, int optionIndex, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/post/") + discussionSeg(postId) + QStringLiteral("/vote-poll"), headers, Json{{"option_index", optionIndex}});
}

QCoro::Task<DiscussionReply> DiscussionApi::inbox(QString query, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/inbox?") + query, headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::markInboxRead(QStringList notificationIds, HttpHeaders headers) const {
    Json body = Json::object();
    // With no ids the member is left out and "{}" is sent, which stands for the whole inbox; ids
    // "a" and "b" give {"notification_ids":["a","b"]}.
    if (!notificationIds.isEmpty()) {
        Json ids = Json::array();
        for (const QString& id : notificationIds) ids.push_back(id.toStdString());
        body["notification_ids"] = ids;
    }
    return send("POST", QStringLiteral("/discussion/inbox/mark-read"), headers, body);
}

QCoro::Task<DiscussionReply> DiscussionApi::topics(int limit, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/topics?limit=%1").arg(limit), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::challengeToday(HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/challenge/today"), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::leaderboard(int limit, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/leaderboard?limit=%1").arg(limit), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::reputation(QString userId, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/user/") + discussionSeg(userId) + QStringLiteral("/reputation"), headers);
}

// Builds the form in memory, the whole file included, so the size of the upload is also its memory
// cost. The text fields come first and the file part last.
QPair<QByteArray, QByteArray> DiscussionApi::multipartForm(const QList<QPair<QString, QString>>& fields, const QString& filePart,
                                                           const QString& filePath) {
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read the file to upload");
    const QByteArray bytes = file.readAll();
    // The random part makes it practically impossible for the delimiter to occur in the file's
    // bytes. The boundary is 14 fixed characters plus 32 hex digits, 46 in all, within the 70 that
    // multipart allows.
    const QByteArray boundary = "----discussion" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray body;
    for (const auto& [name, value] : fields) {
        // The blank line after the header separates it from the value. Names are inserted
        // unescaped, so they must hold no quotes or line breaks.
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + name.toUtf8() + "\"\r\n\r\n";
        body += value.toUtf8() + "\r\n";
    }
    // The file name travels without quotes or line breaks of its own.
    QString fileName = QFileInfo(filePath).fileName();
    fileName.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    const QByteArray mime = QMimeDatabase().mimeTypeForFile(filePath).name().toUtf8();
    body += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + filePart.toUtf8() + "\"; filename=\"" + fileName.toUtf8() +
            "\"\r\nContent-Type: " + (mime.isEmpty() ? QByteArray("application/octet-stream") : mime) + "\r\n\r\n";
    // The line break before the closing delimiter belongs to the delimiter, not to the file, and
    // the trailing "--" marks the end of the form.
    body += bytes + "\r\n--" + boundary + "--\r\n";
    return {body, "multipart/form-data; boundary=" + boundary};
}

QCoro::Task<DiscussionReply> DiscussionApi::sendForm(QString path, QByteArray body, QByteArray contentType, HttpHeaders headers,
                                                     EmptyToken emptyToken, qint64 timeoutMs) const {
    // Starts from an empty set instead of copying `headers`, so a JSON content type among them
    // cannot displace the multipart one, whose boundary the server needs to split the body.
    HttpHeaders h;
    const QByteArray auth = headers.value("Authorization");
    // An empty value must stay a present header: a null array would drop it on the wire.
    if (!auth.isEmpty()) h.set(QByteArray("Authorization"), auth);
    else if (emptyToken == EmptyToken::send) h.set(QByteArray("Authorization"), QByteArray("", 0));
    h.set(QByteArray("Content-Type"), contentType);
    HttpRequest request;
    request.method = "POST";
    request.url = QUrl(EndPoints::api(path));
    request.headers = h;
    request.body = std::move(body);
    // The limit is passed on as it is, without the one-minute fallback of send, so callers have to
    // give a real value.
    auto call = sendRequest(std::move(request), timeoutMs);
    co_return co_await std::move(call);
}

QCoro::Task<DiscussionReply> DiscussionApi::uploadImage(QString filePath, HttpHeaders headers) const {
    // This method is no coroutine, so the file is read during the call itself, and an unreadable
    // file throws at once instead of when the task is awaited. The same holds for uploadAudio.
    const auto [body, type] = multipartForm({}, QStringLiteral("images"), filePath);
    return sendForm(QStringLiteral("/discussion/upload-images"), body, type, std::move(headers), EmptyToken::omit, kImageUploadTimeoutMs);
}

QCoro::Task<DiscussionReply> DiscussionApi::uploadAudio(QString filePath, int durationSeconds, HttpHeaders headers) const {
    // The duration travels as decimal text, for example "12", since form fields carry only text.
    const auto [body, type] = multipartForm({{QStringLiteral("duration_seconds"), QString::number(durationSeconds)}}, QStringLiteral("audio"), filePath);
    return sendForm(QStringLiteral("/discussion/upload-audio"), body, type, std::move(headers), EmptyToken::send, kAudioUploadTimeoutMs);
}

QCoro::Task<DiscussionReply> DiscussionApi::createConcept(Json body, HttpHeaders headers) const {
    return send("POST", QStringLiteral("/discussion/concept"), std::move(headers), std::move(body));
}

QCoro::Task<DiscussionReply> DiscussionApi::searchUsers(QString query, HttpHeaders headers) const {
    return send("GET", QStringLiteral("/discussion/users/search?q=") + QString::fromLatin1(QUrl::toPercentEncoding(query)), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::similar(QString text, QString questionId, HttpHeaders headers) const {
    // Trimmed before encoding so that spaces around the typed text do not become "%20". The text "
    // heart failure " with question id "7" gives "?q=heart%20failure&question_id=7&limit=5".
    QString path = QStringLiteral("/discussion/similar?q=") + QString::fromLatin1(QUrl::toPercentEncoding(text.trimmed()));
    if (!questionId.isEmpty()) path += QStringLiteral("&question_id=") + QString::fromLatin1(QUrl::toPercentEncoding(questionId));
    return send("GET", path + QStringLiteral("&limit=5"), headers);
}

QCoro::Task<DiscussionReply> DiscussionApi::markBest(QString postId, bool mark, HttpHeaders headers) const {
    // Marking and unmarking are two endpoints, and both receive "{}" as their body.
    return send("POST", QStringLiteral("/discussion/post/") + discussionSeg(postId) + (mark ? QStringLiteral("/mark-best") : QStringLiteral("/unmark-best")),
                headers, Json::object());
}
