/*
 * Stores searchable labels in an SQLite table and finds them by the start of the label first, then
 * by any part of it. Writing and searching both prepare the table themselves, so callers need no
 * set-up call. Labels are kept twice, as given for display and in lower case for matching, and the
 * query is lower-cased the same way. Database errors pass through to the caller.
 */
#include "app/services/search/offline_search_index.h"

#include <QSet>
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include "app/helpers/clock.h"
#include "app/services/storage/account_data_registry.h"
#include "app/services/storage/app_database.h"

namespace {
// Null gives an empty string, which upsertBatch takes as a missing value; a numeric ref id is
// accepted and stored as text.
QString offlineIndexText(const Json& row, const char* key) {
    const Json& v = json_kit::valueAt(row, key);
    if (v.is_null()) return {};
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : json_kit::textForm(v);
}

// Reads columns by position, so a query passed here must select kind, label and ref_id first, in
// that order.
QList<OfflineSearchHit> offlineIndexRows(SQLite::Statement& st) {
    QList<OfflineSearchHit> out;
    while (st.executeStep())
        out.append({QString::fromStdString(st.getColumn(0).getString()), QString::fromStdString(st.getColumn(1).getString()),
                    QString::fromStdString(st.getColumn(2).getString())});
    return out;
}
}  // namespace

OfflineSearchIndex::OfflineSearchIndex(AppDatabase* database, QObject* parent) : QObject(parent), database_(database) {}

AppDatabase& OfflineSearchIndex::db() const { return database_ ? *database_ : AppDatabase::instance(); }

void OfflineSearchIndex::initialize() {
    if (prepared_) return;
    // The flag is set after all three statements, so a failure part-way leaves it false; IF NOT
    // EXISTS lets the next call repeat the ones that had worked.
    SQLite::Database& d = db().database();
    d.exec("CREATE TABLE IF NOT EXISTS offline_search_index (id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL, "
           "label TEXT NOT NULL, label_lc TEXT NOT NULL, ref_id TEXT NOT NULL, deep_link TEXT, updated_at INTEGER NOT NULL)");
    d.exec("CREATE INDEX IF NOT EXISTS idx_offline_search_lc ON offline_search_index(label_lc)");
    d.exec("CREATE INDEX IF NOT EXISTS idx_offline_search_kind ON offline_search_index(kind, label_lc)");
    prepared_ = true;
    // The labels are the student's bookmarks and error book: gone at sign-out.
    if (!database_) {
        AccountData data;
        data.store = QStringLiteral("offline search index");
        data.clearedTables = {{QString::fromLatin1(AppDatabase::kFileName), QStringLiteral("offline_search_index")}};
        AccountDataRegistry::declare(data);
    }
}

// The table has no unique constraint on kind and ref_id, so replacing a row rests on the delete
// before each insert. When a batch holds the same pair twice, the last one stays. An exception
// before the commit rolls the whole batch back.
void OfflineSearchIndex::upsertBatch(const QList<Json>& rows) {
    initialize();
    if (rows.isEmpty()) return;
    SQLite::Database& d = db().database();
    SQLite::Transaction transaction(d);
    SQLite::Statement remove(d, "DELETE FROM offline_search_index WHERE kind = ? AND ref_id = ?");
    SQLite::Statement insert(d, "INSERT INTO offline_search_index (kind, label, label_lc, ref_id, deep_link, updated_at) "
                                "VALUES (?, ?, ?, ?, ?, ?)");
    const qint64 now = Clock::nowMs();
    for (const Json& row : rows) {
        const std::string kind = offlineIndexText(row, "kind").toStdString();
        const QString label = offlineIndexText(row, "label");
        const std::string refId = offlineIndexText(row, "ref_id").toStdString();
        if (kind.empty() || label.isEmpty() || refId.empty()) continue;
        remove.bind(1, kind);
        remove.bind(2, refId);
        remove.exec();
        // SQLite refuses new values on a statement that has run and not been reset, so without
        // this the next row would fail.
        remove.reset();
        insert.bind(1, kind);
        insert.bind(2, label.toStdString());
        // Lower-cased by Qt because SQLite's LIKE ignores case for ASCII letters only; search does
        // the same to the query, so "É" and "é" match.
        insert.bind(3, label.toLower().toStdString());
        insert.bind(4, refId);
        insert.bind(5, offlineIndexText(row, "deep_link").toStdString());
        insert.bind(6, static_cast<int64_t>(now));
        insert.exec();
        insert.reset();
    }
    transaction.commit();
}

// For "card", "Cardiomyopathy" comes before "Pericarditis" although it is longer, because labels
// starting with the query go first and length counts within each group.
QList<OfflineSearchHit> OfflineSearchIndex::search(const QString& query) {
    initialize();
    const std::string t = query.trimmed().toLower().toStdString();
    // A blank query would otherwise become the pattern "%", which matches every row.
    if (t.empty()) return {};
    SQLite::Database& d = db().database();
    SQLite::Statement prefix(d, "SELECT kind, label, ref_id, deep_link FROM offline_search_index WHERE label_lc LIKE ? "
                                "ORDER BY length(label) ASC LIMIT 10");
    prefix.bind(1, t + "%");
    QList<OfflineSearchHit> hits = offlineIndexRows(prefix);
    // Ten prefix hits fill the answer, so the second query is skipped. Both LIMITs repeat the
    // value of kMaxHits and have to change with it.
    if (hits.size() >= kMaxHits) return hits;
    QSet<QString> seen;
    for (const OfflineSearchHit& h : hits) seen.insert(h.kind + QLatin1Char(':') + h.refId);
    SQLite::Statement infix(d, "SELECT kind, label, ref_id, deep_link FROM offline_search_index WHERE label_lc LIKE ? "
                               "AND label_lc NOT LIKE ? ORDER BY length(label) ASC LIMIT 10");
    infix.bind(1, "%" + t + "%");
    // Leaves out labels the first query covers, so they don't use up this query's ten rows.
    infix.bind(2, t + "%");
    for (const OfflineSearchHit& h : offlineIndexRows(infix)) {
        if (hits.size() >= kMaxHits) break;
        if (!seen.contains(h.kind + QLatin1Char(':') + h.refId)) hits.append(h);
    }
    return hits;
}
