#pragma once
#include <QVariantMap>

#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_model.h"
#include "app/services/practice/study_plans.h"
#include "app/services/recents/recent_note_entry.h"

// The argument maps the notes screens hand to the reader ("notesreadview"): one builder per
// place a note is opened from. An absent value is left out of the map.
namespace reader_arguments {

QVariantMap fromRecent(const RecentNoteEntry& entry);
QVariantMap fromPlanItem(const practice_plans::StudyPlanItem& item);
// A note of a topic list; the screen's own names fill the category and subcategory.
QVariantMap fromTopic(const NotesTopicModel& topic, const NotesTopicCategoryModel& category, const QString& categoryName,
                      const QString& subcategoryName);

}  // namespace reader_arguments
