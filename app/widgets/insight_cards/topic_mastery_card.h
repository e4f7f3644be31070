#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <optional>

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// The student's progress on the question's topic: accuracy against a target on a bar, the
// attempt count, practice and mock accuracy, when it was last practised and the gap left.
class APP_EXPORT TopicMasteryCard : public InsightCardFrame {
    Q_OBJECT
public:
    static TopicMasteryCard* make(const std::optional<question_insights::TopicMasterySnapshot>& snapshot, QWidget* parent = nullptr);
    // Success at or above the target, warning within 15 points under it, else danger (accuracy
    // and target clamped to 0..100 first).
    static ColorRole stateColour(double accuracy, double target);
    // "today", "1 day ago", "3 days ago", else "5 Mar".
    static QString relativeDate(const QDateTime& when, const QDateTime& now);
    static QString attemptsLine(qint64 attempts);
    // The Practice and Mock chips' texts (the present ones).
    static QStringList chipTexts(const question_insights::TopicMasterySnapshot& snapshot);
    // The gap sentence, empty when the gap is not above 0.
    static QString gapLine(double gap);

private:
    TopicMasteryCard(const question_insights::TopicMasterySnapshot& snapshot, QWidget* parent);
};
