#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/json_kit.h"

class Preferences;

enum class RetakeKind { regular, custom, masterMock };

// A practice retake that is set up: the practice screen to open and its arguments.
struct APP_EXPORT RetakeResult {
    QString examId;
    QString routeName;
    QVariantMap arguments;
};

// Turns a finished test, mock or custom test into a practice attempt of the same questions: it
// fetches the paper's questions, asks the server for a practice user exam open for four hours and
// gives the practice screen's route and arguments. Never throws.
class APP_EXPORT RetakeService {
public:
    static constexpr qint64 kOpenSeconds = 14'400;

    // The type word sent with the requests ("", "Custom", "Master").
    static QString typeWord(RetakeKind kind);
    static QString routeName(RetakeKind kind);

    QCoro::Task<std::optional<RetakeResult>> startPracticeRetake(QString examId, QString title, RetakeKind kind,
                                                                 QString mainId = QString());
};

struct APP_EXPORT ExamReattemptResult {
    bool success = false;
    QString customTestId;
    QString testName;
    qint64 totalQuestions = 0;
    qint64 estimatedMinutes = 0;
    std::optional<QString> hint;  // why it failed
};

// Asks the server to build a custom test from a filtered part of a finished paper ("wrong",
// "skipped", "bookmarked", "new", "error_book"). Never throws.
class APP_EXPORT ExamReattemptService {
public:
    static constexpr qint64 kLimitMs = 30'000;

    explicit ExamReattemptService(Preferences& preferences) : preferences_(preferences) {}

    // None when no answer came (no sign-in, a time-out, any error) or the status is another
    // success than 200; a failure when the server refused (a status of 400 or above).
    QCoro::Task<std::optional<ExamReattemptResult>> create(QString examId, QString filter);
    static ExamReattemptResult readReply(const Json& reply);

private:
    Preferences& preferences_;
};
