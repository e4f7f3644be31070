#include "app/core/task_starter.h"

#include <exception>

Q_LOGGING_CATEGORY(lcTasks, "app.tasks")

namespace {

QCoro::Task<void> watch(QString name, QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCWarning(lcTasks).noquote() << name << "failed:" << QString::fromUtf8(e.what());
    } catch (...) {
        qCWarning(lcTasks).noquote() << name << "failed";
    }
}

}  // namespace

void startTask(const QString& name, QCoro::Task<void> task) {
    // The watcher starts at once (QCoro tasks are eager) and owns the task until it ends.
    auto watcher = watch(name, std::move(task));
    Q_UNUSED(watcher);
}

void startTask(const QString& name, const std::function<QCoro::Task<void>()>& start) {
    try {
        startTask(name, start());
    } catch (const std::exception& e) {
        qCWarning(lcTasks).noquote() << name << "failed to start:" << QString::fromUtf8(e.what());
    }
}
