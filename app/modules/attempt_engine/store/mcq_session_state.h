#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/mcq_session_type.h"
#include "app/modules/attempt_engine/store/iso_instant.h"

// The saved form of one in-progress MCQ attempt: the paper, where the student stands, every
// answer so far, the timers and, for a section-wise mock, its progress across sections. The
// session store keeps it current; the resume paths and paused-session views read it back.
// A record is an immutable value: every change makes a new record through copyWith.


struct APP_EXPORT McqQuestionAnswer {
    QString questionId;
    int questionIndex = 0;  // position in the paper, from 0
    std::optional<QString> selectedOptionId;
    bool isCorrect = false;
    bool isSkipped = false;
    bool isGuessed = false;
    bool isMarkedForReview = false;
    bool isBookmarked = false;
    qint64 timeSpentSeconds = 0;
    std::optional<IsoInstant> answeredAt;

    // A non-empty option, or skipped.
    bool isResolved() const { return (selectedOptionId && !selectedOptionId->isEmpty()) || isSkipped; }

    // Fields a copy may replace; an unset field keeps the old value.
    struct Changes {
        std::optional<QString> selectedOptionId;
        std::optional<bool> isSkipped;
        std::optional<bool> isGuessed;
        std::optional<bool> isMarkedForReview;
        std::optional<bool> isBookmarked;
        std::optional<qint64> timeSpentSeconds;
        std::optional<IsoInstant> answeredAt;
    };
    McqQuestionAnswer copyWith(const Changes& changes) const;

    Json toMap() const;
    // Throws json_kit::ModelReadError when an integer key holds a non-number.
    static McqQuestionAnswer fromMap(const Json& map);
    bool operator==(const McqQuestionAnswer&) const = default;
};

class APP_EXPORT McqSessionState {
public:
    QString sessionId;
    McqSessionType sessionType = McqSessionType::practice;
    IsoInstant startedAt;
    std::optional<IsoInstant> pausedAt;
    std::optional<IsoInstant> lastResumedAt;
    qint64 totalPauseDurationSeconds = 0;
    qint64 totalTimeLimitSeconds = 0;  // 0 or less: no time limit
    qint64 elapsedSeconds = 0;
    qint64 wallClockElapsedSeconds = 0;
    int currentQuestionIndex = 0;
    int totalQuestions = 0;
    QList<McqQuestionAnswer> answers;
    std::optional<QString> mockExamId;  // the exam, test or paper attempted
    std::optional<QString> customModuleId;
    std::optional<QString> errorBookSessionId;
    std::optional<QString> challengeSessionId;
    std::optional<QString> userExamId;
    QString examName;
    std::optional<QString> paperJson;
    std::optional<QString> categoryId;
    std::optional<QString> subcategoryId;
    std::optional<QString> topicId;
    // The timed exam's type ("McqBookmark", "Custom", …) of a session the timed exam screen made
    // for a test of bookmarks or a custom test: kept as a practice, it still resumes in that
    // screen with its clock.
    std::optional<QString> examType;
    QStringList questionIds;
    QString deviceId;
    qint64 lastSaveTimestamp = 0;  // ms since the epoch of the last commit
    qint64 saveVersion = 0;        // commits since the session started
    // The section snapshot of a section-wise mock.
    std::optional<qint64> cumulativeAnswered;
    std::optional<qint64> cumulativeMarked;
    std::optional<qint64> cumulativeGuessed;
    std::optional<qint64> cumulativeSkipped;
    std::optional<qint64> totalQuestionsAcrossAllSections;
    std::optional<int> currentSectionIndex;
    std::optional<QString> currentSectionName;
    std::optional<int> currentSectionQuestionIndex;
    std::optional<QStringList> completedSectionIds;
    std::optional<Json> completedSectionSummaries;  // section id → summary map

    // Fields a copy may replace; an unset field keeps the old value (copyWith never clears).
    struct Changes {
        std::optional<QList<McqQuestionAnswer>> answers;
        std::optional<QStringList> completedSectionIds;
        std::optional<Json> completedSectionSummaries;
        std::optional<qint64> cumulativeAnswered;
        std::optional<qint64> cumulativeGuessed;
        std::optional<qint64> cumulativeMarked;
        std::optional<qint64> cumulativeSkipped;
        std::optional<int> currentQuestionIndex;
        std::optional<int> currentSectionIndex;
        std::optional<QString> currentSectionName;
        std::optional<int> currentSectionQuestionIndex;
        std::optional<QString> deviceId;
        std::optional<qint64> elapsedSeconds;
        std::optional<qint64> lastSaveTimestamp;
        std::optional<IsoInstant> pausedAt;
        std::optional<qint64> saveVersion;
        std::optional<qint64> totalQuestionsAcrossAllSections;
        std::optional<qint64> wallClockElapsedSeconds;
    };
    McqSessionState copyWith(const Changes& changes) const;

    // The map form, keys in the fixed order; the section snapshot, category, subcategory and
    // topic only when present.
    Json toMap() const;
    // Throws json_kit::ModelReadError on a value of the wrong kind (callers treat the map as
    // unreadable).
    static McqSessionState fromMap(const Json& map);

    // Every one of at least totalQuestions answers is resolved.
    bool isCompleted() const;
    // Resolved answers (a skipped question counts).
    int answeredCount() const;
    // The question a practice picks up at, the one every place that offers to resume it names:
    // the question it was left on while that one is unanswered, else the one after the furthest
    // answered (a student who answered the question on screen and left goes on to the next).
    int resumeQuestionIndex() const;
    // The question a paused session goes on at, the one every card offering to resume it names:
    // a timed paper (a test, a custom test, a mock, or a session the timed exam made) comes back on
    // the question it was left on, every other kind at `resumeQuestionIndex`.
    int questionToResume() const;
    qint64 effectiveAnsweredCount() const { return cumulativeAnswered.value_or(answeredCount()); }
    qint64 effectiveTotal() const { return totalQuestionsAcrossAllSections.value_or(totalQuestions); }
    qint64 effectiveRemainingCount() const { return qMax<qint64>(0, effectiveTotal() - effectiveAnsweredCount()); }
    // The time a timed attempt has left as "HH:MM:SS": its limit less the time it ran before it
    // was paused, never below zero; empty without a limit. A resumed attempt's clock starts here.
    QString remainingTimeText() const;
    // When the student last left the session, as a moment that no change of time zone moves: its
    // last save (nothing writes a session once it is left: a pause is its last save) in
    // milliseconds since the epoch; else its pause, read from the zone-less text; else nothing.
    std::optional<QDateTime> leftAt() const;

    bool operator==(const McqSessionState&) const = default;
};

namespace McqSessionTimer {
// A mock or challenge with a limit whose wall-clock time since its start (pauses included)
// has reached the limit.
APP_EXPORT bool isAlreadyExpired(const McqSessionState& session);
// The same at a given moment (milliseconds since the epoch).
APP_EXPORT bool isAlreadyExpired(const McqSessionState& session, qint64 nowMs);
}  // namespace McqSessionTimer
