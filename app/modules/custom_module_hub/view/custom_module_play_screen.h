#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class BookmarkNewStore;
class QVBoxLayout;

// The chooser of one module's attempt (from the AI reading, or a freshly built follow-up): its
// question count, the practice so far and the test mode, each starting a new attempt in the
// practice player; "Resume Practice" opens the practice sheet. It shows only this module's
// analysis from the shared store.
class CustomModulePlayScreen : public QWidget {
    Q_OBJECT
public:
    struct Input {
        QString moduleId;
        QString moduleName;
        QString timeDuration;
        QString questionCount;
        QString type = QStringLiteral("Custom");
        bool isAll = false;
    };
    explicit CustomModulePlayScreen(Input input, QWidget* parent = nullptr);
    const Input& input() const { return in_; }
    QCoro::Task<void> startNewTestAttempt();
    void openPracticeSheet(const QString& practiceUserExamId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void say(const QString& message);
    // The start itself; the public one guards it, so a fault ends in a message, not a spinner.
    QCoro::Task<void> startSteps();

    Input in_;
    QPointer<BookmarkNewStore> store_;
    QWidget* body_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    bool started_ = false;
    bool starting_ = false;
};
