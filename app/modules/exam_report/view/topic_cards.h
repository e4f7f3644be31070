#pragma once
#include <QWidget>

#include "app/modules/exam_report/store/topic_insights_content.h"

// The topics tab's cards: per-topic accuracy, and the strength and weakness spotlights.
namespace topic_cards {

QWidget* topicInsights(const TopicInsightsContent& content, QWidget* parent);
// Null when the report names no strongest topics.
QWidget* strengthSpotlight(const TopicInsightsContent& content, QWidget* parent);
// Null when the report names no weakest topics.
QWidget* weaknessSpotlight(const TopicInsightsContent& content, QWidget* parent);

}  // namespace topic_cards
