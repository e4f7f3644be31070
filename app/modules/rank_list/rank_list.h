#pragma once
// What other modules may use of the rank list: its route ("rankListScreen") and the key of the
// mock exam's id in its argument map ("examId"), and the trend views of a series.
#include <QString>

namespace rank_list {
inline QString route() { return QStringLiteral("rankListScreen"); }
inline QString examIdKey() { return QStringLiteral("examId"); }
// A mock series' trend views ("id": the series' mock category id).
inline QString trendRoute() { return QStringLiteral("getTrendAnalysisList"); }
}  // namespace rank_list
