#include "app/services/downloads/safe_file_name.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

QString SafeFileName::part(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
                           (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('-') ||
                           c == QLatin1Char('_') || c == QLatin1Char('.');
        out.append(plain ? c : QLatin1Char('_'));
    }
    static const QRegularExpression dots(QStringLiteral("\\.{2,}"));
    out.replace(dots, QStringLiteral("_"));
    // A dot at either end would join the dots of the neighbouring parts ("_" + "." + ".tmp").
    if (out.startsWith(QLatin1Char('.'))) out[0] = QLatin1Char('_');
    if (out.endsWith(QLatin1Char('.'))) out[out.size() - 1] = QLatin1Char('_');
    if (out == text) return out;
    // Two different texts must not share a file once reduced ("a/b" and "a_b"): an altered
    // part carries a short digest of the original.
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    return out + QLatin1Char('-') + QString::fromLatin1(digest);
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
