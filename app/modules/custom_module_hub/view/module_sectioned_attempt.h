#pragma once
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <optional>

#include "app/api_service/api_service.h"
#include "app/modules/custom_module_hub/store/module_sectioned_resume.h"

class QWidget;
class TestCategoryStore;
struct CustomTestReportByCategoryModel;

// The host of a custom module's section-wise attempt on the sectioned attempt page. Every
// answer goes to the server as it is given; where the attempt stands is kept on this device
// after every change, so that leaving it (or the program stopping) leaves it to be continued
// from the module's test page; and its end, confirmed or on the last section's clock, submits
// it: the answers delivered first, then the submission, and the attempt's report in the page's
// place. A submission that cannot be made now keeps the attempt, submitted when it is continued.
class ModuleSectionedAttempt : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QString moduleId;
        QString moduleName;
        ModuleSectionedResume::Saved attempt;  // a fresh one has no answers and starts at section 0
        bool resumed = false;
        QList<AttemptQuestion> questions;      // in the order of attempt.questionIds
    };

    // The attempt's page, with its host inside it.
    static QWidget* createPage(Setup setup, TestCategoryStore* tests);

    // What is left to deliver before the submission (tests).
    int answersInFlight() const { return inFlight_; }

signals:
    void answersSettled();

private:
    ModuleSectionedAttempt(Setup setup, TestCategoryStore* tests);
    void answer(int index, const QString& key, qint64 elapsedMs);
    QCoro::Task<void> post(ApiService::AnswerWrite write);
    void keep(const SectionedProgress& progress);
    QCoro::Task<void> confirmLeave();
    QCoro::Task<void> finish();
    void showReport(const CustomTestReportByCategoryModel& report);
    void leaveHeld();

    Setup setup_;
    QPointer<TestCategoryStore> tests_;
    QPointer<QWidget> page_;
    ModuleSectionedResume resume_;
    int inFlight_ = 0;
    bool finishing_ = false;
};
