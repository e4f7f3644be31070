#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <QCoroTask>
#include <functional>

class HomeStore;

// Signs the student out of this device (or of every device): tells the server, then removes
// everything of the account that the next student on this computer could read: the per-user
// boxes and notes.db rows (AccountHold: unsent writes and attempts in progress are held under
// the student's id, the rest cleared), the sign-in secrets, the response cache, the CDN copies
// of papers, the PDF cache, the warm-up stamps and every preference; last, the databases' logs
// are folded and emptied, so no deleted row can be read from the files (SqlitePrivacy). Writes still waiting in the
// offline queue stay under their owner's id and are only replayed when that owner signs in
// again. The in-memory stores forget the student when the token goes (their own hooks).
class APP_EXPORT SignOutService : public QObject {
    Q_OBJECT
public:
    // The local clean-up steps, in order; replaceable so that tests can watch them.
    struct Cleanup {
        // Gets the leaving student's "user_id" (read before anything is cleared).
        std::function<void(const QString& ownerId)> accountData;
        std::function<QCoro::Task<void>()> secrets;
        std::function<QCoro::Task<void>()> bootstrapState;
        std::function<void()> responseCache;
        std::function<QCoro::Task<void>()> paperCopies;
        std::function<QCoro::Task<void>()> pdfCache;
        std::function<void()> preferences;
        // Last: what the steps before deleted is folded out of the databases' logs.
        std::function<void()> databaseLogs;
        static Cleanup standard();
    };

    explicit SignOutService(HomeStore& home, Cleanup cleanup = Cleanup::standard(), QObject* parent = nullptr);

    // How long the all-devices request may take before this device signs out anyway.
    static constexpr qint64 kAllDevicesLimitMs = 10'000;

    // Whether a sign-out runs now.
    bool isRunning() const { return running_; }
    // Runs the sign-out; answers false at once when one is already running (a second click
    // sends nothing). Server errors never stop the local clean-up.
    QCoro::Task<bool> signOut(bool allDevices);

signals:
    void runningChanged(bool running);

private:
    QCoro::Task<void> signOutAllDevices();
    QCoro::Task<void> clearLocalState(QString ownerId);
    void setRunning(bool running);

    HomeStore& home_;
    Cleanup cleanup_;
    bool running_ = false;
};
