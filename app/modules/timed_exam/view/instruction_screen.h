#pragma once
#include <QCoroTask>
#include <QVariantMap>
#include <QWidget>

#include "app/models/test_exam_paper_list_model.h"

class RedesignedInstructionScreen;
class TestCategoryStore;

// The page before a linear mock: the briefing, and its start: the visit goes into the continue
// history, the paper's questions are loaded, the attempt is created on the server, and the page
// is replaced by the timed exam (or, for a practice-mode mock, the practice screen).
class InstructionScreen : public QWidget {
    Q_OBJECT
public:
    InstructionScreen(QString type, TestExamPaperListModel testData, bool showPredictive, QWidget* parent = nullptr);
    RedesignedInstructionScreen* briefing() const { return briefing_; }
    QCoro::Task<void> startMasterExamApiCall();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fail(const QString& message);
    void replaceWith(const QString& route, const QVariantMap& arguments);

    QString type_;
    TestExamPaperListModel paper_;
    bool showPredictive_;
    bool running_ = false;
    TestCategoryStore* store_ = nullptr;
    RedesignedInstructionScreen* briefing_;
};
