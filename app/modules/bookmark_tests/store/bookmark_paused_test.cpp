#include "app/modules/bookmark_tests/store/bookmark_paused_test.h"

#include "app/modules/timed_exam/timed_exam.h"

namespace bookmark_paused_test {

std::optional<McqSessionState> of(const QList<McqSessionState>& sessions, const BookmarkLaunch& launch) {
    // The all-bookmarks pseudo-test is the one test of its kind without an id: its attempts are
    // kept with none.
    const bool allBookmarks = launch.testId.isEmpty();
    if (allBookmarks && !launch.isAll) return std::nullopt;
    for (const McqSessionState& s : sessions) {
        if (!exam_type_rules::isTimedSession(s) || s.examType != launch.type) continue;
        if (allBookmarks ? s.topicId.value_or(QString()).isEmpty() : s.topicId == launch.testId) return s;
    }
    return std::nullopt;
}

std::optional<McqSessionState> practiceOf(const QList<McqSessionState>& sessions, const QString& practiceUserExamId) {
    if (practiceUserExamId.isEmpty()) return std::nullopt;
    for (const McqSessionState& s : sessions)
        if (!exam_type_rules::isTimedSession(s) && (s.sessionId == practiceUserExamId || s.userExamId == practiceUserExamId)) return s;
    return std::nullopt;
}

}  // namespace bookmark_paused_test
