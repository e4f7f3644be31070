/*
 * Keeps the tutor's state in memory and changes it through coroutines that await the service,
 * store the result and emit a change signal. A coroutine can outlive the store, so after resuming
 * it tests a QPointer to the store before touching members. Sending a message appends a question
 * and an empty reply row under temporary ids, then streamed events find those rows by id, fill the
 * reply and swap in the server's ids. The pointer to the current stream decides whose events
 * count: clearing or replacing it makes an older stream's events and its ending harmless to the
 * state.
 */
#include "app/modules/tutor/store/duzeri_store.h"
#include "app/core/signal_wait.h"

#include <QLoggingCategory>
#include <QCoroSignal>
#include <QPointer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/modules/tutor/store/duzeri_reply_stream.h"

Q_LOGGING_CATEGORY(lcDuzeriStore, "pelskora.tutor.store")

namespace {

QString duzeriWhat(const std::exception& e) { return QString::fromUtf8(e.what()); }

// A message of the student or the reply placeholder, before the server stores it.
DuzeriMessage duzeriLocalMessage(const QString& id, const DuzeriChat& chat, const QString& role, const QString& content,
                                 const QStringList& images) {
    // The row carries a temporary id and the local clock's time. A later "meta" event replaces
    // just the id, so createdAt stays the local time until the chat is fetched again.
    DuzeriMessage m;
    m.id = id;
    m.chatId = chat.id;
    m.userId = chat.userId;
    m.role = role;
    m.content = content;
    m.images = images;
    m.createdAt = Clock::now();
    return m;
}

}  // namespace

DuzeriStore::DuzeriStore(DuzeriService service, QObject* parent) : InternetStore(parent), service_(std::move(service)) {}

DuzeriStore::~DuzeriStore() { dropStream(); }

// Clearing stream_ is what disowns the stream: applyEvent and the end of sendMessageStreaming both
// compare against it. messages_ and the streaming flag are left alone, so callers that go idle
// must also call setStreaming.
void DuzeriStore::dropStream() {
    if (stream_) stream_->cancel();
    stream_ = nullptr;
}

// Gives -1 when the id is absent, which is normal after the list was replaced or cleared. Callers
// must test for it before indexing.
int DuzeriStore::indexOfMessage(const QString& id) const {
    for (int i = 0; i < messages_.size(); ++i)
        if (messages_[i].id == id) return i;
    return -1;
}

// The index must be valid, as nothing is checked here. Rows keep their positions, so an index
// found earlier in the same step still holds afterwards.
void DuzeriStore::replaceMessage(int index, DuzeriMessage message) {
    messages_[index] = std::move(message);
    emit messageChanged(index);
}

// Flag and id are compared together, so swapping a temporary id for the server's id emits the
// signal even though streaming stays true.
void DuzeriStore::setStreaming(bool streaming, std::optional<QString> id) {
    if (streaming_ == streaming && streamingId_ == id) return;
    streaming_ = streaming;
    streamingId_ = std::move(id);
    emit streamingChanged();
}

void DuzeriStore::setLoadingChats(bool loading) {
    if (loadingChats_ == loading) return;
    loadingChats_ = loading;
    emit loadingChatsChanged();
}

void DuzeriStore::setOpeningChat(bool opening) {
    if (openingChat_ == opening) return;
    openingChat_ = opening;
    emit openingChatChanged();
}

QCoro::Task<void> DuzeriStore::loadChats(bool force) {
    // With a list loaded at 10,000 ms, a call at 69,999 returns at once and a call at 70,000
    // fetches again, since a difference of 60,000 is no longer below the limit. An empty list is
    // fetched again whatever its age.
    if (!force && chatsLoadedAtMs_ && Clock::nowMs() - *chatsLoadedAtMs_ < kChatsCacheMs && !chats_.isEmpty()) co_return;
    QPointer<DuzeriStore> self(this);
    setLoadingChats(true);
    try {
        auto call = service_.listChats();
        QList<DuzeriChat> chats = co_await std::move(call);
        if (!self) co_return;
        // List and time stamp change together and only on success. After an exception the old list
        // stays visible and keeps its old age.
        chats_ = std::move(chats);
        chatsLoadedAtMs_ = Clock::nowMs();
        emit chatsChanged();
    } catch (const std::exception& e) {
        qCDebug(lcDuzeriStore).noquote() << "[DuzeriStore] loadChats failed: " << duzeriWhat(e);
    }
    // Reached after success and after a caught exception, so the loading flag cannot stay set
    // while the store lives.
    if (self) setLoadingChats(false);
}

