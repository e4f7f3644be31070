/*
 * Copies one answer and its two marks into the exam engine, provided the engine holds that same
 * attempt.
 */
#include "app/modules/shared_attempt/store/attempt_engine_mirror.h"

#include "app/modules/attempt_engine/attempt_engine.h"
#include "app/modules/shared_attempt/store/shared_attempt_log.h"

namespace attempt_engine_mirror {

void mirrorAnswer(ExamEngine& engine, const QString& attemptId, int index, const QString& chosen, bool marked, bool guessed) {
    try {
        if (!engine.state() || engine.state()->attemptId != attemptId) return;
        if (chosen.isEmpty()) engine.clearAnswer(index);
        else engine.selectAnswer(index, chosen);
        // Fetched after the answer change, so the marks compared below are the ones it left.
        const ExamState* state = engine.state();
        const auto& section = state->sections.value(state->currentSectionIndex);
        if (index < 0 || index >= section.answers.size()) return;
        const QuestionAnswer& a = section.answers[index];
        // A toggle flips the mark, so it runs only on a difference; a blind call would clear a
        // mark already set.
        if (a.markedForReview != marked) engine.toggleReview(index);
        if (a.guessed != guessed) engine.toggleGuess(index);
    } catch (const std::exception& e) {
        qCDebug(lcSharedAttempt) << "engine mirror skipped:" << e.what();
    }
}

}  // namespace attempt_engine_mirror
