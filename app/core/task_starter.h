#pragma once
#include <QCoroTask>

// Starts `task` without waiting for it. Nothing holds its result; a failure it throws is logged
// under `name` instead of vanishing with the dropped task. Every fire-and-forget start goes
// through here, so an unawaited task is always a named, logged one.
void startTask(const char* name, QCoro::Task<void> task);
