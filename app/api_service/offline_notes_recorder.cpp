/*
 * Turns a freshly stored note PDF into its offline row: recordStored checks the id and path, asks
 * the API for the note's detail, then has rowFor merge the two and inserts the result. Past that
 * check, only the insert decides the returned value. A failed fetch just leaves gaps in the row.
 */
#include "app/api_service/offline_notes_recorder.h"

#include "app/helpers/http/api_log_category.h"
#include "app/services/storage/db_helper.h"
#include "app/services/storage/own_note_file.h"

NotesOfflineDataModel OfflineNotesRecorder::rowFor(const QString& contentId, const QString& title, const QString& path,
                                                   const NotesTopicDetailModel& detail) {
    NotesOfflineDataModel row;
    const Contents contents = detail.contents.value_or(Contents{});
    row.titleId = contentId;
    // The prefetch hookup passes an empty title, so its rows take the detail's topic name, or an
    // empty title when the detail has none.
    row.title = title.isEmpty() ? detail.topicName.value_or(QString()) : title;
    row.topicName = detail.topicName;
    row.topicId = contents.topicId;
    row.categoryId = contents.categoryId;
    row.categoryName = contents.categoryName;
    row.subCategoryId = contents.subcategoryId;
    row.subCategoryName = contents.subcategoryName;
    row.notePath = path;
    return row;
}

QCoro::Task<bool> OfflineNotesRecorder::recordStored(QString contentId, QString title, QString path) {
    if (contentId.isEmpty() || !isOwnNoteFile(path)) co_return false;
    // Declared outside the try, so a failed fetch still leaves a default detail to build the row
    // from.
    NotesTopicDetailModel detail;
    try {
        ApiService api;
        auto fetch = api.notesTopicDetailList(contentId);
        detail = co_await std::move(fetch);
    } catch (const std::exception& error) {
        qCWarning(lcApi).noquote() << "offline note stored without its names: " << error.what();
    }
    try {
        DbHelper().insertNote(rowFor(contentId, title, path, detail));
        co_return true;
    } catch (const std::exception& error) {
        qCWarning(lcApi).noquote() << "offline note not recorded: " << error.what();
        co_return false;
    }
}
