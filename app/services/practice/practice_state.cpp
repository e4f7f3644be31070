/*
 * Turns the server's practice session object into typed statistics and wraps them in the state
 * that callers receive. Wire texts become enum values and local times, and missing counts become
 * zero or stay empty, depending on the field. A count of the wrong type throws out of
 * PracticeSessionStats::fromJson, so no half-read record is returned.
 */
#include "app/services/practice/practice_state.h"

using namespace json_kit;

QString practiceStatusText(PracticeStatus status) {
    switch (status) {
    case PracticeStatus::inProgress: return QStringLiteral("PracticeStatus.inProgress");
    case PracticeStatus::completed: return QStringLiteral("PracticeStatus.completed");
    // Leaves the switch for the shared return below, which also covers a value outside the enum.
    case PracticeStatus::notStarted: break;
    }
    return QStringLiteral("PracticeStatus.notStarted");
}

PracticeStatus practiceStatusFromWire(const QString& wire) {
    if (wire == QLatin1String("completed")) return PracticeStatus::completed;
    if (wire == QLatin1String("in_progress")) return PracticeStatus::inProgress;
    return PracticeStatus::notStarted;
}

std::optional<QDateTime> practiceDateTime(const Json& value) {
    if (value.is_null()) return std::nullopt;
    // Unreadable text gives no date instead of throwing, unlike the counts. For example, 10:00
    // with "Z" becomes 12:00 on a device two hours ahead of UTC.
    const QDateTime parsed = QDateTime::fromString(textForm(value), Qt::ISODateWithMs);
    if (!parsed.isValid()) return std::nullopt;
    return parsed.toLocalTime();
}

namespace {
int statsCount(const Json& j, const char* key) { return int(integer(j, key).value_or(0)); }
// Keeps a missing number apart from a real 0, which matters for accuracy and for the index to
// resume at.
std::optional<int> statsOptionalCount(const Json& j, const char* key) {
    const std::optional<qint64> v = integer(j, key);
    return v ? std::optional<int>(int(*v)) : std::nullopt;
}
}  // namespace

PracticeSessionStats PracticeSessionStats::fromJson(const Json& j) {
    PracticeSessionStats s;
    s.sessionId = textForm(valueAt(j, "session_id"));
    s.status = practiceStatusFromWire(textForm(valueAt(j, "status")));
    s.totalQuestions = statsCount(j, "total_questions");
    s.answeredCount = statsCount(j, "answered_count");
    s.correctCount = statsCount(j, "correct_count");
    s.wrongCount = statsCount(j, "wrong_count");
    s.bookmarkedCount = statsCount(j, "bookmarked_count");
    s.errorBookCount = statsCount(j, "error_book_count");
    s.accuracy = statsOptionalCount(j, "accuracy");
    s.avgTimeSeconds = statsCount(j, "avg_time_seconds");
    s.totalTimeSeconds = statsCount(j, "total_time_seconds");
    s.resumeQuestionIndex = statsOptionalCount(j, "resume_question_index");
    // Not kept, but a malformed one marks the reply as unreadable like any other count.
    (void)integer(j, "current_question_index");
    s.lastActiveAt = practiceDateTime(valueAt(j, "last_active_at"));
    s.completedAt = practiceDateTime(valueAt(j, "completed_at"));
    // When the type is absent, the member's default text stays in place.
    if (!isAbsent(j, "user_exam_type")) s.userExamType = textForm(valueAt(j, "user_exam_type"));
    return s;
}

// One shared constant without stats, returned by reference; callers that need to change it must
// copy it.
const PracticeState& PracticeState::notStarted() {
    static const PracticeState state;
    return state;
}

PracticeState PracticeState::of(PracticeSessionStats stats) {
    PracticeState state;
    // The status is repeated outside stats so that it can be read without checking whether a
    // session exists.
    state.status = stats.status;
    state.stats = std::move(stats);
    return state;
}
