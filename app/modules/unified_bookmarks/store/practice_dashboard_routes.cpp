#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"

namespace practice_dashboard_routes {

bool hasResume(const BookmarkPracticeDashboardPractice& p) { return p.resumeUserExamId && !p.resumeUserExamId->isEmpty(); }

bool isEmpty(const BookmarkPracticeDashboard& d) { return d.practice.total == 0 && d.testAttempts.isEmpty() && d.read.total == 0; }

std::optional<QVariantMap> resumeArguments(const BookmarkPracticeDashboardPractice& p) {
    if (!hasResume(p)) return std::nullopt;
    return QVariantMap{{"userexamId", *p.resumeUserExamId}, {"isPracticeExam", true}, {"queNo", p.resumeIndex.value_or(0)},
                       {"fromPallete", false}, {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs"}};
}

QVariantMap readArguments(const QString& userExamId) {
    return QVariantMap{{"userexamId", userExamId}, {"isPracticeExam", true}, {"queNo", 0}, {"fromPallete", false},
                       {"type", "topic"}, {"isCustom", false}, {"isAll", false}, {"title", "Bookmarked MCQs (Read)"}};
}

QVariantMap reviewArguments(const BookmarkPracticeDashboardAttempt& a) {
    return QVariantMap{{"userexamId", a.userExamId}, {"isPracticeExam", false}, {"type", "topic"}, {"id", a.examId}};
}

QVariantMap analysisArguments(const BookmarkPracticeDashboardAttempt& a) {
    const QVariantMap paper{{"_id", a.examId}, {"exam_name", a.title}, {"totalQuestions", a.questionCount}, {"totalMarks", a.totalMarks}, {"day", "0"}};
    return QVariantMap{{"paper", paper}, {"userExamId", a.userExamId}};
}

QString resumeLabel(const BookmarkPracticeDashboardPractice& p) {
    return p.resumeIndex ? QStringLiteral("Resume from Q%1").arg(*p.resumeIndex + 1) : QStringLiteral("Resume practice");
}

}  // namespace practice_dashboard_routes
