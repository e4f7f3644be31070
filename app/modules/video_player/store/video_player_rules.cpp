/*
 * Holds the player's calculations as functions without shared state: finding a lecture's address
 * in server rows, deciding where to resume and when a lecture is finished, formatting times,
 * locating chapters and handling speeds and gestures. Positions and lengths are whole seconds
 * except where a name ends in Ms, so callers must convert before mixing them. The chapter lookups
 * work on the list that chapters() builds and return an index into it. They differ in how they
 * treat a position before the first chapter and a list out of order.
 */
#include "app/modules/video_player/store/video_player_rules.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>
#include <QUrl>
#include <algorithm>

namespace video_player_rules {

namespace {

QString videoRulesTrimmed(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

// Either requested id may match either id of the row. Empty values are excluded on both sides,
// otherwise a row without ids would match a request without ids.
bool videoRulesRowMatches(const VideoTopicDetailModel& row, const QString& titleId, const QString& contentId) {
    const QString id = videoRulesTrimmed(row.sId), content = videoRulesTrimmed(row.contentId);
    auto hit = [&](const QString& value) {
        return !value.isEmpty() && ((!titleId.isEmpty() && value == titleId) || (!contentId.isEmpty() && value == contentId));
    };
    return hit(id) || hit(content);
}

// HLS first, then any address; "content_url" before "video_url" at each level.
QString videoRulesRowAddress(const VideoTopicDetailModel& row) {
    const QString content = row.contentUrl.value_or(QString()), video = row.videoUrl.value_or(QString());
    if (isHls(content)) return content;
    if (isHls(video)) return video;
    if (!content.isEmpty()) return content;
    return video;
}

}  // namespace

QString addressFromRows(const QList<VideoTopicDetailModel>& rows, const QString& titleId, const QString& contentId, ListKey key) {
    for (const auto& row : rows) {
        if (!videoRulesRowMatches(row, titleId, contentId)) continue;
        // A matching row without an address does not end the search; a later matching row may
        // still have one.
        if (QString address = videoRulesRowAddress(row); !address.isEmpty()) return address;
    }
    // For a topic list the search ends here, so another lecture's address is not returned. Other
    // lists fall back to the first "content_url" of any row, then to the first "video_url".
    if (key == ListKey::topic) return {};
    for (const auto& row : rows)
        if (!row.contentUrl.value_or(QString()).isEmpty()) return *row.contentUrl;
    for (const auto& row : rows)
        if (!row.videoUrl.value_or(QString()).isEmpty()) return *row.videoUrl;
    return {};
}

bool isHls(const QString& address) { return address.contains(QLatin1String(".m3u8"), Qt::CaseInsensitive); }

bool isStreamable(const QString& address) {
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

qint64 resumeAt(std::optional<qint64> resume, qint64 durationSeconds) {
    const qint64 r = resume.value_or(0);
    // A resume point in the last 5 s starts over: at a length of 600 s, 594 resumes and 595 gives
    // 0. A length of 0 gives 0 as well.
    return r > 0 && r < durationSeconds - 5 ? r : 0;
}

bool isCompleted(bool markedByHand, qint64 d, qint64 p, bool playing) {
    if (markedByHand) return true;
    // Played to its very end the lecture is finished, however short: the player has stopped
    // there, so the "still playing near the end" test below never holds for it.
    if (d > 0 && p >= d) return true;
    // Both limits must hold. At 600 s the 95 % mark is 570, but the 15 s limit moves it to 585; at
    // 100 s the 95 % mark of 95 is the stricter one. They meet at 300 s.
    return d >= 60 && double(p) / double(d) >= 0.95 && d - p <= 15 && playing;
}

QString fmtSec(qint64 seconds) {
    seconds = std::max<qint64>(0, seconds);
    // Minutes do not roll over into hours: 4505 s gives "75:05".
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString formatSeconds(qint64 seconds) {
    seconds = std::max<qint64>(0, seconds);
    const qint64 minutes = seconds / 60, rest = seconds % 60;
    if (minutes < 60) return QStringLiteral("%1:%2").arg(minutes).arg(rest, 2, 10, QLatin1Char('0'));
    // 4505 s gives "1:15:05".
    return QStringLiteral("%1:%2:%3").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}

QString fmtPosition(qint64 seconds) {
    seconds = std::max<qint64>(0, seconds);
    // For 3725 s: 1 hour, 62 - 60 = 2 minutes and 3725 - 3720 = 5 seconds, so "1:02:05". Minutes
    // are padded even without hours, so 65 s gives "01:05" where formatSeconds gives "1:05".
    const qint64 hours = seconds / 3600, minutes = seconds / 60 - 60 * hours, rest = seconds - 60 * (seconds / 60);
    const QString ms = QStringLiteral("%1:%2").arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
    return hours == 0 ? ms : QString::number(hours) + QLatin1Char(':') + ms;
}

QString scrollCaption(const QString& subtitle, qint64 positionSeconds, qint64 durationSeconds) {
    const QString time = fmtPosition(positionSeconds) + QStringLiteral(" / ") + fmtPosition(durationSeconds);
    return subtitle.trimmed().isEmpty() ? time : subtitle + QStringLiteral("  ·  ") + time;
}

// The shortest text that reads back as the same number: 1.0 gives "1", 1.25 gives "1.25".
QString fmtSpeed(double speed) { return QString::number(speed, 'g', QLocale::FloatingPointShortest); }

std::optional<QString> chapterIdIn(const QStringList& addresses, const QString& cdnDomain) {
    if (cdnDomain.isEmpty()) return std::nullopt;
    static const QString uuid = QStringLiteral("([0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12})/");
    // Escaping makes the dots of the domain match only dots. The id must follow the domain's slash
    // directly and end with a slash of its own; the capture leaves both slashes out.
    const QRegularExpression pattern(QRegularExpression::escape(cdnDomain) + QStringLiteral("/") + uuid);
    for (const QString& address : addresses) {
        if (address.isEmpty()) continue;
        if (auto m = pattern.match(address); m.hasMatch()) return m.captured(1);
    }
    return std::nullopt;
}

QList<Chapter> chapters(const QList<VideoChapterizationListModel>& server, const std::optional<VideoEnrichment>& enrichment) {
    QList<Chapter> out;
    if (!server.isEmpty()) {
        for (const auto& row : server) out.append({row.title.value_or(QString()), row.timecode.value_or(0), {}});
        // Rows without a timecode got 0 and move to the front; the stable sort keeps the server's
        // order among equal starts.
        std::stable_sort(out.begin(), out.end(), [](const Chapter& a, const Chapter& b) { return a.startSeconds < b.startSeconds; });
        return out;
    }
    if (!enrichment) return out;
    // These keep the order of the enrichment and are not sorted, which matters to lookups that
    // stop at the first later start.
    for (const auto& c : enrichment->chapterSummaries) out.append({c.chapterTitle, c.seconds, c.summary});
    return out;
}

int currentChapter(const QList<Chapter>& chapters, qint64 positionSeconds) {
    if (chapters.isEmpty()) return -1;
    int current = 0;
    for (int i = 0; i < chapters.size(); ++i) {
        // Stops at the first chapter that starts later. Before the first chapter the result is 0,
        // not -1: with starts 30 and 300, position 10 gives 0.
        if (chapters[i].startSeconds > positionSeconds) break;
        current = i;
    }
    return current;
}

int sheetCurrentChapter(const QList<Chapter>& chapters, qint64 positionSeconds) {
    if (chapters.isEmpty()) return -1;
    int current = 0;
    // Runs through the whole list, so the last started entry wins even out of order: starts 0,
    // 200, 100 at position 150 give 2, where currentChapter gives 0.
    for (int i = 0; i < chapters.size(); ++i)
        if (chapters[i].startSeconds <= positionSeconds) current = i;
    return current;
}

int railCurrentChapter(const QList<Chapter>& chapters, qint64 positionSeconds) {
    // Before the first chapter this gives -1, and an empty list gives -1 through the last line, so
    // callers must handle -1 for both.
    for (int i = 0; i < chapters.size(); ++i)
        if (chapters[i].startSeconds > positionSeconds) return i - 1;
    return int(chapters.size()) - 1;
}

QString chapterLabel(const QList<Chapter>& chapters, int index) {
    if (index < 0 || index >= chapters.size()) return {};
    return QStringLiteral("Ch. ") + QString::number(index + 1) + QStringLiteral(": ") + chapters[index].title;
}

QList<double> chapterRatios(const QList<Chapter>& chapters, qint64 durationSeconds) {
    QList<double> out;
    // Guards the division below; a start beyond the end is held at 1.0.
    if (durationSeconds < 1) return out;
    for (const Chapter& c : chapters) out.append(std::clamp(double(c.startSeconds) / double(durationSeconds), 0.0, 1.0));
    return out;
}

double progressRatio(bool initialized, qint64 positionMs, qint64 durationMs) {
    if (!initialized || durationMs <= 0) return 0.0;
    return std::clamp(double(positionMs) / double(durationMs), 0.0, 1.0);
}

qint64 seekTargetMs(qint64 durationMs, double fraction) { return qRound64(double(durationMs) * std::clamp(fraction, 0.0, 1.0)); }

std::optional<VideoSpeedSuggestion> speedSuggestionAt(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds) {
    if (!enrichment) return std::nullopt;
    // Both ends count and the first match wins where ranges overlap.
    for (const auto& s : enrichment->speedSuggestions)
        if (s.startSeconds <= positionSeconds && positionSeconds <= s.endSeconds) return s;
    return std::nullopt;
}

std::optional<VideoSpeedSuggestion> speedBannerSuggestion(const std::optional<VideoEnrichment>& enrichment, qint64 positionSeconds,
                                                          double currentSpeed, bool smartSpeedAuto) {
    if (smartSpeedAuto) return std::nullopt;
    auto suggestion = speedSuggestionAt(enrichment, positionSeconds);
    // The tolerance hides the banner once the speed is practically the suggested one: at 1.5 a
    // suggestion of 1.5 stays hidden, at 1.25 it shows.
    if (!suggestion || std::abs(currentSpeed - suggestion->speed) < 0.05) return std::nullopt;
    return suggestion;
}

QList<double> speedCycle() { return {1.0, 1.25, 1.5, 2.0, 0.75}; }

double nextCycleSpeed(double speed) {
    const QList<double> cycle = speedCycle();
    // Exact equality on purpose: only a speed the cycle itself set counts as on it.
    const auto index = cycle.indexOf(speed);
    // indexOf gives -1 for a speed outside the cycle, so 1.75 leads to entry 0, which is 1.0; 0.75
    // at index 4 wraps to 1.0 too.
    return cycle[(index + 1) % cycle.size()];
}

QList<double> speedSteps() { return {0.5, 0.75, 1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0}; }

// The limits equal the first and last entries of speedSteps(), so change them together.
double clampSpeed(double speed) { return std::clamp(speed, 0.5, 3.0); }

// The exact middle counts as forward: a tap at 400 in a width of 800 gives 10.
qint64 doubleTapSeekDelta(double tapX, double windowWidth) { return tapX >= windowWidth / 2.0 ? 10 : -10; }

// Travel per second: 120 in 200 ms gives 600. No elapsed time gives 0 instead of a division by
// zero.
double swipeVelocity(double travel, qint64 elapsedMs) { return elapsedMs <= 0 ? 0.0 : travel * 1000.0 / double(elapsedMs); }

}  // namespace video_player_rules
