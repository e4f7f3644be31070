/*
 * Joins the insights interface to the concrete cards and to the mock_report functions. createCard
 * turns a card kind and its input into a widget or null, and the other two methods pass their
 * arguments straight on. No state is kept between calls.
 */
#include "app/modules/mock_report/view/mock_report_insights.h"

#include "app/modules/leaderboard/leaderboard.h"
#include "app/modules/mock_report/mock_report.h"
#include "app/modules/mock_report/view/attempt_insight_cards.h"
#include "app/modules/mock_report/view/exam_insight_cards.h"
#include "app/modules/mock_report/view/progress_cards.h"
#include "app/modules/mock_report/view/readiness_card.h"

// Returns null for a kind whose needed id is empty, so callers must check the result before
// placing it.
QWidget* MockReportInsights::createCard(Card card, const CardInput& input, QWidget* parent) {
    QWidget* made = nullptr;
    // There is no default branch, which lets compilers warn when a new kind has no case.
    switch (card) {
    case Card::readiness: made = new ReadinessCard(input.examId); break;
    case Card::prediction: made = new PredictionCard(input.examId); break;
    case Card::leaderboardPreview: made = leaderboard::newPreviewCard(input.examId); break;
    case Card::strategy: made = new StrategyCard(input.examId); break;
    case Card::rankImprovement: made = new RankImprovementCard(input.examId); break;
    case Card::retakeRecommendation: made = new RetakeRecommendationCard(input.examId); break;
    case Card::attemptNarrative:
        if (!input.userExamId.isEmpty()) made = new AttemptNarrativeCard(input.userExamId);
        break;
    case Card::sinceThisAttempt:
        if (!input.examId.isEmpty()) made = new SinceThisAttemptCard(input.examId, input.attemptNumber);
        break;
    case Card::progressAcrossAttempts: made = new ProgressAcrossAttemptsCard(input.attempts.attemptList, input.maxMarks); break;
    case Card::seriesProgress:
        if (!input.seriesId.isEmpty()) made = new SeriesProgressCard(input.seriesId, input.examId, SeriesProgressCard::Mode::compact);
        break;
    }
    // The cards are made without a parent and get it here in one place. With a null parent the
    // caller owns the card.
    if (made) made->setParent(parent);
    return made;
}

qsizetype MockReportInsights::comparableAttempts(const QList<exam_attempts_model::Attempt>& attempts) const {
    return mock_report::comparableAttempts(attempts);
}

QCoro::Task<void> MockReportInsights::compareAttempts(QWidget* context, QList<exam_attempts_model::Attempt> attempts, QString subtitle,
                                                      bool declared) {
    // This is a plain function that returns the inner task, not a coroutine. The list and subtitle
    // are moved on, so the task does not lean on this call's parameters.
    return mock_report::showAttemptComparison(context, std::move(attempts), std::move(subtitle), declared);
}
