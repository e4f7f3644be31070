/*
 * Stamps the first launch and, after a sign-in, runs the installed warm-ups together and reports
 * how each ended. preloadAfterLogin starts every task through runWarmup, which turns an exception
 * into a not-ok result, then records the run in Preferences with markBootstrapped. inFlight_ holds
 * the shared outcome while a run lasts, so overlapping callers wait for it instead of starting a
 * second run.
 */
#include "app/services/recovery/data_recovery_service.h"

#include <QPointer>
#include <stdexcept>
#include <vector>

#include "app/helpers/clock.h"
#include "app/services/recovery/recovery_log.h"
#include "app/services/storage/preferences.h"

int RecoveryReport::successCount() const {
    int n = 0;
    for (const WarmupResult& r : results) n += r.ok ? 1 : 0;
    return n;
}

int RecoveryReport::failureCount() const { return int(results.size()) - successCount(); }

QStringList RecoveryReport::failedNames() const {
    QStringList names;
    for (const WarmupResult& r : results)
        if (!r.ok) names << r.name;
    return names;
}

QString RecoveryReport::toString() const {
    return QStringLiteral("RecoveryReport(ok=%1, fail=%2, failed=[%3], at=%4)")
        .arg(successCount())
        .arg(failureCount())
        .arg(failedNames().join(QStringLiteral(", ")), at.toString(Qt::ISODateWithMs));
}

namespace {

// One warm-up, its outcome written into `result` when it ends.
QCoro::Task<void> runWarmup(std::function<QCoro::Task<void>()> run, std::shared_ptr<WarmupResult> result) {
    try {
        if (!run) throw std::runtime_error("no call");
        auto task = run();
        co_await std::move(task);
        result->ok = true;
    } catch (...) {
        result->ok = false;
    }
}

void setOrThrow(bool written, const char* key) {
    if (!written) throw std::runtime_error(std::string("could not write ") + key);
}

}  // namespace

DataRecoveryService& DataRecoveryService::instance() {
    static DataRecoveryService* service = new DataRecoveryService();
    return *service;
}

DataRecoveryService::DataRecoveryService(QObject* parent) : QObject(parent) {}

QCoro::Task<void> DataRecoveryService::stampFirstLaunchIfNeeded() {
    try {
        auto& prefs = Preferences::instance();
        if (!prefs.contains(QString::fromLatin1(kFirstLaunchKey))) prefs.setInt(QString::fromLatin1(kFirstLaunchKey), Clock::nowMs());
    } catch (...) {
    }
    co_return;
}

QCoro::Task<void> DataRecoveryService::markBootstrapped() {
    auto& prefs = Preferences::instance();
    setOrThrow(prefs.setBool(QString::fromLatin1(kBootstrappedKey), true), kBootstrappedKey);
    setOrThrow(prefs.setInt(QString::fromLatin1(kLastWarmupKey), Clock::nowMs()), kLastWarmupKey);
    co_return;
}

// Removes just the two keys markBootstrapped writes; the first-launch stamp stays.
QCoro::Task<void> DataRecoveryService::clearBootstrapState() {
    auto& prefs = Preferences::instance();
    setOrThrow(prefs.remove(QString::fromLatin1(kBootstrappedKey)), kBootstrappedKey);
    setOrThrow(prefs.remove(QString::fromLatin1(kLastWarmupKey)), kLastWarmupKey);
    co_return;
}

QCoro::Task<RecoveryReport> DataRecoveryService::preloadAfterLogin() {
    if (inFlight_) {
        auto awaiter = SharedOutcome<RecoveryReport>::wait(inFlight_);  // named: GCC 12 and co_await temporaries
        const RecoveryReport shared = co_await awaiter;
        co_return shared;
    }
    QPointer<DataRecoveryService> self(this);
    auto outcome = std::make_shared<SharedOutcome<RecoveryReport>>();
    // Set before the first await, so a call that arrives while the warm-ups are suspended finds
    // it.
    inFlight_ = outcome;

    // All at once, each through its own call; the report keeps the task order.
    const QList<WarmupTask> tasks = tasks_;
    std::vector<std::shared_ptr<WarmupResult>> results;
    std::vector<QCoro::Task<void>> running;
    for (const WarmupTask& task : tasks) {
        auto result = std::make_shared<WarmupResult>(WarmupResult{task.name, false});
        results.push_back(result);
        running.push_back(runWarmup(task.run, result));
    }
    // QCoro tasks start when they are called, so all are already under way here; awaiting them in
    // list order takes about as long as the slowest one, not the sum.
    for (auto& task : running) co_await std::move(task);

    RecoveryReport report;
    try {
        auto mark = markBootstrapped();
        co_await std::move(mark);
        for (const auto& result : results) report.results.append(*result);
        report.at = Clock::now();
    } catch (const std::exception& e) {
        qCDebug(lcRecovery).noquote() << "[DataRecovery] warm-up bookkeeping failed: " + QString::fromUtf8(e.what());
        // A failed preference write gives a report with no results, so both counts read 0 whatever
        // the warm-ups did.
        report = RecoveryReport{{}, Clock::now()};
    }
    // Cleared before the outcome is set, so a waiter that resumes and calls again starts a new
    // run. The service may be gone after the awaits, hence the check before touching the member.
    if (self) inFlight_.reset();
    outcome->set(report);
    co_return report;
}
