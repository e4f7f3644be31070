#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/exam_attempts_model.h"
#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/error_book/error_book.h"
#include "app/modules/mock_catalogue/store/exam_detail_insights.h"

class QVBoxLayout;

// The body of "YOUR LAST ATTEMPT" on a mock's page: a pill per attempt to step through them,
// the chosen attempt's score card (rank, marks, accuracy, the change against the previous valid
// attempt, predicted rank, answer counts) or, for an attempt with too few answers, an
// "incomplete" notice with a tip from the student's weakest topic; then the follow-up actions.
class ExamStatusCard : public QWidget {
    Q_OBJECT
public:
    ExamStatusCard(const TestExamPaperListModel& paper, const ExamAttemptsModel& attempts, bool isTrend, ExamDetailInsights* insights,
                   QWidget* parent = nullptr);

    int selected() const { return selected_; }
    void select(int index);
    // The toast "Review" shows instead of the solutions while offline.
    static QString reviewOfflineMessage();

private:
    void rebuild();
    void buildValid(QVBoxLayout* column, const exam_attempts_model::Attempt& attempt, int index);
    void buildIncomplete(QVBoxLayout* column, const exam_attempts_model::Attempt& attempt);
    void buildActions(QVBoxLayout* column, const exam_attempts_model::Attempt& attempt, bool valid);
    void open(const QString& route, const QVariantMap& arguments);
    static QCoro::Task<void> reviewAttempt(QPointer<ExamStatusCard> self, QString userExamId);
    void requestTip();
    static QCoro::Task<void> loadTip(QPointer<ExamStatusCard> self, QPointer<ExamDetailInsights> insights, QString examId);
    // The error book's counts of every attempt, one request at a time, each redrawing the card.
    static QCoro::Task<void> loadErrorBookCounts(QPointer<ExamStatusCard> self, QStringList userExamIds);
    QWidget* errorBookPill(const exam_attempts_model::Attempt& attempt);
    void openErrorBook(const QString& userExamId);

    TestExamPaperListModel paper_;
    ExamAttemptsModel attempts_;
    bool isTrend_;
    QPointer<ExamDetailInsights> insights_;
    int selected_ = 0;
    bool tipRequested_ = false;
    std::optional<ExamDetailInsights::WeakestTopic> weakest_;
    QHash<QString, ErrorBookEntryPoints::AttemptCounts> errorCounts_;
    QVBoxLayout* column_ = nullptr;
};
