#pragma once
#include <QWidget>

#include "app/modules/exam_report/store/time_behaviour_content.h"

// The time tab's cards (time summary, behaviour tags, per-question time) and the strategy
// tab's first two (guess intelligence, answer-change pattern).
namespace time_cards {

QWidget* timeSummary(const TimeBehaviourContent& content, QWidget* parent);
// Null without timing rows.
QWidget* behaviouralTags(const TimeBehaviourContent& content, QWidget* parent);
// Null without timing rows.
QWidget* timeBreakdown(const TimeBehaviourContent& content, QWidget* parent);
QWidget* guessIntelligence(const TimeBehaviourContent& content, QWidget* parent);
QWidget* answerChangePattern(const TimeBehaviourContent& content, QWidget* parent);

}  // namespace time_cards
