/*
 * Holds the decisions behind the older subject, chapter and topic lists as plain functions that
 * keep no state between calls. Three catalogue records are flattened into one LegacyNode, which
 * nodeMatches then tests against a filter chip. For a chapter's lectures, chapterLectures picks
 * and orders the rows, pausedLine words the remaining time from parseTimeToSeconds and formatTime,
 * and the last functions turn one lecture into download choices, a queue entry or player
 * arguments. Absent optional fields mostly become empty text, zero or false here, so callers
 * seldom need to test for them.
 */
#include "app/modules/video_catalogue/store/legacy_list_rules.h"

#include <algorithm>

#include "app/modules/video_catalogue/store/json_variant.h"
#include "app/modules/video_catalogue/store/video_title_id.h"

namespace legacy_list_rules {

ListArea listArea(bool storeLoading, bool listEmpty, bool connected, bool homeLoading) {
    if (storeLoading) return ListArea::placeholder;
    if (listEmpty) return ListArea::empty;
    if (!connected) return ListArea::offline;
    // Tested after the connection, so a home load still in flight while offline shows the offline
    // page instead of placeholders.
    if (homeLoading) return ListArea::placeholder;
    return ListArea::grid;
}

int placeholderRows(NodeLevel level) { return level == NodeLevel::subjects ? 5 : 4; }

// "video_library" is the icon font's video-collection picture.
EmptyText emptyText(NodeLevel level) {
    switch (level) {
    case NodeLevel::subjects:
        return {QStringLiteral("video_library"), QStringLiteral("No video subjects yet"),
                QStringLiteral("New lectures will appear here as soon as they’re published.")};
    case NodeLevel::chapters:
        return {QStringLiteral("video_library"), QStringLiteral("No chapters yet"),
                QStringLiteral("New chapters will appear here as soon as they’re published.")};
    case NodeLevel::topics:
        // Topics leave the switch for the return below it, which also gives the function a result
        // for a value outside the enum.
        break;
    }
    return {QStringLiteral("topic"), QStringLiteral("No topics yet"), QStringLiteral("New topics will appear here as soon as they’re published.")};
}

LegacyNode LegacyNode::from(const VideoCategoryModel& c) {
    LegacyNode n;
    n.id = c.sId.value_or(QString());
    n.name = c.categoryName.value_or(QString());
    // The count is carried over only when the record also has its subcategory value; otherwise it
    // stays unset and the card shows no number, which differs from showing 0.
    if (c.video && c.subcategory) n.videoCount = *c.video;
    n.description = c.description.value_or(QString());
    // Only this record asks for two description lines; the other two overloads keep the struct's
    // default of one.
    n.descriptionLines = 2;
    n.completed = c.completedVideoCount.value_or(0);
    n.inProgress = c.progressCount.value_or(0);
    n.notStarted = c.notStart.value_or(0);
    n.bookmarked = c.bookmarkVideoCount.value_or(0);
    n.priorityLabel = c.priorityLabel;
    n.priorityColor = c.priorityColor;
    return n;
}

LegacyNode LegacyNode::from(const VideoSubCategoryModel& s) {
    LegacyNode n;
    n.id = s.sId.value_or(QString());
    n.name = s.subcategoryName.value_or(QString());
    // Copied as an optional, without a fallback to 0, so a missing count stays distinct from a
    // real zero.
    n.videoCount = s.videoCount;
    n.description = s.description.value_or(QString());
    n.completed = s.completVideoCount.value_or(0);
    n.inProgress = s.progressCount.value_or(0);
    n.notStarted = s.notStart.value_or(0);
    n.bookmarked = s.bookmarkVideoCount.value_or(0);
    n.priorityLabel = s.priorityLabel;
    n.priorityColor = s.priorityColor;
    return n;
}

LegacyNode LegacyNode::from(const VideoTopicCategoryModel& t) {
    LegacyNode n;
    n.id = t.sId.value_or(QString());
    n.name = t.topicName.value_or(QString());
    n.videoCount = t.videoCount;
    n.description = t.description.value_or(QString());
    n.completed = t.completVideoCount.value_or(0);
    n.inProgress = t.progressCount.value_or(0);
    n.notStarted = t.notStart.value_or(0);
    n.bookmarked = t.bookmarkVideoCount.value_or(0);
    n.priorityLabel = t.priorityLabel;
    n.priorityColor = t.priorityColor;
    return n;
}

// These texts double as the keys nodeMatches compares with, so a label changed here must change
// there too, or its chip falls through to showing every node.
QStringList nodeFilters() {
    return {QStringLiteral("All"), QStringLiteral("Completed"), QStringLiteral("In Progress"), QStringLiteral("Not Started"),
            QStringLiteral("Offline Videos"), QStringLiteral("Bookmark Videos")};
}

// Works on counts, so one node can match several chips: with 3 completed and 2 not started it
// appears under both "Completed" and "Not Started". "All" and any unknown text accept every node.
bool nodeMatches(const LegacyNode& node, const QString& filter, const QHash<QString, int>& offlineCounts) {
    if (filter == QLatin1String("Completed")) return node.completed > 0;
    if (filter == QLatin1String("In Progress")) return node.inProgress > 0;
    if (filter == QLatin1String("Not Started")) return node.notStarted > 0;
    // A node id missing from the hash reads as 0 and is therefore left out.
    if (filter == QLatin1String("Offline Videos")) return offlineCounts.value(node.id) > 0;
    if (filter == QLatin1String("Bookmark Videos")) return node.bookmarked > 0;
    return true;
}

// The last label differs from the one in nodeFilters ("Bookmarked" against "Bookmark"), and
// chapterLectures matches this exact spelling, so the two lists are not interchangeable.
QStringList chapterFilters() {
    return {QStringLiteral("All"), QStringLiteral("Completed"), QStringLiteral("In Progress"), QStringLiteral("Not Started"),
            QStringLiteral("Offline Videos"), QStringLiteral("Bookmarked Videos")};
}

namespace {
// Any non-empty paused time counts as paused, even "0", since the text is not parsed here.
bool legacyPaused(const VideoTopicModel& v) { return !v.pausedTime.value_or(QString()).isEmpty(); }
bool legacyDone(const VideoTopicModel& v) { return v.isCompleted.value_or(false); }
}  // namespace

QList<VideoTopicModel> chapterLectures(const QList<VideoTopicModel>& all, const QString& filter, const QStringList& offlineIds) {
    QList<VideoTopicModel> shown;
    for (const VideoTopicModel& v : all) {
        // Stays true for "All", for unknown text and for "Offline Videos", which is handled after
        // the loop.
        bool keep = true;
        // The states can overlap: a completed lecture that still has a paused time passes both
        // "Completed" and "In Progress", while "Not Started" needs neither.
        if (filter == QLatin1String("Completed")) keep = legacyDone(v);
        else if (filter == QLatin1String("In Progress")) keep = legacyPaused(v);
        else if (filter == QLatin1String("Not Started")) keep = !legacyDone(v) && !legacyPaused(v);
        else if (filter == QLatin1String("Bookmarked Videos")) keep = v.isBookmark.value_or(false);
        if (keep) shown.append(v);
    }
    if (filter == QLatin1String("Offline Videos")) {
        // The loop above let every lecture through for this chip, so the list is emptied before
        // being refilled by title id; without this, lectures would appear twice.
        shown.clear();
        for (const VideoTopicModel& v : all)
            if (offlineIds.contains(video_title_id::of(v))) shown.append(v);
    }
    // The stable form matters, as it keeps the incoming order inside both groups: A (done), B, C
    // (done), D becomes B, D, A, C.
    std::stable_partition(shown.begin(), shown.end(), [](const VideoTopicModel& v) { return !legacyDone(v); });
    return shown;
}

// Seconds are dropped once there is a full hour: 3723 gives "1 hr 2 min", 330 gives "5 min 30 s"
// and 45 gives "45s".
QString formatTime(qint64 seconds) {
    const qint64 hours = seconds / 3600;
    const qint64 minutes = seconds % 3600 / 60;
    const qint64 secs = seconds % 60;
    if (hours > 0) return QStringLiteral("%1 hr %2 min").arg(hours).arg(minutes);
    if (minutes < 1) return QStringLiteral("%1s").arg(secs);
    return QStringLiteral("%1 min %2 s").arg(minutes).arg(secs);
}

// A part that is not a whole number makes the whole text unreadable (0), like a text of four
// parts: the status line then counts the whole lecture as remaining.
qint64 parseTimeToSeconds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    if (parts.size() > 3) return 0;
    qint64 total = 0;
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 value = part.trimmed().toLongLong(&ok);
        if (!ok || value < 0) return 0;
        // Each further part shifts the sum by a factor of 60, so "1:02:03" runs 1, then 62, then
        // 3723. Parts are not capped at 59: "90:00" gives 5400.
        total = total * 60 + value;
    }
    return total;
}

