/*
 * Converts a downloaded lecture between its struct and a database row held as a QVariantMap. The
 * eight column names appear in columns, fromMap and toMap, and the three must be changed together.
 */
#include "app/models/video_offline_data_model.h"

#include "app/models/row_map.h"

const QStringList& VideoOfflineDataModel::columns() {
    // Built once on the first call and kept until the program ends, so the returned reference
    // stays valid.
    static const QStringList names = {"title",    "categoryName",  "subCategoryName", "titleId",
                                      "categoryId", "subCategoryId", "topicId",         "videoPath"};
    return names;
}

VideoOfflineDataModel VideoOfflineDataModel::fromMap(const QVariantMap& row) {
    VideoOfflineDataModel m;
    m.title = row_map::text(row, "title");
    m.categoryName = row_map::text(row, "categoryName");
    m.subCategoryName = row_map::text(row, "subCategoryName");
    m.titleId = row_map::text(row, "titleId");
    m.categoryId = row_map::text(row, "categoryId");
    m.subCategoryId = row_map::text(row, "subCategoryId");
    m.topicId = row_map::text(row, "topicId");
    m.videoPath = row_map::text(row, "videoPath");
    return m;
}

// A QVariantMap is sorted by key, so walking it starts at "categoryId", not "title". Take the
// column order from columns() and look each value up by name.
QVariantMap VideoOfflineDataModel::toMap() const {
    QVariantMap row;
    row.insert("title", row_map::write(title));
    row.insert("categoryName", row_map::write(categoryName));
    row.insert("subCategoryName", row_map::write(subCategoryName));
    row.insert("titleId", row_map::write(titleId));
    row.insert("categoryId", row_map::write(categoryId));
    row.insert("subCategoryId", row_map::write(subCategoryId));
    row.insert("topicId", row_map::write(topicId));
    row.insert("videoPath", row_map::write(videoPath));
    return row;
}
