/*
 * Builds and runs SQL on the one connection that AppDatabase hands out, against a notes table and
 * a video table whose names are fixed when the helper is constructed. Reads turn each result row
 * into a QVariantMap keyed by column name and let the model's fromMap build the object. Writes
 * bind the model fields by position, so field order and column order have to stay in step. The
 * annotation calls go through a wrapper that adds their column on demand and runs the statement
 * again.
 */
#include "app/services/storage/db_helper.h"

#include <QFile>
#include <QVariantMap>
#include <SQLiteCpp/SQLiteCpp.h>

#include "app/services/storage/app_database.h"
#include "app/services/storage/own_note_file.h"

namespace {
SQLite::Database& db() { return AppDatabase::instance().database(); }

// Follows the type SQLite stored for this value, not the declared column type. NULL becomes an
// invalid QVariant, and whatever is neither integer nor float is read as text.
QVariant valueOf(const SQLite::Column& column) {
    if (column.isNull()) return {};
    if (column.isInteger()) return QVariant::fromValue<qint64>(column.getInt64());
    if (column.isFloat()) return column.getDouble();
    return QString::fromStdString(column.getString());
}

QVariantMap rowOf(SQLite::Statement& query) {
    QVariantMap row;
    for (int i = 0; i < query.getColumnCount(); ++i) {
        const QVariant v = valueOf(query.getColumn(i));
        // NULL columns are left out of the map, so fromMap sees a missing key for them; an empty
        // text is valid and stays in.
        if (v.isValid()) row.insert(QString::fromUtf8(query.getColumnName(i)), v);
    }
    return row;
}

// An unset optional is stored as SQL NULL, which keeps it distinct from an empty string.
void bindText(SQLite::Statement& s, int index, const std::optional<QString>& value) {
    if (value) s.bind(index, value->toStdString());
    else s.bind(index);
}
}  // namespace

DbHelper::DbHelper(QString notesTable, QString videoTable)
    : notesTable_(std::move(notesTable)), videoTable_(std::move(videoTable)) {}

