#pragma once
#include "app/core/app_export.h"
#include <QObject>
#include <QString>
#include <QStringList>
#include <QCoroTask>
#include <functional>
#include <memory>

#include "app/services/recovery/background_sync_service.h"

// The background task scheduler of the desktop, where no system service wakes the app: while
// the program runs it raises one task every minimum interval on the app clock. A task that
// needs an unmetered network is skipped for that interval unless the machine is on Wi-Fi or
// Ethernet. A task not reported finished within the time limit gets the time-out call; a tick
// that comes while a task is still open raises nothing.
class APP_EXPORT TimerTaskScheduler : public QObject, public BackgroundTaskScheduler {
    Q_OBJECT
public:
    // The connection kinds ("wifi", "ethernet", "mobile", "none", ...); the connectivity
    // monitor's check when empty.
    using NetworkCheck = std::function<QCoro::Task<QStringList>()>;
    static constexpr qint64 kTaskTimeLimitMs = 30'000;

    explicit TimerTaskScheduler(NetworkCheck check = {}, QObject* parent = nullptr);
    ~TimerTaskScheduler() override;

    void configure(const Settings& settings, TaskHandler onTask, TaskHandler onTimeout) override;
    void finish(const QString& taskId) override;
    // The task currently raised and not finished, or empty.
    QString openTask() const { return open_; }

private:
    void scheduleTick();
    QCoro::Task<void> tick();
    QCoro::Task<bool> networkAllows();

    NetworkCheck check_;
    Settings settings_;
    TaskHandler onTask_;
    TaskHandler onTimeout_;
    QString open_;
    int nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
