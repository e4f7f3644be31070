#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/notes_offline_data_model.h"
#include "app/models/video_offline_data_model.h"

// The queries of the offline notes and video lists over "notes.db" (AppDatabase). Every value
// from a caller is a bound parameter; only the fixed table and column names are SQL text.
// Database errors reach the caller as SQLite::Exception.
class APP_EXPORT DbHelper {
public:
    // Count per id, in the order of the ids asked for (a repeated id once).
    using CountsById = QList<QPair<QString, int>>;

    DbHelper(QString notesTable = QStringLiteral("notes_table"), QString videoTable = QStringLiteral("video_table"));

    qint64 insertVideo(const VideoOfflineDataModel& video);
    std::optional<VideoOfflineDataModel> getVideoByTitleId(const QString& titleId);
    // Removes the first matching row's file (errors ignored), then every row of the title.
    int deleteVideoByTitleId(const QString& titleId);
    // Removes every row of the title and leaves any file alone (a file outside the program's
    // folders is never the program's to delete).
    int forgetVideoByTitleId(const QString& titleId);
    QStringList getAllDownloadedVideoTitleIds();
    QList<VideoOfflineDataModel> getAllVideoGroupedByCategoryId();
    CountsById getOfflineCountsByCategoryIds(const QStringList& ids);
    CountsById getOfflineCountsBySubCategoryIds(const QStringList& ids);
    CountsById getOfflineCountsByTopicIds(const QStringList& ids);

    // Adds one stored note; its other rows (an older copy of the same title) go first, so a
    // note is listed once.
    qint64 insertNote(const NotesOfflineDataModel& note);
    std::optional<NotesOfflineDataModel> getNoteByTitleId(const QString& titleId);
    // Removes every row of the title and the PDF files they name that lie in the program's own
    // folders (a file elsewhere is left alone).
    int deleteAllNotesByTitleId(const QString& titleId);
    QList<NotesOfflineDataModel> getAllNotesGroupedByCategoryId();
    QList<NotesOfflineDataModel> getAllNotesGroupedBySubCategoryId(const QString& categoryId);
    QList<NotesOfflineDataModel> getAllNotesGroupedByTopicId(const QString& subCategoryId);
    QList<NotesOfflineDataModel> getAllNotesGroupedByTitleId(const QString& topicId);
    CountsById getOfflineNotesCountsByCategoryIds(const QStringList& ids);
    CountsById getOfflineNotesCountsBySubCategoryIds(const QStringList& ids);
    CountsById getOfflineNotesCountsByTopicIds(const QStringList& ids);

    // The annotation export of a notes title; a file made before the column existed gets it
    // added on first use.
    void saveAnnotationJson(const QString& titleId, const QString& json);
    std::optional<QString> getAnnotationJson(const QString& titleId);

private:
    CountsById countsBy(const QString& table, const char* column, const QStringList& ids);
    QList<NotesOfflineDataModel> notesGrouped(const char* filterColumn, const QString& value, const char* groupColumn);
    template <typename F>
    auto withAnnotationColumn(F&& statement) -> decltype(statement());

    QString notesTable_;
    QString videoTable_;
};
