#pragma once
#include <QHash>
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <functional>

// Keeps the bookmarks a student toggles on a solution screen in step with the server. The new
// state shows at once; the request goes out after a short pause, so quick toggles settle into
// one request (none when they end where the server already is), and never two at a time for one
// question: toggles made while a request runs are sent, once, when it has answered.
//
// A toggle made offline stays on screen as pending and is sent when the connection comes back
// (`retryPending`) or with the next toggle made online, whichever comes first; a toggle the
// server refused goes back to the server's state.
class BookmarkSync : public QObject {
    Q_OBJECT
public:
    enum class Sent { taken, offline, refused };
    // Sends one state for one question.
    using Sender = std::function<QCoro::Task<Sent>(QString questionId, bool bookmarked)>;

    static constexpr int kSettleMs = 400;

    explicit BookmarkSync(Sender sender, QObject* parent = nullptr);

    // The state the server has for a question the screen knows (the bundle's state at start).
    void seed(const QString& questionId, bool bookmarked);
    // Flips the shown state of a question; the new shown state.
    bool toggle(const QString& questionId);
    // The state shown for a question.
    bool shown(const QString& questionId) const;
    // Sends, once each, the toggles left pending while offline (the connection is back).
    void retryPending();
    // Sends at once the toggles still in their settle pause, without waiting for the answers:
    // the screen is closing, and a toggle made just before Back must still reach the server.
    void sendWaitingNow();
    // Whether the shown state has not reached the server yet because the app was offline.
    bool pending(const QString& questionId) const;
    // Requests sent so far (tests).
    int requestsSent() const { return sent_; }

signals:
    // The shown or pending state of a question changed.
    void changed(const QString& questionId, bool bookmarked, bool pending);
    // The server refused a toggle; the question shows the server's state again.
    void refused(const QString& questionId);

private:
    struct Entry {
        bool confirmed = false;
        bool shown = false;
        bool inFlight = false;
        bool waiting = false;
        bool offline = false;
    };
    void schedule(const QString& questionId);
    QCoro::Task<void> send(QString questionId);
    void flushOffline(const QString& except);

    Sender sender_;
    QHash<QString, Entry> entries_;
    int sent_ = 0;
};
