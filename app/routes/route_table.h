#pragma once

namespace app_routes {

// Adds every feature's rows to the route table, once at start. Each feature that builds a
// screen adds its rows here; a name without a row opens the empty page.
void installRouteTable();

}  // namespace app_routes
