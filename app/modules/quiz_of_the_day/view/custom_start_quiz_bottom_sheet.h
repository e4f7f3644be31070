#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class TestCategoryStore;

// The confirmation before an attempt at today's quiz: its length and marking, and "Start the
// Quiz", which loads the paper, creates the attempt (start and end times in the wire form) and
// opens the attempt screen. A refused or failed creation stays on the sheet with its message.
class CustomStartQuizBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit CustomStartQuizBottomSheet(TestCategoryStore* store, QWidget* parent = nullptr);

    // The last message shown (a refusal, "Exam Paper Not Found!"), for tests.
    QString lastMessage() const { return lastMessage_; }

signals:
    void attemptOpened(QString userExamId);

private:
    QCoro::Task<void> startExamApiCall();
    void tell(const QString& message);

    QPointer<TestCategoryStore> store_;
    QString lastMessage_;
    bool running_ = false;
};
