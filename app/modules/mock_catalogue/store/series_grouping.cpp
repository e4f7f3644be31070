/*
 * Splits a list of papers into labelled groups in one of four modes, looking up each paper's
 * record by exam id. The entry point at the end answers the empty and flat cases itself and hands
 * the others to one builder per mode. The book and topic builders collect papers in Buckets, sort
 * those by size, and put their catch-all group last whatever its size. The topic builder falls
 * back to the sequence builder when no record names a topic. Nothing is kept between calls.
 */
#include "app/modules/mock_catalogue/store/series_grouping.h"

#include <algorithm>

namespace {
namespace series_grouping_detail {

using Papers = QList<TestExamPaperListModel>;
using SeriesMap = QHash<QString, series_list::SeriesTest>;

// The pointer leads into the map, so it holds only while the map is unchanged. Null means the
// paper has no record, which each caller must check.
const series_list::SeriesTest* recordOf(const SeriesMap& map, const TestExamPaperListModel& paper) {
    const auto it = map.constFind(paper.sId.value_or(QString()));
    return it == map.constEnd() ? nullptr : &*it;
}

QString tests(qsizetype n) { return QStringLiteral("%1 test%2").arg(n).arg(n == 1 ? "" : "s"); }

// A bucket of papers under one name, in the order the papers came.
struct Bucket {
    QString name;
    Papers papers;
};
// The index holds each name's position in the list. Sorting moves the buckets without updating it,
// so every add must come before sortBySize.
struct Buckets {
    QList<Bucket> list;
    QHash<QString, qsizetype> index;
    void add(const QString& name, const TestExamPaperListModel& paper) {
        auto it = index.constFind(name);
        // The size is read before the append, so it is the position the new bucket is about to
        // take: the third new name gets 2.
        if (it == index.constEnd()) it = index.insert(name, list.size()), list.append({name, {}});
        list[*it].papers.append(paper);
    }
    // Largest first, then by name in code-unit order.
    void sortBySize() {
        // Names are unique among the buckets, so two never compare equal and the order is the same
        // on every rebuild.
        std::sort(list.begin(), list.end(), [](const Bucket& a, const Bucket& b) {
            if (a.papers.size() != b.papers.size()) return a.papers.size() > b.papers.size();
            return a.name < b.name;
        });
    }
};

QList<SeriesGroup> bySequence(const Papers& papers, const SeriesMap& map) {
    QList<std::pair<qint64, TestExamPaperListModel>> keyed;
    keyed.reserve(papers.size());
    for (qsizetype i = 0; i < papers.size(); ++i) {
        const auto* record = recordOf(map, papers[i]);
        // A paper without a record, or with an order index below 1, takes its 1-based place in the
        // incoming list: the fourth paper gets 4.
        keyed.append({record && record->orderIndex >= 1 ? record->orderIndex : i + 1, papers[i]});
    }
    // Stable, because a fallback place can equal another paper's order index; such papers keep
    // their incoming order.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<SeriesGroup> groups;
    for (qsizetype from = 0; from < keyed.size(); from += 10) {
        const qsizetype to = std::min(from + 10, keyed.size());
        // The label shows the first and last order numbers, not a count: ten papers numbered 1 to
        // 9 and 15 read "Tests 1–15" with "10 tests in order".
        const qint64 a = keyed[from].first, b = keyed[to - 1].first;
        SeriesGroup g{QStringLiteral("s:%1-%2").arg(a).arg(b), QStringLiteral("Tests %1–%2").arg(a).arg(b),
                      tests(to - from) + QStringLiteral(" in order"), QStringLiteral("🔢"), {}};
        for (qsizetype i = from; i < to; ++i) g.papers.append(keyed[i].second);
        groups.append(g);
    }
    return groups;
}

QList<SeriesGroup> byBook(const Papers& papers, const SeriesMap& map) {
    const QString mixed = QStringLiteral("__mixed__");
    Buckets buckets;
    for (const auto& paper : papers) {
        const auto* record = recordOf(map, paper);
        const QString book = record ? record->bookSource.trimmed() : QString();
        // Papers without a record and papers with a blank book share one bucket.
        buckets.add(book.isEmpty() ? mixed : book, paper);
    }
    buckets.sortBySize();
    QList<SeriesGroup> groups;
    // Held back while the books are added, so it ends the list even when it is the largest bucket.
    std::optional<SeriesGroup> mixedGroup;
    for (const Bucket& b : buckets.list) {
        if (b.name == mixed) {
            mixedGroup = SeriesGroup{QStringLiteral("b:mixed"), QStringLiteral("Mixed sources"), QStringLiteral("Tests with no specific textbook tagged"),
                                     QStringLiteral("📦"), b.papers};
        } else {
            groups.append({QStringLiteral("b:") + b.name, b.name, QStringLiteral("Tests sourced from ") + b.name, QStringLiteral("📚"), b.papers});
        }
    }
    if (mixedGroup) groups.append(*mixedGroup);
    return groups;
}

QList<SeriesGroup> bySmartTopic(const Papers& papers, const SeriesMap& map) {
    // Counts each topic over all papers first, since a paper's dominant topic is the one most
    // common in the whole list, not within that paper.
    QHash<QString, int> counts;
    for (const auto& paper : papers) {
        if (const auto* record = recordOf(map, paper))
            for (const auto& topic : record->topicsCovered)
                if (const QString name = topic.name.trimmed(); !name.isEmpty()) ++counts[name];
    }
    if (counts.isEmpty()) return bySequence(papers, map);

    const QString other = QStringLiteral("__other__");
    Buckets buckets;
    for (const auto& paper : papers) {
        QString dominant;
        int best = 0;
        if (const auto* record = recordOf(map, paper)) {
            // With Heat counted 3 times, Optics 5 and Waves 5, a paper listing them in that order
            // goes to Optics: it beats Heat, and Waves only ties.
            for (const auto& topic : record->topicsCovered) {
                const QString name = topic.name.trimmed();
                if (name.isEmpty()) continue;
                // A later name replaces the choice only with a strictly higher count.
                if (dominant.isEmpty() || counts.value(name) > best) dominant = name, best = counts.value(name);
            }
        }
        buckets.add(dominant.isEmpty() ? other : dominant, paper);
    }
    buckets.sortBySize();
    QList<SeriesGroup> groups;
    Papers leftover;
    for (const Bucket& b : buckets.list) {
        // A topic that leads a single paper gets no group of its own. Buckets of Optics 4,
        // untagged 2 and Heat 1 give an Optics group and a leftover group of 3.
        if (b.name == other || b.papers.size() < 2) {
            leftover += b.papers;
            continue;
        }
        groups.append({QStringLiteral("t:") + b.name, b.name, QStringLiteral("Tests where %1 is the dominant topic").arg(b.name),
                       QStringLiteral("🎯"), b.papers});
    }
    if (!leftover.isEmpty())
        groups.append({QStringLiteral("other"), QStringLiteral("Mixed / Other"), QStringLiteral("Tests that span several topics or aren't clustered"),
                       QStringLiteral("🧩"), leftover});
    return groups;
}

}  // namespace series_grouping_detail
}  // namespace

QList<SeriesGroup> groupSeriesPapers(const QHash<QString, series_list::SeriesTest>& seriesById, SeriesGroupMode mode,
                                     const QList<TestExamPaperListModel>& papers) {
    using namespace series_grouping_detail;
    // Without this, flat mode would return a group with no papers, which SeriesGroup rules out.
    if (papers.isEmpty()) return {};
    switch (mode) {
    case SeriesGroupMode::smart: return bySmartTopic(papers, seriesById);
    case SeriesGroupMode::book: return byBook(papers, seriesById);
    case SeriesGroupMode::sequence: return bySequence(papers, seriesById);
    case SeriesGroupMode::flat: break;
    }
    return {SeriesGroup{QStringLiteral("all"), QStringLiteral("All Tests"), tests(papers.size()), QStringLiteral("📋"), papers}};
}
