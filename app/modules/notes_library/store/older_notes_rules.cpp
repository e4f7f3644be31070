/*
 * Reduces four catalogue models to one tile type and answers the questions a page asks of it:
 * status, filters, pictures and empty texts. Subjects, chapters and topics fill the tile's counts,
 * while a note fills its flags, page and address instead. The filter reads one group or the other
 * by the page it is given, so a tile has to be tested with the page it belongs to. Missing model
 * values become 0, false or empty text, except where the tile keeps an optional.
 */
#include "app/modules/notes_library/store/older_notes_rules.h"

namespace older_notes {

namespace {

QString olderText(const std::optional<QString>& v) { return v.value_or(QString()); }

}  // namespace

// The offline count is not set by this conversion or the ones below; it stays 0, and "Offline
// Notes" passes no such tile, until the holder of the tile fills it.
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
    // Tested on the raw value, not the trimmed label: a label of blanks gives an empty
    // `priorityLabel` with `hasPriority` true.
    t.hasPriority = m.priorityLabel.has_value();
    t.priorityColor = m.priorityColor;
    // `notes` reads 0 both for a count of 0 and for a missing one; `shownNotes` stays unset unless
    // the subject has its subcategory value and a count, so the two cases can be told apart.
    if (m.subcategory && m.Notes) t.shownNotes = *m.Notes;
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
    t.hasPriority = m.priorityLabel.has_value();
    t.priorityColor = m.priorityColor;
    // For a chapter the count shows when a topic count came along with it.
    if (m.topicCount && m.Notes) t.shownNotes = *m.Notes;
    return t;
}

Tile tileOf(const NotesTopicCategoryModel& m) {
    Tile t;
    t.id = olderText(m.sId);
    t.sid = olderText(m.sid);
    t.title = olderText(m.topicName);
    t.description = olderText(m.description);
    t.notes = m.pdfCount.value_or(0);
    t.completed = m.completPdfCount.value_or(0);
    t.inProgress = m.progressCount.value_or(0);
    t.notStarted = m.notStart.value_or(0);
    t.bookmarks = m.bookmarkPdfCount.value_or(0);
    t.priorityLabel = olderText(m.priorityLabel).trimmed();
    t.hasPriority = m.priorityLabel.has_value();
    t.priorityColor = m.priorityColor;
    // A topic counts its notes in "pdfCount"; the count shows whenever the topic has a name.
    if (m.topicName) t.shownNotes = m.pdfCount.value_or(0);
    // Topics are the one level whose tiles get a thumbnail and a dominant colour here.
    t.thumbnail = m.aiThumbnailLandscape();
    t.dominantColor = m.aiDominantColor();
    return t;
}

Tile tileOf(const NotesTopicModel& m) {
    Tile t;
    t.id = olderText(m.sId);
    // A note has no second id to read, so `sid` repeats `_id`.
    t.sid = t.id;
    t.title = olderText(m.title);
    t.isCompleted = m.isCompleted.value_or(false);
    t.isPaused = m.isPaused.value_or(false);
    t.isBookmark = m.isBookmark.value_or(false);
    t.pdfUrl = m.effectivePdfUrl();
    // Kept optional, because `noteStatusOf` treats an absent page differently from page 0.
    t.pageNumber = m.pageNumber;
    t.topicId = olderText(m.topicId);
    return t;
}

// A note that is not completed counts as paused unless its page is known to be 0: an absent
// page reads as a note opened before pages were kept.
NoteStatus noteStatusOf(const Tile& note) {
    // Completion is tested first, so a finished note reads as completed whatever page it was left
    // on.
    if (note.isCompleted) return {QStringLiteral("assets/image/completed_status_icon.svg"), QStringLiteral(" Completed")};
    // An empty optional compares unequal to 0, which is how an absent page gets into this branch.
    // Page 12 ends the text with "Page 12".
    if (note.pageNumber != qint64(0))
        return {QStringLiteral("assets/image/inprogress_status_icon.svg"),
                QStringLiteral(" Paused | Continue Reading - Page ") + QString::number(note.pageNumber.value_or(0))};
    return {QStringLiteral("assets/image/notstart_status_icon.svg"), QStringLiteral(" Not Started")};
}

EmptyText emptyTextOf(Page page) {
    switch (page) {
    case Page::subject:
        return {QStringLiteral("menu_book"), QStringLiteral("No chapters yet"),
                QStringLiteral("New chapters will appear here as soon as they’re published.")};
    case Page::topicCategory:
        return {QStringLiteral("topic"), QStringLiteral("No topics yet"), QStringLiteral("New topics will appear here as soon as they’re published.")};
    case Page::chapter:
        return {QStringLiteral("picture_as_pdf"), QStringLiteral("No notes yet"),
                QStringLiteral("New notes will appear here as soon as they’re published.")};
    // Leaves the switch for the shared text below, which also answers a value outside the enum.
    case Page::legacy: break;
    }
    return {QStringLiteral("menu_book"), QStringLiteral("No notes yet"), QStringLiteral("New notes will appear here as soon as they’re published.")};
}

int placeholderRows(Page page) { return page == Page::chapter ? 5 : 4; }

QString pictureOf(Page page) {
    switch (page) {
    case Page::legacy: return QStringLiteral("assets/image/noteCategory.svg");
    case Page::subject: return QStringLiteral("assets/image/book-open2.svg");
    case Page::topicCategory: return QStringLiteral("assets/image/notetopic.svg");
    case Page::chapter: return QStringLiteral("assets/image/notedetails.svg");
    }
    return {};
}

QStringList filterLabels(Page page) {
    // These words are also the keys `passes` compares. A label changed here alone would match
    // nothing there and let every tile through.
    return {QStringLiteral("All"), QStringLiteral("Completed"), QStringLiteral("In Progress"), QStringLiteral("Not Started"),
            QStringLiteral("Offline Notes"),
            page == Page::chapter ? QStringLiteral("Bookmarked Notes") : QStringLiteral("Bookmark Notes")};
}

bool passes(const Tile& t, Page page, const QString& filter) {
    const bool chapter = page == Page::chapter;
    // Off the chapter page the filters overlap: a subject with 2 completed and 3 unstarted notes
    // passes both "Completed" and "Not Started".
    if (filter == QLatin1String("Completed")) return chapter ? t.isCompleted : t.completed > 0;
    if (filter == QLatin1String("In Progress")) return chapter ? t.isPaused : t.inProgress > 0;
    // For a note this is the remainder of the two filters above, taken from the flags; the page
    // number plays no part.
    if (filter == QLatin1String("Not Started")) return chapter ? (!t.isCompleted && !t.isPaused) : t.notStarted > 0;
    if (filter == QLatin1String("Offline Notes")) return chapter ? t.downloaded : t.offline > 0;
    // Both spellings are accepted on any page, so the wording in `filterLabels` may differ by
    // page.
    if (filter == QLatin1String("Bookmark Notes") || filter == QLatin1String("Bookmarked Notes"))
        return chapter ? t.isBookmark : t.bookmarks > 0;
    // "All" has no test of its own and ends here, as does an unknown filter.
    return true;
}

}  // namespace older_notes
