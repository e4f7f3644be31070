#pragma once
#include <QCoroTask>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

#include "app/api_service/error_book_api.h"
#include "app/modules/error_book/store/error_book_models.h"

// One row the book hands to the offline search index ("mcq_id", "topic" or "error_book").
struct ErrorBookSearchRow {
    QString kind, label, refId, deepLink;
    bool operator==(const ErrorBookSearchRow&) const = default;
};

// What became of a bookmark asked for through the MCQ toggle.
enum class ErrorBookBookmark { taken, queued, refused };

// The filters of a list request beyond its scope, sort and status.
struct ErrorBookListFilters {
    ErrorType filterType = ErrorType::all;
    QString filterTopic;
    QString sourceType;
    bool forceRefresh = false;
};

// The client of the server's error book: reads the book and its derived views, sends retries
// and bulk changes, builds drill sets and checks which questions are in the book. No call throws;
// each gives its failure value (an empty result, nothing or 0) when anything goes wrong, and the
// screens word their own messages. The one state it keeps is the five-minute memo of batch
// checks, which belongs to the signed-in account and goes at sign-out (`clearAll`).
class ErrorBookService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kListTtlMs = 1800'000;
    static constexpr qint64 kGroupedTtlMs = 300'000;
    static constexpr qint64 kScopesTreeTtlMs = 600'000;
    static constexpr qint64 kTopicMasteryTtlMs = 900'000;
    static constexpr qint64 kCheckMemoMs = 300'000;

    // Hands rows to the offline search index; the app sets it where that index is built.
    using SearchIndexer = std::function<void(const QList<ErrorBookSearchRow>&)>;

    // Bookmarks one question (the exam id, empty for the error book, and the question id); the
    // bookmarks feature provides it where the app is put together.
    using BookmarkToggle = std::function<QCoro::Task<ErrorBookBookmark>(QString examId, QString questionId)>;

    explicit ErrorBookService(ErrorBookApi api = ErrorBookApi(), QObject* parent = nullptr);

    // The stored sign-in token; "" means signed out.
    QString token() const { return api_.token(); }
    void setSearchIndexer(SearchIndexer indexer) { indexer_ = std::move(indexer); }
    void setBookmarkToggle(BookmarkToggle toggle) { bookmarkToggle_ = std::move(toggle); }
    // Adds the question to the student's bookmarks through the MCQ toggle with an empty exam id;
    // refused when no toggle is provided or it fails.
    QCoro::Task<ErrorBookBookmark> bookmark(QString questionId);

    QCoro::Task<ErrorBookListResult> list(int limit, ScopeKind scope, QString scopeId, SortKind sort, QString status,
                                          ErrorBookListFilters filters = {});
    QCoro::Task<std::optional<ErrorBookSummary>> summary(ScopeKind scope, QString scopeId, bool forceRefresh = false);
    QCoro::Task<ErrorBookGroupedResult> grouped(ErrorType type, QString groupBy, QString priority, QString sourceType, QString status,
                                                QString topic);
    QCoro::Task<PatternsPayload> patterns(bool forceRefresh = false);
    QCoro::Task<QList<TopicHotspot>> hotspots(QString status);
    QCoro::Task<std::optional<TopperGap>> vsToppers(ScopeKind scope, QString scopeId);
    QCoro::Task<QList<ErrorBookEntry>> decayCandidates();
    QCoro::Task<QList<HeatmapDay>> heatmap();
    QCoro::Task<QList<ReadingRecommendation>> readingRecommendations(ScopeKind scope, QString scopeId);
    QCoro::Task<QList<ConceptErrorGroup>> byConcept(ScopeKind scope, QString scopeId);
    QCoro::Task<std::optional<ImpactSummary>> impact(ScopeKind scope, QString scopeId);
    // The number of entries changed, or nothing when the change failed (0 is a success that
    // changed none). An empty list answers 0 at once.
    QCoro::Task<std::optional<qint64>> bulkGraduate(QStringList entryIds);
    QCoro::Task<std::optional<qint64>> bulkSnooze(int days, QStringList entryIds);
    QCoro::Task<QList<CustomSetEntry>> buildCustomSet(int count, QStringList topicIds, QStringList categoryIds = {},
                                                      QStringList subcategoryIds = {}, QStringList examIds = {});
    QCoro::Task<ScopesTreeResult> scopesTree();
    // The updated entry; nothing when the retry failed, was refused or waits in the offline queue.
    QCoro::Task<std::optional<ErrorBookEntry>> retry(QString entryId, bool isCorrect, qint64 timeSpentSeconds);
    // Question id → what the book knows of it, or nothing when the question is not in the book.
    QCoro::Task<QMap<QString, std::optional<ErrorContext>>> checkBatch(QStringList questionIds);
    QCoro::Task<QList<DailyDrillEntry>> dailyDrill();
    QCoro::Task<QList<TopicMasteryRow>> topicMastery();
    QCoro::Task<QList<ErrorBookEntry>> preMockWarmup(std::optional<QString> categoryId, int limit);

    // Forgets the batch-check memo (the account changed).
    void clearAll() { checkMemo_.clear(); }

    // The list query in the server's order.
    static ErrorBookApi::Query listQuery(int limit, ScopeKind scope, const QString& scopeId, SortKind sort, const QString& status,
                                         const ErrorBookListFilters& filters);
    // The offline search rows of a list's entries, in list order.
    static QList<ErrorBookSearchRow> searchRowsFor(const QList<ErrorBookEntry>& entries);

private:
    struct CheckMemo {
        qint64 storedAtMs = 0;
        QMap<QString, std::optional<ErrorContext>> answer;
    };
    QCoro::Task<std::optional<qint64>> bulk(QString path, Json body);

    ErrorBookApi api_;
    SearchIndexer indexer_;
    BookmarkToggle bookmarkToggle_;
    QHash<QString, CheckMemo> checkMemo_;  // account + sorted ids → answer
};
