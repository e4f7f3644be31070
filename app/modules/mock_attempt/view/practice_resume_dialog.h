#pragma once
#include <QCoroTask>
#include <QWidget>
#include <optional>

#include "app/modules/mock_attempt/store/mock_dialog_content.h"

namespace sheet_parts {
class CtaButton;
}

// Asks what to do with a saved server practice session: resume where the student stopped,
// review, start fresh or (finished sessions) practise only the wrong ones. Shows the session's
// name, how long ago it was touched, how far it got and how well it went.
class PracticeResumeDialog : public QWidget {
    Q_OBJECT
public:
    // The chosen action; none when dismissed (tap outside, Escape).
    static QCoro::Task<std::optional<PracticeResumeChoice>> show(QWidget* context, PracticeSession session);

    explicit PracticeResumeDialog(mock_dialog_content::ResumeContent content, QWidget* parent = nullptr);
    const mock_dialog_content::ResumeContent& content() const { return content_; }
    QList<sheet_parts::CtaButton*> buttons() const { return buttons_; }
    QSize sizeHint() const override;

signals:
    void chosen(int choice);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    mock_dialog_content::ResumeContent content_;
    QList<sheet_parts::CtaButton*> buttons_;
};
