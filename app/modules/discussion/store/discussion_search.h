#pragma once
#include <QObject>
#include <QStringList>
#include <QTimer>

#include "app/api_service/discussion_api.h"

// The search over discussion threads: a query debounced by 350 ms, two filters and a sort, the
// last results, and up to six recent searches kept newest first. Only the reply to the newest
// request is taken, so a slow older reply never replaces the results of a newer query.
class DiscussionSearch : public QObject {
    Q_OBJECT
public:
    explicit DiscussionSearch(HttpTransport* client = nullptr, QObject* parent = nullptr);

    void onQueryChanged(const QString& text);
    void runSearch(const QString& query);
    void setFilter(bool aiOnly, bool facultyOnly);
    void setSort(const QString& key);

    QString query() const { return query_; }
    QString sort() const { return sort_; }
    bool aiOnly() const { return aiOnly_; }
    bool facultyOnly() const { return facultyOnly_; }
    bool loading() const { return loading_; }
    QString error() const { return error_; }
    const QList<Json>& results() const { return results_; }
    qint64 total() const { return total_; }
    QString searchType() const { return searchType_; }
    QStringList recent() const { return recent_; }

    // The request path for a query with the current filters and sort.
    QString requestPath(const QString& query) const;
    // The strip's short label of a sort key.
    static QString sortLabel(const QString& key);
    // Whether the query is a display id with no thread offered to start.
    static bool looksLikeDisplayId(const QString& query);
    // The preference key of the recent searches (dropped at sign-out).
    static QString recentKey() { return QStringLiteral("discussion_search_recent_v1"); }
    static constexpr int kDebounceMs = 350;
    static constexpr int kMaxRecent = 6;

signals:
    void changed();

private:
    QCoro::Task<void> send(QString query, int generation);
    void persistRecent(const QString& query);

    DiscussionApi api_;
    QTimer debounce_;
    QString pendingText_;
    QString query_;
    QString sort_ = QStringLiteral("relevance");
    bool aiOnly_ = false, facultyOnly_ = false, loading_ = false;
    QString error_;
    QList<Json> results_;
    qint64 total_ = 0;
    QString searchType_;
    QStringList recent_;
    int generation_ = 0;
};
