#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QObject>
#include <QTimer>

class HttpTransport;

// The number of unread items in the student's discussion inbox, polled once a minute from the
// first `start` (the dashboard opening after sign-in). Every poll reads the token of whoever is
// signed in now, so an account switch never polls with the previous account's token; while
// nobody is signed in nothing is sent and the count is 0.
class APP_EXPORT DiscussionUnreadService : public QObject {
    Q_OBJECT
    Q_PROPERTY(int inboxUnread READ inboxUnread NOTIFY inboxUnreadChanged)
public:
    // One per app scope (the shell's platform services make it).
    explicit DiscussionUnreadService(QObject* parent = nullptr);
    static constexpr int kPollMs = 60'000;
    static constexpr qint64 kTimeoutMs = 10'000;

    void start();
    // Stops polling and forgets the count (sign-out).
    void stop();
    QCoro::Task<void> refresh();
    int inboxUnread() const { return unread_; }
    bool started() const { return timer_.isActive(); }
    void setClientForTests(HttpTransport* client) { client_ = client; }

signals:
    void inboxUnreadChanged(int count);

private:
    void publish(int count);

    QTimer timer_;
    int unread_ = 0;
    HttpTransport* client_ = nullptr;
};
