#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "app/helpers/http/http_headers.h"
#include "app/helpers/http/http_message.h"
#include "app/models/json_kit.h"

class HttpTransport;

// One reply of a discussion call: its status and its body read as JSON (null when the body is
// not JSON). The discussion screens read each status themselves (a 404 is an empty thread, a
// 2xx range is success for some calls), so nothing here throws on a status.
struct APP_EXPORT DiscussionReply {
    int status = 0;
    Json body;
    // The envelope's "data" object, or an empty object.
    Json data() const;
    // Status 200 and "success" exactly true.
    bool succeeded() const;
    // `data()` of a 200 reply whose body is an object; otherwise throws "<failure> (<status>)"
    // or "The reply could not be read.", for a list's error line.
    Json dataOf200(const char* failure) const;
};

// The paths of the discussion threads: thread look-ups, post lists, posting, related threads,
// the view count and the stream state of an AI answer. Every id is percent-encoded as one path
// segment, and every call carries the headers it is given (the sign-in "Authorization" too,
// also on the look-up by display id, which may create the thread). One request per call, no
// retry; a transport failure or time-out throws.
class APP_EXPORT DiscussionApi {
public:
    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit DiscussionApi(HttpTransport* client = nullptr) : client_(client) {}

    QCoro::Task<DiscussionReply> lookupByMcqId(QString mcqDisplayId, HttpHeaders headers, qint64 timeoutMs = 0) const;
    QCoro::Task<DiscussionReply> threadById(QString discussionId, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> questionPosts(QString questionId, QString sort, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> conceptPosts(QString threadId, QString sort, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> related(QString questionId, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> questionLite(QString questionId, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> bumpView(QString questionId, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> streamState(QString postId, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> postToQuestion(QString questionId, Json body, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> postToThread(QString threadId, Json body, HttpHeaders headers) const;
    // One post's actions: its replies, reacting (the server toggles), reporting, deleting (or
    // undoing it) and editing.
    QCoro::Task<DiscussionReply> postReplies(QString postId, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> react(QString postId, QString emoji, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> report(QString postId, Json body, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> deletePost(QString postId, bool undo, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> editPost(QString postId, Json body, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> votePoll(QString postId, int optionIndex, HttpHeaders headers) const;
    // The community home: the inbox ("query" is its "limit=…&topic=…&label=…" part, already
    // encoded), marking read (no ids: all of them), the topics, today's challenge, the
    // leaderboard and one contributor's reputation.
    QCoro::Task<DiscussionReply> inbox(QString query, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> markInboxRead(QStringList notificationIds, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> topics(int limit, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> challengeToday(HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> leaderboard(int limit, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> reputation(QString userId, HttpHeaders headers) const;
    // Uploads, as multipart forms: one picture (part "images"), or a voice note (part "audio"
    // with the text field "duration_seconds"). Only the "Authorization" of `headers` is sent: a
    // picture sends it only when the token is not empty, a voice note always (empty when the
    // student has no token), as the platform's upload endpoints expect.
    QCoro::Task<DiscussionReply> uploadImage(QString filePath, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> uploadAudio(QString filePath, int durationSeconds, HttpHeaders headers) const;
    // A free-form concept doubt: a new concept thread with its opening post.
    QCoro::Task<DiscussionReply> createConcept(Json body, HttpHeaders headers) const;
    // The handles offered for an "@" being typed, the already answered threads of a doubt being
    // typed (`questionId` left out when empty), and marking or unmarking a best answer.
    QCoro::Task<DiscussionReply> searchUsers(QString query, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> similar(QString text, QString questionId, HttpHeaders headers) const;
    QCoro::Task<DiscussionReply> markBest(QString postId, bool mark, HttpHeaders headers) const;
    // Any other discussion call: `path` under the API root (ids already encoded by the caller).
    QCoro::Task<DiscussionReply> send(QByteArray method, QString path, HttpHeaders headers, Json body = Json(),
                                      qint64 timeoutMs = 0) const;

    static constexpr qint64 kLookupTimeoutMs = 6'000;
    static constexpr qint64 kViewTimeoutMs = 5'000;
    static constexpr qint64 kStreamStateTimeoutMs = 6'000;
    static constexpr qint64 kImageUploadTimeoutMs = 30'000;
    static constexpr qint64 kAudioUploadTimeoutMs = 60'000;

    // One multipart form: text fields, then one file part read from `filePath` (throws when the
    // file cannot be read). Answers the body and its "Content-Type" value.
    static QPair<QByteArray, QByteArray> multipartForm(const QList<QPair<QString, QString>>& fields, const QString& filePart,
                                                       const QString& filePath);

private:
    enum class EmptyToken { omit, send };
    QCoro::Task<DiscussionReply> sendForm(QString path, QByteArray body, QByteArray contentType, HttpHeaders headers, EmptyToken emptyToken,
                                          qint64 timeoutMs) const;
    // One request, its body read as JSON (null when it is not JSON).
    QCoro::Task<DiscussionReply> sendRequest(HttpRequest request, qint64 timeoutMs) const;
    HttpTransport* client_;
};
