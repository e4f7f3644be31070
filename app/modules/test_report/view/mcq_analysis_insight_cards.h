#pragma once
// The insight cards on how the attempt went: topics, the error book's update, next steps, time,
// skips and the module's progress.
#include <QWidget>

#include "app/modules/test_report/view/mcq_analysis_cards.h"

namespace mcq_analysis_cards {

QWidget* topicCard(const McqAnalysis& a, QWidget* parent);
QWidget* errorBookCard(const mcq_analysis_blocks::ErrorBookUpdate& u, QWidget* parent);
QWidget* nextStepsCard(const McqAnalysis& a, const Context& ctx, QWidget* parent);
QWidget* timeCard(const mcq_analysis_blocks::TimeAnalysis& t, QWidget* parent);
QWidget* skipCard(const mcq_analysis_blocks::SkipAnalysis& s, QWidget* parent);
QWidget* moduleCard(const mcq_analysis_blocks::ModuleProgress& m, QWidget* parent);

}  // namespace mcq_analysis_cards
