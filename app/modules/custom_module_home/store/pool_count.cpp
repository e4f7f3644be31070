/*
 * Turns a PoolSelection into a question count by two routes: a request body for the server, and an
 * estimate added up from chapter and topic sizes. key and body both go through historyMode, so a
 * remembered count and the request it came from agree on the history choice. readCount takes the
 * number out of a reply, and PoolCountMemory holds counts by key, dropping the oldest when full.
 */
#include "app/modules/custom_module_home/store/pool_count.h"

#include <algorithm>
#include <cmath>

namespace pool_count {

namespace {

// The list is taken by value, so sorting it leaves the caller's order of choice alone.
QString poolCountSortedJoin(QStringList list) {
    std::sort(list.begin(), list.end());
    return list.join(QLatin1Char(','));
}

Json poolCountArray(const QStringList& list) {
    Json out = Json::array();
    for (const QString& s : list) out.push_back(s.toStdString());
    return out;
}

QStringList poolCountChapterIds(const PoolSelection& s) {
    QStringList ids;
    for (const ChosenChapter& c : s.chapters) ids << c.chapterId;
    return ids;
}

}  // namespace

// The answer state outranks the repeat policy: "errored" gives "error_book" even when the policy
// is "wrong_only". A policy missing from the table gives "all", which body leaves out.
QString historyMode(const BuilderFilters& filters, const QString& repeatPolicy) {
    if (filters.answerState == QLatin1String("errored")) return QStringLiteral("error_book");
    static const QHash<QString, QString> kModes{{"unattempted", "unattempted"}, {"wrong_only", "wrong"}, {"correct_only", "correct"},
                                                {"bookmarked", "bookmarked"},   {"mixed", "50_50_mix"}};
    return kModes.value(repeatPolicy, QStringLiteral("all"));
}

QString key(const PoolSelection& s) {
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // The letter prefixes keep equal values of different lists apart. Chapters b and a with
    // nothing else set give "c:a,b|t:|d:|s:|q:|h:all|i:false|b:false".
    return QStringList{QStringLiteral("c:") + poolCountSortedJoin(poolCountChapterIds(s)),
                       QStringLiteral("t:") + poolCountSortedJoin(s.topicIds),
                       QStringLiteral("d:") + poolCountSortedJoin(s.filters.difficulty),
                       QStringLiteral("s:") + poolCountSortedJoin(s.filters.sourceBook),
                       QStringLiteral("q:") + poolCountSortedJoin(s.filters.questionType),
                       QStringLiteral("h:") + historyMode(s.filters, s.repeatPolicy),
                       QStringLiteral("i:") + flag(s.filters.hasImage),
                       QStringLiteral("b:") + flag(s.filters.hasTable)}
        .join(QLatin1Char('|'));
}

Json body(const PoolSelection& s) {
    // chapter_ids is sent even when empty; the other fields are added only when they narrow the
    // pool.
    Json b{{"chapter_ids", poolCountArray(poolCountChapterIds(s))}};
    if (!s.topicIds.isEmpty()) b["topic_ids"] = poolCountArray(s.topicIds);
    if (!s.filters.difficulty.isEmpty()) b["difficulty"] = poolCountArray(s.filters.difficulty);
    if (!s.filters.sourceBook.isEmpty()) b["source_book"] = poolCountArray(s.filters.sourceBook);
    if (!s.filters.questionType.isEmpty()) b["question_type"] = poolCountArray(s.filters.questionType);
    const QString mode = historyMode(s.filters, s.repeatPolicy);
    if (mode != QLatin1String("all")) b["history_mode"] = mode.toStdString();
    if (s.filters.hasImage) b["has_image"] = true;
    if (s.filters.hasTable) b["has_table"] = true;
    return b;
}

qint64 localEstimate(const PoolSelection& s) {
    qint64 chapters = 0;
    for (const ChosenChapter& c : s.chapters) chapters += c.questionCount;
    if (s.topicIds.isEmpty()) return chapters;
    qint64 topics = 0;
    // Kept apart from the sum, because a chosen topic with 0 questions must give 0 and not fall
    // back to the chapter total.
    bool matched = false;
    for (const ChosenChapter& c : s.chapters)
        for (const CustomTestTopicBySubCategoryModel& t : s.topicsByChapter.value(c.chapterId)) {
            const QString id = t.sId.value_or(QString());
            if (id.isEmpty() || !s.topicIds.contains(id)) continue;
            matched = true;
            topics += t.questionCount.value_or(0);
        }
    // With chapters of 40 and 60 questions and one chosen topic of 15, the result is 15; if that
    // topic is not among the loaded ones, it is 100.
    return matched ? topics : chapters;
}

std::optional<qint64> readCount(const std::optional<Json>& reply) {
    if (!reply || !reply->is_object()) return std::nullopt;
    const Json& pool = json_kit::valueAt(*reply, "pool");
    if (pool.is_number_integer()) return pool.get<qint64>();
    if (pool.is_number_float()) {
        const double v = pool.get<double>();
        if (!std::isfinite(v)) return std::nullopt;
        // Drops the fraction, so 12.9 becomes 12.
        return qint64(std::trunc(v));
    }
    return std::nullopt;
}

}  // namespace pool_count

std::optional<qint64> PoolCountMemory::find(const QString& key) const {
    const auto it = counts_.constFind(key);
    if (it == counts_.constEnd()) return std::nullopt;
    return *it;
}

void PoolCountMemory::remember(const QString& key, qint64 count) {
    // Taking the key out first keeps one entry per key in order_, so order_ and counts_ hold the
    // same keys. Eviction relies on that: a 25th key removes the oldest from both.
    order_.removeOne(key);
    counts_.insert(key, count);
    order_.append(key);
    while (order_.size() > kCapacity) counts_.remove(order_.takeFirst());
}
