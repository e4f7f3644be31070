#pragma once
#include "app/core/app_export.h"
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

// One bookmark of any kind of content (a question-bank MCQ, a mock question, a notes page or a
// whole note, a video or a moment in it, a textbook chapter or page, a discussion post), with
// its outcome tags and error-book state. Read forgivingly from one element of the unified list.
struct APP_EXPORT UnifiedBookmark {
    QString id;
    QString type = QStringLiteral("mcq");
    QString source = QStringLiteral("mcq_bank");
    QString title;
    QString subtitle;
    QString topicName;
    QString bookSource;
    QString bookmarkedAt;  // the server's time text, unchanged
    QString deepLink;
    std::optional<QString> questionId;
    std::optional<QString> examId;
    std::optional<QString> discussionId;
    std::optional<QString> postId;
    std::optional<QString> contentId;
    std::optional<qint64> pageNumber;
    std::optional<double> timestamp;  // seconds into a video
    std::optional<bool> isCorrect;
    std::optional<bool> wasGuessed;
    std::optional<bool> isSlow;
    std::optional<bool> markedForReview;
    std::optional<QString> lastReviewedAt;  // when the student last went over it since saving it
    QString bookmarkLevel = QStringLiteral("specific");
    std::optional<QString> textbookCode;
    std::optional<qint64> chapterNumber;
    std::optional<qint64> bookPage;
    std::optional<QString> highlightedText;
    std::optional<qint64> progressCurrentPage;
    std::optional<qint64> progressTotalPages;
    std::optional<qint64> progressPercentage;
    bool inErrorBook = false;
    qint64 errorBookProgress = 0;
    bool errorBookGraduated = false;
    QString mcqDisplayId;
    QStringList sources;  // empty: `source` alone
    QStringList tags;     // the student's own tags, never empty texts

    bool isMcq() const;
    bool isFileLevel() const { return bookmarkLevel == QLatin1String("file"); }
    bool isVideo() const { return type == QLatin1String("video"); }
    bool isNotes() const { return type == QLatin1String("notes"); }
    bool isTextbook() const { return type == QLatin1String("textbook"); }
    // The outcome line of an MCQ ("Wrong · Guessed · Slow"); empty without outcome tags.
    QString tagString() const;

    // Throws json_kit::ModelReadError on a number of the wrong form.
    static UnifiedBookmark fromJson(const Json& object);
};
