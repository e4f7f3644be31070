#include "app/core/task_starter.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <exception>

Q_LOGGING_CATEGORY(lcTasks, "pelskora.tasks")

namespace {

// Owns the started task until it ends; the name is copied, as the caller's may not outlive it.
QCoro::Task<void> runLogged(QByteArray name, QCoro::Task<void> task) {
    try {
        co_await std::move(task);
    } catch (const std::exception& e) {
        qCWarning(lcTasks).noquote() << QString::fromUtf8(name) << "failed:" << QString::fromUtf8(e.what());
    } catch (...) {
        qCWarning(lcTasks).noquote() << QString::fromUtf8(name) << "failed";
    }
}

}  // namespace

void startTask(const char* name, QCoro::Task<void> task) {
    // A dropped task keeps running and frees itself when it ends; `runLogged` catches what it throws.
    QCoro::Task<void> running = runLogged(QByteArray(name), std::move(task));
    Q_UNUSED(running);
}