QString pausedLine(const VideoTopicModel& v) {
    // A missing or negative duration becomes 0, which also keeps the clamp's upper bound from
    // falling below its lower one.
    const qint64 duration = std::max<qint64>(0, v.duration.value_or(0));
    // With a duration of 600 and a pause at "05:30", 270 seconds remain, shown as "4 min 30 s". A
    // pause beyond the end gives 0 rather than a negative time.
    const qint64 left = std::clamp<qint64>(duration - parseTimeToSeconds(v.pausedTime.value_or(QString())), 0, duration);
    return QStringLiteral("Paused | ") + formatTime(left) + QStringLiteral(" left");
}

DownloadChoices downloadChoices(const VideoTopicModel& v) {
    DownloadChoices out;
    QStringList renditions;
    for (const files::Download& d : v.downloadVideo.value_or(QList<files::Download>())) {
        const QString rendition = d.rendition.value_or(QString()).trimmed();
        const QString quality = d.quality.value_or(QString()).trimmed();
        const QString link = d.link.value_or(QString()).trimmed();
        const QString size = d.sizeShort.value_or(QString()).trimmed();
        // An entry without an address or rendition is skipped, and the first usable entry of a
        // rendition wins. The skip comes before the rendition is recorded, so an entry lacking its
        // link does not block a later one that has it.
        if (link.isEmpty() || rendition.isEmpty() || renditions.contains(rendition)) continue;
        renditions.append(rendition);
        // The same label goes into both containers, because the text picked from sizes is the key
        // for finding the address in links.
        const QString label = quality.isEmpty() ? rendition : quality.toUpper() + QLatin1Char(' ') + rendition;
        out.sizes.append({label, QLatin1Char(' ') + size});
        out.links.insert(label, link);
    }
    return out;
}

