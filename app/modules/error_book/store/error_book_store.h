#pragma once
#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/modules/error_book/store/error_book_models.h"

class ErrorBookService;

// The four quick counts over the listed entries.
struct ErrorBookAggregates {
    int highPriority = 0, stale = 0, almostGraduated = 0, graduatedThisWeek = 0;
    bool operator==(const ErrorBookAggregates&) const = default;
};

// What the list shows when it has no entries.
struct ErrorBookEmptyState {
    QString title, line;
    bool offersPractice = false;  // the "Practice MCQs" button
};

// What a bulk change or a practice start tells the student, and what it opens.
struct ErrorBookOutcome {
    QString message;                 // a snack bar; empty for none
    QList<ErrorBookEntry> entries;   // the Quiz-Me set to open; empty for none
    QString pageName;                // the Quiz-Me page name
    static ErrorBookOutcome say(QString message) { return ErrorBookOutcome{std::move(message), {}, {}}; }
    static ErrorBookOutcome open(QList<ErrorBookEntry> entries, QString pageName) { return ErrorBookOutcome{{}, std::move(entries), std::move(pageName)}; }
};

// The four filters of the filters sheet, as a draft the sheet edits before they are applied.
struct ErrorBookFilterDraft {
    ErrorType type = ErrorType::all;
    QString source = QStringLiteral("all");  // "all", "mcq_bank", "mock", "quiz"
    std::optional<QString> priority;         // "high", "medium", "low" or none
    SortKind sort = SortKind::priority;
    bool operator==(const ErrorBookFilterDraft&) const = default;
};

// One grouping of the tree: its key (sent as "group_by"), label and description.
struct ErrorBookGroupByOption {
    QString key, label, description, icon;
};

// One removable chip of the active filters: its text and which filter a tap clears.
struct ErrorBookFilterChip {
    enum class Clears { type, source, priority, sort };
    QString text;
    Clears clears;
    bool operator==(const ErrorBookFilterChip&) const = default;
};

// The error-book screen's state and intents, without widgets: the scope, the filters, the loaded
// book, the selection and its bulk changes, and every practice start. Loads are not serialised,
// but an older reply never overwrites a newer one. One bulk change and one practice start run at
// a time.
class ErrorBookStore : public QObject {
    Q_OBJECT
public:
    struct Args {
        ScopeKind scope = ScopeKind::all;
        QString scopeId;
        QString title = QStringLiteral("All my mistakes");
        bool showScopeToggle = false;
        QString categoryId;
    };
    // A number in [0, bound): the source of "Random 10" (tests pass a seeded one).
    using RandomBelow = std::function<int(int bound)>;

    ErrorBookStore(ErrorBookService* service, Args args, QObject* parent = nullptr);

    // The service, when it was not known at construction (a page finds it once attached).
    void setService(ErrorBookService* service) { service_ = service; }
    const Args& args() const { return args_; }
    ScopeKind scope() const { return scope_; }
    QString scopeId() const { return scopeId_; }
    bool loading() const { return loading_; }
    // The last full load could not read the list: the screen offers a retry, not an empty book.
    bool listFailed() const { return listFailed_; }
    bool refreshing() const { return refreshing_; }
    const std::optional<ErrorBookSummary>& summary() const { return summary_; }
    qint64 activeCount() const { return summary_ ? summary_->active : 0; }
    // The loaded entries (at most 100), in the reply's order.
    const QList<ErrorBookEntry>& entries() const { return entries_; }
    // The entries the list shows: the loaded ones narrowed by the priority filter's band.
    QList<ErrorBookEntry> shownEntries() const;
    const QList<TopicHotspot>& hotspots() const { return hotspots_; }
    const std::optional<ImpactSummary>& impact() const { return impact_; }
    const ErrorBookAggregates& aggregates() const { return aggregates_; }
    const QList<HeatmapDay>& heatmapDays() const { return heatmapDays_; }
    const QList<ErrorBookEntry>& decayCandidates() const { return decay_; }
    const std::optional<TopperGap>& topperGap() const { return topper_; }
    const QList<ReadingRecommendation>& readingRecs() const { return readingRecs_; }
    const QList<ConceptErrorGroup>& conceptGroups() const { return conceptGroups_; }
    // The topics of the topper gap, largest gap first, at most five.
    static QList<QPair<QString, qint64>> topperRows(const TopperGap& gap);
    // Quiz-Me on the 20 most urgent active errors of the current scope.
    QCoro::Task<ErrorBookOutcome> practiceQuizMeCard();
    const PatternsPayload& patterns() const { return patterns_; }
    const ScopesTreeResult& scopesTree() const { return scopesTree_; }
    // A drill of up to 20 active errors built by the server over categories or topics.
    QCoro::Task<ErrorBookOutcome> practiceScope(QStringList categoryIds, QStringList topicIds);
    // A drill set the custom-drill sheet built: its entries among the active ones, in its order.
    QCoro::Task<ErrorBookOutcome> practiceCustomSet(QList<CustomSetEntry> set);
    bool treeView() const { return treeView_; }
    bool treeLoading() const { return treeLoading_; }
    const ErrorBookGroupedResult& grouped() const { return grouped_; }
    // The view toggle shows from 20 active errors; a book of 200 or more opens in the tree.
    bool offersTreeToggle() const { return activeCount() >= 20; }

