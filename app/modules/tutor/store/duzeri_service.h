#pragma once
#include <QCoroTask>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/duzeri_models.h"
#include "app/models/json_kit.h"
#include "app/services/platform/platform_http.h"

class DuzeriReplyStream;
class HttpTransport;
class Preferences;

// What a new chat is about; every field but the kind is sent only when given.
struct DuzeriNewChat {
    QString contextKind = QStringLiteral("general");
    std::optional<QString> questionId;
    std::optional<QString> examId;
    std::optional<QString> userExamId;
    std::optional<QString> topicName;
    std::optional<QString> title;
    std::optional<QString> firstMessage;
    std::optional<Json> screenContext;
    std::optional<QString> challengeResultId;

    Json toJson() const;
};

// The wrong answer a mistake debrief explains.
struct DuzeriDebriefRequest {
    QString questionId;
    QString selectedOption;
    std::optional<QString> correctOption;
    std::optional<QString> examId;
    std::optional<QString> userExamId;
    QString examType = QStringLiteral("practice");
};

// The REST client of the AI tutor, and the two streamed replies. Holds no state: any number of
// calls may run at once. Every call sends the stored sign-in token as it is stored; ids and query
// values are percent-encoded. List and model reads turn an unexpected status into an empty
// value; the chat writes report whether the server took them.
class DuzeriService {
public:
    // `transport` and `preferences` are not owned; null means the app's.
    explicit DuzeriService(HttpTransport* transport = nullptr, Preferences* preferences = nullptr);

    QCoro::Task<QList<DuzeriChat>> listChats(std::optional<QString> contextKind = std::nullopt) const;
    // Bucket name → chats, in the server's order.
    QCoro::Task<QList<QPair<QString, QList<DuzeriChat>>>> listChatsGrouped() const;
    // The reply's object ("chat", "first_reply"); throws "Create chat failed: <status>".
    QCoro::Task<Json> createChat(DuzeriNewChat chat) const;
    // The reply's object ("chat", "messages"); throws "Get chat failed: <status>".
    QCoro::Task<Json> getChat(QString chatId) const;
    QCoro::Task<QList<Json>> searchChats(QString query) const;
    QCoro::Task<DuzeriQuickPrompts> getQuickPrompts() const;
    QCoro::Task<DuzeriUsage> getUsage() const;
    QCoro::Task<DuzeriMemory> getMemory() const;
    // The memory as the server keeps it now; nothing when it refused the change.
    QCoro::Task<std::optional<DuzeriMemory>> updateMemory(std::optional<QString> notes, std::optional<DuzeriPreferences> preferences) const;
    QCoro::Task<QList<DuzeriMessage>> listSnippets() const;
    QCoro::Task<bool> toggleSnippet(QString messageId, bool save) const;
    QCoro::Task<QList<DuzeriFlashcard>> generateFlashcards(QString messageId) const;
    // True when the server removed the chat.
    QCoro::Task<bool> deleteChat(QString chatId) const;
    QCoro::Task<int> bulkDeleteChats(QStringList chatIds) const;
    // True when the server took the change.
    QCoro::Task<bool> patchChat(QString chatId, std::optional<bool> archived, std::optional<bool> pinned, std::optional<QString> title) const;
    // The chat as Markdown; nothing when refused.
    QCoro::Task<std::optional<QString>> exportChat(QString chatId) const;
    // The summary reply; nothing when refused.
    QCoro::Task<std::optional<Json>> summarizeChat(QString chatId) const;

    // Mode starts: the reply's object; throw DuzeriApiException on any other status.
    QCoro::Task<Json> startTopicDeepDive(QString topic) const;
    QCoro::Task<Json> startOsceViva(QString topic) const;
    QCoro::Task<Json> startRoleplay(QString difficulty, QString role, QString scenario) const;
    QCoro::Task<Json> diagram(QString conceptText) const;
    QCoro::Task<Json> mnemonic(QString conceptText) const;

    // The streamed reply to one message, not started (the caller owns it until it closes).
    DuzeriReplyStream* streamMessage(const QString& chatId, const QString& content, const QStringList& images = {}) const;
    DuzeriReplyStream* streamMistakeDebrief(const DuzeriDebriefRequest& request) const;

    // The reply's object, or its "data" when that is an object; an empty object when the body
    // is JSON but no object; throws when it is not JSON.
    static Json unwrap(const HttpReply& reply);
    // The (message, code) of an error reply; ("Duzeri error", none) when it has no usable body.
    static QPair<QString, std::optional<QString>> safeError(const HttpReply& reply);
    // The back-off after attempt 0, 1 or 2 with its jitter, from the clock's microseconds.
    static qint64 backoffMs(int attempt, qint64 nowMicros);

private:
    // Not coroutines themselves: each hands a copy of the HTTP helper to the coroutine that does
    // the work, so a call goes on when this service is destroyed while it is out.
    QCoro::Task<HttpReply> send(PlatformRequest request) const;
    QCoro::Task<HttpReply> sendWithRetry(PlatformRequest request) const;
    static QCoro::Task<HttpReply> sendOn(PlatformHttp http, PlatformRequest request);
    static QCoro::Task<HttpReply> retryOn(PlatformHttp http, PlatformRequest request);
    QCoro::Task<Json> postExpecting(QString path, Json body, int expected) const;
    DuzeriReplyStream* streamPost(const QString& path, const Json& body) const;

    HttpTransport* transport_;
    PlatformHttp http_;
};
