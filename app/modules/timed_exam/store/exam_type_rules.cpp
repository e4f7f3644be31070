/*
 * Maps an exam's type string, time text and session to decisions: which screen rules apply, how
 * many seconds it runs, whether enough was answered to score. The functions share no state.
 * examSeconds relies on parseHmsToSeconds returning 0 for unreadable text, while timeLimitSeconds
 * leaves its parsing to ExamDuration.
 */
#include "app/modules/timed_exam/store/exam_type_rules.h"

#include "app/helpers/exam_duration.h"

#include <algorithm>

#include <QStringList>

namespace exam_type_rules {

// Matching is exact and case-sensitive; an unknown type keeps the Rules defaults with the "Review"
// button.
Rules rulesFor(const QString& type) {
    Rules r;
    r.appBarButton = QStringLiteral("Review");
    if (type == QLatin1String("MockExam") || type == QLatin1String("MasterTest")) {
        r.screenLoadsQuestions = true;
        r.sessionType = McqSessionType::mock;
        // MasterTest stops here, so its perAnswerPost and sendsTimePerQuestion stay at their
        // defaults.
        if (type == QLatin1String("MockExam")) {
            r.perAnswerPost = PerAnswerPost::fullTestAnswer;
            r.sendsTimePerQuestion = true;
        }
    } else if (type == QLatin1String("McqExam")) {
        r.perAnswerPost = PerAnswerPost::testAnswer;
        r.appBarButton = QStringLiteral("Pause & Exit");
        r.exitDialog = ExitDialog::test;
        r.sessionType = McqSessionType::test;
    } else if (type == QLatin1String("McqBookmark") || type == QLatin1String("MockBookmark") || type == QLatin1String("Custom")) {
        r.exitDialog = ExitDialog::keptTest;
    }
    return r;
}

// Multiplying avoids integer division: the bar is one fifth, so 9 of 45 passes and 8 does not.
bool hasEnoughToScore(int answered, int questions) { return questions > 0 && answered * 5 >= questions; }

qint64 parseHmsToSeconds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    qint64 total = 0;
    if (parts.size() != 2 && parts.size() != 3) {
        bool ok = false;
        const qint64 plain = text.trimmed().toLongLong(&ok);
        return ok ? plain : 0;
    }
    for (const QString& part : parts) {
        bool ok = false;
        const qint64 value = part.trimmed().toLongLong(&ok);
        if (!ok) return 0;
        // "1:30:00" runs 1, 90, 5400; with two parts, "1:30" is minutes and seconds, giving 90.
        total = total * 60 + value;
    }
    return total;
}

std::optional<qint64> timeLimitSeconds(const QString& timeText) { return ExamDuration::limitSeconds(timeText); }

qint64 examSeconds(const QString& timeText, int questionCount) {
    const qint64 given = parseHmsToSeconds(timeText);
    // Zero or negative times also take the per-question fallback.
    return given >= 1 ? given : qint64(qMax(0, questionCount)) * kFallbackSecondsPerQuestion;
}

bool isTimedSession(const McqSessionState& session) {
    switch (session.sessionType) {
    case McqSessionType::test:
    case McqSessionType::mock: return true;
    // Practice counts as timed only when it carries a non-empty exam type.
    case McqSessionType::practice: return session.examType && !session.examType->isEmpty();
    default: return false;
    }
}

}  // namespace exam_type_rules
