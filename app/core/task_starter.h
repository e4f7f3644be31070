#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QLoggingCategory>
#include <functional>

// Exported for the feature libraries (this Qt has no exported form of the declaration macro).
APP_EXPORT const QLoggingCategory& lcTasks();

// Starts a coroutine that nobody awaits. Its failure is logged under "app.tasks" with the
// task's name instead of being dropped; the task keeps running on its own after this returns.
// Use this for every fire-and-forget start (never a discarded task).
APP_EXPORT void startTask(const QString& name, QCoro::Task<void> task);

// The same for a task that is made by `start` (a start that throws is logged as well).
APP_EXPORT void startTask(const QString& name, const std::function<QCoro::Task<void>()>& start);

// Called with the task's name and its error whenever a fire-and-forget task fails (after the
// log line); the failure then counts as handled. One hook per process; an empty one removes it.
APP_EXPORT void setTaskFailureHook(std::function<void(const QString& task, const QString& error)> hook);
