#pragma once
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "app/core/network/internet_store.h"
#include "app/models/duzeri_models.h"
#include "app/modules/tutor/store/duzeri_service.h"

class DuzeriReplyStream;
struct DuzeriStreamEvent;

// The one store behind the tutor's screens: the chat list (cached for a minute), the open chat
// and its messages, the reply streaming into it, the day's usage, the tutor's memory of the
// student, the saved snippets and the quick prompts. At most one reply streams at a time: a newer
// send, `abortStreaming` and `closeActiveChat` end the older one and keep its partial text.
// Like the other app-wide stores it carries the connectivity flag, though none of its actions
// reads it: the tutor's service reports a failed connection itself.
class DuzeriStore : public InternetStore {
    Q_OBJECT
public:
    // How long a loaded chat list is reused.
    static constexpr qint64 kChatsCacheMs = 60'000;
    // How long a reply may stay silent where the student has no stop to press. A model may think
    // for a while before its first words, and between them far less.
    static constexpr qint64 kSilentReplyLimitMs = 60'000;

    explicit DuzeriStore(DuzeriService service = DuzeriService(), QObject* parent = nullptr);
    ~DuzeriStore() override;

    const DuzeriUsage& usage() const { return usage_; }
    const QList<DuzeriChat>& chats() const { return chats_; }
    bool isLoadingChats() const { return loadingChats_; }
    const std::optional<DuzeriChat>& activeChat() const { return activeChat_; }
    // The open chat's messages, oldest first, without "system" messages.
    const QList<DuzeriMessage>& messages() const { return messages_; }
    bool isOpeningChat() const { return openingChat_; }
    bool isStreaming() const { return streaming_; }
    // The assistant message receiving the streamed text (a "__tmp" id until the server names it).
    const std::optional<QString>& streamingMessageId() const { return streamingId_; }
    const QList<DuzeriMessage>& snippets() const { return snippets_; }
    const DuzeriMemory& memory() const { return memory_; }
    const DuzeriQuickPrompts& quickPrompts() const { return quickPrompts_; }
    // The API client, for the few calls screens make themselves.
    const DuzeriService& service() const { return service_; }

    // True for an id the server has not given yet.
    static bool isTemporaryId(const QString& id) { return id.startsWith(QLatin1String("__tmp")); }

    // Loads the chat list unless a non-empty one is less than a minute old (or `force`).
    QCoro::Task<void> loadChats(bool force = false);
    void invalidateChatsCache() { chatsLoadedAtMs_.reset(); }
    // Creates a chat and opens it; nothing on failure.
    QCoro::Task<std::optional<DuzeriChat>> startChat(DuzeriNewChat chat);
    // Starts a role-play chat with the chosen role and difficulty, the text as its scenario, and
    // opens it; nothing on failure (the day's limit included).
    QCoro::Task<std::optional<DuzeriChat>> startRoleplay(QString difficulty, QString role, QString scenario);
    // Makes the chat of a start reply ({"chat", "first_reply"}) the open one; throws without a chat.
    DuzeriChat adoptStartedChat(const Json& reply);
    QCoro::Task<void> openChat(QString chatId);
    void closeActiveChat();
    // Sends a message and streams the reply into a placeholder; completes when that reply ends
    // (or is ended by a stop, a newer send or leaving the chat). With `silenceLimitMs`, a reply
    // from which nothing arrives for that long ends with a network error in its text: the way
    // out of a stalled reply for a composer that offers no stop.
    QCoro::Task<void> sendMessageStreaming(QString text, QStringList images = {}, std::optional<qint64> silenceLimitMs = std::nullopt);
    void abortStreaming();
    QCoro::Task<void> refreshUsage();
    QCoro::Task<void> loadQuickPrompts();
    QCoro::Task<void> loadMemory();
    // True when the server kept the change; a refusal leaves the memory shown as it was.
    QCoro::Task<bool> updateMemory(std::optional<QString> notes, std::optional<DuzeriPreferences> preferences);
    QCoro::Task<void> loadSnippets();
    // The server's saved state of the message.
    QCoro::Task<bool> toggleSnippet(QString messageId, bool save);
    // True when the server removed the chat (only then it leaves the list).
    QCoro::Task<bool> deleteChat(QString chatId);
    // True when the server took the change.
    QCoro::Task<bool> patchChat(QString chatId, std::optional<bool> archived, std::optional<bool> pinned, std::optional<QString> title);
    // The chat about one question: the newest MCQ chat on it, else a new one; nothing on failure.
    QCoro::Task<std::optional<DuzeriChat>> findOrCreateMcqChat(std::optional<QString> examId, QString questionId,
                                                               std::optional<QString> userExamId);
    // Forgets everything of the signed-in student (sign-out).
    void clearAll();

signals:
    void usageChanged();
    void chatsChanged();
    void loadingChatsChanged();
    void activeChatChanged();
    // The list changed as a whole (opened, closed, a send appended a pair).
    void messagesChanged();
    // One message changed in place (a streamed piece, a new id, a snippet mark).
    void messageChanged(int index);
    void openingChatChanged();
    // `isStreaming` or `streamingMessageId` changed.
    void streamingChanged();
    void snippetsChanged();
    void memoryChanged();
    void quickPromptsChanged();

private:
    void applyEvent(const DuzeriStreamEvent& event);
    int indexOfMessage(const QString& id) const;
    void replaceMessage(int index, DuzeriMessage message);
    void setStreaming(bool streaming, std::optional<QString> id);
    void setLoadingChats(bool loading);
    void setOpeningChat(bool opening);
    void dropStream();

    DuzeriService service_;
    DuzeriUsage usage_ = DuzeriUsage::empty();
    QList<DuzeriChat> chats_;
    bool loadingChats_ = false;
    std::optional<DuzeriChat> activeChat_;
    QList<DuzeriMessage> messages_;
    bool openingChat_ = false;
    bool streaming_ = false;
    std::optional<QString> streamingId_;
    QString tmpUserId_;
    quint64 sends_ = 0;
    QList<DuzeriMessage> snippets_;
    DuzeriMemory memory_ = DuzeriMemory::empty();
    DuzeriQuickPrompts quickPrompts_;
    std::optional<qint64> chatsLoadedAtMs_;
    QPointer<DuzeriReplyStream> stream_;
};
