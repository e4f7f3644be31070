#pragma once
#include "app/core/app_export.h"
#include <QMap>
#include <QString>
#include <QCoroTask>
#include <optional>

#include "app/helpers/http/http_message.h"
#include "app/models/doubt_chat_message.h"
#include "app/models/json_kit.h"

class HttpTransport;

struct APP_EXPORT DoubtChatThread {
    QList<DoubtChatMessage> messages;
    static DoubtChatThread fromJson(const Json& json);
};

struct APP_EXPORT GeneratedQuestion {
    QString stem;
    QMap<QString, QString> options;  // option key → text (any value in its text form)
    QString correct;
    QString explanation;
    static GeneratedQuestion fromJson(const Json& json);
};

struct APP_EXPORT SimilarQuestions {
    QList<GeneratedQuestion> questions;
    std::optional<QString> error;
    static SimilarQuestions fromJson(const Json& json);
};

struct APP_EXPORT WhyWrongResult {
    QString text;
    bool cached = false;
    std::optional<QString> correctOption;
    std::optional<QString> error;
    static WhyWrongResult fromJson(const Json& json);
};

// The AI and feedback calls around one question: reporting a faulty question, the doubt chat,
// similar questions and why an answer was wrong. One request per call through the client it
// holds (no retry, no cache, at most a minute); the platform's {"data": …} envelope is
// unwrapped in one place.
class APP_EXPORT ExamAnalyticsApi {
public:
    // Limit on one call (AI answers take a while).
    static constexpr qint64 kTimeoutMs = 60'000;

    // `client`: the HTTP client to send through (not owned); the app's when none is given.
    explicit ExamAnalyticsApi(HttpTransport* client = nullptr) : client_(client) {}

    QCoro::Task<void> reportQuestion(std::optional<QString> details, QString questionId, QString reason,
                                     std::optional<QString> attemptId) const;
    QCoro::Task<DoubtChatThread> openDoubtChat(QString questionId, std::optional<QString> attemptId) const;
    QCoro::Task<DoubtChatThread> sendDoubtMessage(QString questionId, QString text,
                                                  std::optional<QString> attemptId) const;
    QCoro::Task<SimilarQuestions> similarQuestions(QString questionId) const;
    QCoro::Task<WhyWrongResult> whyWrong(QString questionId, QString attemptId) const;

    // The object of a reply ("data" when that is an object); throws on a status outside 2xx
    // ("<status>: <message>") and on a body that is not a JSON object ("invalid_json: <status>").
    static Json decodeReply(const HttpReply& reply);

private:
    QCoro::Task<HttpHeaders> headers() const;
    QCoro::Task<Json> send(QByteArray method, QString path, std::optional<Json> body) const;
    HttpTransport* client_;
};
