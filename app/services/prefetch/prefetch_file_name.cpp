/*
 * Turns ids into file names and builds paths directly inside a given folder. An ordinary id passes
 * through unchanged; other ids are rewritten character by character and get a hash suffix, after
 * which the finished path is compared with its folder.
 */
#include "app/services/prefetch/prefetch_file_name.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

// Limits both an id used as it is and the stem of a rewritten one; with "~" and 12 hash digits a
// rewritten name has at most 93 characters.
constexpr int kMaxStemLength = 80;

// ASCII only, so an accented letter counts as not plain. "~" is excluded too, which keeps an
// unchanged id from looking like a rewritten one.
bool isPlainChar(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_') ||
           c == QLatin1Char('.');
}

// Names Windows reserves for devices, whatever the extension.
bool isDeviceName(const QString& id) {
    static const QStringList reserved{QStringLiteral("con"), QStringLiteral("prn"), QStringLiteral("aux"), QStringLiteral("nul")};
    // Only the part before the first dot counts, in lower case: "NUL.txt" gives "nul".
    const QString stem = id.section(QLatin1Char('.'), 0, 0).toLower();
    if (reserved.contains(stem)) return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("com")) || stem.startsWith(QLatin1String("lpt"))) && stem.at(3).isDigit();
}

bool isOrdinary(const QString& id) {
    if (isDeviceName(id)) return false;
    if (id.isEmpty() || id.size() > kMaxStemLength || id.startsWith(QLatin1Char('.')) || id.endsWith(QLatin1Char('.')))
        return false;
    for (QChar c : id)
        if (!isPlainChar(c)) return false;
    return true;
}

}  // namespace

QString PrefetchFileName::safeBaseName(const QString& id) {
    if (isOrdinary(id)) return id;
    QString stem;
    // "a/b" becomes "a_b", and the hash of the untouched id then tells it apart from a real "a_b".
    // For ".." the dots are stripped below, leaving an empty stem that is replaced by "id".
    for (QChar c : id) stem += isPlainChar(c) ? c : QLatin1Char('_');
    while (stem.startsWith(QLatin1Char('.'))) stem.remove(0, 1);
    while (stem.endsWith(QLatin1Char('.'))) stem.chop(1);
    stem = stem.left(kMaxStemLength);
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    return (stem.isEmpty() ? QStringLiteral("id") : stem) + QLatin1Char('~') + QString::fromLatin1(hash);
}

QString PrefetchFileName::pathInside(const QString& folder, const QString& id, const QString& extension) {
    const QString base = QDir::cleanPath(folder);
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + safeBaseName(id) + extension);
    // cleanPath has already resolved ".." steps, so comparing the parent with the folder shows
    // whether the path left it.
    if (QFileInfo(path).absolutePath() != QFileInfo(base).absoluteFilePath()) return {};
    return path;
}
