#pragma once
#include <QCoroTask>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/core/app_export.h"
#include "app/services/bookmarks/bookmark_study_records.h"
#include "app/services/bookmarks/unified_bookmarks_page.h"
#include "app/services/platform/platform_http.h"

class OfflineQueue;
class OfflineSearchIndex;
struct HttpReply;

// What became of an MCQ bookmark toggle: the server took it, it waits in the offline queue (the
// screen shows it as pending, not done), or it was refused or could not be stored.
enum class BookmarkToggleStatus { done, queued, failed };

// The arguments of one page of the unified list.
struct APP_EXPORT UnifiedBookmarksQuery {
    QString type = QStringLiteral("all");
    QString sort = QStringLiteral("recent");
    int limit = 200;
    int page = 1;
    QString topic;
    QStringList tags;  // in the order chosen, sent comma-joined
    QString bookSource;
    QString q;  // sent trimmed
};

// The client of the unified bookmark API ("/bookmarks/unified…"), which treats MCQs, mock
// questions, notes, videos, textbooks and discussion posts as one bookmark set, together with
// the small per-source calls of the content screens and the MCQ toggle. No call throws: each
// gives its failure value. Every listed page feeds the offline label index, so bookmarked MCQs,
// topics and titles can be found without a connection. The grouped tree is kept five minutes in
// the preferences store and dropped at sign-out.
class APP_EXPORT UnifiedBookmarksService : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kGroupedMaxAgeMs = 300'000;
    static constexpr qint64 kPreviewTimeoutMs = 8'000;
    static constexpr const char* kGroupedKeyPrefix = "unified_bookmarks_grouped_";

    // `index` and `queue` are not owned; null index: no label index; null queue: the app's.
    explicit UnifiedBookmarksService(PlatformHttp http = PlatformHttp(), OfflineSearchIndex* index = nullptr,
                                     OfflineQueue* queue = nullptr, QObject* parent = nullptr);

    // The path and query of one list page (exposed for the hub's tests).
    static QString listPath(const UnifiedBookmarksQuery& query);
    // The preferences key of one grouping's cached tree.
    static QString groupedKey(const QString& groupBy);

    QCoro::Task<UnifiedBookmarksPage> list(UnifiedBookmarksQuery query);
    QCoro::Task<std::optional<Json>> grouped(QString groupBy);
    std::optional<Json> groupedCached(const QString& groupBy);
    void invalidateGroupedCache();
    QCoro::Task<BookmarkFilterFacets> filterFacets(QString bookSource, QString topic);
    QCoro::Task<BookmarkPracticeDashboard> practiceDashboard();
    QCoro::Task<std::optional<QString>> startPracticeFromFilters(QString mode, QStringList sources, QString title,
                                                                QStringList books = {}, QStringList statusTags = {},
                                                                QStringList topics = {});
    QCoro::Task<std::optional<QString>> startBookmarkPractice(QString mode, QStringList questionIds, QString title);
    QCoro::Task<QList<Json>> suggestBookmarks();
    QCoro::Task<std::optional<BookmarkAnalysis>> analyse(QString tab);
    QCoro::Task<int> bulkRemove(QStringList ids);
    QCoro::Task<int> bulkTag(QStringList ids, QStringList tags);
    QCoro::Task<std::optional<Json>> generateRevisionSheet(QStringList tags, QString topic);
    QCoro::Task<std::optional<RevisionPlan>> revisionPlan(QString topic);
    QCoro::Task<std::optional<ExamDigest>> examDigest(int daysToExam);
    QCoro::Task<std::optional<Json>> cleanupCandidates();
    QCoro::Task<int> applyCleanup(QStringList ids);
    QCoro::Task<std::optional<Json>> bulkBookmarkFromMock(QString attemptId, QString filter);
    QCoro::Task<std::optional<Json>> fetchMcqPreview(QString questionId);

    // Per-source calls of the content screens.
    QCoro::Task<std::optional<Json>> bookmarkNotesPage(QString contentId, int pageNumber);
    QCoro::Task<int> removeNotesBookmark(QString contentId, int pageNumber);
    QCoro::Task<QList<Json>> notesBookmarksForContent(QString contentId);
    QCoro::Task<std::optional<Json>> bookmarkVideoFile(QString contentId);
    QCoro::Task<int> removeVideoFileBookmark(QString contentId);
    QCoro::Task<std::optional<Json>> bookmarkTextbookChapter(QString chapterId, std::optional<int> progressCurrentPage);
    QCoro::Task<std::optional<Json>> bookmarkTextbookPage(int bookPage, QString chapterId);
    QCoro::Task<int> removeTextbookBookmark(QString chapterId, std::optional<int> bookPage);
    QCoro::Task<QList<Json>> textbookBookmarksForChapter(QString chapterId);
    QCoro::Task<bool> bookmarkDiscussionPost(QString postId);
    // Adds or removes an MCQ bookmark; a 429, a 5xx or no connection queues it under
    // "bookmark_add_<id>" / "bookmark_rm_<id>" (one pending row per key) and reports `queued`.
    QCoro::Task<BookmarkToggleStatus> toggleMcqBookmark(QString examId, bool bookmarked, QString questionId);

    // The rows one list page gives the label index (MCQ ids, topics, titles).
    static QList<Json> searchIndexRows(const QList<UnifiedBookmark>& bookmarks);

    // The decoded "data" of a reply under the strict envelope ("success" true) or the data-only
    // one; nothing when the body fails it.
    static std::optional<Json> envelopeData(const HttpReply& reply, bool strict);

private:
    // `headers` go after the JSON and token headers.
    QCoro::Task<std::optional<HttpReply>> send(QByteArray method, QString path, std::optional<Json> body = std::nullopt,
                                               qint64 timeoutMs = 0, HttpHeaders headers = {}) const;
    // "data" of a reply whose status is accepted; nothing otherwise; throws on a transport failure.
    QCoro::Task<std::optional<Json>> call(QByteArray method, QString path, std::optional<Json> body, bool exact200,
                                          bool strict, qint64 timeoutMs = 0) const;
    void refreshSearchIndex(const QList<UnifiedBookmark>& bookmarks);
    void writeGroupedCache(const QString& groupBy, const Json& data);
    // Queues a toggle under `key`, to be sent again with `sendKey`, the key its first send carried.
    bool enqueueToggle(const QString& key, const QString& sendKey, const QString& path, const Json& body);
    QCoro::Task<int> bulkRemoveOneByOne(QStringList ids);

    PlatformHttp http_;
    OfflineSearchIndex* index_;
    OfflineQueue* queue_;
};
