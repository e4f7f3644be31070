#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

#include "app/models/exam_paper_data_model.h"
#include "app/models/test_data.h"

// What the resume paths use of the app-wide test store: the question list the practice and test
// screens open with, and the questions of the exam last fetched. The test catalogue's store
// provides this in the app scope; until it does, QuestionListStore below stands in.
class APP_EXPORT ResumeQuestionStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The question list the next practice or test screen opens with.
    virtual void setQuestionList(const QList<test_data::TestData>& questions) = 0;
    virtual QList<test_data::TestData> questionList() const = 0;
    // The questions of the exam last fetched.
    virtual QList<ExamPaperDataModel> examPaperData() const = 0;
    // Fetches the exam's questions into examPaperData when the device is connected (an empty
    // list after a failed fetch); never passes a failure on.
    virtual QCoro::Task<void> onGetExamPaperDataApiCall(QString examId, bool forceRefresh = false) = 0;
};

// The least test store the resume paths need: it fetches a paper's questions through the API
// client and keeps the two lists.
class APP_EXPORT QuestionListStore : public ResumeQuestionStore {
    Q_OBJECT
public:
    using ResumeQuestionStore::ResumeQuestionStore;

    void setQuestionList(const QList<test_data::TestData>& questions) override { questionList_ = questions; }
    QList<test_data::TestData> questionList() const override { return questionList_; }
    QList<ExamPaperDataModel> examPaperData() const override { return examPaperData_; }
    QCoro::Task<void> onGetExamPaperDataApiCall(QString examId, bool forceRefresh = false) override;
    bool isLoading() const { return loading_; }

private:
    QList<test_data::TestData> questionList_;
    QList<ExamPaperDataModel> examPaperData_;
    bool loading_ = false;
};

// A paper question as a practice question, field by field.
APP_EXPORT test_data::TestData testDataFromPaperQuestion(const ExamPaperDataModel& question);
