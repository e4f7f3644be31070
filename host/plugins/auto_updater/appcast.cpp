/*
 * Reads an RSS update feed into a list of releases and picks the newest one for an operating
 * system. parseAppcast() walks the XML as a stream and hands each item to readItem(); newestFor()
 * then filters the list and ranks it with compareVersions(). The reading functions share one
 * stream reader, so each must leave it at the end of the element it was given, or the caller's
 * loop stops early.
 */
#include "host/plugins/auto_updater/appcast.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace host::plugins {

namespace {

// Gives at least three dotted numbers followed by the build number: "26.1.0+80" becomes 26, 1, 0,
// 80 and "26.1" becomes 26, 1, 0, 0.
QList<qint64> versionParts(const QString& version) {
    QString main = version.trimmed();
    QString build;
    const int plus = main.indexOf(QLatin1Char('+'));
    if (plus >= 0) {
        build = main.mid(plus + 1);
        main = main.left(plus);
    }
    QList<qint64> parts;
    for (const QString& part : main.split(QLatin1Char('.'))) {
        static const QRegularExpression leadingDigits(QStringLiteral("^\\d+"));
        // Only the leading digits count, so "3-beta" reads as 3 and a part without any as 0.
        parts << leadingDigits.match(part).captured(0).toLongLong();
    }
    while (parts.size() < 3) parts << 0;
    parts << build.toLongLong();
    return parts;
}

void readEnclosure(QXmlStreamReader& xml, AppcastItem& item) {
    const auto attrs = xml.attributes();
    for (const auto& attr : attrs) {
        // name() leaves out the namespace prefix, so a prefixed version attribute matches as well.
        const QString name = attr.name().toString();
        if (name == QLatin1String("url")) item.downloadUrl = attr.value().toString();
        else if (name == QLatin1String("version")) item.version = attr.value().toString();
        else if (name == QLatin1String("shortVersionString")) item.shortVersion = attr.value().toString();
        else if (name == QLatin1String("os")) item.os = attr.value().toString();
    }
}

// An item may give its version as an element or on the enclosure; if both are present, the later
// one in the document wins.
AppcastItem readItem(QXmlStreamReader& xml) {
    AppcastItem item;
    while (xml.readNextStartElement()) {
        const QString name = xml.name().toString();
        if (name == QLatin1String("enclosure")) {
            readEnclosure(xml, item);
            // Reading attributes does not move the reader. Without this step the loop would meet
            // the enclosure's end tag and drop the rest of the item.
            xml.skipCurrentElement();
        } else if (name == QLatin1String("title")) {
            item.title = xml.readElementText();
        } else if (name == QLatin1String("version")) {
            item.version = xml.readElementText();
        } else if (name == QLatin1String("shortVersionString")) {
            item.shortVersion = xml.readElementText();
        } else if (name == QLatin1String("releaseNotesLink")) {
            item.releaseNotesUrl = xml.readElementText().trimmed();
        } else if (name == QLatin1String("description")) {
            // readElementText() raises an error on a child element, so markup in a description
            // must be escaped or in CDATA; otherwise parseAppcast() refuses the whole feed.
            item.description = xml.readElementText();
        } else {
            xml.skipCurrentElement();
        }
    }
    return item;
}

}  // namespace

int compareVersions(const QString& a, const QString& b) {
    const QList<qint64> left = versionParts(a);
    const QList<qint64> right = versionParts(b);
    // The build number is last in both lists; align the dotted parts before it.
    const qsizetype dotted = qMax(left.size(), right.size()) - 1;
    for (qsizetype i = 0; i < dotted; ++i) {
        const qint64 l = i < left.size() - 1 ? left[i] : 0;
        const qint64 r = i < right.size() - 1 ? right[i] : 0;
        if (l != r) return l < r ? -1 : 1;
    }
    if (left.last() != right.last()) return left.last() < right.last() ? -1 : 1;
    return 0;
}

std::optional<QList<AppcastItem>> parseAppcast(const QByteArray& data) {
    QXmlStreamReader xml(data);
    if (!xml.readNextStartElement() || xml.name() != QLatin1String("rss")) return std::nullopt;
    QList<AppcastItem> items;
    while (xml.readNextStartElement()) {
        if (xml.name() != QLatin1String("channel")) {
            xml.skipCurrentElement();
            continue;
        }
        while (xml.readNextStartElement()) {
            if (xml.name() == QLatin1String("item")) items << readItem(xml);
            else xml.skipCurrentElement();
        }
    }
    // An error also ends the loops above, so only this test tells a feed cut off halfway from a
    // complete one. A sound feed without items gives an empty list instead.
    if (xml.hasError()) return std::nullopt;
    return items;
}

std::optional<AppcastItem> newestFor(const QList<AppcastItem>& items, const QString& os) {
    std::optional<AppcastItem> best;
    for (const AppcastItem& item : items) {
        // An item without a version cannot be ranked and is skipped; one without an operating
        // system suits all of them.
        if (item.version.isEmpty() || (!item.os.isEmpty() && item.os.compare(os, Qt::CaseInsensitive) != 0)) continue;
        // Only a strictly newer item replaces the best, so of two equal versions the first in the
        // feed stays.
        if (!best || compareVersions(item.version, best->version) > 0) best = item;
    }
    return best;
}

}  // namespace host::plugins
