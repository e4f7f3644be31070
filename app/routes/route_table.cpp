#include "app/routes/route_table.h"

#include "app/routes/routes_shell_screens.h"
#include "app/shell/routes.h"

namespace app_routes {

void installRouteTable() {
    QList<RouteRow> rows;
    // Start, account, settings and shell rows join here as their screens are built
    // ("mainsplash", "splash", "login", "dashboard", …); until then those names open the empty
    // page, as every unknown name does.
    rows += shellScreenRows();
    Routes::addRows(rows);
}

}  // namespace app_routes
