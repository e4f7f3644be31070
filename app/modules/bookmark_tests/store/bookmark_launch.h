#pragma once
#include <QDateTime>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"

// What the launcher of one bookmark or custom test is opened with; fixed for the screen's life.
struct BookmarkLaunch {
    QString type;           // "McqBookmark", "MockBookmark" or "Custom"
    QString questionCount;  // shown as given
    QString title;
    QString duration;       // "HH:MM:SS", or plain minutes from the custom-module openers
    bool isAll = false;     // the pseudo-test over every bookmark of the kind
    bool isCustom = false;  // questions from the custom question list
    QString testId;         // empty for the all-bookmarks pseudo-test

    // Route arguments, read leniently: "type", "questionCount" (text or number), "title",
    // "duration" or "time", "isAll" (also "isAllQSolve" or "isBookmark"), "isCustom", and
    // "testId" or "id".
    static BookmarkLaunch fromArguments(const QVariantMap& args);
    QVariantMap toArguments() const;
    // The id sent where the server needs one: the test's, else the all-bookmarks analysis id.
    QString idOrAllBookmarks() const;
};

// What the instruction screen starts a timed attempt with.
struct BookmarkTimedStart {
    QString type;
    QString title;
    QString duration;
    QString userExamType = QStringLiteral("All Questions");  // the pool
    QString customTestId;
    QString mainUserExamId;  // whose pool runs: the test for "All Questions", else an attempt
    bool isAllQSolve = false;
    bool isCustom = false;
    // The marking the attempt is scored with, as the test's analysis gives it (none before it
    // is read): marks for a right answer, marks taken for a wrong one.
    std::optional<double> marksAwarded;
    std::optional<double> marksDeducted;

    // "Attempt Now" of the launcher, and a re-attempt of one pool of `attemptId`.
    static BookmarkTimedStart firstAttempt(const BookmarkLaunch& launch);
    static BookmarkTimedStart reattempt(const BookmarkLaunch& launch, const QString& pool, const QString& attemptId);
    // The pool's question list id: the main user exam, else the all-bookmarks timed id.
    QString poolId() const;
    bool mockQuestions() const { return type == QLatin1String("MockBookmark"); }
    // A custom module's questions come from the custom list even on a re-attempt.
    bool customQuestions() const { return type == QLatin1String("Custom") || isCustom; }
    // The body of the user exam it creates.
    Json body(const QDateTime& start, const QDateTime& end) const;
};

namespace bookmark_launch {

// The pools of a re-attempt, as the chooser names them, and the label the server reads.
enum class Pool { all, correct, incorrect, skipped };
QString poolLabel(Pool pool);

// The practice user exam's body: the test (or the all-bookmarks id), the window and the flags.
Json practiceBody(const BookmarkLaunch& launch, const QDateTime& start, const QDateTime& end);

}  // namespace bookmark_launch
