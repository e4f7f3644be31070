#pragma once
// The error book's value types: one entry of the book, the three enumerations every error-book
// screen and request shares, and one reader per reply of the error-book API. Readers never fail
// on a missing key; a list or object key holding another kind of JSON value fails the reader
// (json_kit::ModelReadError), and the service then gives its failure value for the whole reply.
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// How an answer went wrong; `all` is only a filter value, never the type of an entry.
enum class ErrorType { incorrect, slowWrong, changedToWrong, luckyGuess, slowCorrect, bookmarked, all };

namespace error_type {
QString key(ErrorType type);    // "incorrect", "slow_wrong" … "all"
QString label(ErrorType type);  // "Wrong", "Slow + wrong" … "All"
QString emoji(ErrorType type);
// The kit icon that stands for the emoji where the font has no glyph for it.
QString icon(ErrorType type);
// The six entry keys give their type; anything else ("all" included) gives `incorrect`.
ErrorType fromKey(const QString& key);
const QList<ErrorType>& allTypes();  // in declaration order, `all` last
// "Last time you chose B (Wrong)": the latest answer on record and why the question counts as an
// error. A latest answer that was right (a right retake or a right answer elsewhere since) says
// so instead of carrying the wrong type beside a right option.
QString lastTimeText(const QString& answer, ErrorType type, bool answeredRight);
}  // namespace error_type

// What part of the book a view covers; the scope id is the attempt id, the series id or "".
enum class ScopeKind { singleMock, series, all };
enum class SortKind { priority, recency };

namespace scope_kind {
QString wire(ScopeKind kind);  // "mock", "series", "all"
}
namespace sort_kind {
QString wire(SortKind kind);  // "priority", "recency"
}

// One question of the book.
struct ErrorBookEntry {
    QString id;  // "_id", sent with retries and bulk changes
    QString questionId;
    QString questionText;
    QStringList questionOptions;
    QString correctOption;
    QString studentAnswer;
    ErrorType errorType = ErrorType::incorrect;
    QString topicName, subtopicName;
    qint64 timeSpentSeconds = 0, cohortAvgTimeSeconds = 0, priorityScore = 0, retryStreak = 0;
    bool isGraduated = false;
    QString aiAnalysis, sourceType, mcqDisplayId;
    QDateTime lastRetriedAt, createdAt, graduatedAt;
    // Read from "_enriched" first, then from the entry itself.
    QString explanation, conciseExplanation;
    std::optional<Json> solutionEnrichment;
    QStringList explanationImage, questionImage;
    QList<Json> explanationTables, questionTables;
    QString difficulty, calibratedDifficultyLabel, discussionThreadId, sourceTextbook, sourceReference;
    QString questionType = QStringLiteral("mcq");
    QList<qint64> optionPercentages;
    qint64 cohortIdealTimeSeconds = 0, cohortFirstTryTimeSeconds = 0, cohortCorrectRatePct = 0, cohortAttempts = 0;
    QString dominantTrapOption, dominantTrapHint;

    static ErrorBookEntry fromJson(const Json& json);

    // The letter of the option at `position` ("A", "B" … "F" for the sixth).
    static QString letterAt(int position);
    // The position of the correct option: the option whose letter equals "correct_option", else
    // the first one whose text equals it; -1 when neither matches. Tiles, verdicts, results and
    // retries all judge by this one position.
    int correctPosition() const;
    // Whether picking the option at `position` is right.
    bool isCorrectPick(int position) const { return position >= 0 && position == correctPosition(); }
};

struct ErrorBookListResult {
    QList<ErrorBookEntry> entries;
    qint64 total = 0;
    bool failed = false;  // the list could not be read: no entries are known, not none exist
    static ErrorBookListResult fromJson(const Json& json);
};

struct ErrorBookSummary {
    qint64 total = 0, active = 0, graduated = 0;
    QMap<ErrorType, qint64> byType;
    static ErrorBookSummary fromJson(const Json& json);
};

struct GroupedErrorPreview {
    QString questionId, mcqDisplayId, questionText, correctOption;
    qint64 priorityScore = 0, retryStreak = 0;
    bool isGraduated = false;
    static GroupedErrorPreview fromJson(const Json& json);
};

