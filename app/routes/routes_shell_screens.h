#pragma once
#include <QList>

#include "app/shell/routes.h"

namespace app_routes {

// The rows of the shell's small screens: the demo landing, the offline queue inspector and the
// QA screen catalogue.
QList<RouteRow> shellScreenRows();

}  // namespace app_routes
