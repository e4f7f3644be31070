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

}  // namespace legacy_download_options
