#pragma once
#include "app/core/app_export.h"
#include <QStringList>
#include <optional>

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "How others answered": one bar per option with the share of students who chose it, the
// correct option, the student's own choice ("YOU") and the trap ("TRAP") marked, the sample
// size, and a warning when a wrong option drew a quarter of the students or more.
class APP_EXPORT AnswerDistributionBar : public InsightCardFrame {
    Q_OBJECT
public:
    struct Row {
        QString key;  // as received
        double share = 0;
        bool correct = false;
        bool yours = false;
        bool trap = false;
        QStringList badges;  // "✓", "YOU", "TRAP" in that order
    };

    // None when there is nothing to show (no record, no attempts, no option keys).
    static AnswerDistributionBar* make(const std::optional<question_insights::QuestionInsights>& insights, const QStringList& optionKeys,
                                       const std::optional<QString>& selected, QWidget* parent = nullptr);

    // "999 attempts", "1.5k attempts", "2.3M attempts".
    static QString sampleSizeLabel(qint64 attempts);
    // Keys compare without letter case; the distribution is looked up with the key as received.
    static QList<Row> rows(const question_insights::QuestionInsights& insights, const QStringList& optionKeys,
                           const std::optional<QString>& selected);
    // The trap warning, or empty text when none is due.
    static QString trapCallout(const question_insights::QuestionInsights& insights, const std::optional<QString>& selected);

private:
    AnswerDistributionBar(const question_insights::QuestionInsights& insights, const QStringList& optionKeys,
                          const std::optional<QString>& selected, QWidget* parent);
    void addRow(const Row& row);
};
