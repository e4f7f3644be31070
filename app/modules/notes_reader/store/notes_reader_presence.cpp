/*
 * Maps the reader's arguments onto three records: the handoff activity, the tutor's context and
 * the recents row. The functions only build values; storing or sending them is left to the caller.
 * Only the handoff can come back as none.
 */
#include "app/modules/notes_reader/store/notes_reader_presence.h"

#include <algorithm>

namespace notes_reader_presence {

std::optional<HandoffState> handoffState(const NotesReaderArgs& args, std::optional<int> currentPage, std::optional<int> totalPages) {
    const std::optional<QString> contentId = args.contentId ? args.contentId : args.titleId;
    if (!contentId || contentId->isEmpty()) return std::nullopt;
    // An absent value is sent as JSON null, while an empty text stays an empty text.
    const auto orNull = [](const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); };
    // The viewer counts pages from 1; the handoff's "page_number" counts from 0, as every other
    // device of the student reads and writes it.
    const int page = std::max(0, currentPage.value_or(args.pageNo.value_or(1)) - 1);
    // 0 stands for an unknown total and keeps the " / n" part out of the preview.
    const int total = totalPages.value_or(0);
    HandoffState state;
    state.type = HandoffType::notesReading;
    state.sessionId = *contentId;
    Json data = Json::object();
    data["content_id"] = contentId->toStdString();
    data["page_number"] = page;
    data["total_pages"] = total;
    // Unlike the names and ids below, a missing address goes out as empty text, not null.
    data["pdf_url"] = args.contentUrl.value_or(QString()).toStdString();
    data["title"] = args.title.toStdString();
    data["topic_name"] = orNull(args.topicName);
    data["category_name"] = orNull(args.categoryName);
    data["subcategory_name"] = orNull(args.subcategoryName);
    data["topic_id"] = orNull(args.topicId);
    data["category_id"] = orNull(args.categoryId);
    data["subcategory_id"] = orNull(args.subcategoryId);
    data["title_id"] = orNull(args.titleId);
    data["is_downloaded"] = args.isDownloaded;
    state.data = data;
    // The preview counts from 1 again: page 5 of 20 is sent as "page_number" 4 and reads "Page 5 /
    // 20". A "pageNo" of 0 is held at 0 and reads "Page 1".
    state.previewText = args.title + QStringLiteral(" · Page ") + QString::number(page + 1) +
                        (total > 0 ? QStringLiteral(" / ") + QString::number(total) : QString());
    return state;
}

DuzeriScreenContext tutorContext(const NotesReaderArgs& args) {
    const QString title = args.title.isEmpty() ? QStringLiteral("Chapter") : args.title;
    DuzeriScreenContext context;
    context.screen = QStringLiteral("notes_reader");
    // The id comes from noteId(), so it is empty without a "titleId"; the topic id does not step
    // in here.
    context.extras = Json{{"chapter_id", args.noteId().toStdString()}, {"title", title.toStdString()}};
    context.summary = QStringLiteral("Notes · ") + title;
    return context;
}

RecentNoteEntry recentEntry(const NotesReaderArgs& args) {
    RecentNoteEntry entry;
    entry.titleId = args.noteId();
    entry.title = args.title;
    entry.contentUrl = args.contentUrl.value_or(QString());
    entry.topicId = args.topicId;
    entry.topicName = args.topicName;
    entry.subcategoryId = args.subcategoryId;
    entry.subcategoryName = args.subcategoryName;
    entry.categoryId = args.categoryId;
    entry.categoryName = args.categoryName;
    // Without a "pageNo" the entry keeps its own default.
    if (args.pageNo) entry.lastPage = *args.pageNo;
    entry.isCompleted = args.isCompleted;
    return entry;
}

}  // namespace notes_reader_presence
