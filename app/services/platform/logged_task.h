#pragma once
#include <QCoroTask>
#include <QString>
#include <functional>

// Starts a task that nobody waits for; a failure it throws is logged with its name.
void startLoggedTask(const QString& name, std::function<QCoro::Task<void>()> start);
