#pragma once
#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "app/modules/unified_bookmarks/store/unified_bookmarks_rules.h"
#include "app/services/bookmarks/bookmark_study_records.h"
#include "app/services/bookmarks/unified_bookmarks_page.h"
#include "app/services/bookmarks/unified_bookmarks_service.h"



// The state of the bookmarks hub: the loaded pages, the filters sent to the server (type, MCQ
// tags, topic, sort, search) and those applied on the loaded pages (stale only, one card tag,
// the caller's preselected ids, the search again), the selection, and the tree. A newer load
// always wins: a reply to an older request is dropped, never stored over a newer one.
class UnifiedBookmarksHubStore : public QObject {
    Q_OBJECT
public:
    static constexpr int kPageSize = 200;
    static constexpr qint64 kSearchDebounceMs = 350;

    static const QStringList& typeTabs();    // "all", "mcq", "mock", "notes", "video", "textbook"
    static const QStringList& sorts();       // "recent", "topic", "priority", "type"
    static const QStringList& groupings();   // "hierarchy", "topic", "subtopic", "type", "mock", "source"
    static const QStringList& mcqStatusTags();  // "wrong", "guessed", "slow", "correct", "error_book"
    // A kind without a fixed tab reads as its name, capitalised ("discussion" → "Discussion").
    static QString typeLabel(const QString& tab);
    // The kinds the stats count, with at least one bookmark, that no fixed tab covers: each gets
    // a tab of its own after the fixed ones, so the tabs add up to the total.
    static QStringList furtherKinds(const UnifiedBookmarksStats& stats);
    static QString sortLabel(const QString& sort);
    static QString groupingLabel(const QString& groupBy);

    // `service`: not owned.
    explicit UnifiedBookmarksHubStore(UnifiedBookmarksService* service, QObject* parent = nullptr);

    // Applies the caller's arguments ("errors" opens the error-book view; preselected ids are
    // selected and shown alone) and loads the first page.
    void open(const unified_bookmarks_rules::HubArguments& arguments);

    // Getters.
    bool loading() const { return loading_; }
    bool loadingMore() const { return loadingMore_; }
    const UnifiedBookmarksPage& page() const { return page_; }
    const QString& tab() const { return tab_; }
    const QStringList& mcqTags() const { return mcqTags_; }
    const QString& topic() const { return topic_; }
    const QString& sort() const { return sort_; }
    const QString& query() const { return query_; }
    bool staleOnly() const { return filters_.staleOnly; }
    const QString& tagFilter() const { return filters_.tagFilter; }
    const QSet<QString>& selected() const { return selected_; }
    bool treeMode() const { return treeMode_; }
    const QString& groupBy() const { return groupBy_; }
    // The grouped data the tree draws: the server's grouping of every bookmark, or, while the
    // stale-only filter narrows the list, the grouping of the bookmarks the list shows.
    std::optional<Json> treeData() const;
    bool treeLoading() const { return treeLoading_; }
    const std::optional<BookmarkAnalysis>& analysis() const { return analysis_; }
    const QList<Json>& suggestions() const { return suggestions_; }
    // The insight sentences the banner lists for the current tab; empty (no banner) when the
    // analysis failed or had none. They stand also over an empty list.
    QStringList insights() const { return analysis_ ? analysis_->insights : QStringList(); }
    QList<UnifiedBookmark> visibleBookmarks() const;
    QList<unified_bookmarks_rules::GroupedRow> flatRows() const;
    int staleCount() const;
    // What the type chips count: the server's totals, or the stale bookmarks' while only those show.
    UnifiedBookmarksStats typeChipStats() const;
    bool isStale(const UnifiedBookmark& bookmark) const;
    // Every user tag on the loaded bookmarks, sorted.
    QStringList allKnownTags() const;
    // Where the practice filter is opened from: the quick actions carry the hub's MCQ tags and
    // topic; a drill chip its own tag and the hub's topic; the tree the topic it was opened on,
    // and no MCQ tag of the hub's.
    enum class PracticeFrom { quickActions, drill, tree };
    // The practice filter's arguments from `from`; `value` is the drilled tag or the tree's topic.
    QVariantMap practiceFilterArguments(PracticeFrom from, const QString& value = {}) const;

