#pragma once
// The replies of the public daily quiz, read leniently key by key: a number where an integer is
// wanted (truncated), a text form where a text is wanted, true only for the JSON true; a list
// that is present but not an array makes the reply unreadable (json_kit::ModelReadError).
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"

struct SprintOption {
    QString value;  // the option's key: sent as "selected"
    QString title;
    std::optional<QString> image;
    static SprintOption fromJson(const Json& o);
};

struct SprintQuestion {
    QString id;
    qint64 number = 0;
    QString text;
    QStringList images;
    QList<SprintOption> options;
    static SprintQuestion fromJson(const Json& o);
};

struct SprintTodayResult {
    QString date;
    bool alreadyAttempted = false;
    qint64 previousScore = 0;
    qint64 previousMarks = 0;
    QList<SprintQuestion> questions;
    static SprintTodayResult fromJson(const Json& o);
};

struct SprintAnswerOutcome {
    QString questionId;
    QString selected;  // "" unanswered
    bool correct = false;
    std::optional<QString> correctOption;
    static SprintAnswerOutcome fromJson(const Json& o);
};

// The plays of the sprint today and over all days.
struct SprintStats {
    qint64 todayAttempts = 0, totalAttempts = 0;
    static SprintStats fromJson(const Json& o);
};

struct SprintLeaderboardRow {
    QString nickname;
    qint64 score = 0;
    qint64 total = 5;
    qint64 marks = 0;  // score × 4 − (total − score) when the reply has no number
    qint64 timeTaken = 0;
    static SprintLeaderboardRow fromJson(const Json& o);
};

struct SprintSubmitResult {
    qint64 total = 5;
    QList<SprintAnswerOutcome> answers;
    QList<SprintLeaderboardRow> leaderboard;
    // +4 a right answer, −1 a wrong one, 0 one left empty.
    qint64 marks() const;
    static SprintSubmitResult fromJson(const Json& o);
};

struct SprintSolution {
    QString id;
    std::optional<QString> topicName, subject, difficulty, questionType, reference;
    std::optional<QString> correctOption;
    std::optional<QString> explanation;
    QStringList explanationImages;
    static SprintSolution fromJson(const Json& o);
};

struct SprintHistoryEntry {
    QString quizDate;
    qint64 score = 0, total = 5, marks = 0, timeTaken = 0;
    static SprintHistoryEntry fromJson(const Json& o);
};

struct SprintHistoryPayload {
    QList<SprintHistoryEntry> history;
    qint64 totalQuizzes = 0, bestMarks = 0;
    double avgMarks = 0;
    qint64 totalPages = 1, page = 1;
    static SprintHistoryPayload fromJson(const Json& o);
};

struct SprintRevisionAnswer {
    QString id, questionText, correctOption, studentAnswer;
    bool wasCorrect = false;
    std::optional<QString> topicName, explanation;
    QList<SprintOption> options;
    static SprintRevisionAnswer fromJson(const Json& o);
};

struct SprintRevisionPayload {
    qint64 marks = 0, total = 5, timeTaken = 0;
    std::optional<qint64> rank, totalParticipants;
    QList<SprintRevisionAnswer> questions;
    static SprintRevisionPayload fromJson(const Json& o);
};

namespace sprint_json {
// The reply's "data" object, else the object itself; none for anything else.
std::optional<Json> unwrap(const QByteArray& body);
}  // namespace sprint_json