// Adds a row without removing earlier ones for the title, so one titleId can own several rows.
// Gives the new row's id.
qint64 DbHelper::insertVideo(const VideoOfflineDataModel& v) {
    SQLite::Statement insert(db(), QStringLiteral("INSERT INTO %1 (title, categoryName, subCategoryName, titleId, categoryId, "
                                                  "subCategoryId, topicId, videoPath) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                                       .arg(videoTable_)
                                       .toStdString());
    // SQLite numbers parameters from 1. The field list below repeats the column order of the
    // INSERT: title goes to 1, categoryId to 5, videoPath to 8. Changing one order alone would put
    // texts in the wrong columns without an error.
    int i = 1;
    for (const auto* field : {&v.title, &v.categoryName, &v.subCategoryName, &v.titleId, &v.categoryId, &v.subCategoryId,
                              &v.topicId, &v.videoPath})
        bindText(insert, i++, *field);
    insert.exec();
    return db().getLastInsertRowid();
}

qint64 DbHelper::insertNote(const NotesOfflineDataModel& n) {
    // Delete and insert succeed or fail together: if the insert throws, the destructor rolls back
    // and the older rows remain. SQLite does not nest BEGIN, so the caller must not already have a
    // transaction open on this connection.
    SQLite::Transaction transaction(db());
    // A note without a titleId replaces nothing and is simply added.
    if (n.titleId) {
        SQLite::Statement del(db(), QStringLiteral("DELETE FROM %1 WHERE titleId = ?").arg(notesTable_).toStdString());
        del.bind(1, n.titleId->toStdString());
        del.exec();
    }
    SQLite::Statement insert(db(), QStringLiteral("INSERT INTO %1 (topicName, title, categoryName, subCategoryName, titleId, "
                                                  "categoryId, subCategoryId, topicId, notePath) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                       .arg(notesTable_)
                                       .toStdString());
    int i = 1;
    for (const auto* field : {&n.topicName, &n.title, &n.categoryName, &n.subCategoryName, &n.titleId, &n.categoryId,
                              &n.subCategoryId, &n.topicId, &n.notePath})
        bindText(insert, i++, *field);
    insert.exec();
    // Read straight after the insert, because a later insert on the shared connection would change
    // this value.
    const qint64 row = db().getLastInsertRowid();
    transaction.commit();
    return row;
}

std::optional<VideoOfflineDataModel> DbHelper::getVideoByTitleId(const QString& titleId) {
    SQLite::Statement query(db(), QStringLiteral("SELECT * FROM %1 WHERE titleId = ?").arg(videoTable_).toStdString());
    query.bind(1, titleId.toStdString());
    if (!query.executeStep()) return std::nullopt;
    return VideoOfflineDataModel::fromMap(rowOf(query));
}

int DbHelper::deleteVideoByTitleId(const QString& titleId) {
    // The lookup has to precede the DELETE, since the path is read from the row itself.
    if (const std::optional<VideoOfflineDataModel> row = getVideoByTitleId(titleId)) {
        const QString path = row->videoPath.value_or(QString());
        if (!path.isEmpty() && QFile::exists(path)) QFile::remove(path);
    }
    SQLite::Statement del(db(), QStringLiteral("DELETE FROM %1 WHERE titleId = ?").arg(videoTable_).toStdString());
    del.bind(1, titleId.toStdString());
    return del.exec();
}

int DbHelper::forgetVideoByTitleId(const QString& titleId) {
    SQLite::Statement del(db(), QStringLiteral("DELETE FROM %1 WHERE titleId = ?").arg(videoTable_).toStdString());
    del.bind(1, titleId.toStdString());
    return del.exec();
}

// Lists ids in the order they first appear, skipping NULL and empty ones: rows 7, NULL, 7, 9 give
// 7, 9.
QStringList DbHelper::getAllDownloadedVideoTitleIds() {
    SQLite::Statement query(db(), QStringLiteral("SELECT titleId FROM %1").arg(videoTable_).toStdString());
    QStringList ids;
    while (query.executeStep()) {
        const SQLite::Column c = query.getColumn(0);
        if (c.isNull()) continue;
        const QString id = QString::fromStdString(c.getString());
        if (!id.isEmpty() && !ids.contains(id)) ids.append(id);
    }
    return ids;
}

// Gives one row per category, not all its videos. SQLite accepts SELECT * with GROUP BY and picks
// the row that represents the group, so title and path are merely those of some member.
QList<VideoOfflineDataModel> DbHelper::getAllVideoGroupedByCategoryId() {
    SQLite::Statement query(db(), QStringLiteral("SELECT * FROM %1 GROUP BY categoryId").arg(videoTable_).toStdString());
    QList<VideoOfflineDataModel> list;
    while (query.executeStep()) list.append(VideoOfflineDataModel::fromMap(rowOf(query)));
    return list;
}

// Prepares the count once and runs it again for each id. Asking for 3, 5, 3 runs three queries and
// returns two pairs, 3 then 5. An id without rows is still listed, with 0.
DbHelper::CountsById DbHelper::countsBy(const QString& table, const char* column, const QStringList& ids) {
    CountsById counts;
    if (ids.isEmpty()) return counts;
    SQLite::Statement query(db(), QStringLiteral("SELECT COUNT(*) as count FROM %1 WHERE %2 = ?")
                                      .arg(table, QLatin1String(column))
                                      .toStdString());
    for (const QString& id : ids) {
        // A statement that has been stepped must be reset before SQLite accepts a new binding; on
        // the first pass this changes nothing.
        query.reset();
        query.bind(1, id.toStdString());
        const int count = query.executeStep() ? query.getColumn(0).getInt() : 0;
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& p) { return p.first == id; });
        if (it == counts.end()) counts.append({id, count});
        else it->second = count;
    }
    return counts;
}

DbHelper::CountsById DbHelper::getOfflineCountsByCategoryIds(const QStringList& ids) { return countsBy(videoTable_, "categoryId", ids); }
DbHelper::CountsById DbHelper::getOfflineCountsBySubCategoryIds(const QStringList& ids) { return countsBy(videoTable_, "subCategoryId", ids); }
DbHelper::CountsById DbHelper::getOfflineCountsByTopicIds(const QStringList& ids) { return countsBy(videoTable_, "topicId", ids); }
DbHelper::CountsById DbHelper::getOfflineNotesCountsByCategoryIds(const QStringList& ids) { return countsBy(notesTable_, "categoryId", ids); }
DbHelper::CountsById DbHelper::getOfflineNotesCountsBySubCategoryIds(const QStringList& ids) { return countsBy(notesTable_, "subCategoryId", ids); }
DbHelper::CountsById DbHelper::getOfflineNotesCountsByTopicIds(const QStringList& ids) { return countsBy(notesTable_, "topicId", ids); }

std::optional<NotesOfflineDataModel> DbHelper::getNoteByTitleId(const QString& titleId) {
    SQLite::Statement query(db(), QStringLiteral("SELECT * FROM %1 WHERE titleId = ?").arg(notesTable_).toStdString());
    query.bind(1, titleId.toStdString());
    if (!query.executeStep()) return std::nullopt;
    return NotesOfflineDataModel::fromMap(rowOf(query));
}

