#pragma once
#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/api_service/exam_analytics_api.h"
#include "app/modules/review_queue/store/solution_action_rules.h"

class McqReviewService;

// The strip of actions under one solved question: Highlight and Notes (when the host handles
// them), Ask Duzeri, Why wrong (a wrong answer), and More, whose sheet offers the doubt chat,
// similar questions, the explanation script, a mnemonic, a diagram, the review queue, the
// discussion and a report. It keeps no state: each action calls the host, opens a sheet or calls
// a service and says how it went. Hosts build one bar per question shown.
class McqSolutionActionBar : public QWidget {
    Q_OBJECT
public:
    struct HostActions {
        std::function<void()> onNotes;
        std::function<void()> onHighlight;
    };
    // `service` and `analytics` are for tests (the app's when not given).
    McqSolutionActionBar(solution_action_rules::BarInputs inputs, HostActions actions, McqReviewService* service = nullptr,
                         ExamAnalyticsApi analytics = ExamAnalyticsApi(), QWidget* parent = nullptr);
    ~McqSolutionActionBar() override;

    const solution_action_rules::BarInputs& inputs() const { return in_; }

    // The actions (the buttons and chips call them; tests too).
    void askDuzeri();
    void whyWrong();
    void openMore();
    void doubtChat();
    void similarQuestions();
    void openTutorMode(const QString& modeId, const QString& modeLabel);
    void reviewLater();
    void discuss();
    void report();

signals:
    // A service call of an action finished and its message is shown (tests).
    void actionSettled(const QString& message);

private:
    McqReviewService* service();
    const ExamAnalyticsApi& analytics() const { return analytics_; }
    void addRowButton(const QString& label, const QString& icon, bool emphasised, std::function<void()> action);
    void settle(const QString& message, int durationMs);
    static QCoro::Task<void> reviewLaterTask(QPointer<McqSolutionActionBar> self);
    static QCoro::Task<void> reportTask(QPointer<McqSolutionActionBar> self);

    solution_action_rules::BarInputs in_;
    HostActions actions_;
    QPointer<McqReviewService> service_;
    ExamAnalyticsApi analytics_;
};

// The More sheet of one bar: its chips run on the bar (the sheet closes first).
class SolutionMoreSheet : public QWidget {
    Q_OBJECT
public:
    SolutionMoreSheet(McqSolutionActionBar* bar, QWidget* parent = nullptr);
};

// Variants of a question written by the AI, with their answers and explanations.
class SimilarQuestionsSheet : public QWidget {
    Q_OBJECT
public:
    SimilarQuestionsSheet(QString questionId, ExamAnalyticsApi api, QWidget* parent = nullptr);
    bool loading() const { return loading_; }
    // "Could not generate similar questions." or the reply's own error.
    static QString failureText(const std::optional<QString>& error);

signals:
    void settled();

private:
    static QCoro::Task<void> load(QPointer<SimilarQuestionsSheet> self, QString questionId, ExamAnalyticsApi api);
    bool loading_ = true;
};