QCoro::Task<std::optional<DuzeriChat>> DuzeriStore::startChat(DuzeriNewChat request) {
    QPointer<DuzeriStore> self(this);
    try {
        auto call = service_.createChat(std::move(request));
        const Json reply = co_await std::move(call);
        if (!self) co_return std::nullopt;
        // adoptStartedChat throws when the reply holds no chat. The catch below turns that into an
        // empty result, just like a failed request.
        co_return adoptStartedChat(reply);
    } catch (const std::exception& e) {
        qCDebug(lcDuzeriStore).noquote() << "[DuzeriStore] startChat failed: " << duzeriWhat(e);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DuzeriChat>> DuzeriStore::startRoleplay(QString difficulty, QString role, QString scenario) {
    QPointer<DuzeriStore> self(this);
    try {
        auto call = service_.startRoleplay(difficulty, role, scenario);
        const Json reply = co_await std::move(call);
        if (!self) co_return std::nullopt;
        co_return adoptStartedChat(reply);
    } catch (const std::exception& e) {
        qCDebug(lcDuzeriStore).noquote() << "[DuzeriStore] startRoleplay failed: " << duzeriWhat(e);
    }
    co_return std::nullopt;
}

DuzeriChat DuzeriStore::adoptStartedChat(const Json& reply) {
    const Json& chatJson = json_kit::valueAt(reply, "chat");
    // Checked before any member changes, so a bad reply leaves the open chat and its messages as
    // they were.
    if (!chatJson.is_object()) throw std::runtime_error("reply without a chat");
    const DuzeriChat chat = DuzeriChat::fromJson(chatJson);
    activeChat_ = chat;
    messages_.clear();
    const Json& first = json_kit::valueAt(reply, "first_reply");
    if (first.is_object()) {
        // The question goes in before the answer, keeping the list oldest first. A part that is
        // missing or no object is skipped, so the new chat may open with two, one or no messages.
        for (const char* key : {"user_message", "assistant_message"})
            if (json_kit::valueAt(first, key).is_object()) messages_.append(DuzeriMessage::fromJson(json_kit::valueAt(first, key)));
    }
    emit activeChatChanged();
    emit messagesChanged();
    // Started as a separate task, so the caller gets the chat without waiting for the usage
    // figures.
    startTask(QStringLiteral("tutor usage after a new chat"), refreshUsage());
    // chats_ does not contain the new chat yet. Dropping the time stamp makes the next loadChats
    // fetch a list even within the minute.
    invalidateChatsCache();
    return chat;
}

QCoro::Task<void> DuzeriStore::openChat(QString chatId) {
    QPointer<DuzeriStore> self(this);
    // Remembers the send counter to detect a send during the fetch. If it is 4 here and 5 after
    // the reply, and the open chat has the fetched id, the local messages are kept; if another
    // chat was open, the fetched list replaces them.
    const quint64 sendsBefore = sends_;
    setOpeningChat(true);
    try {
        auto call = service_.getChat(chatId);
        const Json reply = co_await std::move(call);
        if (!self) co_return;
        const DuzeriChat chat = DuzeriChat::fromJson(json_kit::asObject(json_kit::valueAt(reply, "chat")));
        QList<DuzeriMessage> list;
        for (const Json& m : json_kit::asArray(json_kit::valueAt(reply, "messages"))) {
            // Entries that are no objects are dropped, and "system" messages are filtered out
            // below to keep the promise made by messages().
            if (!m.is_object()) continue;
            DuzeriMessage message = DuzeriMessage::fromJson(m);
            if (message.role != QLatin1String("system")) list.append(std::move(message));
        }
        // A message sent in this chat while it was being fetched is newer than the fetched list:
        // replacing the list would drop the question and the reply streaming into it.
        const bool sentMeanwhile = sends_ != sendsBefore && activeChat_ && activeChat_->id == chat.id;
        activeChat_ = chat;
        emit activeChatChanged();
        if (!sentMeanwhile) {
            messages_ = std::move(list);
            emit messagesChanged();
        }
    } catch (const std::exception& e) {
        qCDebug(lcDuzeriStore).noquote() << "[DuzeriStore] openChat failed: " << duzeriWhat(e);
    }
    if (self) setOpeningChat(false);
}

void DuzeriStore::closeActiveChat() {
    dropStream();
    // Both facts are read before the reset, so that the signals at the end go out just for what
    // really changed.
    const bool hadChat = activeChat_.has_value();
    const bool hadMessages = !messages_.isEmpty();
    activeChat_.reset();
    messages_.clear();
    setStreaming(false, std::nullopt);
    if (hadChat) emit activeChatChanged();
    if (hadMessages) emit messagesChanged();
}

QCoro::Task<void> DuzeriStore::sendMessageStreaming(QString text, QStringList images, std::optional<qint64> silenceLimitMs) {
    // Blank text ends the call without a trace, even when images are given.
    if (!activeChat_ || text.trimmed().isEmpty()) co_return;
    // A copy, because the signals emitted below can run slots that change activeChat_ before the
    // request is built.
    const DuzeriChat chat = *activeChat_;
    // Tells an openChat that is waiting for its reply that its fetched list may be older than
    // messages_.
    ++sends_;
    const QString stamp = QString::number(Clock::nowMs());
    // Question and reply share one stamp and differ by prefix: a stamp of 5000 gives
    // "__tmp_user_5000" and "__tmp_asst_5000". Both start with "__tmp", which isTemporaryId tests.
    // The user id is kept in a member because applyEvent needs it when the server names the
    // message.
    tmpUserId_ = QStringLiteral("__tmp_user_") + stamp;
    const QString assistantId = QStringLiteral("__tmp_asst_") + stamp;
    messages_.append(duzeriLocalMessage(tmpUserId_, chat, QStringLiteral("user"), text, images));
    messages_.append(duzeriLocalMessage(assistantId, chat, QStringLiteral("assistant"), QString(), {}));
    // The older stream must be let go before the new reply is marked as streaming; otherwise its
    // events would still pass the sender test and land in the new placeholder.
    dropStream();
    setStreaming(true, assistantId);
    emit messagesChanged();

    // The stream arrives unstarted and is owned here. The QPointer reveals whether it was deleted
    // during the wait, in which case there is nothing left to release.
    QPointer<DuzeriReplyStream> stream(service_.streamMessage(chat.id, text, images));
    stream_ = stream;
    if (silenceLimitMs) stream->setSilenceLimit(*silenceLimitMs);
    connect(stream.data(), &DuzeriReplyStream::event, this, &DuzeriStore::applyEvent);
    QPointer<DuzeriStore> self(this);
    // The wait and both connections are set up before start(), so events or a close that come
    // right away are not missed.
    SignalWait closed(stream.data(), &DuzeriReplyStream::closed);
    bool cancelled = true;  // a stream deleted before it closed counts as cancelled
    connect(stream.data(), &DuzeriReplyStream::closed, &closed, [&cancelled](bool c) { cancelled = c; });
    stream->start();
    co_await closed;
    if (stream) stream->deleteLater();
    // A stop, a newer send or leaving the chat already put the reply state back to idle.
    if (!self || cancelled || stream_ != stream) co_return;
    // Reached when this stream is still the current one and closed by itself. Clearing the pointer
    // first means slots run by setStreaming see no current stream.
    stream_ = nullptr;
    setStreaming(false, std::nullopt);
    startTask(QStringLiteral("tutor usage after a reply"), refreshUsage());
}

void DuzeriStore::applyEvent(const DuzeriStreamEvent& event) {
    // sender() is meaningful only while a signal is being delivered, so this method must be run
    // through the connection and not called directly.
    if (sender() != stream_.data()) return;  // an ended stream's late event
    // Looked up anew for each event, since the list may have been replaced in between. With no
    // matching row, a delta or an error is dropped.
    const int index = streamingId_ ? indexOfMessage(*streamingId_) : -1;
    switch (event.kind) {
    case DuzeriStreamEvent::Kind::delta:
        if (index >= 0) replaceMessage(index, messages_[index].withAppendedText(event.text));
        return;
    case DuzeriStreamEvent::Kind::meta: {
        if (event.userMessageId) {
            const int user = indexOfMessage(tmpUserId_);
            if (user >= 0) {
                DuzeriMessage copy = messages_[user];
                copy.id = *event.userMessageId;
                replaceMessage(user, std::move(copy));
            }
        }
        // The row gets its new id first, then streamingId_ follows. Without the second step the
        // next delta would search for the temporary id, find no row and be lost.
        if (event.assistantMessageId && index >= 0) {
            DuzeriMessage copy = messages_[index];
            copy.id = *event.assistantMessageId;
            replaceMessage(index, std::move(copy));
            setStreaming(true, *event.assistantMessageId);
        }
        return;
    }
    case DuzeriStreamEvent::Kind::error: {
        if (index < 0) return;
        DuzeriMessage copy = messages_[index];
        const QString warning = QStringLiteral("⚠️ ") + event.text;
        // Text received so far is kept: "Hi" with the error "timeout" becomes "Hi", a blank line
        // and the warning, while an empty reply becomes the warning alone. The streaming flag
        // stays set until the stream closes.
        copy.content = copy.content.isEmpty() ? warning : copy.content + QStringLiteral("\n\n") + warning;
        replaceMessage(index, std::move(copy));
        return;
    }
    case DuzeriStreamEvent::Kind::done:
        return;  // the end of the stream ends the reply
    }
}

// The sendMessageStreaming call still waiting on this stream sees that it is no longer current and
// leaves the state alone.
void DuzeriStore::abortStreaming() {
    dropStream();
    setStreaming(false, std::nullopt);
}

QCoro::Task<void> DuzeriStore::refreshUsage() {
    QPointer<DuzeriStore> self(this);
    try {
        auto call = service_.getUsage();
        const DuzeriUsage usage = co_await std::move(call);
        if (!self) co_return;
        // Replaced on success only; after an exception the last known usage stays on show.
        usage_ = usage;
        emit usageChanged();
    } catch (const std::exception& e) {
        qCDebug(lcDuzeriStore).noquote() << "[DuzeriStore] refreshUsage failed: " << duzeriWhat(e);
    }
}

QCoro::Task<void> DuzeriStore::loadQuickPrompts() {
    QPointer<DuzeriStore> self(this);
    // No catch here, unlike in loadMemory: an exception travels to whoever awaits this task.
    auto call = service_.getQuickPrompts();
    DuzeriQuickPrompts prompts = co_await std::move(call);
    if (!self) co_return;
    quickPrompts_ = std::move(prompts);
    emit quickPromptsChanged();
}

QCoro::Task<void> DuzeriStore::loadMemory() {
    QPointer<DuzeriStore> self(this);
    try {
        auto call = service_.getMemory();
        DuzeriMemory memory = co_await std::move(call);
        if (!self) co_return;
        memory_ = std::move(memory);
        emit memoryChanged();
    } catch (const std::exception& e) {
        qCDebug(lcDuzeriStore).noquote() << "[DuzeriStore] loadMemory failed: " << duzeriWhat(e);
    }
}

QCoro::Task<bool> DuzeriStore::updateMemory(std::optional<QString> notes, std::optional<DuzeriPreferences> preferences) {
    QPointer<DuzeriStore> self(this);
    // An exception also reaches the caller, with memory_ unchanged.
    auto call = service_.updateMemory(std::move(notes), std::move(preferences));
    std::optional<DuzeriMemory> memory = co_await std::move(call);
    // A refused save keeps what the student sees: an empty memory is not what the server holds.
    if (!self || !memory) co_return false;
    memory_ = std::move(*memory);
    emit memoryChanged();
    co_return true;
}

QCoro::Task<void> DuzeriStore::loadSnippets() {
    QPointer<DuzeriStore> self(this);
    auto call = service_.listSnippets();
    QList<DuzeriMessage> snippets = co_await std::move(call);
    if (!self) co_return;
    snippets_ = std::move(snippets);
    emit snippetsChanged();
}

QCoro::Task<bool> DuzeriStore::toggleSnippet(QString messageId, bool save) {
    QPointer<DuzeriStore> self(this);
    auto call = service_.toggleSnippet(messageId, save);
    const bool saved = co_await std::move(call);
    // The server's answer is still returned when the store is gone; only the local marking is
    // skipped.
    if (!self) co_return saved;
    // Searched after the wait, because the chat may have been closed or changed meanwhile. The row
    // takes the state the server reported, not the one requested. snippets_ is not touched, so the
    // saved list changes at the next loadSnippets.
    const int index = indexOfMessage(messageId);
    if (index >= 0) {
        DuzeriMessage copy = messages_[index];
        copy.savedSnippet = saved;
        copy.snippetSavedAt = saved ? std::optional<QDateTime>(Clock::now()) : std::nullopt;
        replaceMessage(index, std::move(copy));
    }
    co_return saved;
}

QCoro::Task<bool> DuzeriStore::deleteChat(QString chatId) {
    QPointer<DuzeriStore> self(this);
    auto call = service_.deleteChat(chatId);
    const bool deleted = co_await std::move(call);
    // False therefore also covers a store destroyed during the call, even if the server did remove
    // the chat.
    if (!self || !deleted) co_return false;
    const qsizetype before = chats_.size();
    chats_.removeIf([&chatId](const DuzeriChat& c) { return c.id == chatId; });
    if (chats_.size() != before) emit chatsChanged();
    // The remaining list is still shown, but the next loadChats fetches instead of reusing it.
    invalidateChatsCache();
    co_return true;
}

QCoro::Task<bool> DuzeriStore::patchChat(QString chatId, std::optional<bool> archived, std::optional<bool> pinned,
                                         std::optional<QString> title) {
    QPointer<DuzeriStore> self(this);
    auto call = service_.patchChat(chatId, archived, pinned, title);
    const bool ok = co_await std::move(call);
    // Done for a refusal too. chats_ is not edited here, so a new title or pin shows once
    // loadChats has run again.
    if (self) invalidateChatsCache();
    co_return ok;
}

QCoro::Task<std::optional<DuzeriChat>> DuzeriStore::findOrCreateMcqChat(std::optional<QString> examId, QString questionId,
                                                                        std::optional<QString> userExamId) {
    QPointer<DuzeriStore> self(this);
    try {
        auto list = service_.listChats(QStringLiteral("mcq"));
        const QList<DuzeriChat> chats = co_await std::move(list);
        if (!self) co_return std::nullopt;
        for (const DuzeriChat& chat : chats) {
            // The first match in the server's order wins; chats on other questions are passed
            // over.
            if (chat.contextQuestionId != questionId) continue;
            auto open = openChat(chat.id);
            // The chat is opened before it is returned. The loop variable stays valid across this
            // wait because the list lives in the coroutine's frame, and no member is used
            // afterwards.
            co_await std::move(open);
            co_return chat;
        }
        DuzeriNewChat request;
        request.contextKind = QStringLiteral("mcq");
        request.questionId = questionId;
        request.examId = examId;
        request.userExamId = userExamId;
        // No wait lies between the check of the store above and this call, so the store still
        // exists here. startChat catches its own failures and yields nothing.
        auto start = startChat(std::move(request));
        co_return co_await std::move(start);
    } catch (const std::exception& e) {
        qCDebug(lcDuzeriStore).noquote() << "[DuzeriStore] findOrCreateMcqChat failed: " << duzeriWhat(e);
    }
    co_return std::nullopt;
}

void DuzeriStore::clearAll() {
    // Comes first so that a running reply is let go before the rest is emptied.
    closeActiveChat();
    chats_.clear();
    snippets_.clear();
    // Without this reset the old time stamp would outlive the list it belongs to.
    chatsLoadedAtMs_.reset();
    usage_ = DuzeriUsage::empty();
    memory_ = DuzeriMemory::empty();
    quickPrompts_ = DuzeriQuickPrompts{};
    // The signals wait until the fields above are reset, so a slot that reads several of them does
    // not find a mix of old and empty values.
    emit chatsChanged();
    emit snippetsChanged();
    emit usageChanged();
    emit memoryChanged();
    emit quickPromptsChanged();
}
