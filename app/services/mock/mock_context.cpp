/*
 * Turns reply JSON into the question context and the whole-attempt analysis. Absent values take
 * defaults or stay empty, while a wrong type in a checked field throws ModelReadError and loses
 * the whole object, since nothing here catches it. The two models read integers differently: the
 * context uses the shared integer reader, the analysis uses mockStrictInt.
 */
#include "app/services/mock/mock_context.h"

using namespace json_kit;

namespace {
namespace mock_context_detail {

// Keeps "absent" apart from 0, so each caller chooses whether a default applies.
std::optional<int> mockInt(const Json& j, const char* key) {
    const std::optional<qint64> v = integer(j, key);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

// A JSON integer (a real such as 72.5 or 3.0 is refused).
std::optional<int> mockStrictInt(const Json& j, const char* key) {
    // With a default of 30, null gives 30 and 45 gives 45, but 45.0 and "45" throw.
    const Json& v = valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_number_integer()) throw ModelReadError(key, "integer", kindName(v));
    return int(v.get<qint64>());
}

QString mockText(const Json& j, const char* key, const QString& fallback = {}) {
    return isAbsent(j, key) ? fallback : textForm(valueAt(j, key));
}

}  // namespace mock_context_detail
}  // namespace

using namespace mock_context_detail;

MockContext MockContext::fromJson(const Json& j) {
    MockContext c;
    c.examName = text(j, "exam_name").value_or(QString());
    c.sectionLabel = text(j, "section_label");
    // Position and section size stay empty when unknown, whereas the marks below fall to 0.
    c.positionInExam = mockInt(j, "position_in_exam");
    c.totalInSection = mockInt(j, "total_in_section");
    c.marksForQuestion = mockInt(j, "marks_for_question").value_or(0);
    c.marksLostOnWrong = mockInt(j, "marks_lost_on_wrong").value_or(0);
    c.mymark = mockInt(j, "mymark").value_or(0);
    c.totalMarks = mockInt(j, "total_marks").value_or(0);
    c.topicPracticePct = real(j, "topic_practice_pct");
    c.topicMockPct = real(j, "topic_mock_pct");
    c.practiceMockGapPct = real(j, "practice_mock_gap_pct");
    c.toppersAccuracyPct = real(j, "toppers_accuracy_pct");
    c.toppersAvgTimeMs = integer(j, "toppers_avg_time_ms");
    return c;
}

// The topic name is the key of the surrounding map, not a field of the object.
MockExamTopicDiagnosis MockExamTopicDiagnosis::fromJson(const QString& topic, const Json& j) {
    return MockExamTopicDiagnosis{topic, mockText(j, "diagnosis_type", QStringLiteral("knowledge_gap")), mockText(j, "explanation"),
                                  mockText(j, "prescription"), mockStrictInt(j, "estimated_fix_time_minutes").value_or(30)};
}

MockExamPlanStep MockExamPlanStep::fromJson(const Json& j) {
    return MockExamPlanStep{mockStrictInt(j, "day").value_or(1), mockText(j, "task"), mockText(j, "content_type", QStringLiteral("notes")),
                            mockStrictInt(j, "duration_min").value_or(30)};
}

MockExamAnalysis MockExamAnalysis::fromJson(const Json& j) {
    MockExamAnalysis a;
    // The two reads that follow keep nothing and serve only as type checks: an accuracy_pct of
    // 72.5 throws and refuses the whole analysis.
    a.score = mockStrictInt(j, "score").value_or(0);
    (void)mockStrictInt(j, "total");
    (void)mockStrictInt(j, "accuracy_pct");
    a.performanceSummary = mockText(j, "performance_summary");
    a.mentorAdvice = mockText(j, "mentor_advice");
    // Another shape here is ignored and entries that are not objects are skipped, but a wrong
    // number type inside an entry still throws.
    if (const Json& diagnoses = valueAt(j, "topic_diagnoses"); diagnoses.is_object()) {
        for (auto it = diagnoses.begin(); it != diagnoses.end(); ++it)
            if (it.value().is_object()) a.topicDiagnoses.append(MockExamTopicDiagnosis::fromJson(toQString(it.key()), it.value()));
    }
    a.guessInsight = mockText(j, "guess_insight");
    a.answerChangeInsight = mockText(j, "answer_change_insight");
    a.timeInsight = mockText(j, "time_insight");
    a.fatigueDetected = boolean(j, "fatigue_detected").value_or(false);
    a.fatigueInsight = mockText(j, "fatigue_insight");
    // One step with a "day" of 1.5 costs the whole analysis, not just that step.
    for (const Json& step : asArray(valueAt(j, "improvement_plan")))
        if (step.is_object()) a.improvementPlan.append(MockExamPlanStep::fromJson(step));
    a.emotionalTone = mockText(j, "emotional_tone", QStringLiteral("encouraging"));
    return a;
}
