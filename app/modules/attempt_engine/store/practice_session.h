#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/modules/attempt_engine/store/iso_instant.h"

// One answer row of a server-side practice session.
struct APP_EXPORT PracticeAnswer {
    QString questionId;
    qint64 questionIndex = 0;
    std::optional<QString> selectedOption;
    std::optional<QString> correctOption;
    std::optional<bool> isCorrect;  // none while unknown
    qint64 timeSpentSeconds = 0;
    bool markedForReview = false;
    bool markedAsGuess = false;
    std::optional<IsoInstant> answeredAt;
    bool explanationViewed = false;

    Json toJson() const;
    // Throws json_kit::ModelReadError on a value of the wrong type.
    static PracticeAnswer fromJson(const Json& json);
};

// A server-side record of one practice run through a paper, in the form the server sends and
// the local cache keeps.
struct APP_EXPORT PracticeSession {
    QString id;
    QString userId;
    QString contentId;
    QString contentKind;
    QString contentName;
    QString mode = QStringLiteral("practice");
    qint64 totalQuestions = 0;
    QString status = QStringLiteral("in_progress");  // "in_progress", "paused", "completed"
    qint64 currentQuestionIndex = 0;
    qint64 answeredCount = 0;
    qint64 correctCount = 0;
    qint64 incorrectCount = 0;
    qint64 skippedCount = 0;
    QList<PracticeAnswer> answers;
    IsoInstant startedAt;
    IsoInstant lastActiveAt;
    std::optional<IsoInstant> completedAt;
    std::optional<IsoInstant> pausedAt;

    bool isResumable() const { return status == QLatin1String("in_progress") || status == QLatin1String("paused"); }
    // Correct of answered, in whole percent (halves away from zero); 0 with nothing answered.
    int accuracyPercent() const;
    // Recounts answered, correct, incorrect and skipped from the rows.
    void recomputeCounts();

    Json toJson() const;
    // Throws json_kit::ModelReadError on a value of the wrong type (an integer key holding 3.0
    // included).
    static PracticeSession fromJson(const Json& json);
};

// A chosen option kept on the device (a row of the box "user_progress").
struct APP_EXPORT LocalAnswer {
    QString questionId;
    QString selectedOptionId;
    qint64 timeTakenMs = 0;
    bool isCorrect = false;
    qint64 submittedAtMs = 0;
    QString sessionId;
    QString attemptType;                // "practice" or "mock"
    std::optional<QString> mockExamId;  // only when the writer gives one

    // "<session id>_<question id>": a later answer to the same question replaces the row.
    QString compositeKey() const { return sessionId + QLatin1Char('_') + questionId; }
    Json toJson() const;
};
