#pragma once
#include "app/core/app_export.h"
#include <QDateTime>
#include <optional>

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "Pattern Detected": the student has missed several questions of this topic recently; up to
// three of them and a drill suggestion.
class APP_EXPORT WrongPatternCard : public InsightCardFrame {
    Q_OBJECT
public:
    static WrongPatternCard* make(const std::optional<question_insights::WrongPatterns>& patterns, QWidget* parent = nullptr);
    static QString title(const question_insights::WrongPatterns& patterns);
    // "You've missed 4 Cardiology questions in the last 14 days. 3 on the same subtopic."
    static QString bodyText(const question_insights::WrongPatterns& patterns);
    static QString drillTip(const question_insights::WrongPatterns& patterns);
    // "today", "1d ago", "6d ago", else "5 Mar"; empty for none.
    static QString timeLabel(const std::optional<QDateTime>& when, const QDateTime& now);
    // The preview with "…" when it has 100 characters or more.
    static QString previewText(const QString& preview);

private:
    explicit WrongPatternCard(const question_insights::WrongPatterns& patterns, QWidget* parent);
    void addRecent(const question_insights::RecentWrong& recent, const QDateTime& now);
};
