/*
 * Adapts the exam engine to the feed the shared views listen to: signals are forwarded as they
 * come, and the state is copied into a fresh record whenever a view asks for it.
 */
#include "app/modules/attempt_engine/view/exam_engine_feed.h"

#include "app/modules/attempt_engine/store/exam_engine.h"

ExamEngineFeed::ExamEngineFeed(ExamEngine& engine, QObject* parent) : AttemptFeed(parent), engine_(engine) {
    connect(&engine_, &ExamEngine::timerTick, this, &AttemptFeed::timerTick);
    connect(&engine_, &ExamEngine::stateChanged, this, &AttemptFeed::stateChanged);
    // The engine's own change type is repacked here, so listeners of the feed need not know it.
    connect(&engine_, &ExamEngine::sectionChanged, this,
            [this](const SectionChange& c) { emit sectionChanged(SectionChangeEvent{c.from, c.to, c.skipped}); });
}

std::optional<AttemptView> ExamEngineFeed::attempt() const {
    // No state in the engine means no attempt, which the views receive as an empty optional.
    const ExamState* state = engine_.state();
    if (!state) return std::nullopt;
    return viewOf(*state);
}

AttemptView ExamEngineFeed::viewOf(const ExamState& state) {
    AttemptView view;
    for (const SectionState& s : state.sections) {
        AttemptSectionView section;
        section.name = s.name;
        section.totalQuestions = s.totalQuestions;
        // Only whether an option is chosen is passed on, not which one.
        for (const QuestionAnswer& a : s.answers)
            section.answers.append(AttemptQuestionView{a.selectedOptionId.has_value(), a.markedForReview, int(a.timeSpentSeconds)});
        view.sections.append(section);
    }
    view.currentSection = state.currentSectionIndex;
    view.currentQuestion = state.currentQuestionIndex;
    view.lastSavedAt = state.lastSavedAt.toDateTime();
    return view;
}