struct TopicGroupRow {
    QString topic = QStringLiteral("Untagged");
    qint64 count = 0, highPriority = 0, staleCount = 0, almostGraduated = 0, wrongCount = 0, changedWrongCount = 0, fromMock = 0;
    QList<GroupedErrorPreview> preview;
    static TopicGroupRow fromJson(const Json& json);
};

struct ErrorBookGroupedResult {
    QString groupBy = QStringLiteral("topic");
    qint64 totalEntries = 0;
    QList<TopicGroupRow> rows;  // when grouped by topic
    Json tree = Json::object();  // any other grouping, as sent
    static ErrorBookGroupedResult fromJson(const Json& json);
    static ErrorBookGroupedResult empty() { return {}; }
};

struct ErrorPatternCard {
    QString headline, description, suggestedAction;
    QStringList affectedTopics;
    QString severity = QStringLiteral("medium");
    static ErrorPatternCard fromJson(const Json& json);
};

struct PatternsPayload {
    QList<ErrorPatternCard> cards;
    QString source = QStringLiteral("empty");
    QString generatedAt;
    static PatternsPayload fromJson(const Json& json);
    static PatternsPayload empty() { return {}; }
};

struct TopicHotspot {
    QString topic = QStringLiteral("Untagged");
    qint64 count = 0, high = 0, stale = 0;
    static TopicHotspot fromJson(const Json& json);
};

struct TopperGap {
    QMap<QString, qint64> gap;
    static TopperGap fromJson(const Json& json);
};

struct HeatmapDay {
    QString day;  // YYYY-MM-DD
    qint64 created = 0, graduated = 0;
    static HeatmapDay fromJson(const Json& json);
};

struct ReadingRecommendation {
    QString title;
    qint64 addressesConceptCount = 0;
    static ReadingRecommendation fromJson(const Json& json);
};

struct ConceptErrorGroup {
    QString conceptName;
    qint64 errorCount = 0;
    static ConceptErrorGroup fromJson(const Json& json);
};

struct ImpactSummary {
    qint64 wrongMarksLost = 0, changedMarksLost = 0, luckyMarksAtRisk = 0, totalRecoverable = 0;
    static ImpactSummary fromJson(const Json& json);
};

struct CustomSetEntry {
    QString entryId;
    std::optional<QString> questionId;
    QString topicName;
    static CustomSetEntry fromJson(const Json& json);
};

struct DailyDrillEntry : CustomSetEntry {
    qint64 dueDays = 0;
    static DailyDrillEntry fromJson(const Json& json);
};

struct ErrorScopeTreeNode {
    std::optional<QString> sourceId;
    QString sourceName;
    qint64 count = 0;
    QList<ErrorScopeTreeNode> children;
};

struct ScopesTreeResult {
    QList<ErrorScopeTreeNode> nodes;
    qint64 totalActive = 0;
    static ScopesTreeResult fromJson(const Json& json);
    static ScopesTreeResult empty() { return {}; }
};

// What the book knows about one question, for the banner beside a solved question.
struct ErrorContext {
    QString lastAnswer;
    bool lastAnswerCorrect = false;  // "last_answer_correct": the latest answer was the key
    ErrorType errorType = ErrorType::incorrect;
    qint64 retryStreak = 0;
    bool isGraduated = false;
    static ErrorContext fromJson(const Json& json);
};

struct TopicMasteryRow {
    QString topicName;
    std::optional<QString> topicId;
    qint64 active = 0, graduated = 0;
    double recoveryPct = 0.0;
    static TopicMasteryRow fromJson(const Json& json);
};

namespace error_book_read {
// The object items of list `key` read by `read`, in order; missing or null gives none; another
// kind of value fails.
template <typename M>
QList<M> objectList(const Json& json, const char* key) {
    const Json& value = json_kit::valueAt(json, key);
    QList<M> out;
    if (value.is_null()) return out;
    if (!value.is_array()) throw json_kit::ModelReadError(key, "list", json_kit::kindName(value));
    for (const Json& item : value)
        if (item.is_object()) out.append(M::fromJson(item));
    return out;
}
}  // namespace error_book_read
