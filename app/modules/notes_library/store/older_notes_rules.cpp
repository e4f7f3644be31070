#include "app/modules/notes_library/store/older_notes_rules.h"

namespace older_notes {

namespace {

QString olderText(const std::optional<QString>& v) { return v.value_or(QString()); }

}  // namespace

Tile tileOf(const NotesCategoryModel& m) {
    Tile t;
    t.id = olderText(m.sId);
    t.sid = olderText(m.sid);
    t.title = olderText(m.categoryName);
    t.description = olderText(m.description);
    t.notes = m.Notes.value_or(0);
    t.completed = m.completedPdfCount.value_or(0);
    t.inProgress = m.progressCount.value_or(0);
    t.notStarted = m.notStart.value_or(0);
    t.bookmarks = m.bookmarkPdfCount.value_or(0);
    t.priorityLabel = olderText(m.priorityLabel).trimmed();
    t.priorityColor = m.priorityColor;
    return t;
}

Tile tileOf(const NotesSubCategoryModel& m) {
    Tile t;
    t.id = olderText(m.sId);
    t.sid = olderText(m.sid);
    t.title = olderText(m.subcategoryName);
    t.description = olderText(m.description);
    t.notes = m.Notes.value_or(0);
    t.completed = m.completPdfCount.value_or(0);
    t.inProgress = m.progressCount.value_or(0);
    t.notStarted = m.notStart.value_or(0);
    t.bookmarks = m.bookmarkPdfCount.value_or(0);
    t.priorityLabel = olderText(m.priorityLabel).trimmed();
    t.priorityColor = m.priorityColor;
    return t;
}

Tile tileOf(const NotesTopicCategoryModel& m) {
    Tile t;
    t.id = olderText(m.sId);
    t.sid = olderText(m.sid);
    t.title = olderText(m.topicName);
    t.description = olderText(m.description);
    t.notes = m.Notes.value_or(0);
    t.completed = m.completPdfCount.value_or(0);
    t.inProgress = m.progressCount.value_or(0);
    t.notStarted = m.notStart.value_or(0);
    t.bookmarks = m.bookmarkPdfCount.value_or(0);
    t.priorityLabel = olderText(m.priorityLabel).trimmed();
    t.priorityColor = m.priorityColor;
    t.thumbnail = m.aiThumbnailLandscape();
    t.dominantColor = m.aiDominantColor();
    return t;
}

Tile tileOf(const NotesTopicModel& m) {
    Tile t;
    t.id = olderText(m.sId);
    t.sid = t.id;
    t.title = olderText(m.title);
    t.isCompleted = m.isCompleted.value_or(false);
    t.isPaused = m.isPaused.value_or(false);
    t.isBookmark = m.isBookmark.value_or(false);
    t.pdfUrl = m.effectivePdfUrl();
    return t;
}

QStringList filterLabels(Page page) {
    return {QStringLiteral("All"), QStringLiteral("Completed"), QStringLiteral("In Progress"), QStringLiteral("Not Started"),
            QStringLiteral("Offline Notes"),
            page == Page::chapter ? QStringLiteral("Bookmarked Notes") : QStringLiteral("Bookmark Notes")};
}

bool passes(const Tile& t, Page page, const QString& filter) {
    const bool chapter = page == Page::chapter;
    if (filter == QLatin1String("Completed")) return chapter ? t.isCompleted : t.completed > 0;
    if (filter == QLatin1String("In Progress")) return chapter ? t.isPaused : t.inProgress > 0;
    if (filter == QLatin1String("Not Started")) return chapter ? (!t.isCompleted && !t.isPaused) : t.notStarted > 0;
    if (filter == QLatin1String("Offline Notes")) return chapter ? t.downloaded : t.offline > 0;
    if (filter == QLatin1String("Bookmark Notes") || filter == QLatin1String("Bookmarked Notes"))
        return chapter ? t.isBookmark : t.bookmarks > 0;
    return true;
}

}  // namespace older_notes
