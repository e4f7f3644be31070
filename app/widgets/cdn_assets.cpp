/*
 * Joins asset paths to a base address: the override shared by the whole process, or the media root
 * while that override is empty.
 */
#include "app/widgets/cdn_assets.h"

#include "app/helpers/service_roots.h"

namespace {
QString& overrideBase() {
    static QString b;
    return b;
}
}  // namespace

QString CDNAssets::base() {
    // Trailing slashes go, so url() can add its own without doubling it.
    QString b = overrideBase().isEmpty() ? ServiceRoots::mediaRoot() : overrideBase();
    while (b.endsWith(QLatin1Char('/'))) b.chop(1);
    return b;
}

void CDNAssets::setBase(const QString& b) { overrideBase() = b; }

QString CDNAssets::url(const QString& path) {
    if (path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"))) return path;
    const QString relative = path.startsWith(QLatin1Char('/')) ? path.mid(1) : path;
    return base() + QLatin1Char('/') + relative;
}
