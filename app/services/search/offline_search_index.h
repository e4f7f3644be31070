#pragma once
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

#include "app/core/app_export.h"
#include "app/models/json_kit.h"

class AppDatabase;

// One row of the label index as read back.
struct APP_EXPORT OfflineSearchHit {
    QString kind;
    QString label;
    QString refId;
};

// A small index of searchable labels in the app database (MCQ display ids, topic names,
// bookmark titles, error-book questions) that the global search falls back to without a
// connection. (kind, ref_id) names a row; a later write of the same pair replaces it. Rows are
// never pruned. Every statement binds its values.
class APP_EXPORT OfflineSearchIndex : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxHits = 10;
    static constexpr const char* kTable = "offline_search_index";

    // `database`: not owned; null means the app's.
    explicit OfflineSearchIndex(AppDatabase* database = nullptr, QObject* parent = nullptr);

    // Creates the table and its indexes once; a failure reaches the caller and is tried again
    // on the next call.
    void initialize();
    // Writes rows (maps with "kind", "label", "ref_id", "deep_link") in one transaction; a row
    // missing its kind, label or ref id is skipped. Throws on a database failure.
    void upsertBatch(const QList<Json>& rows);
    // At most ten hits: the shortest labels that start with the query, then the shortest that
    // only contain it. "%" and "_" typed by the student act as wildcards. Throws on a database
    // failure.
    QList<OfflineSearchHit> search(const QString& query);

private:
    AppDatabase& db() const;
    AppDatabase* database_;
    bool prepared_ = false;
};
