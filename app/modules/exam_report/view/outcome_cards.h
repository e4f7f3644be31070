#pragma once
#include <QWidget>
#include <functional>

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

// The questions tab's high-yield split; null without timing rows.
QWidget* highYieldTagging(const OutcomeContent& content, QWidget* parent);
// The way to the discussions of the wrong answers; null without a wrong answer.
QWidget* discussionHighlights(const OutcomeContent& content, QWidget* parent);
// The route the discussion card opens (the community's discussion home).
inline const QString kDiscussionHomeRoute = QStringLiteral("discussionHomeScreen");
// The strategy tab's challenge to a study partner; `share` shares the challenge text.
QWidget* challengeShare(const OutcomeContent& content, std::function<void()> share, QWidget* parent);

}  // namespace outcome_cards
