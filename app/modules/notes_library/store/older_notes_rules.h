#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "app/models/notes_category_model.h"
#include "app/models/notes_sub_category_model.h"
#include "app/models/notes_topic_category_model.h"
#include "app/models/notes_topic_model.h"

// The older notes catalogue pages (subjects, a subject's chapters, a chapter's topics, a
// topic's notes) as one kind of tile with reading counts, and the six status filters.
namespace older_notes {

enum class Page { legacy, subject, topicCategory, chapter };

struct Tile {
    QString id;     // "_id"
    QString sid;    // the id the next level is fetched with
    QString title;
    QString description;
    qint64 notes = 0, completed = 0, inProgress = 0, notStarted = 0, bookmarks = 0, offline = 0;
    QString priorityLabel;
    // "priority_label" was sent (an empty one still draws the divider above the badge).
    bool hasPriority = false;
    std::optional<QString> priorityColor;
    // The note count beside the name, when the level's rule shows it.
    std::optional<qint64> shownNotes;
    std::optional<QString> thumbnail;
    std::optional<QString> dominantColor;
    // A note (the chapter page).
    bool isCompleted = false, isPaused = false, isBookmark = false, downloaded = false;
    QString pdfUrl;
    std::optional<qint64> pageNumber;
    QString topicId;
};

// The reading status of a note tile: its icon and the words after it.
struct NoteStatus {
    QString icon;
    QString text;
};
NoteStatus noteStatusOf(const Tile& note);

// What a level shows when its list is empty.
struct EmptyText {
    QString icon;
    QString title;
    QString message;
};
EmptyText emptyTextOf(Page page);

// The rows of the placeholder while a level loads.
int placeholderRows(Page page);

// The picture in a tile's rounded box (the subject page's covers go over it when they exist).
QString pictureOf(Page page);

Tile tileOf(const NotesCategoryModel& m);
Tile tileOf(const NotesSubCategoryModel& m);
Tile tileOf(const NotesTopicCategoryModel& m);
Tile tileOf(const NotesTopicModel& m);

// "All", "Completed", "In Progress", "Not Started", then "Offline Notes" and "Bookmark Notes"
// ("Bookmarked Notes" on the chapter page).
QStringList filterLabels(Page page);
bool passes(const Tile& tile, Page page, const QString& filter);

}  // namespace older_notes
