#pragma once
#include "app/core/app_export.h"
#include <QHash>
#include <optional>

#include "app/services/question_insights/question_insight_models.h"
#include "app/widgets/insight_cards/insight_card_frame.h"

// "Common Mistakes": the one or two wrong options chosen most often (5 % of the students or
// more), with their share and the option's text.
class APP_EXPORT CommonMistakesCard : public InsightCardFrame {
    Q_OBJECT
public:
    struct Mistake {
        QString key;  // upper case
        double share = 0;
        bool yours = false;
        QString optionText;  // already cut; empty: no line
    };
    // `optionTexts` maps the upper-case key to the option's text.
    static CommonMistakesCard* make(const std::optional<question_insights::QuestionInsights>& insights,
                                    const QHash<QString, QString>& optionTexts, const std::optional<QString>& selected,
                                    QWidget* parent = nullptr);
    // The kept mistakes, highest share first (equal shares in the distribution's order), at most two.
    static QList<Mistake> mistakes(const question_insights::QuestionInsights& insights, const QHash<QString, QString>& optionTexts,
                                   const std::optional<QString>& selected);
    // Over 80 characters: the first 78 and "…".
    static QString cutOptionText(const QString& text);

private:
    CommonMistakesCard(const QList<Mistake>& mistakes, QWidget* parent);
    void addMistake(int rank, const Mistake& mistake);
};
