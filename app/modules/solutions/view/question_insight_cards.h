#pragma once
#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "app/services/mock/mock_context.h"
#include "app/services/question_insights/question_insight_models.h"

class QVBoxLayout;

// The insight cards under a solved question of a practice screen or review, each record loaded
// here through its per-question service once the section is first shown: how others answered,
// common mistakes, question analysis, peers, the time verdict over the student's history, the
// wrong-answer pattern, the mock context (a mock's review), topic mastery, related MCQs,
// textbook citations and the discussion. A card whose record is loading or came back empty
// takes no space; the cards keep their order whatever order the replies arrive in. The cards
// sit flush with the host's column (its padding stands in for their side margins).
class QuestionInsightCards : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        QString questionId;
        QString mcqDisplayId;
        QStringList optionKeys;                // display order, no empty keys
        QHash<QString, QString> optionTexts;  // upper-case key → text
        std::optional<QString> selectedOption;
        // The mock context needs the attempt; other reviews leave it off.
        bool mockContext = false;
        QString userExamId;
        // Off where the host already shows a time verdict for the question.
        bool timeTag = true;
    };
    enum Slot { distribution, mistakes, analysis, peers, timeTag, history, pattern, mock, mastery, related, textbook, discussion, slotCount };

    explicit QuestionInsightCards(Inputs inputs, QWidget* parent = nullptr);
    // Starts the lookups (once); the first show calls it.
    void load();
    bool settled() const { return started_ && pending_ == 0; }
    // The card in a slot, or null (tests).
    QWidget* cardAt(Slot slot) const;

signals:
    // Every lookup has answered.
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void place(Slot slot, QWidget* card);
    void placeInsights(const std::optional<question_insights::QuestionInsights>& insights);
    void placeHistory(const std::optional<question_insights::MyQuestionHistory>& history);
    void placeTimeTag();
    void settle();
    template <typename Service, typename Result, typename Place>
    static QCoro::Task<void> fetchInto(QPointer<QuestionInsightCards> self, QPointer<Service> service, QString questionId, Place place);
    static QCoro::Task<void> fetchMockContext(QPointer<QuestionInsightCards> self, QString questionId, QString userExamId);

    Inputs in_;
    bool started_ = false;
    int pending_ = 0;
    QList<QWidget*> slots_;
    std::optional<std::optional<question_insights::QuestionInsights>> insights_;
    std::optional<std::optional<question_insights::MyQuestionHistory>> history_;
};
