#pragma once
#include <QPointer>
#include <QWidget>

#include "app/models/test_exam_paper_list_model.h"

class QStackedLayout;
class QVBoxLayout;
class TestCategoryStore;

// "Choose a Mock Exam": the mocks of one series as cards with their size, timing, participation
// and top score, "LIVE" on a mock open right now and "ATTEMPTED" on one the student has taken; a
// card opens the mock's rank list. The list lives in the category store.
class AllLeaderBoardSelectTestList : public QWidget {
    Q_OBJECT
public:
    // `store` may be null: the page then finds the app's category store in its scope.
    explicit AllLeaderBoardSelectTestList(QString categoryId, TestCategoryStore* store = nullptr, QWidget* parent = nullptr);
    QString categoryId() const { return categoryId_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    TestCategoryStore* store();
    void rebuild();
    QWidget* buildItem(const TestExamPaperListModel& paper, QWidget* parent);
    void openPaper(const TestExamPaperListModel& paper);
    void goBack();

    QString categoryId_;
    QPointer<TestCategoryStore> store_;
    bool started_ = false;
    QVBoxLayout* body_ = nullptr;
};
