#pragma once
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/timed_exam/store/remaining_time_notifier.h"

// What the classic timed test screen is opened with (route "testExams"): the paper, the
// attempt, where to start and, when a palette reopens it, the countdown to continue from.
struct ClassicTestLaunch {
    TestExamPaperListModel paper;
    QString userExamId;
    std::optional<qint64> queNo;        // a question's "question_number"; none: the first question
    // True, false or absent: a palette jump keeps the timed screen only for an explicit false,
    // while the attempt itself (device claim, exam mode) is timed unless the flag says true.
    std::optional<bool> isPracticeExam;
    RemainingTimeHolder remainingTime;  // the opener's countdown, when "fromPallete"
    QString id;                         // the claim id when the paper has none
    QString type;
    bool fromPallete = false;

    // From the route's arguments: "testData", "userexamId", "queNo", "isPracticeExam",
    // "remainingTime", "id", "type", "fromPallete"; other keys are ignored.
    static ClassicTestLaunch fromArguments(const QVariantMap& arguments);
    // The arguments of a palette jump to the question numbered `queNo`, carrying `remaining`
    // itself (not a copy). `practice` absent leaves "isPracticeExam" out.
    static QVariantMap jumpArguments(const TestExamPaperListModel& paper, const QString& userExamId, qint64 queNo,
                                     const RemainingTimeHolder& remaining, std::optional<bool> practice);

    bool practice() const { return isPracticeExam.value_or(false); }
    // Where a palette jump goes: only a test marked as not practice stays on this screen.
    bool jumpsToPractice() const { return isPracticeExam != std::optional<bool>(false); }
    QList<test_data::TestData> questions() const { return paper.test.value_or(QList<test_data::TestData>()); }
    // The attempt's device claim id: the paper's own id, else "id" (empty: no claim).
    QString claimId() const;
    // The title of the resume card.
    QString title() const;
};
