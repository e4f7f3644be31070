#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/test_data.h"
#include "app/modules/custom_module_hub/store/module_sectioned_resume.h"

class McqInstructionShell;

// The page before a timed attempt of one module: its numbers, three rules (the last states the
// marking of the module's preset), one timer or three timed sections, the acknowledgement and
// "Attempt Exam", which creates the user exam and replaces this page with the attempt. A
// section-wise attempt of the module left before its end is offered first, to continue.
class CustomModuleInstructionScreen : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QString moduleId;
        QString moduleName;
        std::optional<QString> negativeMarkingPreset;
        qint64 numberOfQuestions = 0;
        QString timeDuration;
    };
    enum class ExamModeChoice { normal, sectionWise };

    explicit CustomModuleInstructionScreen(Input input, QWidget* parent = nullptr);
    ExamModeChoice choice() const { return choice_; }
    void setChoice(ExamModeChoice choice);
    bool starting() const { return starting_; }
    McqInstructionShell* shell() const { return shell_; }
    QCoro::Task<void> startExam();

private:
    // The start itself; `startExam` guards it.
    QCoro::Task<void> startExamSteps();
    QWidget* buildModePicker(qint64 totalSeconds);
    void rebuild();
    QCoro::Task<QList<test_data::TestData>> fetchQuestionsWithFallback();
    void startSectioned(const QList<test_data::TestData>& questions, const QString& userExamId, qint64 totalSeconds);
    // True: continue the paused attempt; false: it was discarded (its own confirmation), start a
    // new one; none: do nothing.
    QCoro::Task<std::optional<bool>> offerPaused(ModuleSectionedResume::Saved saved);
    QCoro::Task<void> continueSectioned(ModuleSectionedResume::Saved saved);
    void openSectioned(SectionedAttemptHost::Setup setup);
    void fail(const QString& message);

    Input in_;
    ExamModeChoice choice_ = ExamModeChoice::normal;
    bool starting_ = false;
    McqInstructionShell* shell_ = nullptr;
};