    ErrorType filterType() const { return filterType_; }
    QString status() const { return status_; }
    SortKind sort() const { return sort_; }
    QString sourceType() const { return sourceType_; }
    std::optional<QString> priority() const { return priority_; }
    QString filterTopic() const { return filterTopic_; }
    int activeFilterCount() const;
    // The four filters as the sheet's draft, and the chips of those that differ from the start.
    ErrorBookFilterDraft filterDraft() const;
    QList<ErrorBookFilterChip> activeFilterChips() const;
    // "MCQ Bank", "Mock exams", "Quiz", else the value itself.
    static QString sourceName(const QString& source);
    // The tree's grouping ("topic" at the start) and the seven the group-by sheet offers.
    QString groupBy() const { return groupBy_; }
    static const QList<ErrorBookGroupByOption>& groupByOptions();

    const QStringList& selectedIds() const { return selectedIds_; }
    bool isSelected(const QString& id) const { return selectedIds_.contains(id); }
    bool bulkBusy() const { return bulkBusy_; }
    bool practiceBusy() const { return practiceBusy_; }
    ErrorBookEmptyState emptyState() const;

    void setRandomSource(RandomBelow random) { random_ = std::move(random); }

    // Intents. Each filter change reloads the list; the priority narrows only what is shown.
    QCoro::Task<void> load(bool forceRefresh = false);
    void setStatus(const QString& status);
    void setFilterType(ErrorType type);
    void setSort(SortKind sort);
    void setSourceType(const QString& source);
    void setPriority(std::optional<QString> band);
    void setFilterTopic(const QString& topic);
    // The sheet's draft, applied in one change, then the current view reloads.
    void applyFilters(const ErrorBookFilterDraft& draft);
    // A tap on an active-filter chip: that filter goes back to its start and the view reloads.
    void clearFilter(ErrorBookFilterChip::Clears which);
    // Another grouping: stored and the tree loads again; the same key (or none) changes nothing
    // and answers false.
    bool setGroupBy(const QString& key);
    // The scope toggle: false (and nothing changes) when the series id is not known.
    bool switchScope(ScopeKind kind);
    // Flips between the list and the tree; turning the tree on loads it.
    void setTreeView(bool on);
    QCoro::Task<void> loadTree();
    void toggleSelect(const QString& entryId);
    void clearSelection();

    QCoro::Task<ErrorBookOutcome> bulkGraduate();
    QCoro::Task<ErrorBookOutcome> bulkSnooze(int days);
    // The selected entries among the active ones, in the order they were selected; a set found
    // empties the selection.
    QCoro::Task<ErrorBookOutcome> bulkDrill();
    QCoro::Task<ErrorBookOutcome> practiceAll();
    QCoro::Task<ErrorBookOutcome> practiceHighPriority();
    ErrorBookOutcome practiceAlmostGraduated() const;
    ErrorBookOutcome practiceRandom() const;
    // Today's drill (the entries its tile loaded) and the drill of a pattern's first topic: each
    // set is matched against the active entries (the ids the server names, in its order).
    QCoro::Task<ErrorBookOutcome> practiceDaily(QList<DailyDrillEntry> entries);
    QCoro::Task<ErrorBookOutcome> practiceByTopic(QString topic);
    // The entries of `set` found in `active`, in the set's order; ids not found drop out.
    static QList<ErrorBookEntry> entriesFor(const QStringList& entryIds, const QList<ErrorBookEntry>& active);

    // Pure rules, for the screen and the tests.
    static ErrorBookAggregates aggregatesOf(const QList<ErrorBookEntry>& entries, const QDateTime& now);
    // "high" (80 or more), "medium" (60 to 79) or "low".
    static QString priorityBand(qint64 score);
    static QList<ErrorBookEntry> shuffled(QList<ErrorBookEntry> entries, const RandomBelow& random);
    // How many entries "Practice all" asks for, given the summary's active count (0 when none).
    static int practiceAllLimit(qint64 active);

signals:
    // Any state the screen shows changed.
    void changed();

private:
    QCoro::Task<ErrorBookOutcome> bulk(bool graduate, int days);
    QCoro::Task<QList<ErrorBookEntry>> activeEntries(int limit);
    QCoro::Task<ErrorBookOutcome> practiceIds(QStringList ids, QString pageName);
    void reload();

    QPointer<ErrorBookService> service_;
    Args args_;
    ScopeKind scope_;
    QString scopeId_;
    bool loading_ = true;
    bool listFailed_ = false;
    bool refreshing_ = false;
    int loadGeneration_ = 0;
    std::optional<ErrorBookSummary> summary_;
    QList<ErrorBookEntry> entries_;
    std::optional<ImpactSummary> impact_;
    QList<TopicHotspot> hotspots_;
    QList<HeatmapDay> heatmapDays_;
    QList<ErrorBookEntry> decay_;
    std::optional<TopperGap> topper_;
    QList<ReadingRecommendation> readingRecs_;
    QList<ConceptErrorGroup> conceptGroups_;
    PatternsPayload patterns_;
    ScopesTreeResult scopesTree_;
    bool treeView_ = false;
    bool treeLoading_ = false;
    QString groupBy_ = QStringLiteral("topic");
    int treeGeneration_ = 0;
    ErrorBookGroupedResult grouped_;
    ErrorBookAggregates aggregates_;
    ErrorType filterType_ = ErrorType::all;
    QString status_ = QStringLiteral("active");
    SortKind sort_ = SortKind::priority;
    QString sourceType_ = QStringLiteral("all");
    std::optional<QString> priority_;
    QString filterTopic_;
    QStringList selectedIds_;
    bool bulkBusy_ = false;
    bool practiceBusy_ = false;
    RandomBelow random_;
};
