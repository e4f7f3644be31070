#pragma once
// What other modules may use of the daily surgery sprint: its route name (no arguments).
#include <QString>

namespace sprint {
inline QString route() { return QStringLiteral("vadozavoDorezu"); }
}  // namespace sprint
