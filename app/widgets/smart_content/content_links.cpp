#include "app/widgets/smart_content/content_links.h"

#include <QLoggingCategory>
#include <QVariantMap>

#include "engine/channel_names.h"
#include "engine/method_channel.h"

Q_LOGGING_CATEGORY(lcContentLinks, "pelskora.content.links")

namespace content_links {

QUrl openable(const QString& href) {
    if (href.trimmed().isEmpty()) return {};
    const QUrl url(href.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https") && scheme != QLatin1String("mailto") &&
        scheme != QLatin1String("tel"))
        return {};
    return url;
}

bool open(const QString& href) {
    const QUrl url = openable(href);
    if (!url.isValid()) {
        qCInfo(lcContentLinks) << "ignored a content link that is not http(s), mailto or tel";
        return false;
    }
    // Nobody waits for the launch and its failure is not shown (the launcher logs it).
    try {
        const engine::MethodChannel channel(QString::fromLatin1(engine::channels::kUrlLauncher));
        channel.invoke(QStringLiteral("launch"), QVariantMap{{QStringLiteral("url"), url.toString(QUrl::FullyEncoded)}})
            .then([](const QVariant&) {}, [](const std::exception&) {});
    } catch (const std::exception&) {
        qCInfo(lcContentLinks) << "no URL launcher to open a content link";
    }
    return true;
}

}  // namespace content_links
