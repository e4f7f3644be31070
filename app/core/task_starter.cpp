#include "app/core/task_starter.h"

#include <exception>
#include <optional>

Q_LOGGING_CATEGORY(lcTasks, "app.tasks")

namespace {

std::function<void(const QString&, const QString&)>& failureHook() {
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

void reportFailure(const QString& name, const QString& error) {
    if (failureHook()) failureHook()(name, error);
}

QCoro::Task<void> watch(QString name, QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCWarning(lcTasks).noquote() << name << "failed:" << QString::fromUtf8(e.what());
        reportFailure(name, QString::fromUtf8(e.what()));
    } catch (...) {
        qCWarning(lcTasks).noquote() << name << "failed";
        reportFailure(name, QStringLiteral("unknown error"));
    }
}

QCoro::Task<void> runKeepingStart(QString name, std::function<QCoro::Task<void>()> start) {
    std::optional<QCoro::Task<void>> task;
    try {
        task.emplace(start());
    } catch (const std::exception& e) {
        qCWarning(lcTasks).noquote() << name << "failed to start:" << QString::fromUtf8(e.what());
        reportFailure(name, QString::fromUtf8(e.what()));
        co_return;
    }
    auto watcher = watch(std::move(name), std::move(*task));
    co_await std::move(watcher);
}

}  // namespace

void startTask(const QString& name, QCoro::Task<void> task) {
    // The watcher starts at once (QCoro tasks are eager) and owns the task until it ends.
    auto watcher = watch(name, std::move(task));
    Q_UNUSED(watcher);
}

void startTask(const QString& name, const std::function<QCoro::Task<void>()>& start) {
    // A coroutine lambda reads its captures through the closure object, which the caller's
    // temporary would take with it at the first suspension. The copy made here lives in the
    // runner's frame until the task ends, so captures stay valid for the task's whole life.
    auto runner = runKeepingStart(name, start);
    Q_UNUSED(runner);
}

void setTaskFailureHook(std::function<void(const QString& task, const QString& error)> hook) { failureHook() = std::move(hook); }
