/*
 * Copies the text columns of one selected row into a typed record; the names looked up must match
 * the column names of the query result, including case.
 */
#include "app/models/notes_offline_data_model.h"

#include "app/models/row_map.h"

NotesOfflineDataModel NotesOfflineDataModel::fromMap(const QVariantMap& row) {
    NotesOfflineDataModel m;
    m.title = row_map::text(row, "title");
    m.topicName = row_map::text(row, "topicName");
    m.categoryName = row_map::text(row, "categoryName");
    m.subCategoryName = row_map::text(row, "subCategoryName");
    m.titleId = row_map::text(row, "titleId");
    m.categoryId = row_map::text(row, "categoryId");
    m.subCategoryId = row_map::text(row, "subCategoryId");
    m.topicId = row_map::text(row, "topicId");
    m.notePath = row_map::text(row, "notePath");
    return m;
}
