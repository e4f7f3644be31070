/*
 * Works out the topic card from a PoolSelection and a search text in one pass over the chosen
 * chapters. Each chapter gives a group even when its topics are not loaded or the search keeps
 * none, and the totals gathered on the way decide the search box and the no-match line.
 */
#include "app/modules/custom_module_home/store/topic_refinement_content.h"

#include <algorithm>

namespace topic_refinement_content {

Content content(const PoolSelection& sel, const QString& searchText) {
    Content c;
    c.subtitle = sel.topicIds.isEmpty() ? QStringLiteral("Optional — narrow the pool to specific topics")
                                        : QStringLiteral("%1 topics selected").arg(sel.topicIds.size());
    c.query = searchText.trimmed().toLower();
    for (const ChosenChapter& chapter : sel.chapters) {
        const auto topics = sel.topicsByChapter.value(chapter.chapterId);
        // Counted before the search filter, so the search box does not vanish as typing narrows
        // the list.
        c.total += int(topics.size());
        Group g{chapter.chapterId, chapter.chapterName, {}, false};
        for (const auto& t : topics)
            if (c.query.isEmpty() || t.topicName.value_or(QString()).toLower().contains(c.query)) g.shown << t;
        QStringList ids;
        for (const auto& t : g.shown)
            if (!t.sId.value_or(QString()).isEmpty()) ids << *t.sId;
        // all_of is true for an empty list, hence the first test. Topics hidden by the search do
        // not count: with A chosen and B not, a search that shows only A ticks the box.
        g.ticked = !ids.isEmpty() && std::all_of(ids.begin(), ids.end(), [&](const QString& id) { return sel.topicIds.contains(id); });
        c.matched += int(g.shown.size());
        c.groups << g;
    }
    c.search = c.total > 10;
    if (!c.query.isEmpty() && c.matched == 0) c.noMatch = QStringLiteral("No topics match \"%1\"").arg(c.query);
    return c;
}

QString chipName(const CustomTestTopicBySubCategoryModel& topic) { return topic.topicName.value_or(QStringLiteral("Topic")); }

}  // namespace topic_refinement_content
