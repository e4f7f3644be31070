#pragma once
#include <QHash>
#include <QMap>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/models/report_practice_count_model.h"
#include "app/models/test_data.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/solutions/solutions.h"

// How the practice solution screen reads its route arguments, picks the questions it shows, turns
// them into the solution review's bundle, and counts them. Pure functions and small values.
namespace practice_solution_rules {

// What the practice solution screen was opened with.
struct SolutionLaunch {
    std::optional<TestExamPaperListModel> paper;
    QString userExamId;
    std::optional<qint64> queNo;
    std::optional<bool> isCorrect;  // keep only the right (true) or the wrong (false) answers
    QString id;                     // the bundle id; the paper's id when absent
    QString type;                   // the kind of practice report counts to load
    bool isPracticeExam = false;

    // A value of the wrong kind counts as absent.
    static SolutionLaunch fromArguments(const QVariantMap& args);
    QString bundleId() const;
    QString title(const QString& fallback) const;
};

// The paper's questions, kept by the "isCorrect" filter (a question without a verdict is in
// neither); empty without a paper or list.
QList<test_data::TestData> displayedQuestions(const SolutionLaunch& launch);
// The first question numbered `queNo` (an absent number matches an absent one); -1 when none.
int startJump(const QList<test_data::TestData>& questions, const std::optional<qint64>& queNo);

// The option maps the review draws: lettered keys, the title else the value as text, and the
// correct one marked (a letter match first, else the first value match).
QList<Json> optionMaps(const QList<test_data::Options>& options, const QString& correctOption);
// Each option's share by its letter; options whose percentage does not read are left out.
QHash<QString, double> optionShares(const QList<test_data::Options>& options);
RawQuestion rawQuestion(const test_data::TestData& question);
SolutionReviewBundle bundle(const SolutionLaunch& launch, const QList<test_data::TestData>& questions);

// The question counts of a list: an attempted question has a non-empty choice, and is correct
// when the choice equals the correct option; everything else is unattempted.
struct ExamMetrics {
    int attemptedCorrect = 0;
    int attemptedIncorrect = 0;
    int totalAttempted = 0;
    int totalUnattempted = 0;
    bool operator==(const ExamMetrics&) const = default;
    // The four counts by name: "attempted_correct", "attempted_incorrect", "total_attempted",
    // "total_unattempted".
    QMap<QString, int> toMap() const;
};
ExamMetrics calculateExamMetrics(const QList<test_data::TestData>& questions);

// The Previous/Next steps of the frame, which has no question to move to: the first Next marks
// the end of the review, every further Next opens the end-of-review summary.
struct FrameSteps {
    bool atFirst = true;
    bool atEnd = false;
    // Returns whether the summary opens.
    bool next();
    void previous();
};

// The five figures of the practice summary; a missing count reads 0.
struct SummaryCounts {
    qint64 correct = 0;
    qint64 incorrect = 0;
    qint64 totalQuestions = 0;
    qint64 unanswered = 0;
    qint64 bookmarked = 0;
    static SummaryCounts from(const std::optional<ReportPracticeCountModel>& model);
};

// The position of the option whose value is the stored choice; -1 when none matches.
int chosenOptionOf(const test_data::TestData& question, const QString& selectedOption);

}  // namespace practice_solution_rules
