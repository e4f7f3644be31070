#pragma once
#include <QList>

#include "app/core/route_row.h"

namespace sectioned_exam {
// The route rows of the section-wise mock: its entry, its full-screen palette, the hub and a
// section's attempt.
QList<RouteRow> routeRows();
}  // namespace sectioned_exam
