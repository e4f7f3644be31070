#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/services/socket/discussion_live_event.h"
#include "app/services/socket/socket_io_client.h"

class Preferences;
class NotificationEngagementService;

// The app's one push connection: the student's registration for in-app pushes and the rooms of
// the discussion threads that are open. Sign-in opens it, signing out closes it, and the client
// reconnects by itself after a loss, registering and re-joining every room each time.
class APP_EXPORT InAppPushSocketService : public QObject {
    Q_OBJECT
public:
    struct Dependencies {
        Preferences* preferences = nullptr;           // user id and sign-in token (not owned)
        QString endpoint;                             // scheme, host and port; empty switches it off
        NotificationEngagementService* engagement = nullptr;
        std::function<bool()> inForeground;           // whether the window is the active one
        // Shows a desktop notification while the window is in the background (id, message).
        std::function<void(int, const InAppPushMessage&)> showDesktopToast;
        SocketIoClient::Options clientOptions;        // reconnection settings (tests shorten them)
    };

    explicit InAppPushSocketService(Dependencies deps, QObject* parent = nullptr);

    // Opens the connection for the signed-in user, unless it already serves that user.
    void connectAndRegister();
    // Closes the connection at sign-out: left open, it would go on delivering the pushes and
    // discussion events of the student who left, on a desktop the next student may use. The
    // rooms to join are kept for the next sign-in.
    void disconnectForSignOut();
    // Remembers the room and joins it now when connected (true) or at the next connect (false).
    bool joinDiscussion(const QString& questionId);
    void leaveDiscussion(const QString& questionId);
    // The student tapped the card of a push: the click is reported and acknowledged on the
    // connection that delivered it; a push of a connection since closed or replaced (another
    // student's, or before a sign-out) is not acknowledged on the new one.
    void pushTapped(const InAppPushMessage& push);

    // How many in-app pushes a minute are shown (and their opening reported). Each builds a
    // card that stays some seconds and the newest replaces it, so more are never read: a flood
    // past it is dropped here, before any card is built or any request made.
    static constexpr int kMaxPushesPerMinute = 10;
    // How many discussion events a second reach the open threads. A flood past it is dropped
    // and, a second later, answered by one `reconnected`, so the threads read again what they
    // missed instead of redrawing for every event.
    static constexpr int kMaxDiscussionEventsPerSecond = 100;

    bool isConnected() const { return client_ && client_->isConnected(); }
    QString socketUserId() const { return socketUserId_; }
    QStringList joinedQuestionIds() const { return joined_; }

    // The user id named by a sign-in token's payload ("key" before its first ":", else "_id",
    // "id", "userId", "user_id"); the signature is not checked: the value only names the user
    // on the socket, and the server binds rooms to the verified token.
    static std::optional<QString> userIdFromJwt(const QString& token);

signals:
    void discussionEvent(const DiscussionLiveEvent& event);
    // Every connect after the first, and after a flood of discussion events was cut short:
    // events may have been missed.
    void reconnected();
    // An in-app push to show as a card (taps come back through `pushTapped`).
    void inAppPush(const InAppPushMessage& push);
    void connectedChanged(bool connected);

private:
    std::optional<QString> readUserId() const;
    QString readAuthToken() const;
    void onConnected(const QString& userId);
    void onEvent(const QString& name, const Json& args);
    void republishDiscussionEvent(const QString& name, const Json& payload);
    void onInAppPush(const Json& payload);
    void dropClient();
    // Whether one more push may be shown in the current minute.
    bool admitPush();
    // Whether one more discussion event may pass in the current second.
    bool admitDiscussionEvent();

    Dependencies deps_;
    QPointer<SocketIoClient> client_;
    QString socketUserId_;
    QStringList joined_;
    bool connectedBefore_ = false;
    int toastCounter_ = 0;
    quint64 clientSerial_ = 0;  // counts the connections made, naming the one in `client_`
    qint64 pushWindowStartMs_ = 0;
    qint64 discussionWindowStartMs_ = 0;
    int discussionEventsInWindow_ = 0;
    bool catchUpPending_ = false;
    int pushesInWindow_ = 0;
};
