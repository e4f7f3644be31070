#pragma once
#include <QDateTime>
#include <QList>

#include "app/modules/error_book/store/error_book_models.h"

// What one day of the six-week activity heatmap shows.
enum class HeatmapCell { none, created, graduated, both };

namespace error_heatmap {
constexpr int kDays = 42;
// The 42 days ending today (oldest first), each from its record: errors added and none
// graduated, graduations without new errors, both, or no record. A later record of a day wins.
QList<HeatmapCell> cells(const QList<HeatmapDay>& days, const QDateTime& now);
}  // namespace error_heatmap
