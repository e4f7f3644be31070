#pragma once
#include "app/core/app_export.h"
// One user's history on one MCQ bank test: practice and test-mode flags, the latest sessions,
// totals, the latest practice report and one row per attempt. Every member holds a value; missing
// or null keys take the defaults below.
#include <QList>
#include <QString>
#include <optional>

#include "app/models/json_kit.h"

namespace mcq_exam_data {

// One attempt of the test (unrelated to the attempt row of a mock).
class APP_EXPORT Attempt {
public:
    QString userExamId;
    QString userExamType;
    QString mainUserExamId;
    qint64 correctAnswersCount = 0;
    qint64 incorrectAnswersCount = 0;
    qint64 skippedAnswersCount = 0;
    qint64 attemptedQuestion = 0;
    QString accuracyPercentage = QStringLiteral("0.0");
    qint64 isAttemptcount = 0;
    qint64 mymark = 0;
    qint64 totalMarks = 0;
    qint64 bookmarkCount = 0;
    bool isPracticeMode = false;
    bool isExit = false;
    QString createdAt;
    QString updatedAt;

    static Attempt fromJson(const Json& json);
    Json toJson() const;
};

}  // namespace mcq_exam_data

// Totals of the latest practice session.
class APP_EXPORT PracticeReport {
public:
    QString userExamId;
    qint64 correctAnswersCount = 0;
    qint64 incorrectAnswersCount = 0;
    qint64 skippedAnswersCount = 0;
    qint64 attemptedQuestion = 0;
    qint64 bookmarkCount = 0;

    static PracticeReport fromJson(const Json& json);
    Json toJson() const;
};

class APP_EXPORT McqExamData {
public:
    bool isPractice = false;
    bool isAttempt = false;
    QString lastPracticeTime;
    QString lastPracticeId;
    QString lastTestModeTime;
    QString lastTestModeId;
    QString lastActivityMode;  // "practice" for a practice session
    QString lastActivityAt;
    QString lastActivityId;
    qint64 totalQuestions = 0;
    qint64 totalMarks = 0;
    qint64 bookmarkCount = 0;
    // The marking every attempt of the test is scored with, when the server says it: marks for
    // a right answer and marks taken for a wrong one (a positive number). Not written when absent.
    std::optional<double> marksAwarded;
    std::optional<double> marksDeducted;
    PracticeReport practiceReport;
    // The latest practice session's own totals, when the server sends them apart from
    // "practiceReport" (a custom module's, whose report counts the module's whole pool: its
    // tests' answers too). Not written when absent.
    std::optional<PracticeReport> practiceSession;
    QList<mcq_exam_data::Attempt> attemptList;

    static McqExamData fromJson(const Json& json);
    Json toJson() const;
};
