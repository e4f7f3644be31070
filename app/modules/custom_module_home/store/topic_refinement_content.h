#pragma once
#include <QList>
#include <QString>

#include "app/modules/custom_module_home/store/pool_count.h"

// What the topic refinement card shows for the chosen chapters and a search text, without
// widgets.
namespace topic_refinement_content {

// One chosen chapter's group: its topics that pass the search, and whether its box is ticked
// (every shown topic with an id is chosen).
struct Group {
    QString chapterId;
    QString chapterName;
    QList<CustomTestTopicBySubCategoryModel> shown;
    bool ticked = false;
};

struct Content {
    QString subtitle;    // "Optional — narrow the pool to specific topics" or "<n> topics selected"
    QString query;       // the search text lower-cased and trimmed
    bool search = false;  // more than ten topics are loaded in all
    QList<Group> groups;  // one per chosen chapter, in the order chosen
    int total = 0;        // loaded topics over the chosen chapters
    int matched = 0;      // of those, the ones the search keeps
    QString noMatch;      // "No topics match \"<query>\"" when a search keeps none, else empty
};

Content content(const PoolSelection& selection, const QString& searchText);

// A chip's label: the name ("Topic" when absent).
QString chipName(const CustomTestTopicBySubCategoryModel& topic);

}  // namespace topic_refinement_content
