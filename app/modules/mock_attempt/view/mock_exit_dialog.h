#pragma once
#include <QCoroTask>
#include <QWidget>
#include <functional>

#include "app/modules/mock_attempt/store/mock_dialog_content.h"

class ExamEngine;

// The leave confirmation of a mock attempt: "Leave this exam?", the running attempt's figures
// (answered, unanswered, time left), a note that the timer keeps running, "Continue Exam" and the
// leave button. Leaving runs the caller's `onLeave` (stop its countdown), resets the app-wide
// exam store and opens the mock categories.
class CustomMasterTestCancelDialogBox : public QWidget {
    Q_OBJECT
public:
    // true when the student left, false for "Continue Exam", Escape or a tap outside.
    static QCoro::Task<bool> show(QWidget* context, std::function<void()> onLeave);

    // The figures of the attempt `engine` runs, or none when it runs none.
    static std::optional<mock_dialog_content::LiveFigures> figuresOf(const ExamEngine* engine);

    explicit CustomMasterTestCancelDialogBox(mock_dialog_content::ExitContent content, QWidget* parent = nullptr);
    const mock_dialog_content::ExitContent& content() const { return content_; }
    QSize sizeHint() const override;

signals:
    void decided(bool leave);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    mock_dialog_content::ExitContent content_;
};
