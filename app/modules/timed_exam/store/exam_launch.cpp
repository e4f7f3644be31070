/*
 * Resolves what a timed exam opens with: route arguments become a launch record, whose time,
 * questions and title are then read through fallbacks from the explicit value to the paper. The
 * countdown has one more fallback, a time worked out from the number of questions. toArguments
 * writes keys that fromArguments reads; returnsResult is carried by neither.
 */
#include "app/modules/timed_exam/store/exam_launch.h"

#include "app/modules/timed_exam/store/exam_type_rules.h"

QString ExamLaunch::timeText() const {
    if (!remainingTime.isEmpty()) return remainingTime;
    if (paper && paper->timeDuration && !paper->timeDuration->isEmpty()) return *paper->timeDuration;
    return QStringLiteral("00:00:00");
}

// True exactly when timeText falls through to its "00:00:00" default, so the conditions of the two
// must change together. A given "00:00:00" counts as a time and yields false.
bool ExamLaunch::givesNoTime() const { return remainingTime.isEmpty() && !(paper && paper->timeDuration && !paper->timeDuration->isEmpty()); }

qint64 ExamLaunch::countdownSeconds() const {
    // Asked before timeText is parsed, because its default would otherwise read as a real limit of
    // zero. With no time given, 20 questions at 90 seconds make 1800.
    if (givesNoTime()) return exam_type_rules::examSeconds(QString(), totalQuestions());
    return exam_type_rules::timeLimitSeconds(timeText()).value_or(0);
}

QList<test_data::TestData> ExamLaunch::questions() const {
    return paper && paper->test ? *paper->test : QList<test_data::TestData>();
}

QString ExamLaunch::title(const QString& fallback) const {
    if (!examName.isEmpty()) return examName;
    if (paper && paper->examName && !paper->examName->isEmpty()) return *paper->examName;
    return fallback;
}

ExamLaunch ExamLaunch::fromArguments(const QVariantMap& a) {
    ExamLaunch launch;
    // The mock briefing hands the paper over as "testData", the test hub's crash resume as
    // "testExamPaperListModel".
    const QVariant paper = a.contains(QStringLiteral("testData")) ? a.value(QStringLiteral("testData"))
                                                                  : a.value(QStringLiteral("testExamPaperListModel"));
    if (paper.canConvert<TestExamPaperListModel>()) launch.paper = paper.value<TestExamPaperListModel>();
    launch.id = a.value(QStringLiteral("id")).toString();
    launch.userexamId = a.value(QStringLiteral("userexamId")).toString();
    launch.remainingTime = a.value(QStringLiteral("remainingTime")).toString();
    launch.examName = a.value(QStringLiteral("examName")).toString();
    launch.customTestId = a.value(QStringLiteral("customTestId")).toString();
    launch.isTrend = a.value(QStringLiteral("isTrend")).toBool();
    launch.isAllQSolve = a.value(QStringLiteral("isAllQSolve")).toBool();
    launch.answersOnServer = a.value(QStringLiteral("answersOnServer")).toBool();
    const QString type = a.value(QStringLiteral("type")).toString();
    // An absent or empty type keeps the default "McqExam".
    if (!type.isEmpty()) launch.type = type;
    return launch;
}

QVariantMap ExamLaunch::toArguments() const {
    QVariantMap a{{QStringLiteral("id"), id},
                  {QStringLiteral("userexamId"), userexamId},
                  {QStringLiteral("remainingTime"), remainingTime},
                  {QStringLiteral("examName"), examName},
                  {QStringLiteral("customTestId"), customTestId},
                  {QStringLiteral("isTrend"), isTrend},
                  {QStringLiteral("isAllQSolve"), isAllQSolve},
                  {QStringLiteral("answersOnServer"), answersOnServer},
                  {QStringLiteral("type"), type}};
    // Left out without a paper, so that fromArguments also ends with none.
    if (paper) a.insert(QStringLiteral("testData"), QVariant::fromValue(*paper));
    return a;
}
