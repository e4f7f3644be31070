/*
 * Copies a raw question field by field and decodes its loosely typed JSON parts (options, tables,
 * enrichment) into typed structs. build calls mapQuestion for each question in order; that gathers
 * the option verdicts, joins them with the options, then maps the tables and the enrichment. The
 * functions share no state, so each can be called on its own. Booleans and numbers are
 * type-checked before get, which throws on a mismatch, so a wrong type ends in a default instead.
 */
#include "app/modules/solutions/store/bundle_builder.h"

#include <QHash>

using json_kit::textForm;
using json_kit::valueAt;

namespace bundle_builder_detail {

QString textOf(const Json& map, const char* key) { return textForm(valueAt(map, key)); }

// The AI's word per option key; empty when the enrichment carries none.
QHash<QString, QString> optionVerdicts(const std::optional<Json>& enrichment) {
    QHash<QString, QString> verdicts;
    // Without a usable map the hash stays empty, and option then leaves each verdict at its
    // default.
    if (!enrichment || !enrichment->is_object()) return verdicts;
    const Json& map = valueAt(*enrichment, "option_verdicts");
    if (!map.is_object()) return verdicts;
    for (auto it = map.begin(); it != map.end(); ++it) verdicts.insert(QString::fromStdString(it.key()), textForm(it.value()));
    return verdicts;
}

// Joins one raw option with what the question stores by option key: the answer, the choice, the
// percentage and the verdict.
SolutionOption option(const Json& raw, const RawQuestion& question, const QHash<QString, QString>& verdicts) {
    SolutionOption o;
    o.key = textOf(raw, "key");
    o.text = textOf(raw, "text");
    const QString image = textOf(raw, "image");
    if (!image.isEmpty()) o.image = image;
    const Json& flag = valueAt(raw, "isCorrect");
    // Either source is enough: a true flag, or a key equal to correctOption. Key B without a flag
    // is correct when correctOption is B; a true flag on A would mark A as well. A flag that isn't
    // a JSON boolean, such as the text "true", is ignored.
    o.isCorrect = (flag.is_boolean() && flag.get<bool>()) || o.key == question.correctOption;
    o.isSelected = question.selectedOption && *question.selectedOption == o.key;
    // A key without an entry leaves the field untouched, so a missing percentage isn't turned into
    // a recorded zero.
    if (const auto share = question.optionPercentages.constFind(o.key); share != question.optionPercentages.constEnd())
        o.percentage = *share;
    if (const auto verdict = verdicts.constFind(o.key); verdict != verdicts.constEnd()) o.verdict = *verdict;
    return o;
}

AttemptStatus statusOf(const RawQuestion& raw) {
    // An empty choice counts like none. This test comes first, as an empty choice would otherwise
    // be compared with the answer and come out as incorrect.
    if (!raw.selectedOption || raw.selectedOption->isEmpty()) return AttemptStatus::skipped;
    // The answer decides on its own, not the options' flags: hosts disagree on those.
    return *raw.selectedOption == raw.correctOption ? AttemptStatus::correct : AttemptStatus::incorrect;
}

std::optional<TrapAnalysis> trapAnalysis(const Json& enrichment) {
    const Json& trap = valueAt(enrichment, "trap_analysis");
    // Without an object there is no analysis at all, while an object with gaps still gives one,
    // its rate 0.0 when no number is there.
    if (!trap.is_object()) return std::nullopt;
    TrapAnalysis t;
    t.mostSelectedWrongOptionKey = textOf(trap, "most_selected_wrong_option_key");
    const Json& rate = valueAt(trap, "selection_rate");
    t.selectionRate = rate.is_number() ? rate.get<double>() : 0.0;
    t.whyTempting = textOf(trap, "why_tempting");
    t.correctReasoning = textOf(trap, "correct_reasoning");
    t.trapPattern = textOf(trap, "trap_pattern");
    return t;
}

}  // namespace bundle_builder_detail

using namespace bundle_builder_detail;

SolutionReviewBundle BundleBuilder::build(const QString& examId, const QString& examTitle, SolutionExamType examType,
                                          const QList<RawQuestion>& questions, const QString& userExamId) {
    SolutionReviewBundle bundle;
    bundle.examType = examType;
    bundle.examId = examId;
    bundle.userExamId = userExamId;
    bundle.examTitle = examTitle;
    bundle.questions.reserve(questions.size());
    // The zero-based list position becomes the question's index, so the first question gets 0.
    for (int i = 0; i < questions.size(); ++i) bundle.questions.append(mapQuestion(questions[i], i));
    return bundle;
}

