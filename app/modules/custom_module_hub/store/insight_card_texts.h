#pragma once
#include <QList>
#include <QString>

#include "app/services/custom_modules/module_hub_models.h"

// The words and figures of the hub's AI cards, from the insight reply and the follow-up offer.
namespace insight_card_texts {

struct NextAction {
    QString label;
    QString icon;
};
// "Attempt first", "Review wrong answers", "Build follow-up" or "Continue practising".
NextAction nextAction(const QString& key);
// Whether the insight card's action opens the play screen (the four known actions do).
bool opensPlayScreen(const QString& key);
// "55% → 67% across 3 attempts"; empty without a change.
QString improvementLine(const RegeneratePreview& p);
// The topic rows, weakest first.
QList<TopicBreakdown> weakestFirst(QList<TopicBreakdown> rows);
// Each bar's height in units: the best attempt 60, the others in proportion; 30 each when the
// best is 0.
QList<int> trajectoryHeights(const QList<ScorePoint>& points);
// "1 topic with wrong answers", "3 topics with wrong answers".
QString weakSpotsLine(int count);

}  // namespace insight_card_texts
