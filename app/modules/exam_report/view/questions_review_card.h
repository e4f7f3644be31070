#pragma once
#include <QCoroTask>
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

#include "app/models/exam_report.h"
#include "app/modules/exam_report/store/questions_review_content.h"

class ReportServices;
class ChoiceChip;
class QVBoxLayout;

// "Per-Question Review", the first card of the questions tab: every question of the attempt as
// a row with its outcome, topic and time; outcome filters and sort chips; a row unfolds to its
// question text. Once the cohort's insights are in, rows show how the cohort fell for the
// question's trap and offer a private note and a flag for the content team. Filter, sort and
// unfolded rows live as long as the card.
class QuestionsReviewCard : public QWidget {
    Q_OBJECT
public:
    // `services` is not owned (null: no cohort, notes or flags).
    QuestionsReviewCard(ExamReport report, QString userExamId, ReportServices* services, QWidget* parent = nullptr);

    QString filter() const { return filter_; }
    QString sort() const { return sort_; }
    // The content drawn now.
    const QuestionsReviewContent& content() const { return content_; }

    void setFilter(const QString& key);
    void setSort(const QString& key);
    void toggleRow(qint64 expandKey);
    // Opens the note editor / the flag sheet for a row's question.
    void editNote(const QString& questionId);
    void flagQuestion(const QString& questionId);
    // Opens the doubt chat / the why-wrong explanation of a row's question in this attempt.
    void askFollowUp(const QString& questionId);
    void explainWrong(const QString& questionId);

private:
    QCoro::Task<void> loadCohort();
    QCoro::Task<void> loadNotes();
    void buildChips(QVBoxLayout* body);
    void refresh();
    // Scrolls the report so that `header`, just given the focus, is on screen.
    static void keepInView(QWidget* header);
    QWidget* buildRow(const QuestionsReviewContent::Row& row, QWidget* parent);
    QWidget* buildHeader(const QuestionsReviewContent::Row& row, QWidget* parent);
    QWidget* buildActions(const QuestionsReviewContent::Row& row, QWidget* parent);

    ExamReport report_;
    QString userExamId_;
    QPointer<ReportServices> services_;
    QString filter_ = QuestionsReviewContent::kFilterAll;
    QString sort_ = QuestionsReviewContent::kSortNumber;
    std::optional<cohort_insights::CohortInsights> cohort_;
    QMap<QString, QString> notes_;
    QSet<qint64> expanded_;
    QuestionsReviewContent content_;
    QList<ChoiceChip*> filterChips_;
    QList<ChoiceChip*> sortChips_;
    QWidget* rows_ = nullptr;
};
