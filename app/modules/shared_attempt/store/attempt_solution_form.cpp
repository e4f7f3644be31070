/*
 * Turns the bundle's current question into the solution shape, copying it field by field and
 * reading the loose JSON of its tables and enrichment on the way. The JSON goes through small
 * readers that turn null values into empty text, a default or no value, so an incomplete map still
 * gives a usable result. toSolutionQuestion drives the work and calls mapEnrichment for the
 * enrichment part. Nothing is kept between calls.
 */
#include "app/modules/shared_attempt/store/attempt_solution_form.h"

using namespace json_kit;

namespace attempt_solution_form {

namespace {
namespace attempt_solution_form_detail {

std::optional<QString> unlessEmpty(const QString& text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

QString textAt(const Json& map, const char* key) {
    const Json& v = valueAt(map, key);
    return v.is_null() ? QString() : textForm(v);
}

SolutionExplanationTable tableOf(const Json& raw) {
    SolutionExplanationTable t;
    t.title = textAt(raw, "title");
    t.markdown = textAt(raw, "markdown");
    t.imageUrl = unlessEmpty(textAt(raw, "image_url"));
    // Only a JSON boolean true counts here: the number 1 or the text "true" gives false.
    t.aiCompleted = valueAt(raw, "ai_completed") == true;
    t.source = valueAt(raw, "source").is_null() ? QStringLiteral("admin-append") : textAt(raw, "source");
    return t;
}

}  // namespace attempt_solution_form_detail
}  // namespace

using namespace attempt_solution_form_detail;

std::optional<SolutionEnrichment> mapEnrichment(const std::optional<Json>& raw) {
    // An empty map gives nothing, but a map with a single null entry still gives an enrichment,
    // with its texts empty.
    if (!raw || !raw->is_object() || raw->empty()) return std::nullopt;
    SolutionEnrichment e;
    e.tldr = textAt(*raw, "tldr");
    e.memoryAid = textAt(*raw, "memory_aid");
    e.questionType = textAt(*raw, "question_type");
    const Json& concepts = valueAt(*raw, "key_concepts");
    if (concepts.is_array())
        for (const Json& c : concepts) e.keyConcepts << textForm(c);
    const Json& trap = valueAt(*raw, "trap_analysis");
    if (trap.is_object()) {
        TrapAnalysis t;
        t.mostSelectedWrongOptionKey = textAt(trap, "most_selected_wrong_option_key");
        t.whyTempting = textAt(trap, "why_tempting");
        t.correctReasoning = textAt(trap, "correct_reasoning");
        t.trapPattern = textAt(trap, "trap_pattern");
        const Json& rate = valueAt(trap, "selection_rate");
        // A rate written as text, such as "0.4", is not parsed; it gives 0.0, the same as no rate.
        t.selectionRate = rate.is_number() ? rate.get<double>() : 0.0;
        e.trapAnalysis = t;
    }
    return e;
}

SolutionQuestion toSolutionQuestion(const AttemptBundle& bundle) {
    SolutionQuestion s;
    const AttemptQuestion* q = bundle.current();
    if (!q) return s;
    s.index = bundle.currentIndex;
    s.questionId = q->id;
    s.questionText = q->questionText;
    s.questionImages = q->questionImages;
    const QString correct = q->correctOption.value_or(QString());
    const QString selected = q->selectedOption.value_or(QString());
    for (const AttemptOption& o : q->options) {
        SolutionOption option;
        option.key = o.key;
        option.text = o.text;
        option.image = unlessEmpty(o.image);
        // The empty check keeps an option with an empty key from matching a question that has no
        // correct answer; the next line guards the selection in the same way.
        option.isCorrect = !correct.isEmpty() && o.key == correct;
        option.isSelected = !selected.isEmpty() && o.key == selected;
        option.percentage = o.selectionPercentage;
        s.options << option;
    }
    s.correctOption = correct;
    s.selectedOption = q->selectedOption;
    const std::optional<bool> verdict = q->isCorrect();
    // The verdict has three outcomes: comparing an optional without a value to true or false gives
    // false both times, so a question without a verdict ends as skipped.
    s.status = verdict == true ? AttemptStatus::correct : verdict == false ? AttemptStatus::incorrect : AttemptStatus::skipped;
    s.explanation = q->explanation;
    s.conciseExplanation = q->conciseExplanation;
    s.explanationImages = q->explanationImages;
    for (const Json& raw : q->explanationTables) s.explanationTables << tableOf(raw);
    s.topicName = q->topicName;
    s.subtopicName = unlessEmpty(q->subtopicName);
    s.sourceTextbook = unlessEmpty(q->sourceTextbook);
    s.difficulty = unlessEmpty(q->difficulty);
    s.calibratedDifficultyLabel = unlessEmpty(q->calibratedDifficultyLabel);
    s.questionType = unlessEmpty(q->questionType);
    s.estimatedTimeSeconds = q->estimatedTimeSeconds;
    s.isBookmarked = q->bookmarked;
    s.enrichment = mapEnrichment(q->solutionEnrichment);
    s.mcqDisplayId = q->mcqDisplayId;
    return s;
}

}  // namespace attempt_solution_form
