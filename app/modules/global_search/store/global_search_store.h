#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <optional>

#include "app/services/search/search_records.h"

class GlobalSearchService;

// The state of the search overlay: the query, the active bucket (none for All), the last
// results, the autocomplete strip, the topic card and the cold state's lists. Typing searches
// after a pause on the app clock; Enter searches at once and cancels the pause. Only the
// newest search's reply is applied: a slower reply of an older query never replaces newer
// results nor jumps.
class GlobalSearchStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kSuggestionDelayMs = 120;

    explicit GlobalSearchStore(GlobalSearchService* service, std::optional<SearchBucket> preselected = std::nullopt,
                               QObject* parent = nullptr);

    const QString& text() const { return text_; }
    QString trimmed() const { return text_.trimmed(); }
    std::optional<SearchBucket> bucket() const { return bucket_; }
    const std::optional<SearchResults>& results() const { return results_; }
    bool loading() const { return loading_; }
    // The newest search could not be answered (the server failed and nothing offline stood in):
    // the page says so and offers the same search again.
    bool failed() const { return failed_; }
    // The server failed the newest search and the results are the device's own matches.
    bool fromDevice() const { return fromDevice_; }
    // The failure was the server's own reply, so the network was up.
    bool serverAnswered() const { return serverAnswered_; }
    // Why the newest search failed, as the student reads it: "offline" only when the program
    // is offline; a server that answered with a failure, or did not answer while the program
    // is online, is the server's fault.
    QString failureLine() const;
    const QList<AutocompleteSuggestion>& suggestions() const { return suggestions_; }
    const std::optional<TopicOverview>& overview() const { return overview_; }
    const QStringList& recents() const { return recents_; }
    const QStringList& trending() const { return trending_; }
    // The trending queries the cold state offers: as many as the performance tier shows per type.
    QStringList trendingShown() const;
    const QList<SavedSearch>& saved() const { return saved_; }
    // Searches run so far (tests: a superseded or debounced query is not counted twice).
    int searchesStarted() const { return searchesStarted_; }

    // The cold state's three lists, once when the overlay opens.
    QCoro::Task<void> loadLists();
    // An edit of the field: restarts the pauses, or back to the cold state under 2 characters.
    void onChanged(const QString& text);
    // Enter, a chip, a recent or saved search: searches now (any pending pause is dropped).
    void submit(const QString& text);
    void setBucket(std::optional<SearchBucket> bucket);
    // A tapped autocomplete suggestion: its value becomes the query, the strip empties at once
    // and it is searched now.
    void takeSuggestion(const QString& value);
    void clear();
    QCoro::Task<void> clearRecents();
    // Saves the current search; false when the server refused it.
    QCoro::Task<bool> saveSearch();
    QCoro::Task<void> deleteSaved(QString id);
    // The error-book hits without repeats (same display id, else same text).
    static QList<SearchHit> dedupErrors(const QList<SearchHit>& hits);

signals:
    void changed();
    // A direct hit of the newest search: the overlay opens it.
    void directHit(const SearchDirect& direct);

private:
    QCoro::Task<void> runSearch(QString query, int generation);
    QCoro::Task<void> runAutocomplete(QString prefix);
    void startSearch(const QString& query);
    void clearFailure();

    QPointer<GlobalSearchService> service_;
    QString text_;
    std::optional<SearchBucket> bucket_;
    std::optional<SearchResults> results_;
    bool loading_ = false;
    bool failed_ = false;
    bool fromDevice_ = false;
    bool serverAnswered_ = false;
    QList<AutocompleteSuggestion> suggestions_;
    std::optional<TopicOverview> overview_;
    QStringList recents_;
    QStringList trending_;
    QList<SavedSearch> saved_;
    int pause_ = 0;        // bumps on every edit: a pause that fires under an older number is dropped
    int generation_ = 0;   // bumps on every search: only the newest reply is applied
    int searchesStarted_ = 0;
};
