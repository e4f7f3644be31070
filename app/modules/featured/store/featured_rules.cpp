/*
 * Holds the stateless calculations behind the featured pages, so that they depend on nothing but
 * their arguments. Chapter times are parsed to seconds and then written as minutes and seconds.
 * The notes functions work as a pair: notesFileFor derives a fetch path and a base name from the
 * address, and savePathFor turns that name into a file path.
 */
#include "app/modules/featured/store/featured_rules.h"

#include <QUrl>

#include "app/services/storage/safe_file_name.h"

namespace FeaturedRules {

// Each part shifts the running total by a factor of 60: "01:02:03" goes 1, 62, 3723. Minutes and
// seconds are not limited to 59, so "0:90:0" gives 5400.
std::optional<qint64> timeToSeconds(const QString& time) {
    const QStringList parts = time.split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
    qint64 total = 0;
    for (const QString& p : parts) {
        bool ok = false;
        const qint64 n = p.trimmed().toLongLong(&ok);
        if (!ok || n < 0) return std::nullopt;
        total = total * 60 + n;
    }
    return total;
}

std::optional<QString> minutesAndSeconds(const QString& time) {
    if (time.isEmpty()) return QString();
    const std::optional<qint64> total = timeToSeconds(time);
    if (!total) return std::nullopt;
    return QStringLiteral("%1m %2s").arg(*total / 60).arg(*total % 60);
}

QList<featured_list_model::Videos> moreVideos(const std::optional<featured_list_model::Videos>& shown,
                                              const QList<featured_list_model::Videos>& list) {
    if (!shown) return list;
    QList<featured_list_model::Videos> out;
    // Videos are compared by title, so others with the same title as the shown one are dropped
    // with it.
    for (const auto& v : list)
        if (v.topicName != shown->topicName) out << v;
    return out;
}

// For "a/b/paper.v2.pdf" the name is "paper.v2" and the path "getPDF/paper.v2.pdf". A dot before
// the last slash does not count as an extension. Without a slash the path stays empty and the name
// is "note".
NotesFile notesFileFor(const QString& pdfUrl) {
    NotesFile out;
    const qsizetype slash = pdfUrl.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = pdfUrl.lastIndexOf(QLatin1Char('.'));
    QString name;
    if (slash >= 0 && dot > slash) name = pdfUrl.mid(slash + 1, dot - slash - 1);
    else if (slash >= 0) name = pdfUrl.mid(slash + 1);  // a last segment without an extension
    name = name.trimmed();
    // A name from the server is reduced to one plain component: it can never reach outside the
    // documents folder, whatever separators or ".." it holds.
    out.fileName = name.isEmpty() ? QStringLiteral("note") : SafeFileName::part(name);
    if (slash >= 0) {
        const QString segment = pdfUrl.mid(slash + 1);
        // The segment travels as a path segment: percent-encoded.
        out.downloadPath = QStringLiteral("getPDF/") + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    }
    return out;
}

std::optional<QString> savePathFor(const QString& documentsFolder, const QString& fileName) {
    return SafeFileName::inFolder(documentsFolder, fileName + QStringLiteral(".pdf"));
}

// Results are cut to whole pixels: full screen at 1280 by 800 gives 737. A square window counts as
// not wide.
int playerHeight(int windowWidth, int windowHeight, bool fullScreen) {
    if (!fullScreen) return int(windowHeight * 0.5);
    return int(windowHeight * (windowWidth > windowHeight ? 0.922 : 0.27));
}

int chaptersHeight(int windowHeight) { return int(windowHeight * 0.43); }

}  // namespace FeaturedRules
