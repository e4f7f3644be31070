/*
 * Builds download choices and their size texts from loosely typed rows. fromRows makes labels that
 * end in the rendition, and applySize relies on that ending to find the option a measured size
 * belongs to. No state is kept between calls.
 */
#include "app/modules/video_player/store/legacy_download_options.h"

#include <QSet>
#include <QVariantMap>

namespace legacy_download_options {

QList<Option> fromRows(const QVariantList& rows) {
    QList<Option> out;
    QSet<QString> seen;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        const QString link = map.value(QStringLiteral("link")).toString().trimmed();
        const QString rendition = map.value(QStringLiteral("rendition")).toString().trimmed();
        // The first complete row of a rendition wins, whereas streamSources lets the last one win.
        // A row refused for an empty link does not reserve its rendition, so a later complete row
        // still gets in.
        if (link.isEmpty() || rendition.isEmpty() || seen.contains(rendition)) continue;
        seen.insert(rendition);
        const QString quality = map.value(QStringLiteral("quality")).toString().trimmed();
        const QString size = map.value(QStringLiteral("size_short")).toString().trimmed();
        out.append(Option{quality.isEmpty() ? rendition : quality.toUpper() + QLatin1Char(' ') + rendition,
                          size.isEmpty() ? QString() : QLatin1Char(' ') + size, link});
    }
    return out;
}

QString formatFileSize(qint64 bytes) {
    constexpr qint64 kKb = 1024, kMb = 1024 * 1024;
    if (bytes >= kMb) return QString::number(double(bytes) / double(kMb), 'f', 2) + QStringLiteral(" MB");
    if (bytes < kKb) return QString::number(bytes) + QStringLiteral(" B");
    return QString::number(double(bytes) / double(kKb), 'f', 2) + QStringLiteral(" KB");
}

bool applySize(QList<Option>& options, const QString& rendition, const QString& size) {
    for (Option& option : options) {
        if (!option.label.endsWith(rendition)) continue;
        // Stored as passed: the leading space that fromRows puts before a size is not added here.
        option.size = size;
        return true;
    }
    return false;
}

}  // namespace legacy_download_options
