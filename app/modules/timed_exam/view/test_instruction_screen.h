#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "app/models/test_exam_paper_list_model.h"
#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/timed_exam/store/sectioned_resume.h"
#include "app/modules/timed_exam/store/test_start_rules.h"

class AgreeCheckRow;
class ExamStore;
class McqInstructionShell;
class RegularSectionPreview;
class QPropertyAnimation;
class TestCategoryStore;
namespace sheet_parts { class CtaButton; }

// The page before a timed MCQ test, opened from the test hub. A paper divided into sections gets
// a briefing with the marking, the status key and an agreement row; every other paper gets the
// instruction shell with its statistics and rules, the choice between one timer and three timed
// sections, and, when the student paused an attempt of this test, a banner and "Resume Test".
// Every start replaces this page with the attempt, so leaving the attempt returns to the hub. A
// section-wise attempt left before its end is offered first, to continue; it is thrown away only
// on its own confirmation.
class TestInstructionScreen : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString testType;
        TestExamPaperListModel paper;
        QString hubId;       // matched against paused sessions
        QString userExamId;  // the attempt the hub knows for this test; may be empty
        // Opened to go on with the test's kept section-wise attempt (a paused attempt offered
        // elsewhere): it continues as soon as the page shows.
        bool continueKept = false;
        // "type", "testExamPaperListModel", "id", "userExamId", "continueKept" (as the hub and
        // the paused attempts open the page).
        static Inputs fromArguments(const QVariantMap& arguments);
    };
    enum class ExamModeChoice { normal, sectionWise };

    explicit TestInstructionScreen(Inputs inputs, QWidget* parent = nullptr);

    bool isSectionedLayout() const { return sectioned_; }
    McqInstructionShell* shell() const { return shell_; }
    AgreeCheckRow* agreeRow() const { return agreeRow_; }
    sheet_parts::CtaButton* sectionedStartButton() const { return sectionedStart_; }
    RegularSectionPreview* sectionPreview() const { return sections_; }
    const std::optional<McqSessionState>& pausedSession() const { return paused_; }
    ExamModeChoice modeChoice() const { return mode_; }
    bool accepted() const { return accepted_; }

    // The start of both layouts; with a paused attempt of this test the shell resumes it instead.
    QCoro::Task<void> startExam();
    QCoro::Task<void> resumePausedTest();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void checkForPausedSession();
    void buildSectionedLayout();
    void refreshShell();
    void setLoading(bool loading);
    void setAccepted(bool accepted);
    void refreshStartOpacity();
    QCoro::Task<void> loadQuestions();
    QCoro::Task<void> startExamApiCall();
    QCoro::Task<void> startExamSectioned(qint64 totalSeconds);
    QCoro::Task<QString> createUserExam(test_start_rules::StartWindow window);
    void openSectioned(QWidget* attempt);
    // The section-wise attempt of this test left before its end: the one kept on this device, or
    // one an earlier version left only as the continue card.
    std::optional<SectionedAttemptKeep::Saved> pausedSectioned(const QString& examId) const;
    // True: continue it; false: it was discarded (its own confirmation), start afresh; none: stop.
    QCoro::Task<std::optional<bool>> offerPausedSectioned(SectionedAttemptKeep::Saved saved);
    void openSectionedPlayer(SectionedAttemptKeep::Saved attempt, bool resumed);
    QCoro::Task<void> continueSectioned(SectionedAttemptKeep::Saved saved);
    void openExam(const QString& userExamId, const QString& remainingTime);
    void toast(const QString& message, const QColor& colour);

    Inputs in_;
    bool sectioned_ = false;
    bool accepted_ = false;
    bool busy_ = false;
    bool keptContinued_ = false;
    ExamModeChoice mode_ = ExamModeChoice::normal;
    std::optional<McqSessionState> paused_;
    QPointer<TestCategoryStore> tests_;
    QPointer<ExamStore> exams_;
    AttemptEngineServices* attempts_ = nullptr;
    McqInstructionShell* shell_ = nullptr;
    AgreeCheckRow* agreeRow_ = nullptr;
    sheet_parts::CtaButton* sectionedStart_ = nullptr;
    QPropertyAnimation* startFade_ = nullptr;
    RegularSectionPreview* sections_ = nullptr;
};
