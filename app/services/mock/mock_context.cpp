#include "app/services/mock/mock_context.h"

using namespace json_kit;

namespace {
namespace mock_context_detail {

std::optional<int> optionalInt(const Json& j, const char* key) {
    const std::optional<qint64> v = integer(j, key);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}

// A JSON integer (a real such as 72.5 or 3.0 is refused).
std::optional<int> strictInt(const Json& j, const char* key) {
    const Json& v = valueAt(j, key);
    if (v.is_null()) return std::nullopt;
    if (!v.is_number_integer()) throw ModelReadError(key, "integer", kindName(v));
    return int(v.get<qint64>());
}

QString textOr(const Json& j, const char* key, const QString& fallback = {}) {
    return isAbsent(j, key) ? fallback : textForm(valueAt(j, key));
}

}  // namespace mock_context_detail
}  // namespace

using namespace mock_context_detail;

MockContext MockContext::fromJson(const Json& j) {
    MockContext c;
    c.examName = text(j, "exam_name").value_or(QString());
    c.sectionLabel = text(j, "section_label");
    c.positionInExam = optionalInt(j, "position_in_exam");
    c.totalInSection = optionalInt(j, "total_in_section");
    c.marksForQuestion = optionalInt(j, "marks_for_question").value_or(0);
    c.marksLostOnWrong = optionalInt(j, "marks_lost_on_wrong").value_or(0);
    c.mymark = optionalInt(j, "mymark").value_or(0);
    c.totalMarks = optionalInt(j, "total_marks").value_or(0);
    c.topicPracticePct = real(j, "topic_practice_pct");
    c.topicMockPct = real(j, "topic_mock_pct");
    c.practiceMockGapPct = real(j, "practice_mock_gap_pct");
    c.toppersAccuracyPct = real(j, "toppers_accuracy_pct");
    c.toppersAvgTimeMs = integer(j, "toppers_avg_time_ms");
    return c;
}

MockExamTopicDiagnosis MockExamTopicDiagnosis::fromJson(const QString& topic, const Json& j) {
    return MockExamTopicDiagnosis{topic, textOr(j, "diagnosis_type", QStringLiteral("knowledge_gap")), textOr(j, "explanation"),
                                  textOr(j, "prescription"), strictInt(j, "estimated_fix_time_minutes").value_or(30)};
}

MockExamPlanStep MockExamPlanStep::fromJson(const Json& j) {
    return MockExamPlanStep{strictInt(j, "day").value_or(1), textOr(j, "task"), textOr(j, "content_type", QStringLiteral("notes")),
                            strictInt(j, "duration_min").value_or(30)};
}

MockExamAnalysis MockExamAnalysis::fromJson(const Json& j) {
    MockExamAnalysis a;
    a.score = strictInt(j, "score").value_or(0);
    (void)strictInt(j, "total");
    (void)strictInt(j, "accuracy_pct");
    a.performanceSummary = textOr(j, "performance_summary");
    a.mentorAdvice = textOr(j, "mentor_advice");
    if (const Json& diagnoses = valueAt(j, "topic_diagnoses"); diagnoses.is_object()) {
        for (auto it = diagnoses.begin(); it != diagnoses.end(); ++it)
            if (it.value().is_object()) a.topicDiagnoses.append(MockExamTopicDiagnosis::fromJson(toQString(it.key()), it.value()));
    }
    a.guessInsight = textOr(j, "guess_insight");
    a.answerChangeInsight = textOr(j, "answer_change_insight");
    a.timeInsight = textOr(j, "time_insight");
    a.fatigueDetected = boolean(j, "fatigue_detected").value_or(false);
    a.fatigueInsight = textOr(j, "fatigue_insight");
    for (const Json& step : asArray(valueAt(j, "improvement_plan")))
        if (step.is_object()) a.improvementPlan.append(MockExamPlanStep::fromJson(step));
    a.emotionalTone = textOr(j, "emotional_tone", QStringLiteral("encouraging"));
    return a;
}
