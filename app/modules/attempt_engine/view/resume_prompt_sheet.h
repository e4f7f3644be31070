#pragma once
#include "app/core/app_export.h"
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/attempt_engine/store/mcq_session_state.h"
#include "app/modules/attempt_engine/view/resume_prompt_content.h"

class AttemptEngineServices;
class KitText;
class QHBoxLayout;
class ResumeButton;
class ResumeMetaChip;
class ResumeTextButton;
namespace sheet_parts { class CtaButton; }

// The green check or paused pill of the section strip.
class APP_EXPORT ResumeSectionPill : public QWidget {
    Q_OBJECT
public:
    ResumeSectionPill(ResumePromptContent::SectionPill pill, ResumeColor typeColor, QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ResumePromptContent::SectionPill pill_;
    ResumeColor typeColor_;
};

// The sheet the app shows once after launch for a saved test, mock or custom test: its kind,
// title, section, answered and remaining questions, time left, when it was paused and time
// spent, with "Resume" (or "View results" for a mock whose time ran out) and a discard.
class APP_EXPORT ResumePromptSheet : public QWidget {
    Q_OBJECT
public:
    ResumePromptSheet(AttemptEngineServices* services, McqSessionState session, qint64 nowMs, QWidget* parent = nullptr);

    // Opens the sheet: true for the main button, false after a confirmed discard, none when it
    // was dismissed.
    static QCoro::Task<std::optional<bool>> show(QWidget* context, McqSessionState session);

    const ResumePromptContent& content() const { return content_; }
    ResumeButton* mainButton() const { return main_; }
    ResumeTextButton* discardButton() const { return discard_; }
    QCoro::Task<void> handleDiscard();

private:
    // A mock's clock runs on while the sheet is up: its time left and time spent are read
    // again every second, so they never lag the clock the mock is judged by.
    void scheduleTick();
    void tick();

    AttemptEngineServices* services_;
    McqSessionState session_;
    bool openElsewhere_ = false;
    ResumePromptContent content_;
    QHBoxLayout* header_ = nullptr;
    KitText* heading_ = nullptr;
    KitText* timerLine_ = nullptr;
    KitText* clockNote_ = nullptr;
    ResumeMetaChip* spentChip_ = nullptr;
    ResumeButton* main_;
    ResumeTextButton* discard_;
};
