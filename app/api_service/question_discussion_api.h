#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <optional>

class HttpTransport;

// Posts to a question's discussion. One request per call through the client it holds (no retry,
// at most 30 s), signed in with the stored token.
class APP_EXPORT QuestionDiscussionApi {
public:
    static constexpr qint64 kTimeoutMs = 30'000;

    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit QuestionDiscussionApi(HttpTransport* client = nullptr) : client_(client) {}

    // A new post (a reply when `parentPostId` is given); throws when the server did not take it
    // (any status outside 2xx, or no answer).
    QCoro::Task<void> createPost(QString questionId, QString content, std::optional<QString> parentPostId = std::nullopt) const;

private:
    HttpTransport* client_;
};
