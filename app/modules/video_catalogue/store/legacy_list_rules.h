#pragma once
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/models/video_category_model.h"
#include "app/models/video_sub_category_model.h"
#include "app/models/video_topic_category_model.h"
#include "app/models/video_topic_model.h"

// The older three-level browser (subjects, chapters, topics) and its chapter video list: one
// node card shape over the three catalogue records, the six filter chips, and the chapter
// list's filter, order, times and download choices.
namespace legacy_list_rules {

// The level a page of the older browser lists: every subject, the chapters of a subject, the
// topics of a chapter.
enum class NodeLevel { subjects, chapters, topics };

// What a page's list area shows. The checks run in this order, so a load in flight hides
// everything, an empty list says so even offline, and a list already drawn is replaced by the
// offline page rather than showing counts that may be stale.
enum class ListArea { placeholder, empty, offline, grid };
ListArea listArea(bool storeLoading, bool listEmpty, bool connected, bool homeLoading);
// Placeholder rows while a level loads: 5 subjects, 4 chapters or topics.
int placeholderRows(NodeLevel level);

// A level's empty state: icon ligature, title and message.
struct EmptyText {
    QString icon;
    QString title;
    QString message;
};
EmptyText emptyText(NodeLevel level);

// One card of the three lists, read from whichever record the level draws.
struct LegacyNode {
    QString id;
    QString name;
    std::optional<qint64> videoCount;  // shown beside the name when set
    QString description;
    int descriptionLines = 1;
    qint64 completed = 0;
    qint64 inProgress = 0;
    qint64 notStarted = 0;
    qint64 bookmarked = 0;
    std::optional<QString> priorityLabel;
    std::optional<QString> priorityColor;

    static LegacyNode from(const VideoCategoryModel& c);
    static LegacyNode from(const VideoSubCategoryModel& s);
    static LegacyNode from(const VideoTopicCategoryModel& t);
};

// "All", "Completed", "In Progress", "Not Started", "Offline Videos", "Bookmark Videos".
QStringList nodeFilters();
bool nodeMatches(const LegacyNode& node, const QString& filter, const QHash<QString, int>& offlineCounts);

// "All", "Completed", "In Progress", "Not Started", "Offline Videos", "Bookmarked Videos".
QStringList chapterFilters();
// The lectures a chip shows ("Offline Videos": those whose title id is downloaded), completed
// ones after the others (order kept otherwise).
QList<VideoTopicModel> chapterLectures(const QList<VideoTopicModel>& all, const QString& filter,
                                       const QStringList& offlineIds);

// "59s", "1 min 1 s", "1 hr 2 min".
QString formatTime(qint64 seconds);
// "1:02:03" → 3723, "05:30" → 330, "90" → 90; anything else (a part that is not a number, more
// than three parts) → 0.
qint64 parseTimeToSeconds(const QString& text);
// "Paused | 4 min 0 s left": what remains of the lecture, within 0..duration.
QString pausedLine(const VideoTopicModel& v);

// The renditions a lecture offers for download, in order: label ("HD 720p") → size text, and
// label → address; the first label is the one chosen at first.
struct DownloadChoices {
    QList<QPair<QString, QString>> sizes;
    QHash<QString, QString> links;
};
DownloadChoices downloadChoices(const VideoTopicModel& v);
// The queue entry of "download all" for one lecture (540p preferred, then 360p, then the
// first; the HLS or video address without renditions); nothing when it has no address.
std::optional<QVariantMap> bulkEntry(const VideoTopicModel& v, const QString& titleId);
// The player's arguments for a lecture of the chapter list.
QVariantMap playerArguments(const VideoTopicModel& v, const QString& titleId, bool downloaded);

}  // namespace legacy_list_rules
