#pragma once
#include "app/core/app_export.h"
// The replies of the global search ("/v2/search…"), read leniently: a value of the wrong form
// reads as absent, never fails the whole answer.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// The content buckets of a search, in their order; the wire name is the value's own name.
enum class SearchBucket { mcq, mock, notes, textbook, video, discussion, error, bookmark };

namespace search_bucket {
APP_EXPORT QString wireName(SearchBucket bucket);
// The value as the logs write it: "SearchBucket.mcq".
APP_EXPORT QString textForm(SearchBucket bucket);
// The bucket of a wire name (exact, case-sensitive); nothing for any other text.
APP_EXPORT std::optional<SearchBucket> fromApi(const QString& name);
}  // namespace search_bucket

struct APP_EXPORT SearchHit {
    QString id;
    SearchBucket bucket = SearchBucket::mcq;
    QString title;
    std::optional<QString> type, mcqDisplayId, questionText, topicName, categoryName, subcategoryName, difficulty, contentUrl,
        categoryId, subcategoryId, topicId, threadId, body, questionId;
    std::optional<qint64> retryStreak;
    bool isGraduated = false;
    bool isInErrorBook = false;
    bool isBookmarked = false;
    std::optional<qint64> matchingPage, matchingSeconds;
    std::optional<QString> matchingText, textbookTitle, textbookCode;
    std::optional<qint64> chapterNumber, bookPageStart;
    static SearchHit fromJson(const Json& object);
};

struct APP_EXPORT SearchBucketResult {
    QList<SearchHit> results;
    qint64 count = 0;
    static SearchBucketResult fromJson(const Json& object);
};

// A direct jump the server recognised in the query (an MCQ id, a textbook page).
struct APP_EXPORT SearchDirect {
    QString type;
    std::optional<SearchHit> question;
    std::optional<SearchHit> chapter;
    std::optional<qint64> bookPage;
    static SearchDirect fromJson(const Json& object);
};

struct APP_EXPORT SearchResults {
    qint64 totalCount = 0;
    QList<QPair<SearchBucket, SearchBucketResult>> grouped;  // the reply's order
    std::optional<SearchDirect> direct;
    std::optional<QString> suggestion;
    bool isEmpty() const { return totalCount == 0 && !direct; }
    static SearchResults fromJson(const Json& object);
};

struct APP_EXPORT SavedSearch {
    QString id;
    QString q;
    QString bucket = QStringLiteral("all");
    QString label;
    qint64 lastResultCount = 0;
    bool isUnread = false;
    static SavedSearch fromJson(const Json& object);
};

struct APP_EXPORT AutocompleteSuggestion {
    QString value;
    QString kind = QStringLiteral("topic");
    static AutocompleteSuggestion fromJson(const Json& object);
};

// The student's standing on one topic.
struct APP_EXPORT TopicOverview {
    QString topicName;
    qint64 correct = 0, total = 0, pct = 0;
    qint64 mcq = 0, notes = 0, video = 0, error = 0, bookmark = 0;
    static TopicOverview fromJson(const Json& object);
};
