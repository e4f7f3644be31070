#include "app/services/deep_links/push_deep_link_handler.h"

#include <QUrl>

#include "app/services/deep_links/deep_link_log.h"
#include "app/services/deep_links/deep_link_router.h"

using namespace json_kit;

QString PushDeepLinkHandler::linkOf(const Json& data) {
    const Json& primary = valueAt(data, "deep_link");
    QString link = (primary.is_null() ? textForm(valueAt(data, "deepLink")) : textForm(primary)).trimmed();
    if (link.isEmpty() && textForm(valueAt(data, "type")) == QLatin1String("discussion")) {
        const QString id = textForm(valueAt(data, "mcq_display_id")).trimmed();
        if (!id.isEmpty()) link = QStringLiteral("morventazqd://discuss/") + id;
    }
    return link;
}

// A push that arrives while the program is open (or in the background) navigates only when the
// server asked for it; a running mock never gets this far (the foreground handler stops first).
bool PushDeepLinkHandler::opensInForeground(const Json& data) {
    const QString asked = textForm(valueAt(data, "deep_link_open_in_foreground")).toLower();
    return asked == QLatin1String("true") || asked == QLatin1String("1");
}

bool PushDeepLinkHandler::handle(const Json& data, bool tapped) const {
    try {
        const QString link = linkOf(data);
        if (link.isEmpty()) return false;
        if (!tapped && !opensInForeground(data)) return false;
        const QUrl url(link, QUrl::TolerantMode);
        if (!url.isValid()) {
            qCDebug(lcDeepLink).noquote() << QStringLiteral("PushDeepLink: invalid URI in payload: ") + link;
            return false;
        }
        router_.handle(url);
        return true;
    } catch (const std::exception& e) {
        // A push that cannot be routed must never take the message handling down with it.
        qCDebug(lcDeepLink).noquote() << QStringLiteral("PushDeepLink.handle failed: ") + QString::fromUtf8(e.what());
        return false;
    }
}
