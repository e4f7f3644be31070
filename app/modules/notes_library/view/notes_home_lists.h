#pragma once
#include <QList>
#include <functional>

#include "app/modules/notes_library/store/notes_home_figures.h"

class QWidget;

// The two plain lists among the notes home's top cards.
namespace notes_home_lists {

// The notes slipping from memory: a due or fading dot, the title and its age; a row opens it.
QWidget* retentionList(const QList<RecentNoteEntry>& recents, std::function<void(const RecentNoteEntry&)> onOpen, QWidget* parent);
// The share read of each category, a bar under its name; a row opens that category in the tree.
QWidget* coverageList(const QList<NotesCategoryModel>& categories, std::function<void(const QString& sid)> onCategory, QWidget* parent);

}  // namespace notes_home_lists
