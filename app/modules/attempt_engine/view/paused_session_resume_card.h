#pragma once
#include "app/core/app_export.h"
#include <QWidget>
#include <functional>

#include "app/modules/attempt_engine/store/mcq_session_state.h"

class ResumeButton;

// One paused session as a card of its own page (a mock's page offers its paused attempt): the
// type and mode pills, the title, the answered count and its bar, where it stopped and when,
// and "Resume" in the session type's colour.
class APP_EXPORT PausedSessionResumeCard : public QWidget {
    Q_OBJECT
public:
    PausedSessionResumeCard(const McqSessionState& session, std::function<void()> onResume, QWidget* parent = nullptr);
    ResumeButton* resumeButton() const { return resume_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ResumeButton* resume_ = nullptr;
};
