#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"
#include "app/models/mcq_session_type.h"

// Shared by the home, the MCQ bank and the continue-learning library, so it lives below them.
// The nine kinds of activity a student can leave unfinished and resume; the first five are
// sessions saved on this device, the last four rows of the server's watch history.
enum class ContinueLearningKind { mcqPractice, mcqTest, mock, custom, errorBook, notes, video, serverExam, serverMock };

namespace ContinueLearningKindX {
// "ContinueLearningKind.<value name>", the form log lines use.
APP_EXPORT QString describe(ContinueLearningKind kind);
// The label of the card's mode pill ("PRACTICE", "MOCK EXAM" …).
APP_EXPORT QString chipLabel(ContinueLearningKind kind);
// The title of a local session whose exam name is blank; empty for the history kinds.
APP_EXPORT QString fallbackTitle(ContinueLearningKind kind);
}  // namespace ContinueLearningKindX

// One unfinished activity, whatever its source. An immutable value: the builders fill it once.
struct APP_EXPORT ContinueLearningItem {
    ContinueLearningKind kind = ContinueLearningKind::mcqPractice;
    QString id;     // the user-exam id or session id of a session; the row's id for history
    QString title;  // shown on every card and handed to the screen that reopens the item
    QDateTime pausedAt;
    std::optional<QString> subtitle;
    std::optional<qint64> answeredCount;  // also the 0-based question to resume at
    std::optional<qint64> totalCount;
    std::optional<qint64> pageNo;
    std::optional<qint64> positionSeconds;
    std::optional<QString> categoryId;
    std::optional<QString> subcategoryId;
    std::optional<QString> topicId;
    std::optional<QString> examId;
    std::optional<QString> customModuleId;
    std::optional<QString> userExamId;
    std::optional<QString> paperJson;
    std::optional<McqSessionType> sessionType;
    // The timed exam's type a timed test kept as a practice session was sat under ("Custom",
    // "McqBookmark", …); none for every other item. Such a test is labelled and timed as the test
    // it is, not as a practice.
    std::optional<QString> testType;
    std::optional<qint64> elapsedSeconds;
    std::optional<qint64> wallClockElapsedSeconds;
    // The question a saved session was on when it was paused (0-based): where it stands, which
    // is not the answered count once the student went back or skipped ahead.
    std::optional<int> currentQuestionIndex;
    std::optional<int> currentSectionIndex;
    std::optional<int> currentSectionQuestionIndex;
    std::optional<qint64> timeLimitSeconds;
    // A timed mock's clock runs to its end while it is left: it is in progress, never paused.
    bool clockRunsWhileLeft = false;
    bool isSectioned = false;
    std::optional<Json> completedSectionSummaries;  // section id → summary map, stored order
    std::optional<QString> currentSectionName;
    std::optional<qint64> currentSectionTotal;
    // The saved session a local item was built from, in its stored map form (the item sits
    // below the attempt engine, which owns the record). Resuming hands this one to the attempt
    // screen, answers and timers included, so nothing the student did before the pause is lost.
    std::optional<Json> savedSession;
};
