/*
 * Owns the socket connection of the signed-in user and turns what arrives on it into Qt signals,
 * desktop toasts and engagement reports. connectAndRegister builds client_, and onConnected then
 * registers the user and joins the rooms in joined_, which outlives any single client. Incoming
 * events enter through onEvent: pushes must pass admitPush, while decoded discussion events must
 * pass admitDiscussionEvent. clientSerial_ ties a push to the client that delivered it, so that
 * pushTapped acknowledges it only there.
 */
#include "app/services/socket/in_app_push_socket_service.h"

#include <QTimer>

#include "app/core/task_starter.h"
#include "app/helpers/clock.h"
#include "app/services/notifications/notification_engagement_service.h"
#include "app/services/socket/socket_log.h"
#include "app/services/storage/preferences.h"

using namespace json_kit;

InAppPushSocketService::InAppPushSocketService(Dependencies deps, QObject* parent) : QObject(parent), deps_(std::move(deps)) {
    // Registering both types lets queued signal connections copy them as arguments.
    qRegisterMetaType<DiscussionLiveEvent>();
    qRegisterMetaType<InAppPushMessage>();
}

// Reads only the second dot-separated part. A "key" claim of "42:abc" gives "42", and one without
// a colon is passed over in favour of the id claims. A key of ":abc" gives an empty string rather
// than nullopt, so callers must test for both.
std::optional<QString> InAppPushSocketService::userIdFromJwt(const QString& token) {
    if (token.isEmpty()) return std::nullopt;
    const QStringList parts = token.split(QLatin1Char('.'));
    if (parts.size() < 2) return std::nullopt;
    QByteArray payload = parts[1].toLatin1();
    // JWTs use the URL-safe alphabet without padding. The characters are mapped back and "=" is
    // added up to a multiple of four, so 10 characters become 12.
    payload.replace('-', '+').replace('_', '/');
    while (payload.size() % 4 != 0) payload.append('=');
    // The abort flag makes a stray character fail the decoding; by default Qt would skip it and
    // return altered bytes.
    const auto decoded = QByteArray::fromBase64Encoding(payload, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    const Json claims = parse(*decoded);
    if (!claims.is_object()) return std::nullopt;
    const QString key = textForm(valueAt(claims, "key"));
    if (key.contains(QLatin1Char(':'))) return key.section(QLatin1Char(':'), 0, 0);
    for (const char* name : {"_id", "id", "userId", "user_id"}) {
        const QString id = textForm(valueAt(claims, name));
        if (!id.isEmpty()) return id;
    }
    return std::nullopt;
}

std::optional<QString> InAppPushSocketService::readUserId() const {
    Preferences& prefs = deps_.preferences ? *deps_.preferences : Preferences::instance();
    std::optional<QString> stored = prefs.getString(QStringLiteral("user_id"));
    // "userId" is consulted only when "user_id" is absent. A "user_id" that is present but empty
    // leads straight to the token instead.
    if (!prefs.contains(QStringLiteral("user_id"))) stored = prefs.getString(QStringLiteral("userId"));
    if (stored && !stored->isEmpty()) return stored;
    return userIdFromJwt(prefs.getString(QStringLiteral("token")).value_or(QString()));
}

// The first non-empty value in the listed order wins. An empty result does not prevent connecting:
// the query item is then left out.
QString InAppPushSocketService::readAuthToken() const {
    Preferences& prefs = deps_.preferences ? *deps_.preferences : Preferences::instance();
    for (const char* key : {"token", "Authorization", "authorization", "auth_token", "jwt"}) {
        const QString value = prefs.getString(QLatin1String(key)).value_or(QString());
        if (!value.isEmpty()) return value;
    }
    return {};
}

void InAppPushSocketService::dropClient() {
    if (!client_) return;
    SocketIoClient* old = client_;
    // The order matters: client_ is cleared and the old client's signals are cut before it is
    // stopped, so nothing it does while closing reaches this service. deleteLater lets a call made
    // from one of the client's own signals return before the object goes.
    client_ = nullptr;
    old->disconnect(this);
    old->stop();
    old->deleteLater();
    emit connectedChanged(false);
}

void InAppPushSocketService::connectAndRegister() {
    const std::optional<QString> userId = readUserId();
    if (!userId || userId->isEmpty()) return;
    const QString endpoint = deps_.endpoint.trimmed();
    if (endpoint.isEmpty()) return;
    // Only a live connection of the same user is kept. A client still waiting to reconnect is
    // replaced, which starts a try at once with a freshly read token and a new backoff.
    if (client_ && socketUserId_ == *userId && client_->isConnected()) return;
    dropClient();
    socketUserId_ = *userId;

    // Works on a copy, so a token added for one client does not stay in deps_ for the next.
    SocketIoClient::Options options = deps_.clientOptions;
    const QString token = readAuthToken();
    if (!token.isEmpty()) options.query.addQueryItem(QStringLiteral("Authorization"), token);
    client_ = new SocketIoClient(QUrl(endpoint), options, this);
    // The number changes per client, not per reconnection, so a push can still be acknowledged
    // after its client lost the link and got it back.
    ++clientSerial_;
    const QString uid = *userId;
    connect(client_, &SocketIoClient::connected, this, [this, uid] { onConnected(uid); });
    connect(client_, &SocketIoClient::event, this, &InAppPushSocketService::onEvent);
    connect(client_, &SocketIoClient::disconnected, this, [this](const QString& reason) {
        qCDebug(lcSocket).noquote() << "[in-app push socket] disconnected: " + reason;
        // client_ stays set, because the client goes on reconnecting by itself.
        emit connectedChanged(false);
    });
    connect(client_, &SocketIoClient::connectError, this, [](const QString& error) {
        qCDebug(lcSocket).noquote() << "[in-app push socket] connect_error: " + error;
    });
    client_->start();
}

void InAppPushSocketService::disconnectForSignOut() {
    if (client_) qCDebug(lcSocket) << "[in-app push socket] closed at sign-out";
    dropClient();
    // connectedBefore_ is not reset, so the first connect after the next sign-in also emits
    // reconnected.
    socketUserId_.clear();
}

void InAppPushSocketService::onConnected(const QString& userId) {
    qCDebug(lcSocket).noquote() << "[in-app push socket] connected as " + userId + " (windows)";
    // Runs on each connect of the client, since emitEvent queues nothing while the link is down.
    client_->emitEvent(QStringLiteral("register_user"), Json{{"user_id", userId.toStdString()}, {"platform", "windows"}});
    for (const QString& id : std::as_const(joined_))
        client_->emitEvent(QStringLiteral("join_discussion"), Json{{"question_id", id.toStdString()}});
    // Read before it is set, so the very first connect yields false. The signal is posted to the
    // event loop and therefore follows connectedChanged(true).
    const bool again = connectedBefore_;
    connectedBefore_ = true;
    emit connectedChanged(true);
    if (again) QTimer::singleShot(0, this, [this] { emit reconnected(); });
}

void InAppPushSocketService::onEvent(const QString& name, const Json& args) {
    const Json payload = args.empty() ? Json() : args[0];
    if (name == QLatin1String("register_user_ack")) {
        const Json& rooms = payload.is_object() ? valueAt(payload, "rooms") : payload;
        qCDebug(lcSocket).noquote() << "[in-app push socket] registered in rooms: " + (rooms.is_null() ? QStringLiteral("null") : textForm(rooms));
    } else if (name == QLatin1String("join_discussion_ack")) {
        // The answer is only logged. A denied room stays in joined_ and is requested again at the
        // next connect.
        if (!payload.is_object()) return;
        const QString room = textForm(valueAt(payload, "room"));
        if (textForm(valueAt(payload, "mode")) == QLatin1String("read_only_unauth"))
            qCDebug(lcSocket).noquote() << "[in-app push socket] join_discussion_ack UNAUTH fallback: room=" + room + " warning=" + textForm(valueAt(payload, "warning"));
        else if (valueAt(payload, "ok") == Json(true))
            qCDebug(lcSocket).noquote() << "[in-app push socket] join_discussion_ack ok: room=" + room;
        else
            qCDebug(lcSocket).noquote() << "[in-app push socket] join_discussion_ack denied: " + textForm(valueAt(payload, "error"));
    } else if (name == QLatin1String("inapp_push")) {
        // A card or a notification that cannot be shown costs that push only: the connection
        // and the pushes after it go on.
        try {
            onInAppPush(payload);
        } catch (const std::exception& e) {
            // A C++ exception carries no stack trace: the line names the failure alone.
            qCDebug(lcSocket).noquote() << "[in-app push socket] render failed: " + QString::fromUtf8(e.what());
        }
    } else {
        republishDiscussionEvent(name, payload);
    }
}

void InAppPushSocketService::republishDiscussionEvent(const QString& name, const Json& payload) {
    try {
        const auto event = discussion_events::decode(name, payload);
        // Decoding comes first, so events that decode to nothing use none of the allowance.
        if (!event || !admitDiscussionEvent()) return;
        // Listeners run after this handler has returned, never inside it.
        const DiscussionLiveEvent copy = *event;
        QTimer::singleShot(0, this, [this, copy] { emit discussionEvent(copy); });
    } catch (const std::exception& e) {
        const bool postEvent = discussion_events::isPostEvent(name);
        qCDebug(lcSocket).noquote() << (postEvent ? "[discussion live] emit failed: " : "[discussion live] meta emit failed: ") +
                                           QString::fromUtf8(e.what());
    }
}

// Counts in windows that open with the first event after the last one expired. With a limit of 100
// and a window opened at 5000 ms, event 101 is refused, and an event at 6000 ms opens a new
// window.
bool InAppPushSocketService::admitDiscussionEvent() {
    const qint64 now = Clock::nowMs();
    // A clock set back also opens a new window; otherwise the old count would last until the clock
    // caught up.
    if (now - discussionWindowStartMs_ >= 1000 || now < discussionWindowStartMs_) {
        discussionWindowStartMs_ = now;
        discussionEventsInWindow_ = 0;
    }
    if (++discussionEventsInWindow_ <= kMaxDiscussionEventsPerSecond) return true;
    // One timer serves all drops until it fires: a first drop at 5400 ms gives a single
    // reconnected at about 6400 ms.
    if (!catchUpPending_) {
        catchUpPending_ = true;
        qCWarning(lcSocket).noquote() << "more than" << kMaxDiscussionEventsPerSecond
                                      << "discussion events this second: the rest are dropped and the threads read again";
        Clock::singleShot(1000, this, [this] {
            // Cleared before the signal, so a drop that happens while listeners run can arm the
            // next catch-up.
            catchUpPending_ = false;
            emit reconnected();
        });
    }
    return false;
}

void InAppPushSocketService::onInAppPush(const Json& payload) {
    // The type check stands first, so a payload that is not an object does not count against the
    // limit.
    if (!payload.is_object() || !admitPush()) return;
    InAppPushMessage push = InAppPushMessage::fromJson(payload);
    // Set after parsing, so the number is this service's own whatever the payload held.
    push.deliveredOn = clientSerial_;
    // The card only offers the link: nothing navigates until the student taps it.
    emit inAppPush(push);
    // Without the callback the window counts as active, and no toast is shown.
    const bool foreground = deps_.inForeground ? deps_.inForeground() : true;
    if (!foreground && deps_.showDesktopToast && !(push.title.isEmpty() && push.body.isEmpty()))
        deps_.showDesktopToast(++toastCounter_, push);
    if (!push.queueItemId.isEmpty() && deps_.engagement) {
        // The guarded pointer turns null if the service is destroyed before the task runs, and the
        // task then ends without a request.
        QPointer<NotificationEngagementService> engagement = deps_.engagement;
        const QString id = push.queueItemId;
        startTask(QStringLiteral("trackOpen"), [engagement, id]() -> QCoro::Task<void> {
            if (!engagement) co_return;
            auto task = engagement->trackOpen(id);
            co_await std::move(task);
        });
    }
}

bool InAppPushSocketService::admitPush() {
    const qint64 now = Clock::nowMs();
    if (now - pushWindowStartMs_ >= 60'000 || now < pushWindowStartMs_) {
        pushWindowStartMs_ = now;
        pushesInWindow_ = 0;
    }
    if (pushesInWindow_ >= kMaxPushesPerMinute) {
        // With a limit of 10, the 11th push finds the count at 10, logs the warning and raises it
        // to 11; later ones in that window are refused silently.
        if (pushesInWindow_++ == kMaxPushesPerMinute)
            qCWarning(lcSocket) << "[in-app push socket] more than" << kMaxPushesPerMinute << "pushes this minute: the rest are not shown";
        return false;
    }
    ++pushesInWindow_;
    return true;
}

// The click is reported whatever the connection state. The acknowledgement is lost if the link is
// down at that moment, because nothing is queued.
void InAppPushSocketService::pushTapped(const InAppPushMessage& push) {
    if (push.queueItemId.isEmpty()) return;
    if (deps_.engagement) {
        QPointer<NotificationEngagementService> engagement = deps_.engagement;
        const QString id = push.queueItemId;
        startTask(QStringLiteral("trackClick"), [engagement, id]() -> QCoro::Task<void> {
            if (!engagement) co_return;
            auto task = engagement->trackClick(id);
            co_await std::move(task);
        });
    }
    if (client_ && push.deliveredOn == clientSerial_)
        client_->emitEvent(QStringLiteral("inapp_push_ack"), Json{{"queue_item_id", push.queueItemId.toStdString()}});
}

bool InAppPushSocketService::joinDiscussion(const QString& questionId) {
    if (questionId.isEmpty()) return false;
    // Remembered before sending, so a room asked for while offline is joined by onConnected.
    // Repeated calls keep one entry but send the request again.
    if (!joined_.contains(questionId)) joined_.append(questionId);
    return client_ && client_->emitEvent(QStringLiteral("join_discussion"), Json{{"question_id", questionId.toStdString()}});
}

void InAppPushSocketService::leaveDiscussion(const QString& questionId) {
    if (questionId.isEmpty()) return;
    // Removed even when offline, so the next connect does not join the room again.
    joined_.removeAll(questionId);
    if (client_) client_->emitEvent(QStringLiteral("leave_discussion"), Json{{"question_id", questionId.toStdString()}});
}
