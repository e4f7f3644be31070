#pragma once
#include <QList>
#include <QString>
#include <QVariantList>

// The older player's download choices, from its "downloadVideoData" rows ("rendition",
// "quality", "link", "size_short").
namespace legacy_download_options {

struct Option {
    QString label;  // "HD 720p": the quality upper-cased and the rendition; the rendition alone without quality
    QString size;   // " 1.2 MB" (a space first), empty without a size
    QString link;
};

// One option per row in order; rows without a link or a rendition, and repeated renditions, are
// left out.
QList<Option> fromRows(const QVariantList& rows);
// A byte count as the dialog shows it: from 1,048,576 bytes "1.00 MB", under 1,024 "1023 B",
// otherwise "1.00 KB" (two decimals).
QString formatFileSize(qint64 bytes);
// The size the server measured for a stream rendition goes to the first option whose label ends
// with that rendition ("HD 720p" for "720p"); false when no label does.
bool applySize(QList<Option>& options, const QString& rendition, const QString& size);

}  // namespace legacy_download_options
