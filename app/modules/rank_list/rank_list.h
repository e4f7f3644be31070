#pragma once
// What other modules may use of the rank list: its route ("rankListScreen") and the key of the
// mock exam's id in its argument map ("examId").
#include <QString>

namespace rank_list {
inline QString route() { return QStringLiteral("rankListScreen"); }
inline QString examIdKey() { return QStringLiteral("examId"); }
}  // namespace rank_list
