#pragma once
#include <QWidget>

#include "app/modules/exam_report/store/outcome_content.h"

// The overview's outcome cards: negative-marking impact, the what-if simulator, the leaderboard
// position and the retake projection.
namespace outcome_cards {

QWidget* negativeMarking(const OutcomeContent& content, QWidget* parent);
QWidget* whatIfSimulator(const OutcomeContent& content, QWidget* parent);
// Null without a rank.
QWidget* leaderboardContext(const OutcomeContent& content, QWidget* parent);
// Null without questions.
QWidget* predictedNextScore(const OutcomeContent& content, QWidget* parent);

}  // namespace outcome_cards
