#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

class Preferences;

struct APP_EXPORT MockClaimResult {
    bool ok = false;                           // this device holds the claim
    std::optional<QString> activeDeviceLabel;  // the device that holds it
    std::optional<QString> reason;             // why the claim failed
    // Another device holds the mock.
    bool conflict() const { return !ok && reason == QStringLiteral("attempt_in_progress_elsewhere"); }
};

// Claims a mock for this device and, when another device holds it, lets the student move the
// attempt here ("transfer"). Failure reasons: "no_session" (no token or device id: nothing is
// sent), "attempt_in_progress_elsewhere", "http_<status>", "network". Never throws.
class APP_EXPORT MockExamClaimService {
public:
    // `applicationName` is the platform's application name for the device label (empty: none).
    MockExamClaimService(Preferences& preferences, std::function<QString()> applicationName)
        : preferences_(preferences), applicationName_(std::move(applicationName)) {}

    static constexpr qint64 kClaimLimitMs = 12'000;
    static constexpr qint64 kReleaseLimitMs = 8'000;

    QCoro::Task<MockClaimResult> claim(QString mockId, bool transfer = false);
    // Reply and errors are ignored.
    QCoro::Task<void> release(QString mockId);
    // "Windows", or "Windows (<application name>)".
    QString deviceLabel() const;

    // The text of the conflict dialog for a result.
    static QString conflictText(const MockClaimResult& result);

private:
    struct Session {
        QString token;
        QString deviceId;
    };
    std::optional<Session> session() const;
    Preferences& preferences_;
    std::function<QString()> applicationName_;
};

// The process-wide holder of the mock in progress: three slots that the timed screens empty when
// they submit or their time runs out.
class APP_EXPORT MockExamLock {
public:
    QCoro::Task<void> release();
    bool isEmpty() const { return !mockId && !userExamId && !deviceId; }

    std::optional<QString> mockId;
    std::optional<QString> userExamId;
    std::optional<QString> deviceId;
};
