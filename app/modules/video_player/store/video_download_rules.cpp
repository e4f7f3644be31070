/*
 * Collects the downloadable renditions of a lecture, from its model or from the player's route
 * arguments, into one list of options, then picks and labels entries of that list. Both collectors
 * try their sources in order and move on only while the list is still empty, so renditions of two
 * sources are not mixed. The picks return an index into the list they were given, or -1 when it is
 * empty, so the caller must keep that same list and order.
 */
#include "app/modules/video_player/store/video_download_rules.h"

#include <QSet>

namespace video_download_rules {

namespace {

// Appends to `out` and reports nothing: a missing list and a list whose rows all lack a link both
// leave it empty, which is what sends the caller to its next source.
template <typename Row>
void videoDownloadAddRows(QList<QualityOption>& out, const std::optional<QList<Row>>& rows) {
    if (!rows) return;
    for (const Row& row : *rows) {
        const QString link = row.link.value_or(QString());
        // Dropping rows without a link keeps QualityOption's promise that url is not empty.
        if (link.isEmpty()) continue;
        const QString quality = row.quality.value_or(QString()).trimmed();
        out.append({quality.isEmpty() ? QStringLiteral("Default") : quality, link, row.sizeShort.value_or(QString()).trimmed(), row.rendition});
    }
}

void videoDownloadAddMaps(QList<QualityOption>& out, const QVariantList& rows) {
    for (const QVariant& row : rows) {
        if (row.typeId() != QMetaType::QVariantMap) continue;
        const QVariantMap map = row.toMap();
        const QString link = map.value(QStringLiteral("link")).toString();
        if (link.isEmpty()) continue;
        const QString quality = map.value(QStringLiteral("quality")).toString().trimmed();
        const QVariant rendition = map.value(QStringLiteral("rendition"));
        // A missing or null rendition stays nullopt instead of becoming an empty text.
        out.append({quality.isEmpty() ? QStringLiteral("Default") : quality, link, map.value(QStringLiteral("size_short")).toString(),
                    rendition.isNull() || !rendition.isValid() ? std::nullopt : std::optional<QString>(rendition.toString())});
    }
}

// `part` must be in lower case, since only the label is folded. The test is a substring match on
// the quality label, so "SD 540p" matches "540"; the rendition is not looked at.
int videoDownloadFirstContaining(const QList<QualityOption>& options, const QString& part) {
    for (int i = 0; i < options.size(); ++i)
        if (options[i].quality.toLower().contains(part)) return i;
    return -1;
}

}  // namespace

QString resolveTitleId(const VideoTopicModel& lecture) {
    // A blank "_id" counts as missing, so the numeric id takes over.
    if (const QString id = lecture.sId.value_or(QString()).trimmed(); !id.isEmpty()) return id;
    if (lecture.id) return QString::number(*lecture.id);
    return lecture.topicId.value_or(QString());
}

QList<QualityOption> resolveQualities(const VideoTopicModel& lecture) {
    QList<QualityOption> options;
    videoDownloadAddRows(options, lecture.downloadVideo);
    if (options.isEmpty()) videoDownloadAddRows(options, lecture.videoFiles);
    if (options.isEmpty()) {
        const QString hls = lecture.hlsLink.value_or(QString());
        const QString address = !hls.isEmpty() ? hls : (lecture.videoLink ? *lecture.videoLink : lecture.contentUrl.value_or(QString()));
        if (!address.isEmpty()) options.append({QStringLiteral("Default"), address, {}, std::nullopt});
    }
    // The key joins label and address: one address under two labels stays twice, while a repeated
    // pair keeps the first row's size and rendition.
    QSet<QString> seen;
    QList<QualityOption> unique;
    for (const auto& option : options)
        if (!seen.contains(option.quality + QLatin1Char('|') + option.url)) {
            seen.insert(option.quality + QLatin1Char('|') + option.url);
            unique.append(option);
        }
    return unique;
}

QList<QualityOption> playerQualities(const QVariantList& downloads, const QVariantList& streams, const QString& streamAddress) {
    QList<QualityOption> options;
    videoDownloadAddMaps(options, downloads);
    if (options.isEmpty()) videoDownloadAddMaps(options, streams);
    if (options.isEmpty() && !streamAddress.isEmpty()) options.append({QStringLiteral("Default"), streamAddress, {}, std::nullopt});
    return options;
}

int bulkPick(const QList<QualityOption>& options) {
    if (options.isEmpty()) return -1;
    // For 720p, 360p, 540p this gives 2; without the 540p row the next line gives 1.
    if (int i = videoDownloadFirstContaining(options, QStringLiteral("540")); i >= 0) return i;
    if (int i = videoDownloadFirstContaining(options, QStringLiteral("360")); i >= 0) return i;
    return 0;
}

int initialPick(const QList<QualityOption>& options) {
    if (options.isEmpty()) return -1;
    // There is no 360 step here: for 720p, 360p this gives 0, where bulkPick gives 1.
    const int i = videoDownloadFirstContaining(options, QStringLiteral("540"));
    return i >= 0 ? i : 0;
}

QString primaryLabel(const QualityOption& option) {
    const QString rendition = option.rendition.value_or(QString()).trimmed();
    if (rendition.isEmpty()) return option.quality.trimmed();
    // Only a text ending in "p" is lowered, so "720P" becomes "720p" while "4K" stays "4K".
    if (rendition.toUpper().endsWith(QLatin1Char('P'))) return rendition.toLower();
    return rendition;
}

QString bandTag(const QualityOption& option) {
    const QString label = option.quality.trimmed().toLower();
    // The label wins over the rendition: "sd" with rendition "1080p" gives "SD".
    if (label == QLatin1String("sd") || label == QLatin1String("hd") || label == QLatin1String("4k")) return label.toUpper();
    const QString rendition = option.rendition.value_or(QString()).toLower();
    auto any = [&rendition](std::initializer_list<const char*> keys) {
        for (const char* k : keys)
            if (rendition.contains(QLatin1String(k))) return true;
        return false;
    };
    // In this order: "1440" names HD before "4k" could, "2160" is tested last.
    if (any({"1080", "1440", "720"})) return QStringLiteral("HD");
    if (any({"540", "480", "360"})) return QStringLiteral("SD");
    if (any({"2160", "4k"})) return QStringLiteral("4K");
    return {};
}

QString bulkTitle(int count) {
    // Zero takes the plural as well: "Download 0 videos?".
    return QStringLiteral("Download ") + QString::number(count) + QStringLiteral(" video") + (count == 1 ? QString() : QStringLiteral("s")) +
           QStringLiteral("?");
}

}  // namespace video_download_rules
