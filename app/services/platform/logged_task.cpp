/*
 * Wraps a task in a coroutine that catches whatever it throws and logs a warning, so no caller has
 * to await it.
 */
#include "app/services/platform/logged_task.h"

#include <QDebug>
#include <exception>

namespace {

// Both arguments are taken by value: the coroutine frame keeps the name and the closure alive
// after the starter has returned.
QCoro::Task<void> run(QString name, std::function<QCoro::Task<void>()> start) {
    try {
        auto task = start();
        co_await std::move(task);
    } catch (const std::exception& e) {
        qWarning().noquote() << name + QStringLiteral(" failed: ") + QString::fromUtf8(e.what());
    } catch (...) {
        qWarning().noquote() << name + QStringLiteral(" failed");
    }
}

}  // namespace

void startLoggedTask(const QString& name, std::function<QCoro::Task<void>()> start) { run(name, std::move(start)); }
