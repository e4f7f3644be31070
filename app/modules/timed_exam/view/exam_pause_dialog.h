#pragma once
#include <QCoroTask>
#include <QWidget>

namespace sheet_parts {
class CtaButton;
}

// "Take a break?" over a running timed test: "Keep going" answers false, "Pause" true. Tapping
// outside or Escape closes it without an answer (the test goes on).
class ExamPauseDialog : public QWidget {
    Q_OBJECT
public:
    explicit ExamPauseDialog(QWidget* parent = nullptr);
    // True only when the student chose "Pause".
    static QCoro::Task<bool> show(QWidget* context);
    sheet_parts::CtaButton* keepGoingButton() const { return keepGoing_; }
    sheet_parts::CtaButton* pauseButton() const { return pause_; }

private:
    sheet_parts::CtaButton* keepGoing_;
    sheet_parts::CtaButton* pause_;
};
