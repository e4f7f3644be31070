#pragma once
#include <QList>
#include <QWidget>
#include <functional>

#include "app/models/json_kit.h"
#include "app/services/custom_modules/module_hub_models.h"

// The hub's AI cards below the practice and test block: the follow-up offer, the AI reading,
// the weak spots, the related modules, the topic accuracy and the score trajectory. Each is
// made from its data and its callbacks; none keeps state.
namespace insight_cards {

// The follow-up offer; `onPrimary` builds the proposed follow-up, `onSecondary` the other one.
QWidget* regenerateBanner(const RegeneratePreview& preview, bool building, std::function<void()> onPrimary,
                          std::function<void(const QString&)> onSecondary, QWidget* parent);
QWidget* aiInsightCard(const ModuleInsight& insight, std::function<void()> onAction, QWidget* parent);
QWidget* weakSpotsCard(const QList<Json>& spots, QWidget* parent);
// `onOpen` gets the module's id and name.
QWidget* relatedModulesCard(const QList<Json>& modules, std::function<void(const QString&, const QString&)> onOpen, QWidget* parent);
QWidget* topicAccuracyCard(const QList<TopicBreakdown>& rows, QWidget* parent);
QWidget* trajectoryCard(const QList<ScorePoint>& points, QWidget* parent);

}  // namespace insight_cards
