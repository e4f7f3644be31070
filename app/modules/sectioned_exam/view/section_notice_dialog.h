#pragma once
#include <QCoroTask>
#include <QWidget>

// A short dialog of the section-wise mock: an optional title, a message and one or two
// buttons. Used for "Mock in progress" (one button) and the hub's exit question (two).
class SectionNoticeDialog : public QWidget {
    Q_OBJECT
public:
    struct Texts {
        QString title;    // empty: none
        QString message;
        QString primary;  // the filled button; answers true… unless `primaryMeansNo`
        QString secondary;  // empty: one button only
        bool primaryMeansNo = false;
    };

    // The one-button notice; completes when it is closed.
    static QCoro::Task<void> notice(QWidget* context, QString title, QString message, QString button);
    // A two-button question: true for the button that answers yes, false for the other, Escape
    // or a tap outside.
    static QCoro::Task<bool> ask(QWidget* context, Texts texts);
    // The hub's "Do you want to exit the exam?": true on "Yes".
    static QCoro::Task<bool> askExit(QWidget* context);

    explicit SectionNoticeDialog(Texts texts, QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    void decided(bool yes);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Texts texts_;
};

namespace section_texts {
inline const QString kMockInProgress = QStringLiteral("Mock in progress");
inline const QString kContinueExam = QStringLiteral("Continue exam");
inline const QString kScreenBackText = QStringLiteral(
    "Mock exams run to completion — they cannot be paused or exited mid-attempt. Submission unlocks after the last question of the last "
    "section, or when the total timer expires.");
inline const QString kHubBackText = QStringLiteral(
    "You are between sections of a strict mock exam. The next section will start automatically — mock exams cannot be paused or exited "
    "mid-attempt. Submission unlocks after the last section.");
}  // namespace section_texts
