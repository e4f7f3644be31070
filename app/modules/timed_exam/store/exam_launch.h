#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"

// What the timed exam screen is opened with; fixed for the life of the screen.
struct ExamLaunch {
    std::optional<TestExamPaperListModel> paper;  // with its question list "test"
    QString id;                                   // the exam (test) id
    QString userexamId;                           // the attempt on the server; also the local ids
    QString remainingTime;                        // "HH:MM:SS"; empty: the paper's duration
    QString examName;                             // empty: the paper's name
    bool isTrend = false;
    bool isAllQSolve = false;
    QString type = QStringLiteral("McqExam");
    QString customTestId;
    // Set by a caller that waits for the exam (one section of a sectioned test): a submission
    // closes only the exam, with the result true, and opens nothing else.
    bool returnsResult = false;
    // The attempt goes on with no session of it on this device (it was sat over the paused-session
    // limit, or taken up after a crash): its answers, and the time its clock has left when that is
    // less than the time given, are read from the server before the exam starts.
    bool answersOnServer = false;

    // The countdown's start text: the time left, else the paper's duration, else none.
    QString timeText() const;
    // Neither a time left nor a paper's duration: a paper handed over without its time (search).
    bool givesNoTime() const;
    // The seconds the countdown starts from: 90 a question when the launch gives no time at all;
    // else those of `timeText` (0 for "00:00:00", which times up a second after the exam opens,
    // and for a text that names no time). The saved session keeps this figure as its limit.
    qint64 countdownSeconds() const;
    // The paper's questions (empty without a paper).
    QList<test_data::TestData> questions() const;
    int totalQuestions() const { return int(questions().size()); }
    // The title of the app bar: the given name, else the paper's, else `fallback`.
    QString title(const QString& fallback) const;

    // The route arguments of "testExams": "testData" (the paper), "userexamId", "id", "type",
    // "remainingTime", "examName", "customTestId", "isTrend", "isAllQSolve", "answersOnServer".
    static ExamLaunch fromArguments(const QVariantMap& arguments);
    QVariantMap toArguments() const;
};
