/*
 * Turns lecture and category models, whose fields may be missing, into what a topic list shows:
 * whether a lecture passes the chosen chip, its card texts, thumbnail and colour, the header line,
 * and the map handed to the player. The functions keep no results between calls, so their order
 * does not matter. The filter and the player map both rest on the small readers for completion,
 * bookmark and paused time, so a default changed in one of those shows up in both.
 */
#include "app/modules/video_catalogue/store/topic_list_rules.h"

#include <QRegularExpression>

#include <cmath>

#include "app/modules/video_catalogue/store/json_variant.h"
#include "app/modules/video_catalogue/store/video_home_figures.h"

namespace topic_list_rules {

VFilter resolveInitialTab(const QString& tab) {
    if (tab == QLatin1String("in_progress")) return VFilter::inProgress;
    if (tab == QLatin1String("completed")) return VFilter::completed;
    if (tab == QLatin1String("bookmarked")) return VFilter::bookmarked;
    if (tab == QLatin1String("offline")) return VFilter::offline;
    return VFilter::all;
}

bool isCompleted(const VideoTopicModel& v) { return v.isCompleted.value_or(false); }
bool isBookmarked(const VideoTopicModel& v) { return v.isBookmark.value_or(false); }

// Text such as "12.5" or "abc" fails the conversion and gives 0. A negative number converts and is
// returned as it is, so callers test for a value above zero instead of for "not zero".
qint64 pausedSeconds(const VideoTopicModel& v) {
    bool ok = false;
    const qint64 seconds = v.pausedTime.value_or(QStringLiteral("0")).toLongLong(&ok);
    return ok ? seconds : 0;
}

// The two signs are independent: a lecture with no paused time still counts as started when the
// server sends "notStart" as false.
bool isStarted(const VideoTopicModel& v) { return pausedSeconds(v) >= 1 || !v.notStart.value_or(true); }

QString videoKey(const VideoTopicModel& v) {
    if (const QString id = v.sId.value_or(QString()); !id.isEmpty()) return id;
    return v.id ? QString::number(*v.id) : QString();
}

bool matchesFilter(const VideoTopicModel& v, VFilter filter, const QSet<QString>& downloadedIds) {
    switch (filter) {
    case VFilter::all:
        return true;
    case VFilter::inProgress:
        // Completion wins over a paused time, so a finished lecture that still has one is listed
        // under completed and not here.
        return !isCompleted(v) && isStarted(v);
    case VFilter::completed:
        return isCompleted(v);
    case VFilter::bookmarked:
        return isBookmarked(v);
    case VFilter::offline: {
        const QString key = videoKey(v);
        // The empty test keeps a lecture without any id out of the offline list even if the set
        // should hold an empty string.
        return !key.isEmpty() && downloadedIds.contains(key);
    }
    }
    return true;
}

QString lookupKey(const VideoTopicCategoryModel& c) {
    if (const QString sid = c.sid.value_or(QString()); !sid.isEmpty()) return sid;
    return c.sId.value_or(QString());
}

// Differs from lookupKey in the fallback: this one takes the numeric id, the other the text "_id".
// The two keys can differ for one category and must not be swapped.
QString collapseKey(const VideoTopicCategoryModel& c) {
    if (const QString sid = c.sid.value_or(QString()); !sid.isEmpty()) return sid;
    return c.id ? QString::number(*c.id) : QString();
}

// From one hour on the seconds are dropped: 3725 gives h = 1 and m = 125 / 60 = 2, so "1h 02m".
// Below that, 425 gives "7:05" and 45 gives "0:45". Zero and negative values count as no duration.
QString cardDuration(std::optional<qint64> seconds) {
    if (!seconds || *seconds <= 0) return QString();
    const qint64 h = *seconds / 3600;
    const qint64 m = *seconds % 3600 / 60;
    if (h >= 1) return QStringLiteral("%1h %2m").arg(h).arg(m, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(*seconds % 60, 2, 10, QLatin1Char('0'));
}

QString resumeFromText(qint64 paused, const QString& durationText) {
    // cardDuration answers zero with empty text, so the "0:00" has to be supplied here or the line
    // would end after "from".
    QString out = QStringLiteral("Resume from ") + (paused > 0 ? cardDuration(paused) : QStringLiteral("0:00"));
    if (!durationText.isEmpty()) out += QStringLiteral(" · ") + durationText + QStringLiteral(" total");
    return out;
}

namespace {
// The AI thumbnail, only when it is an object whose "approved" is exactly true.
const Json* topicListApprovedAi(const VideoTopicModel& v) {
    if (!v.aiThumbnail || !v.aiThumbnail->is_object()) return nullptr;
    const auto it = v.aiThumbnail->find("approved");
    // The type is tested before the value is read, so "true" as text or the number 1 does not
    // count as approval.
    if (it == v.aiThumbnail->end() || !it->is_boolean() || !it->get<bool>()) return nullptr;
    // Points into the lecture passed in, so the result must not be kept longer than that lecture.
    return &*v.aiThumbnail;
}

QString topicListText(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}
}  // namespace

// The sizes are tried from smallest to largest and an empty or non-text address is passed over. An
// approved thumbnail with no usable address still falls back to the plain one.
QString pickThumbUrl(const VideoTopicModel& v) {
    if (const Json* ai = topicListApprovedAi(v))
        for (const char* key : {"tiny_url", "small_url", "full_url"})
            if (const QString url = topicListText(*ai, key); !url.isEmpty()) return url;
    return v.thumbnail.value_or(QString());
}

std::optional<QString> aiDominantColor(const VideoTopicModel& v) {
    const Json* ai = topicListApprovedAi(v);
    if (!ai) return std::nullopt;
    const QString color = topicListText(*ai, "dominant_color");
    // Empty text becomes "no value", so callers have one case to test instead of two.
    return color.isEmpty() ? std::nullopt : std::optional<QString>(color);
}

// Six digits are an opaque colour; any other count of digits is read as it stands, as one
// hexadecimal ARGB number whose low 32 bits make the colour ("#FFF" is a barely visible blue,
// "#1FF0000FF" keeps its last eight digits). Only text that is no hexadecimal number at all
// leaves the gradient.
std::optional<QColor> thumbBackground(const std::optional<QString>& text) {
    if (!text || !text->startsWith(QLatin1Char('#'))) return std::nullopt;
    QString digits = text->mid(1);
    // "#FF8800" becomes "FFFF8800", an opaque orange. Without the added alpha the top eight bits
    // would be zero and the colour fully transparent.
    if (digits.size() == 6) digits.prepend(QStringLiteral("FF"));
    static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]+$"));
    // Checked before converting because the number parser is more lenient than this, for example
    // about spaces around the digits.
    if (!hex.match(digits).hasMatch()) return std::nullopt;
    bool ok = false;
    const qulonglong value = digits.toULongLong(&ok, 16);
    // Reached with valid digits when the number does not fit in 64 bits.
    if (!ok) return std::nullopt;
    return QColor::fromRgba(quint32(value & 0xFFFFFFFFu));
}

std::optional<QString> headerDuration(qint64 seconds) { return video_home_figures::durationSuffix(seconds); }

// Mixes two sources: the count and time at the start of the line describe the lectures shown,
// while the percentage comes from the category's own totals. Under a filter the line can therefore
// read "3 videos" beside a percentage worked out over 20.
HeaderTexts headerTexts(const VideoTopicCategoryModel& c, int shown, qint64 shownSeconds) {
    HeaderTexts out;
    out.videoCount = c.videoCount.value_or(0);
    out.completedCount = c.completedVideoCount.value_or(0);
    // Zero videos would divide by zero, so that case gives 0. Halves round up: 1 of 8 is 12.5 and
    // becomes 13.
    out.percent = out.videoCount < 1 ? 0 : int(std::lround(double(out.completedCount) / double(out.videoCount) * 100.0));
    out.line = video_home_figures::counted(shown, QStringLiteral("video"));
    if (const auto d = headerDuration(shownSeconds)) out.line += QStringLiteral(" · ") + *d;
    // With no videos in the category the percentage part is left out instead of reading "0%
    // complete".
    if (out.videoCount >= 1) out.line += QStringLiteral(" · %1% complete").arg(out.percent);
    return out;
}

QString emptyLine(VFilter filter) {
    switch (filter) {
    case VFilter::all:
        return QStringLiteral("No videos yet.");
    case VFilter::inProgress:
        return QStringLiteral("No videos in progress here. Pick one to start watching.");
    case VFilter::completed:
        return QStringLiteral("You haven't finished any video here yet.");
    case VFilter::bookmarked:
        return QStringLiteral("No bookmarked videos in this subject — long-press a card to bookmark.");
    case VFilter::offline:
        return QStringLiteral("No videos downloaded yet in this subject. Tap the download icon on any video to make it available offline.");
    }
    return QString();
}

namespace {
// A missing list and an empty one both give an empty list, so the player's map has the key either
// way.
template <typename T>
QVariantList topicListJsonList(const std::optional<QList<T>>& list) {
    QVariantList out;
    if (!list) return out;
    for (const T& item : *list) out.append(json_variant::of(item.toJson()));
    return out;
}
}  // namespace

// Missing texts go in as empty strings, so those keys are present for every lecture. Just
// "topicId" and "pauseTime" can be absent, and both carry their number as text.
QVariantMap playerArguments(const VideoTopicModel& v, const VideoTopicCategoryModel& category) {
    QVariantMap args;
    if (v.id) args.insert(QStringLiteral("topicId"), QString::number(*v.id));
    args.insert(QStringLiteral("videoTopicId"), v.topicId.value_or(QString()));
    args.insert(QStringLiteral("isCompleted"), isCompleted(v));
    // The title falls back from the lecture's title to its topic and then to the category's topic
    // name; it stays empty when all three are.
    QString title = v.title.value_or(QString());
    if (title.isEmpty()) title = v.topic.value_or(QString());
    if (title.isEmpty()) title = category.topicName.value_or(QString());
    args.insert(QStringLiteral("title"), title);
    args.insert(QStringLiteral("isDownloaded"), false);
    args.insert(QStringLiteral("titleId"), v.sId.value_or(QString()));
    args.insert(QStringLiteral("contentId"), v.contentId.value_or(QString()));
    args.insert(QStringLiteral("categoryId"), v.categoryId.value_or(QString()));
    args.insert(QStringLiteral("subcategoryId"), v.subcategoryId.value_or(QString()));
    args.insert(QStringLiteral("isBookmark"), isBookmarked(v));
    // The direct video link is preferred and the content address stands in for it. The HLS address
    // is no part of this choice and travels under its own key.
    QString url = v.videoLink.value_or(QString());
    if (url.isEmpty()) url = v.contentUrl.value_or(QString());
    args.insert(QStringLiteral("videoPlayUrl"), url);
    args.insert(QStringLiteral("videoQuality"), topicListJsonList(v.videoFiles));
    args.insert(QStringLiteral("downloadVideoData"), topicListJsonList(v.downloadVideo));
    args.insert(QStringLiteral("annotationData"), topicListJsonList(v.annotation));
    args.insert(QStringLiteral("hlsLink"), v.hlsLink.value_or(QString()));
    // The card says "Resume from" where the student stopped: the player starts there. A finished
    // lecture starts again from the beginning.
    if (!isCompleted(v) && pausedSeconds(v) > 0) args.insert(QStringLiteral("pauseTime"), QString::number(pausedSeconds(v)));
    return args;
}

}  // namespace topic_list_rules
