#include "app/services/storage/safe_file_name.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace {

constexpr int kMaxPartLength = 80;

bool isPlainChar(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') || c == QLatin1Char('_') ||
           c == QLatin1Char('.');
}

// Names Windows reserves for devices, whatever the extension.
bool isDeviceName(const QString& text) {
    static const QStringList reserved{QStringLiteral("con"), QStringLiteral("prn"), QStringLiteral("aux"), QStringLiteral("nul")};
    const QString stem = text.section(QLatin1Char('.'), 0, 0).toLower();
    if (reserved.contains(stem)) return true;
    return stem.size() == 4 && (stem.startsWith(QLatin1String("com")) || stem.startsWith(QLatin1String("lpt"))) && stem.at(3).isDigit();
}

bool isOrdinary(const QString& text) {
    if (text.isEmpty() || text.size() > kMaxPartLength || isDeviceName(text)) return false;
    if (text.startsWith(QLatin1Char('.')) || text.endsWith(QLatin1Char('.')) || text.contains(QLatin1String(".."))) return false;
    for (const QChar c : text)
        if (!isPlainChar(c)) return false;
    return true;
}

}  // namespace

QString SafeFileName::part(const QString& text) {
    if (isOrdinary(text)) return text;
    QString stem;
    stem.reserve(text.size());
    for (const QChar c : text) stem.append(isPlainChar(c) ? c : QLatin1Char('_'));
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    stem.replace(dots, QStringLiteral("_"));
    stem = stem.left(kMaxPartLength);
    // A dot at either end would join the dots of the neighbouring parts ("_" + "." + ".tmp").
    if (stem.startsWith(QLatin1Char('.'))) stem[0] = QLatin1Char('_');
    if (stem.endsWith(QLatin1Char('.'))) stem[stem.size() - 1] = QLatin1Char('_');
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(12);
    return stem + QLatin1Char('~') + QString::fromLatin1(digest);
}

std::optional<QString> SafeFileName::inFolder(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QLatin1String("..")))
        return std::nullopt;
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(base + QLatin1Char('/') + name);
    if (QFileInfo(path).absolutePath() != base) return std::nullopt;
    return path;
}

std::optional<QString> SafeFileName::pathFor(const QString& folder, const QString& id, const QString& extension) {
    return inFolder(folder, part(id) + extension);
}
