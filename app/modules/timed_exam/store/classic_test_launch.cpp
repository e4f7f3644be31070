/*
 * Converts between the loosely typed route arguments and the launch record of the classic timed
 * test, and settles the fallbacks for the claim id and title. The map jumpArguments builds is read
 * back by fromArguments, so key strings and value types must stay in step between the two.
 */
#include "app/modules/timed_exam/store/classic_test_launch.h"

ClassicTestLaunch ClassicTestLaunch::fromArguments(const QVariantMap& a) {
    ClassicTestLaunch launch;
    const QVariant paper = a.value(QStringLiteral("testData"));
    if (paper.canConvert<TestExamPaperListModel>()) launch.paper = paper.value<TestExamPaperListModel>();
    launch.userExamId = a.value(QStringLiteral("userexamId")).toString();
    bool ok = false;
    const qint64 queNo = a.value(QStringLiteral("queNo")).toLongLong(&ok);
    // A missing or non-numeric value leaves queNo unset; toLongLong alone would give 0 for both,
    // which reads as a real number.
    if (ok) launch.queNo = queNo;
    // Asked with contains because toBool turns a missing key into false, and jumpsToPractice
    // treats an explicit false differently from no value.
    if (a.contains(QStringLiteral("isPracticeExam"))) launch.isPracticeExam = a.value(QStringLiteral("isPracticeExam")).toBool();
    const QVariant remaining = a.value(QStringLiteral("remainingTime"));
    if (remaining.canConvert<RemainingTimeHolder>()) launch.remainingTime = remaining.value<RemainingTimeHolder>();
    launch.id = a.value(QStringLiteral("id")).toString();
    launch.type = a.value(QStringLiteral("type")).toString();
    launch.fromPallete = a.value(QStringLiteral("fromPallete")).toBool();
    return launch;
}

QVariantMap ClassicTestLaunch::jumpArguments(const TestExamPaperListModel& paper, const QString& userExamId, qint64 queNo,
                                             const RemainingTimeHolder& remaining, std::optional<bool> practice) {
    QVariantMap a{{QStringLiteral("queNo"), queNo},
                  {QStringLiteral("testData"), QVariant::fromValue(paper)},
                  {QStringLiteral("userexamId"), userExamId},
                  {QStringLiteral("remainingTime"), QVariant::fromValue(remaining)},
                  {QStringLiteral("fromPallete"), true}};
    if (practice) a.insert(QStringLiteral("isPracticeExam"), *practice);
    return a;
}

QString ClassicTestLaunch::claimId() const {
    // An empty id in the paper counts as none, so the launch's own id is used then too.
    if (paper.sId && !paper.sId->isEmpty()) return *paper.sId;
    return id;
}

QString ClassicTestLaunch::title() const {
    return paper.examName && !paper.examName->isEmpty() ? *paper.examName : QStringLiteral("Test");
}
