#pragma once
#include "app/core/app_export.h"
#include <QList>
#include <QString>
#include <optional>

#include "app/models/custom_test_solution_reports_model.h"
#include "app/models/master_solution_reports_model.h"
#include "app/models/quiz_solution_reports_model.h"
#include "app/models/solution_reports_model.h"
#include "app/models/test_data.h"
#include "app/modules/attempt_engine/store/review_question.h"

class DailyReviewService;

// The one place where the attempt, report and solution screens hand questions to the daily
// review pools. Each operation converts the question from the form its screen holds and adds it
// to, or removes its id from, one pool; a question without an id is skipped.
class APP_EXPORT DailyReviewRecorder {
public:
    explicit DailyReviewRecorder(DailyReviewService& service) : service_(service) {}

    // A practice answer matched the correct option: the question leaves the incorrect pool.
    void recordCorrect(const test_data::TestData& question);
    void recordWrong(const test_data::TestData& question, const QString& examId, const QString& pickedValue);
    // The option a practice screen's student just picked, for a question whose correct option is
    // known: the right one is `recordCorrect`, any other `recordWrong` under the question's own exam.
    void recordPick(const test_data::TestData& question, const QString& pickedValue);
    void recordReviewMark(const test_data::TestData& question, const QString& examId);
    void recordReviewUnmark(const test_data::TestData& question);
    // `bookmarked` exactly true adds the question; false or none removes it.
    void bookmarkToggle(const test_data::TestData& question, const QString& examId, std::optional<bool> bookmarked);
    void bookmarkToggleMaster(const master_solution_reports_model::Questions& question, std::optional<bool> bookmarked);
    void bookmarkToggleSolution(const solution_reports_model::SolutionReportsModel& row, std::optional<bool> bookmarked);

    // A whole report, row by row: bookmarked rows, wrong answers and (solution and mock reports
    // only) questions marked for review. Nothing is ever removed by ingesting.
    void ingestSolutionReport(const QList<std::optional<solution_reports_model::SolutionReportsModel>>& rows);
    void ingestMasterReport(const QList<master_solution_reports_model::Questions>& questions);
    void ingestCustomSolutionReport(const QList<CustomTestSolutionReportsModel>& rows);
    void ingestQuizSolutionReport(const QList<QuizSolutionReportsModel>& rows);

    static ReviewQuestion fromTestData(const test_data::TestData& q, const QString& examId);
    static ReviewQuestion fromMasterQuestion(const master_solution_reports_model::Questions& q);
    static ReviewQuestion fromSolutionReport(const solution_reports_model::SolutionReportsModel& q);
    static ReviewQuestion fromCustomSolution(const CustomTestSolutionReportsModel& q);
    static ReviewQuestion fromQuizSolution(const QuizSolutionReportsModel& q);

private:
    // One report row: its converted question and the flags the steps read.
    struct Row {
        ReviewQuestion question;
        std::optional<bool> bookmarks;
        std::optional<bool> isCorrect;
        QString selectedOption;
        QString correctOption;
        std::optional<QString> markedForReview;
        std::optional<QString> attemptedMarkedForReview;
    };
    void ingest(const Row& row, bool withReview);

    DailyReviewService& service_;
};
