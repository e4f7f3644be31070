#pragma once
#include <QWidget>
#include <functional>

#include "app/services/mock/series_list_bundle.h"

// The read-only cards the series list places around its papers: the series overview, the next
// recommended test with its start button, and how each topic moved across the tests.
namespace series_insight_cards {

QWidget* overview(const series_list::SeriesOverview& overview, QWidget* parent);
QWidget* recommendation(const series_list::SeriesRecommendation& recommendation, std::function<void()> start, QWidget* parent);
QWidget* crossTopics(const QList<series_list::CrossTopic>& topics, QWidget* parent);

}  // namespace series_insight_cards