    // Intents.
    void load();
    // The same load, returning once its first page is in (pull to refresh waits on it).
    QCoro::Task<void> reload();
    // Back on the hub from a page above it: what was bookmarked or removed there (the practice
    // player, a solution) shows. The list stays on screen while it is read again, and the tree
    // is read from the server, not from its copy of the last minutes.
    void refreshOnReturn();
    void loadMore();
    void setTab(const QString& tab);
    void toggleMcqTag(const QString& tag);
    void setTopic(const QString& topic);
    void setSort(const QString& sort);
    // Filters the loaded pages at once and asks the server 350 ms after the last change.
    void setQuery(const QString& text);
    void toggleStaleOnly();
    void clearLocalSearch();
    void toggleTagFilter(const QString& tag);
    void toggleSelect(const QString& id);
    void clearSelection();
    void toggleTree();
    void setGroupBy(const QString& groupBy);
    void dismissSuggestion(const QString& questionId);

    // Removes the selection: the count removed; the selection ends and the hub reloads either way.
    QCoro::Task<int> removeSelected();
    // Removes one bookmark: the count removed; the hub reloads when one went.
    QCoro::Task<int> removeOne(UnifiedBookmark bookmark);
    // Replaces the tags of the selection: the count the server updated; the selection ends and
    // the hub reloads either way.
    QCoro::Task<int> tagSelected(QStringList tags);
    // A practice over the selected loaded MCQs that carry a question id; none when there is none
    // or the server gave no attempt. The selection ends once an attempt was made.
    QCoro::Task<std::optional<QString>> practiceSelected();
    // The question ids a practice of the selection takes: those of the selected loaded MCQs
    // that carry one (selected ids not loaded add nothing).
    QStringList selectedPracticeQuestionIds() const;

    UnifiedBookmarksService* service() const { return service_; }
    // The service, when the screen finds it only once it is in its scope (not owned).
    void setService(UnifiedBookmarksService* service) { service_ = service; }

signals:
    // Any state the hub draws changed.
    void changed();
    // Only whether the next page is on its way changed: the list itself is as it was, so the
    // hub need not draw its thousands of rows again for it.
    void loadingMoreChanged();
    // A short floating message and how long it shows.
    void message(const QString& text, int ms);

private:
    QCoro::Task<void> loadFirst(quint64 generation);
    QCoro::Task<void> loadNext(quint64 generation, int pageNo);
    QCoro::Task<void> loadTree(quint64 generation);
    QCoro::Task<void> loadAnalysis(quint64 generation, QString tab);
    QCoro::Task<void> loadSuggestions(quint64 generation);
    UnifiedBookmarksQuery queryFor(int pageNo) const;
    void startTree();

    UnifiedBookmarksService* service_;
    bool loading_ = true;
    bool loadingMore_ = false;
    UnifiedBookmarksPage page_;
    int pageNo_ = 1;
    QString tab_ = QStringLiteral("all");
    QStringList mcqTags_;
    QString topic_;
    QString sort_ = QStringLiteral("recent");
    QString query_;
    unified_bookmarks_rules::LocalFilters filters_;
    QSet<QString> selected_;
    bool treeMode_ = false;
    QString groupBy_ = QStringLiteral("type");
    std::optional<Json> treeData_;
    bool treeLoading_ = false;
    std::optional<BookmarkAnalysis> analysis_;
    QList<Json> suggestions_;
    quint64 loadGeneration_ = 0;
    quint64 treeGeneration_ = 0;
    quint64 searchGeneration_ = 0;
};
