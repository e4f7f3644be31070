#pragma once
#include "app/core/app_export.h"
// The replies of the study calls over the bookmarks: the practice dashboard, the insights, the
// smart revision plan and the exam-week digest. Numbers are read strictly (see bookmark_reading).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct APP_EXPORT BookmarkPracticeDashboardPractice {
    qint64 answered = 0;
    qint64 total = 0;
    qint64 percent = 0;
    std::optional<QString> resumeUserExamId;  // the practice attempt to resume
    std::optional<qint64> resumeIndex;        // the question to resume at
    static BookmarkPracticeDashboardPractice fromJson(const Json& object);
};

struct APP_EXPORT BookmarkPracticeDashboardRead {
    qint64 browsed = 0;
    qint64 total = 0;
    qint64 percent = 0;
    static BookmarkPracticeDashboardRead fromJson(const Json& object);
};

// One finished test over bookmarks.
struct APP_EXPORT BookmarkPracticeDashboardAttempt {
    QString userExamId;
    QString examId;
    QString title = QStringLiteral("Bookmarked MCQs");
    qint64 correct = 0;
    qint64 total = 0;
    qint64 totalMarks = 0;
    qint64 accuracy = 0;
    qint64 questionCount = 0;
    std::optional<QString> submittedAt;
    static BookmarkPracticeDashboardAttempt fromJson(const Json& object);
};

struct APP_EXPORT BookmarkPracticeDashboard {
    BookmarkPracticeDashboardPractice practice;
    QList<BookmarkPracticeDashboardAttempt> testAttempts;
    BookmarkPracticeDashboardRead read;
    static BookmarkPracticeDashboard empty() { return {}; }
    static BookmarkPracticeDashboard fromJson(const Json& object);
};

struct APP_EXPORT BookmarkAnalysis {
    QStringList insights;  // sentences of the hub's insights banner
    static BookmarkAnalysis fromJson(const Json& object);
};

struct APP_EXPORT RevisionStep {
    QString kind;
    QString title;
    QString subtitle;
    qint64 durationMin = 0;
    QString deepLink;
    QStringList questionIds;
    static RevisionStep fromJson(const Json& object);
};

// Smart revision for one topic.
struct APP_EXPORT RevisionPlan {
    QString topic;
    qint64 totalMinutes = 0;
    QString explanation;
    QList<RevisionStep> steps;
    static RevisionPlan fromJson(const Json& object);
};

struct APP_EXPORT DigestBlock {
    QString kind;
    QString title;
    QString topic;
    QString description;
    qint64 notes = 0;
    qint64 videos = 0;
    qint64 mcqs = 0;
    static DigestBlock fromJson(const Json& object);
};

struct APP_EXPORT DigestDay {
    qint64 day = 0;
    QString label;
    QList<DigestBlock> blocks;
    static DigestDay fromJson(const Json& object);
};

// What to revise on each day left before an exam.
struct APP_EXPORT ExamDigest {
    qint64 totalBookmarks = 0;
    QStringList topicsCovered;
    QList<DigestDay> days;
    static ExamDigest fromJson(const Json& object);
};
