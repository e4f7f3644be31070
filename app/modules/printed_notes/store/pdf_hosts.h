#pragma once
// Which PDF addresses the shop's pages open: http(s) on the API host, the media host or one of
// the platform's content hosts; any other address is refused before anything is fetched.
#include <QString>

namespace pdf_hosts {

bool allowed(const QString& address);

}  // namespace pdf_hosts
