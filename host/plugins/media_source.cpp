/*
 * Turns a media argument of a call into a QUrl, or fails the call.
 */
#include "host/plugins/media_source.h"

#include <QDir>

#include "host/plugins/call_args.h"

namespace host::plugins {

QUrl mediaUrlFromArgument(const CallArgs& args, const QString& key) {
    const QString text = args.string(key);
    // Paths go first: QUrl would read "C:/a.mp4" as a URL with scheme "c", which the check below
    // refuses.
    if (QDir::isAbsolutePath(text) && !text.contains(QStringLiteral("://"))) return QUrl::fromLocalFile(text);
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("file")))
        args.fail(QStringLiteral("\"%1\" must be an http, https or file URL or an absolute path").arg(key));
    return url;
}

}  // namespace host::plugins
