#pragma once
#include <QWidget>
#include <functional>

#include "app/services/practice/practice_insights.h"

// The practice card's read-only insight blocks. Each interprets one server payload (the
// wording and colour come from practice_card_rules); a block's button appears only when its
// action is given.
namespace practice_insight_blocks {

QWidget* testGapBlock(const practice_insights::TestGap& gap, std::function<void()> takeTimedTest, QWidget* parent);
QWidget* timePatternStrip(const practice_insights::TimePattern& pattern, QWidget* parent);
// Null when no bucket has questions.
QWidget* difficultyBlock(const practice_insights::DifficultyBreakdown& breakdown, QWidget* parent);
QWidget* predictionBlock(const practice_insights::ExamPrediction& prediction, std::function<void()> takeTimedTest,
                         QWidget* parent);
QWidget* spacedReviewReminder(int days, std::function<void()> review, QWidget* parent);

}  // namespace practice_insight_blocks
