#pragma once
#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <optional>

#include "app/core/app_export.h"
#include "app/services/platform/platform_http.h"
#include "app/services/search/search_records.h"

class OfflineSearchIndex;

// The client of the platform's global search: one search over eight buckets with a direct jump
// to an MCQ or a textbook page, autocomplete, trending queries, a topic overview, saved
// searches and click logging, each one request with its own time limit. When the search cannot
// reach the server it answers from the offline label index (MCQ ids and bookmarks). The
// student's recent queries stay on this device and are dropped at sign-out. No call throws.
class APP_EXPORT GlobalSearchService : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxRecents = 12;
    static constexpr const char* kRecentsKey = "global_search_recents_v1";

    // `index`: not owned; null means no offline answers.
    explicit GlobalSearchService(PlatformHttp http = PlatformHttp(), OfflineSearchIndex* index = nullptr, QObject* parent = nullptr);

    // Nothing when signed out, or when neither the server nor the offline index has an answer.
    QCoro::Task<std::optional<SearchResults>> search(QString query, std::optional<SearchBucket> bucket = std::nullopt);
    // The same search, telling a failure apart from no answer, so the page can say the search
    // failed and offer it again: `failed` when neither the server nor the offline index answered;
    // `fromDevice` when the server failed and the offline index answered in its place;
    // `serverAnswered` when the failure was the server's own reply (the network was up).
    struct Answer {
        std::optional<SearchResults> results;
        bool failed = false;
        bool fromDevice = false;
        bool serverAnswered = false;
    };
    QCoro::Task<Answer> searchAnswer(QString query, std::optional<SearchBucket> bucket = std::nullopt);
    QCoro::Task<QList<AutocompleteSuggestion>> autocomplete(QString prefix);
    QCoro::Task<QStringList> getTrending();
    QCoro::Task<std::optional<TopicOverview>> fetchTopicOverview(QString topic);
    QCoro::Task<QList<SavedSearch>> getSaved();
    QCoro::Task<bool> saveSearch(QString query, std::optional<SearchBucket> bucket = std::nullopt);
    QCoro::Task<void> deleteSaved(QString id);
    QCoro::Task<void> markSavedRead(QString id);
    QCoro::Task<void> logClick(SearchBucket bucket, QString hitId, QString query);

    // The recent queries, newest first. A push reads, edits and writes the list in one
    // synchronous pass, so overlapping pushes never lose an entry.
    QStringList getRecents() const;
    void pushRecent(const QString& query);
    void clearRecents();

    // The offline answer for a query from the label index; nothing when it has no rows.
    std::optional<SearchResults> offlineFallback(const QString& query) const;

private:
    // The "data" of a 200 reply whose "success" is true; nothing otherwise (a time-out, an
    // error, another status or shape). Never throws.
    QCoro::Task<std::optional<Json>> successData(PlatformRequest request) const;
    // The same, also saying whether any reply came back from the server.
    struct Reached {
        std::optional<Json> data;
        bool answered = false;
    };
    QCoro::Task<Reached> successReply(PlatformRequest request) const;

    PlatformHttp http_;
    OfflineSearchIndex* index_;
};
