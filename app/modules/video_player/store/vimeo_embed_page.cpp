/*
 * Builds the embed address as already encoded bytes and parses it once, giving an empty QUrl when
 * the root yields no http or https address with a host.
 */
#include "app/modules/video_player/store/vimeo_embed_page.h"

namespace vimeo_embed_page {

QUrl videoPage(const QString& videoId, const QString& root, std::optional<qint64> startSeconds) {
    const QString id = videoId.trimmed();
    QString base = root.trimmed();
    while (base.endsWith(QLatin1Char('/'))) base.chop(1);
    if (base.isEmpty()) return {};
    QByteArray address = base.toUtf8() + "/video/" + QUrl::toPercentEncoding(id) + "?loop=0&autoplay=1&muted=1&playsinline=1";
    if (startSeconds) address += "#t=" + QByteArray::number(std::max<qint64>(0, *startSeconds)) + "s";
    // Parsing the encoded form keeps an id's "%2F" from becoming "%252F".
    const QUrl url = QUrl::fromEncoded(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) return {};
    return url;
}

}  // namespace vimeo_embed_page
