/*
 * Makes the older player's decisions as plain functions: which rendition to start with, how clock
 * texts and seconds convert, and when a position counts as progress. qualityFileRows writes the
 * rows streamSources reads, and autoSelectQuality picks from the resulting pairs. lastWatchedClock
 * joins watchedCounts and clockText. Nothing here keeps state between calls, so no order of calls
 * is needed.
 */
#include "app/modules/video_player/store/legacy_player_rules.h"

#include <QRegularExpression>
#include <cmath>
#include <QVariantMap>

namespace legacy_player_rules {

QList<QPair<QString, QString>> streamSources(const QVariantList& rows) {
    QList<QPair<QString, QString>> out;
    for (const QVariant& row : rows) {
        const QVariantMap map = row.toMap();
        const QString rendition = map.value(QStringLiteral("rendition")).toString().trimmed();
        const QString link = map.value(QStringLiteral("link")).toString().trimmed();
        if (rendition.isEmpty() || link.isEmpty()) continue;
        bool replaced = false;
        for (auto& entry : out)
            if (entry.first == rendition) {
                // Only the address changes, so the pair keeps its place: 480p→a, 720p→b, 480p→c
                // gives 480p→c, 720p→b.
                entry.second = link;
                replaced = true;
            }
        if (!replaced) out.append({rendition, link});
    }
    return out;
}

QVariantList qualityFileRows(const GetVideoQualityDataModel& quality) {
    QVariantList out;
    // A missing file list gives no rows. Files with absent fields still become rows; streamSources
    // drops those without a rendition or link.
    for (const auto& file : quality.files.value_or(QList<get_video_quality_data_model::Files>{}))
        out.append(QVariantMap{{QStringLiteral("rendition"), file.rendition.value_or(QString())},
                               {QStringLiteral("quality"), file.quality.value_or(QString())},
                               {QStringLiteral("link"), file.link.value_or(QString())},
                               {QStringLiteral("size_short"), file.sizeShort.value_or(QString())}});
    return out;
}

QString autoSelectQuality(const QList<QPair<QString, QString>>& sources, const QStringList& connectivity, const QString& deviceQuality) {
    if (sources.isEmpty()) return {};
    auto has = [&](const QString& rendition) {
        for (const auto& s : sources)
            if (s.first == rendition) return true;
        return false;
    };
    // Must stay sorted from lowest to highest, because the lower quality is found by comparing
    // positions.
    static const QStringList ladder{"144p", "240p", "360p", "480p", "540p", "720p", "1080p"};
    const QString network = connectivity.contains(QStringLiteral("wifi"))     ? QStringLiteral("540p")
                            : connectivity.contains(QStringLiteral("mobile")) ? QStringLiteral("360p")
                                                                              : QStringLiteral("480p");
    const int n = ladder.indexOf(network), d = ladder.indexOf(deviceQuality);
    // On Wi-Fi (540p, position 4) a 720p device (position 5) gets 540p, and a 240p device
    // (position 1) gets 240p. A device quality not on the ladder has position -1 and leaves the
    // network's pick alone.
    const QString pick = d < 0 ? network : ladder.at(std::min(n, d));
    if (has(pick)) return pick;
    for (const char* fallback : {"480p", "540p", "360p", "720p", "1080p"})
        if (has(QString::fromLatin1(fallback))) return QString::fromLatin1(fallback);
    return sources.first().first;
}

std::optional<QString> vimeoIdIn(const QString& address) {
    // The closing slash is required: "playback/123/x" gives "123", while "playback/123" gives
    // nothing.
    static const QRegularExpression pattern(QStringLiteral("playback/(\\d+)/"));
    const auto m = pattern.match(address);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

std::optional<qint64> clockSeconds(const QString& text) {
    const QStringList parts = text.trimmed().split(QLatin1Char(':'));
    if (parts.size() != 3) return std::nullopt;
    qint64 total = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const qint64 v = parts[i].trimmed().toLongLong(&ok);
        if (!ok || v < 0) return std::nullopt;
        // Each step shifts the total up by one base-60 place: "01:02:05" goes 1, 62, 3725. Minutes
        // and seconds have no upper limit, so "0:75:00" gives 4500.
        total = total * 60 + v;
    }
    return total;
}

}  // namespace legacy_player_rules

namespace legacy_player_rules {

std::optional<double> savedPlaybackSpeed(std::optional<double> stored) {
    // NaN needs the isfinite test, since both range comparisons are false for it and would let it
    // through.
    if (!stored || !std::isfinite(*stored) || *stored < 0.5 || *stored > 3.0) return std::nullopt;
    return stored;
}

QString clockText(qint64 seconds) {
    seconds = std::max<qint64>(0, seconds);
    // Two digits is a minimum width, so 360,000 seconds gives "100:00:00".
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds % 3600) / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

bool isHlsUrl(const QString& address) {
    const QString a = address.toLower();
    if (a.endsWith(QLatin1String(".m3u8"))) return true;
    for (const char* marker : {".m3u8?", "/hls/", "master.m3u8", "playlist.m3u8", "/manifest/video"})
        if (a.contains(QLatin1String(marker))) return true;
    return false;
}

// With a duration of 100 seconds, 94 counts and 95 does not. With an unknown duration (0 or less)
// only the 10-second floor applies.
bool watchedCounts(qint64 p, qint64 d) { return p >= 10 && !(d > 0 && double(p) / double(d) >= 0.95); }

// After an event at 30, position 59 is not due and 60 is; 29 is due at once because it lies
// behind.
bool watchEventDue(qint64 last, qint64 p) { return p - last >= 30 || p - last < 0; }

QString formatVideoTime(qint64 s) {
    s = std::max<qint64>(0, s);
    const qint64 h = s / 3600, m = (s % 3600) / 60, r = s % 60;
    // From one hour on the seconds are dropped: 3725 gives "1 hr 2 min".
    if (h > 0) return QStringLiteral("%1 hr %2 min").arg(h).arg(m);
    if (m == 0) return QStringLiteral("%1 s").arg(r);
    return QStringLiteral("%1 min %2 s").arg(m).arg(r);
}

QString topicTitle(const QList<VideoTopicDetailModel>& rows) { return rows.isEmpty() ? QString() : rows.first().title.value_or(QString()); }

qint64 topicDurationSeconds(const QList<VideoTopicDetailModel>& rows) { return rows.isEmpty() ? 0 : rows.first().duration.value_or(0); }

std::optional<QString> lastWatchedClock(qint64 p, qint64 d, bool cameCompleted) {
    if (cameCompleted || !watchedCounts(p, d)) return std::nullopt;
    return clockText(p);
}

// Without the d > 0 test, position 0 of an unknown duration would pass as 0 >= 0. For 600 seconds
// the check is due from 480.
bool completionCheckDue(qint64 p, qint64 d) { return d > 0 && double(p) >= 0.8 * double(d); }

std::optional<qint64> doneMinutes(qint64 p) {
    if (p < 300) return std::nullopt;
    // 329 seconds gives 5 minutes and 330 gives 6.
    return qRound64(double(p) / 60.0);
}

}  // namespace legacy_player_rules
