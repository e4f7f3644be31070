#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "app/models/json_kit.h"

class TestCategoryStore;

// The confirmation before an attempt at today's quiz: its length and marking, and "Start the
// Quiz", which loads the paper, creates the attempt (start and end times in the wire form) and
// opens the attempt screen. A refused or failed creation stays on the sheet with its message.
class CustomStartQuizBottomSheet : public QWidget {
    Q_OBJECT
public:
    explicit CustomStartQuizBottomSheet(TestCategoryStore* store, QWidget* parent = nullptr);

    // The marking chips' texts for the quiz's marks per question: the sign, then the mark as it
    // was sent ("+4", "-1", "-0.25", and "-0" when nothing is deducted); empty when the mark was
    // not given as a number, and that chip is then not shown.
    static QString awardText(const std::optional<Json>& marks);
    static QString deductionText(const std::optional<Json>& marks);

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
