#pragma once
#include <QCoroTask>
#include <QWidget>

#include "app/models/json_kit.h"
#include "app/modules/home_cards/store/student_insight_calls.h"
#include "app/widgets/tinted_pill.h"

class QVBoxLayout;

// The student insight cards. Each asks for its own data on its first show and takes no space
// until, and unless, there is something to show; none shows an error, a retry or a spinner.

// "What would have helped" at the top of a mock report: coaching per weak topic.
class MockCoachingBlock : public QWidget {
    Q_OBJECT
public:
    MockCoachingBlock(StudentInsightCalls calls, Json topicScores, QWidget* parent = nullptr);
    // Another list asks again.
    void setTopicScores(Json topicScores);
    bool hasContent() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    void showCoaching(const Json& data);
    StudentInsightCalls calls_;
    Json scores_;
    bool started_ = false, shown_ = false;
    quint64 generation_ = 0;
};

// "This week's focus" on the progress screen: accuracy change per recent topic.
class RecentChangesCard : public QWidget {
    Q_OBJECT
public:
    explicit RecentChangesCard(StudentInsightCalls calls, QWidget* parent = nullptr);
    bool hasContent() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<void> load();
    StudentInsightCalls calls_;
    bool started_ = false, shown_ = false;
};

// "Trap Quiz": the questions most students get wrong; a tap opens the trap quiz page.
class TrapQuizCard : public QWidget {
    Q_OBJECT
public:
    TrapQuizCard(StudentInsightCalls calls, int limit = 10, QWidget* parent = nullptr);
    bool hasContent() const { return shown_; }
    QString line() const { return line_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    StudentInsightCalls calls_;
    int limit_;
    bool started_ = false, shown_ = false;
    QString line_;
};

// The topic's standing among peers as a small pill, its summary as the tooltip.
class PeerPercentileChip : public TintedPill {
    Q_OBJECT
public:
    PeerPercentileChip(StudentInsightCalls calls, QString topicId, QWidget* parent = nullptr);
    void setTopicId(const QString& topicId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<void> load();
    StudentInsightCalls calls_;
    QString topicId_;
    bool started_ = false;
    quint64 generation_ = 0;
};
