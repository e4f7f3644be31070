#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <optional>

#include "app/models/video_topic_model.h"

// Which renditions of a lecture can be downloaded and which one is picked.
namespace video_download_rules {

struct QualityOption {
    QString quality;  // never empty ("Default" without a label)
    QString url;      // never empty
    QString size;     // the server's short size text, may be empty
    std::optional<QString> rendition;
};

// The key of a lecture on the whole download road: its trimmed "_id", else its numeric id,
// else its topic id; empty when it has none.
QString resolveTitleId(const VideoTopicModel& lecture);
// Its download renditions, else its stream renditions, else one "Default" address; each
// quality and address once.
QList<QualityOption> resolveQualities(const VideoTopicModel& lecture);
// What the player's own download offers: the route's download renditions
// ("downloadVideoData") that carry a link, else its stream renditions ("videoQuality"), else
// the stream address as "Default". Rows that are no map are skipped; the order and every row
// are kept (no duplicates removed) and the size text is shown as the server wrote it.
QList<QualityOption> playerQualities(const QVariantList& downloads, const QVariantList& streams, const QString& streamAddress);
// The option a bulk download takes: the first "540", else the first "360", else the first.
int bulkPick(const QList<QualityOption>& options);
// The quality sheet's first selection: the first "540", else the first.
int initialPick(const QList<QualityOption>& options);

// The quality row's bold label: the trimmed rendition ("720P" written "720p"), else the trimmed
// quality label.
QString primaryLabel(const QualityOption& option);
// The row's band: "SD", "HD" or "4K" when the quality label says so (any case), else from the
// rendition: 1080, 1440 or 720 is HD, 540, 480 or 360 is SD, 2160 or 4k is 4K; empty otherwise.
QString bandTag(const QualityOption& option);
// The bulk download's question: "Download 1 video?", "Download 3 videos?".
QString bulkTitle(int count);

}  // namespace video_download_rules