SolutionQuestion BundleBuilder::mapQuestion(const RawQuestion& raw, int index) {
    SolutionQuestion q;
    q.index = index;
    q.questionId = raw.questionId;
    q.questionText = raw.questionText;
    q.questionTextFormatted = raw.questionTextFormatted;
    q.questionImages = raw.questionImages;
    // Read once per question and handed to every option, instead of walking the enrichment again
    // for each.
    const QHash<QString, QString> verdicts = optionVerdicts(raw.enrichment);
    q.options.reserve(raw.options.size());
    for (const Json& o : raw.options) q.options.append(option(o, raw, verdicts));
    q.correctOption = raw.correctOption;
    q.selectedOption = raw.selectedOption;
    // Compares keys only, so it can differ from the options' own marks: with A chosen and flagged
    // correct but correctOption B, option A has isCorrect true and the question is incorrect.
    q.status = statusOf(raw);
    q.explanation = raw.explanation;
    q.conciseExplanation = raw.conciseExplanation;
    q.explanationImages = raw.explanationImages;
    q.explanationTables = mapExplanationTables(raw.explanationTables);
    q.questionTables = mapExplanationTables(raw.questionTables);
    q.topicName = raw.topicName;
    q.subtopicName = raw.subtopicName;
    q.sourceTextbook = raw.sourceTextbook;
    q.difficulty = raw.difficulty;
    q.calibratedDifficultyLabel = raw.calibratedDifficultyLabel;
    q.questionType = raw.questionType;
    q.estimatedTimeSeconds = raw.estimatedTimeSeconds;
    q.timeSpentMs = raw.timeSpentMs;
    q.cohortAvgTimeMs = raw.cohortAvgTimeMs;
    q.isBookmarked = raw.isBookmarked;
    q.markedForReview = raw.markedForReview;
    q.enrichment = mapEnrichment(raw.enrichment);
    q.mcqDisplayId = raw.mcqDisplayId;
    q.textbookRefs = raw.textbookRefs;
    q.annotationData = raw.annotationData;
    q.isHighlight = raw.isHighlight;
    return q;
}

QList<SolutionExplanationTable> BundleBuilder::mapExplanationTables(const QList<Json>& tables) {
    QList<SolutionExplanationTable> out;
    for (const Json& table : tables) {
        SolutionExplanationTable t;
        // Trimmed before the test, so a table of nothing but spaces is dropped too. The result can
        // be shorter than the input: three tables with a blank second one give two, so positions
        // in the two lists need not match.
        t.markdown = textOf(table, "markdown").trimmed();
        if (t.markdown.isEmpty()) continue;
        t.title = textOf(table, "title");
        const QString image = textOf(table, "image_url");
        if (!image.isEmpty()) t.imageUrl = image;
        const Json& done = valueAt(table, "ai_completed");
        t.aiCompleted = done.is_boolean() && done.get<bool>();
        const Json& source = valueAt(table, "source");
        // Only a null source gets the fallback; any other value is kept in its text form.
        t.source = source.is_null() ? QStringLiteral("admin-append") : textForm(source);
        out.append(t);
    }
    return out;
}

std::optional<SolutionEnrichment> BundleBuilder::mapEnrichment(const std::optional<Json>& enrichment) {
    // An object with any key passes, known or not: one holding just option_verdicts still gives an
    // enrichment, with its trap analysis unset.
    if (!enrichment || !enrichment->is_object() || enrichment->empty()) return std::nullopt;
    const Json& map = *enrichment;
    SolutionEnrichment e;
    e.trapAnalysis = trapAnalysis(map);
    // Anything but a list reads as no concepts.
    const Json& concepts = valueAt(map, "key_concepts");
    if (concepts.is_array())
        for (const Json& c : concepts) e.keyConcepts.append(textForm(c));
    e.tldr = textOf(map, "tldr");
    e.memoryAid = textOf(map, "memory_aid");
    e.questionType = textOf(map, "question_type");
    return e;
}

Json BundleBuilder::tableRecord(const SolutionExplanationTable& t) {
    // A list made only of string-and-value pairs becomes a JSON object. The keys are the ones
    // mapExplanationTables reads, so a change to one belongs in both. All five are written even
    // without an image, which becomes empty text.
    return Json{{"title", t.title.toStdString()},
                {"markdown", t.markdown.toStdString()},
                {"image_url", t.imageUrl.value_or(QString()).toStdString()},
                {"ai_completed", t.aiCompleted},
                {"source", t.source.toStdString()}};
}
