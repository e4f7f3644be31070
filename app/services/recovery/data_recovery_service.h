#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <memory>

#include "app/services/cleanup/shared_outcome.h"

struct APP_EXPORT WarmupResult {
    QString name;
    bool ok = false;
};

// The outcome of one warm-up after sign-in.
struct APP_EXPORT RecoveryReport {
    QList<WarmupResult> results;  // in task order
    QDateTime at;

    int successCount() const;
    int failureCount() const;
    QStringList failedNames() const;
    // "RecoveryReport(ok=8, fail=2, failed=[offers, blogs], at=…)"
    QString toString() const;
};

// Stamps the first launch, and after a sign-in warms the caches of the ten most opened lists at
// once, so the screens opened next find their replies ready.
class APP_EXPORT DataRecoveryService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kFirstLaunchKey = "recovery.first_launch_at";
    static constexpr const char* kBootstrappedKey = "recovery.bootstrapped_v1";
    static constexpr const char* kLastWarmupKey = "recovery.last_warmup_at";

    struct WarmupTask {
        QString name;
        std::function<QCoro::Task<void>()> run;
    };

    static DataRecoveryService& instance();
    explicit DataRecoveryService(QObject* parent = nullptr);

    // Sets "recovery.first_launch_at" when absent; never fails.
    QCoro::Task<void> stampFirstLaunchIfNeeded();
    // Runs every warm-up at once; a call while one runs gets that run's report. Never fails.
    QCoro::Task<RecoveryReport> preloadAfterLogin();
    // Preference failures reach the caller.
    QCoro::Task<void> markBootstrapped();
    QCoro::Task<void> clearBootstrapState();

    // The warm-ups (the API client's ten list calls, installed at start-up).
    void setWarmupTasks(QList<WarmupTask> tasks) { tasks_ = std::move(tasks); }
    const QList<WarmupTask>& warmupTasks() const { return tasks_; }

private:
    QList<WarmupTask> tasks_;
    std::shared_ptr<SharedOutcome<RecoveryReport>> inFlight_;
};
