/*
 * Works out what the about screen shows from plain values: which body to display, how old the last
 * sync is, and the contact links. The functions keep no state, and the current time is passed in,
 * so equal input gives equal output.
 */
#include "app/modules/dashboard/view/about_content.h"

#include <QUrl>

namespace about_content {

Body body(bool homeLoading, bool connected, bool settingsLoading) {
    if (homeLoading) return Body::spinner;
    if (!connected) return Body::offline;
    if (settingsLoading) return Body::blank;
    return Body::list;
}

QString formatSynced(const std::optional<QDateTime>& fetchedAt, const QDateTime& now) {
    if (!fetchedAt || !fetchedAt->isValid()) return QStringLiteral("never (offline)");
    // A sync time ahead of now is treated as zero seconds old and reads "just now". Larger units
    // are cut, not rounded: 119 seconds give "1 min ago" and 86,400 give "1 day ago".
    const qint64 secs = std::max<qint64>(0, fetchedAt->secsTo(now));
    if (secs < 30) return QStringLiteral("just now");
    if (secs < 60) return QString::number(secs) + QStringLiteral(" sec ago");
    if (secs < 3600) return QString::number(secs / 60) + QStringLiteral(" min ago");
    if (secs < 86400) return QString::number(secs / 3600) + QStringLiteral(" hr ago");
    const qint64 days = secs / 86400;
    return QString::number(days) + (days == 1 ? QStringLiteral(" day ago") : QStringLiteral(" days ago"));
}

// The update panel's line before the patch manager answered: the same release line it names.
QString platformLabel() { return QStringLiteral("windows"); }

QString channelLabel() { return QStringLiteral("MSIX AppInstaller"); }

QString emailLink(const QString& email) {
    const QString address = email.trimmed();
    // One plain address: anything that would add headers or a second recipient is refused.
    if (address.isEmpty() || address.contains(QLatin1Char('?')) || address.contains(QLatin1Char(',')) || !address.contains(QLatin1Char('@')))
        return {};
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(address);
    // Percent-encodes characters that a URL cannot carry as they are.
    return url.toString(QUrl::FullyEncoded);
}

QString whatsAppLink(const QString& phone) {
    // Spaces, dashes and a plus sign drop out: "98-76 5" leaves "98765".
    QString digits;
    for (const QChar c : phone)
        if (c.isDigit()) digits += c;
    if (digits.isEmpty()) return {};
    return QStringLiteral("https://wa.me/91") + digits;
}

}  // namespace about_content
