/*
 * Decides by scheme whether a link may leave the program and passes the accepted ones to the
 * launcher; open() relies on openable() for the whole decision.
 */
#include "app/widgets/smart_content/content_links.h"

#include <QLoggingCategory>

#include "app/widgets/link_launcher.h"

Q_LOGGING_CATEGORY(lcContentLinks, "pelskora.content.links")

namespace content_links {

QUrl openable(const QString& href) {
    if (href.trimmed().isEmpty()) return {};
    // Strict mode rejects malformed links instead of repairing them. A relative link such as
    // "page.html" parses but has no scheme, so the test below refuses it.
    const QUrl url(href.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto") &&
        scheme != QLatin1String("tel"))
        return {};
    return url;
}

bool open(const QString& href, QWidget* context) {
    const QUrl url = openable(href);
    if (!url.isValid()) {
        qCInfo(lcContentLinks) << "ignored a content link that is not http(s), mailto or tel";
        return false;
    }
    // Nobody waits for the launch; a link the system cannot open is told by the launcher.
    LinkLauncher::start(context, url);
    // True means handed over, not that the system managed to open it.
    return true;
}

}  // namespace content_links
