#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <optional>

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_callout.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "Your History": every earlier attempt of the student at this question, newest first, with a
// callout when the student is improving or keeps falling for the same wrong option.
class APP_EXPORT YourHistoryCard : public InsightCardFrame {
    Q_OBJECT
public:
    struct Callout {
        QString emoji;
        QString text;
        InsightCallout::Tone tone = InsightCallout::Tone::success;
    };
    static YourHistoryCard* make(const std::optional<question_insights::MyQuestionHistory>& history, QWidget* parent = nullptr);
    // "Mock", "Practice", "Bookmark drill", "Daily quiz", else the source as sent.
    static QString sourceLabel(const QString& source);
    // "—" when absent or not above 0, else "42s" / "1m5s".
    static QString timeText(const std::optional<qint64>& ms);
    // The improving or repeat-wrong note, or none.
    static std::optional<Callout> callout(const question_insights::MyQuestionHistory& history);
    // "(1 attempt)", "(4 attempts)".
    static QString countText(qint64 count);

private:
    explicit YourHistoryCard(const question_insights::MyQuestionHistory& history, QWidget* parent);
    void addAttempt(int number, const question_insights::HistoryAttempt& attempt);
};
