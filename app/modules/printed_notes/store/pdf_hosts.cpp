/*
 * Tests an address against the API host, the media host and the configured content hosts. Hosts
 * must match whole, ignoring case, so a subdomain needs its own entry; an address carrying a user
 * name or password is refused before that.
 */
#include "app/modules/printed_notes/store/pdf_hosts.h"

#include <QUrl>

#include "app/helpers/app_build_settings.h"
#include "app/helpers/service_roots.h"

namespace pdf_hosts {

bool allowed(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) return false;
    const QString host = url.host().toLower();
    if (host.isEmpty() || !url.userInfo().isEmpty()) return false;
    if (host == QUrl(ServiceRoots::apiRoot()).host().toLower() || host == QUrl(ServiceRoots::mediaRoot()).host().toLower()) return true;
    for (const QString& h : AppBuildSettings::contentHosts())
        if (h.trimmed().toLower() == host) return true;
    return false;
}

}  // namespace pdf_hosts
