#pragma once
#include <QString>

#include "app/models/notes_topic_model.h"

// The rules of the notes topic list: its five filters, which notes each shows, the status a
// note card shows and the empty-state titles.
namespace topic_list {

enum class Filter { all, inProgress, completed, bookmarked, offline };

// "in_progress", "completed", "bookmarked", "offline"; anything else is `all`.
Filter resolveInitialTab(const QString& text);
bool matches(const NotesTopicModel& topic, Filter filter);

enum class Status { completed, notStarted, inProgress };
Status statusOf(const NotesTopicModel& topic);
QString statusLabel(Status status);

// The mark of a note in the catalogue tree: unlike the topic list, a note whose "notStart" is
// exactly false counts as started even at page 0.
Status treeStatusOf(const NotesTopicModel& topic);
// The picture of a note in the tree: the small cover, else the full one, else the landscape
// thumbnail (small, then full); empty when none is set.
QString treeImageOf(const NotesTopicModel& topic);

QString emptyTitle(Filter filter);
QString emptyMessage(Filter filter);

}  // namespace topic_list
