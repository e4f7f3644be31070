/*
 * Turns typing in the compose and reply fields into delayed server look-ups, one for user handles
 * and one for similar threads, and holds the results for the screen. A change handler stores the
 * text and restarts a single-shot timer; the timeout starts a coroutine that fetches headers,
 * queries the API, replaces the stored list and emits changed. Closing sets a flag that is never
 * reset, and both handlers and coroutines test it.
 */
#include "app/modules/discussion/store/discussion_compose_assist.h"

#include <QPointer>

#include "app/core/task_starter.h"
#include "app/modules/discussion/store/discussion_compose_rules.h"

namespace {

// A missing key, a value that is not an array or a reply that is not an object all give an empty
// list, and entries that are not objects are dropped. The contains check must come before the
// lookup, since the const operator[] may not be asked for an absent key.
QList<Json> objectsAt(const Json& data, const char* key) {
    QList<Json> out;
    if (!data.is_object() || !data.contains(key) || !data[key].is_array()) return out;
    for (const Json& item : data[key])
        if (item.is_object()) out.append(item);
    return out;
}

}  // namespace

DiscussionComposeAssist::DiscussionComposeAssist(Dependencies deps, QObject* parent)
    : QObject(parent), deps_(std::move(deps)), api_(deps_.client) {
    mentionTimer_.setSingleShot(true);
    mentionTimer_.setInterval(kMentionDelayMs);
    similarTimer_.setSingleShot(true);
    similarTimer_.setInterval(kSimilarDelayMs);
    // The pending text is read when the timer fires, not when it is started, so after a burst of
    // typing only the latest query is sent.
    connect(&mentionTimer_, &QTimer::timeout, this, [this] { startTask(QStringLiteral("discussion mentions"), fetchMentions(pendingMention_)); });
    connect(&similarTimer_, &QTimer::timeout, this, [this] { startTask(QStringLiteral("discussion similar"), fetchSimilar(pendingSimilar_)); });
}

void DiscussionComposeAssist::onFieldChanged(const QString& target, const QString& text, int caret) {
    if (closed_) return;
    const auto token = discussion_compose::mentionTokenAt(text, caret);
    // A lone "@" yields a token with an empty query, which starts no look-up and clears the
    // suggestions just as having no token does.
    if (token && !token->query.isEmpty()) {
        target_ = target;
        pendingMention_ = token->query;
        mentionTimer_.start();  // restarts: one pending look-up at most
        return;
    }
    // A look-up already scheduled still runs: the typing that scheduled it was real.
    if (!suggestions_.isEmpty()) {
        suggestions_.clear();
        target_.clear();
        emit changed();
    }
}

void DiscussionComposeAssist::onComposeTextChanged(const QString& text) {
    if (closed_) return;
    // Stopping first cancels a scheduled look-up when the text has become too short. With a
    // minimum of 12, twelve characters after trimming schedule one, while eleven clear the matches
    // on show.
    similarTimer_.stop();
    const QString trimmed = text.trimmed();
    if (trimmed.size() >= kSimilarMinLength) {
        pendingSimilar_ = trimmed;
        similarTimer_.start();
        return;
    }
    if (!similar_.isEmpty()) {
        similar_.clear();
        emit changed();
    }
}

// The field itself is not changed here: the caller has to put the returned text and caret into it.
// On either empty result the suggestions stay as they were and no signal goes out.
std::optional<std::pair<QString, int>> DiscussionComposeAssist::pickMention(const Json& user, const QString& text, int caret) {
    const QString handle = user.is_object() && user.contains("username") && user["username"].is_string()
                               ? QString::fromStdString(user["username"].get<std::string>())
                               : QString();
    if (handle.isEmpty()) return std::nullopt;
    auto out = discussion_compose::insertMention(text, caret, handle);
    if (!out) return std::nullopt;
    suggestions_.clear();
    target_.clear();
    emit changed();
    return out;
}

void DiscussionComposeAssist::dismissSimilar() {
    if (similar_.isEmpty()) return;
    similar_.clear();
    emit changed();
}

void DiscussionComposeAssist::toggleLabel(const QString& key) {
    label_ = label_ == key ? QString() : key;
    emit changed();
}

// Stopping the timers covers look-ups not yet started; the flag covers those already waiting for
// headers or a reply.
void DiscussionComposeAssist::close() {
    closed_ = true;
    mentionTimer_.stop();
    similarTimer_.stop();
}

QCoro::Task<void> DiscussionComposeAssist::fetchMentions(QString query) {
    QPointer<DiscussionComposeAssist> self(this);
    try {
        HttpHeaders h;
        if (deps_.headers) {
            auto headersTask = deps_.headers();
            h = co_await std::move(headersTask);
        }
        // The pointer is tested before closed_ because closed_ is a member and must not be read
        // once the object is gone.
        if (!self || closed_) co_return;
        auto call = api_.searchUsers(query, h);
        const DiscussionReply r = co_await std::move(call);
        // A 200 reply without usable items still goes through and empties the list, whereas any
        // other status leaves the shown suggestions alone.
        if (!self || closed_ || r.status != 200) co_return;
        // Replies are taken as they arrive, whichever query they answer.
        suggestions_ = objectsAt(r.data(), "items");
        emit changed();
    } catch (const std::exception&) {
        // A failed look-up leaves what is shown.
    }
}

QCoro::Task<void> DiscussionComposeAssist::fetchSimilar(QString text) {
    QPointer<DiscussionComposeAssist> self(this);
    try {
        HttpHeaders h;
        if (deps_.headers) {
            auto headersTask = deps_.headers();
            h = co_await std::move(headersTask);
        }
        if (!self || closed_) co_return;
        // The question id is asked for after the headers arrive, so it is the one known at sending
        // time; without a provider an empty id is passed.
        auto call = api_.similar(text, deps_.questionId ? deps_.questionId() : QString(), h);
        const DiscussionReply r = co_await std::move(call);
        if (!self || closed_ || r.status < 200 || r.status > 299) co_return;
        similar_ = objectsAt(r.data(), "matches");
        emit changed();
    } catch (const std::exception&) {
        // A failed look-up leaves what is shown.
    }
}
