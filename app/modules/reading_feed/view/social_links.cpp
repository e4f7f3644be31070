#include "app/modules/reading_feed/view/social_links.h"

#include <QUrl>
#include <QVariantMap>

#include "engine/channel_names.h"
#include "engine/method_channel.h"
#include "app/widgets/smart_content/content_links.h"

namespace social_links {

QCoro::Task<bool> open(QString link) {
    const QUrl url = content_links::openable(link);
    if (!url.isValid()) co_return false;
    const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
    const QString address = url.toString(QUrl::FullyEncoded);
    for (const char* mode : {"inAppBrowserView", "externalApplication"}) {
        try {
            auto launch = channel.invoke(QStringLiteral("launch"), QVariantMap{{"url", address}, {"mode", QString::fromLatin1(mode)}});
            if ((co_await std::move(launch)).toBool()) co_return true;
        } catch (const std::exception&) {
            // The in-app view could not take it: the outside application is asked next.
        }
    }
    co_return false;
}

}  // namespace social_links