int DbHelper::deleteAllNotesByTitleId(const QString& titleId) {
    // The stored files go with their rows; only files inside the program's own folders.
    SQLite::Statement files(db(), QStringLiteral("SELECT notePath FROM %1 WHERE titleId = ?").arg(notesTable_).toStdString());
    files.bind(1, titleId.toStdString());
    // The paths are collected before the rows go. The result of removing a file is not checked, so
    // the rows are deleted even if a file stays behind.
    while (files.executeStep()) {
        const QString path = QString::fromStdString(files.getColumn(0).getString());
        if (isOwnNoteFile(path)) QFile::remove(path);
    }
    SQLite::Statement del(db(), QStringLiteral("DELETE FROM %1 WHERE titleId = ?").arg(notesTable_).toStdString());
    del.bind(1, titleId.toStdString());
    return del.exec();
}

// Gives one representative note per distinct groupColumn value. With "categoryId", 12 and
// "subCategoryId" the text becomes SELECT * FROM notes_table WHERE categoryId = ? GROUP BY
// subCategoryId, with 12 bound.
QList<NotesOfflineDataModel> DbHelper::notesGrouped(const char* filterColumn, const QString& value, const char* groupColumn) {
    QString sql = QStringLiteral("SELECT * FROM %1").arg(notesTable_);
    if (filterColumn) sql += QStringLiteral(" WHERE %1 = ?").arg(QLatin1String(filterColumn));
    sql += QStringLiteral(" GROUP BY %1").arg(QLatin1String(groupColumn));
    SQLite::Statement query(db(), sql.toStdString());
    // Must use the same condition as the WHERE above: without the placeholder there is no
    // parameter 1 and the bind would throw.
    if (filterColumn) query.bind(1, value.toStdString());
    QList<NotesOfflineDataModel> list;
    while (query.executeStep()) list.append(NotesOfflineDataModel::fromMap(rowOf(query)));
    return list;
}

// This and the next three calls walk down the levels category, subcategory, topic, title, each
// taking an id from the level above.
QList<NotesOfflineDataModel> DbHelper::getAllNotesGroupedByCategoryId() { return notesGrouped(nullptr, {}, "categoryId"); }
QList<NotesOfflineDataModel> DbHelper::getAllNotesGroupedBySubCategoryId(const QString& categoryId) {
    return notesGrouped("categoryId", categoryId, "subCategoryId");
}
QList<NotesOfflineDataModel> DbHelper::getAllNotesGroupedByTopicId(const QString& subCategoryId) {
    return notesGrouped("subCategoryId", subCategoryId, "topicId");
}
QList<NotesOfflineDataModel> DbHelper::getAllNotesGroupedByTitleId(const QString& topicId) {
    return notesGrouped("topicId", topicId, "titleId");
}

// The callable may run twice, so it has to prepare its statement inside itself: a missing column
// already fails at preparation, before any row is touched.
template <typename F>
auto DbHelper::withAnnotationColumn(F&& statement) -> decltype(statement()) {
    try {
        return statement();
    } catch (const SQLite::Exception& e) {
        // Recognised by SQLite's message text, so the statements must name the column without a
        // table prefix. Other errors go on to the caller unchanged.
        if (!QString::fromUtf8(e.what()).contains(QLatin1String("no such column: annotation_json"))) throw;
    }
    db().exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN annotation_json TEXT;").arg(notesTable_).toStdString());
    // Runs outside the try, so a second failure reaches the caller instead of looping.
    return statement();
}

// Updates existing rows only; when the title has no note row, nothing is stored and no error is
// raised.
void DbHelper::saveAnnotationJson(const QString& titleId, const QString& json) {
    withAnnotationColumn([&] {
        SQLite::Statement update(db(), QStringLiteral("UPDATE %1 SET annotation_json = ? WHERE titleId = ?").arg(notesTable_).toStdString());
        update.bind(1, json.toStdString());
        update.bind(2, titleId.toStdString());
        return update.exec();
    });
}

std::optional<QString> DbHelper::getAnnotationJson(const QString& titleId) {
    return withAnnotationColumn([&]() -> std::optional<QString> {
        SQLite::Statement query(db(), QStringLiteral("SELECT annotation_json FROM %1 WHERE titleId = ? LIMIT 1").arg(notesTable_).toStdString());
        query.bind(1, titleId.toStdString());
        // No row and a NULL annotation look the same to the caller, while a stored empty string
        // comes back as a value.
        if (!query.executeStep() || query.getColumn(0).isNull()) return std::nullopt;
        return QString::fromStdString(query.getColumn(0).getString());
    });
}
