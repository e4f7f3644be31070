#pragma once
#include <string>

#include "sandbox/src/sandbox_server.h"

// The printed-notes shop's newer order rows, which reach the server on the checkout's
// "/createBookOrderV2": a payment the printed-notes payment start priced is created here.
namespace printed_notes_orders {

// True when the gateway order was started by the printed-notes checkout.
bool pricedHere(const std::string& gatewayId);
void createOrders(sandbox::SandboxState& s, const sandbox::Request& q, sandbox::Response& r);

}  // namespace printed_notes_orders