std::optional<QVariantMap> bulkEntry(const VideoTopicModel& v, const QString& titleId) {
    const QList<files::Download> list = v.downloadVideo.value_or(QList<files::Download>());
    // Points into the local list, which therefore has to outlive every use of it below.
    const files::Download* chosen = nullptr;
    // The outer loop runs over the preferences, so 540p wins even when 360p comes earlier in the
    // list.
    for (const char* wanted : {"540p", "360p"}) {
        for (const files::Download& d : list)
            if (d.rendition.value_or(QString()) == QLatin1String(wanted)) {
                chosen = &d;
                break;
            }
        if (chosen) break;
    }
    if (!chosen && !list.isEmpty()) chosen = &list.first();
    QString url = chosen ? chosen->link.value_or(QString()) : QString();
    const QString quality = chosen ? chosen->rendition.value_or(QStringLiteral("540p")) : QStringLiteral("540p");
    // Reached without renditions, and also when the chosen one has no link; the quality keeps the
    // value set above in either case.
    if (url.isEmpty()) url = v.hlsLink ? *v.hlsLink : v.videoUrl.value_or(QString());
    if (url.isEmpty()) return std::nullopt;
    QString title = v.title.value_or(QString());
    if (!v.title) title = QStringLiteral("Video");
    return QVariantMap{{QStringLiteral("titleId"), titleId},
                       {QStringLiteral("url"), url},
                       {QStringLiteral("quality"), quality},
                       {QStringLiteral("title"), title},
                       {QStringLiteral("topicId"), v.topicId.value_or(QString())},
                       {QStringLiteral("categoryId"), v.categoryId.value_or(QString())},
                       {QStringLiteral("subCategoryId"), v.subcategoryId.value_or(QString())}};
}

namespace {
template <typename T>
QVariantList legacyJsonList(const std::optional<QList<T>>& list) {
    QVariantList out;
    // Each item goes through its own toJson, so the player receives plain maps in list order; an
    // absent list gives an empty one.
    for (const T& item : list.value_or(QList<T>())) out.append(json_variant::of(item.toJson()));
    return out;
}
}  // namespace

// Every key is present whatever the lecture lacks, with empty text, false or an empty list in
// place of a missing value.
QVariantMap playerArguments(const VideoTopicModel& v, const QString& titleId, bool downloaded) {
    return QVariantMap{{QStringLiteral("topicId"), v.topicId.value_or(QString())},
                       {QStringLiteral("isCompleted"), v.isCompleted.value_or(false)},
                       {QStringLiteral("title"), v.title.value_or(QString())},
                       {QStringLiteral("isDownloaded"), downloaded},
                       {QStringLiteral("titleId"), titleId},
                       {QStringLiteral("contentId"), v.sId.value_or(QString())},
                       {QStringLiteral("pauseTime"), v.pausedTime.value_or(QString())},
                       {QStringLiteral("categoryId"), v.categoryId.value_or(QString())},
                       {QStringLiteral("subcategoryId"), v.subcategoryId.value_or(QString())},
                       {QStringLiteral("isBookmark"), v.isBookmark.value_or(false)},
                       {QStringLiteral("pdfId"), v.pdfId.value_or(QString())},
                       {QStringLiteral("pdfContents"), v.Pdfcontents.value_or(QString())},
                       {QStringLiteral("videoPlayUrl"), v.videoLink.value_or(QString())},
                       {QStringLiteral("videoQuality"), legacyJsonList(v.videoFiles)},
                       {QStringLiteral("downloadVideoData"), legacyJsonList(v.downloadVideo)},
                       {QStringLiteral("annotationData"),
                        v.notesAnnotation ? QString::fromStdString(v.notesAnnotation->dump()) : QStringLiteral("null")},
                       {QStringLiteral("videoThumbnail"), v.thumbnail.value_or(QString())},
                       {QStringLiteral("hlsLink"), v.hlsLink.value_or(QString())}};
}

}  // namespace legacy_list_rules
