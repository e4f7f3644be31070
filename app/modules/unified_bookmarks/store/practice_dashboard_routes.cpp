#include "app/modules/unified_bookmarks/store/practice_dashboard_routes.h"

#include "app/models/test_exam_paper_list_model.h"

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

// The analysis reads its paper as the paper model under "testExamPaperListModel" (the key the
// test hub passes too); a plain map there would be read as no paper at all.
QVariantMap analysisArguments(const BookmarkPracticeDashboardAttempt& a) {
    TestExamPaperListModel paper;
    paper.sId = a.examId;
    paper.examName = a.title;
    paper.totalQuestions = a.questionCount;
    paper.totalMarks = a.totalMarks;
    paper.day = QStringLiteral("0");
    return QVariantMap{{"testExamPaperListModel", QVariant::fromValue(paper)}, {"userExamId", a.userExamId}};
}

QString resumeLabel(const BookmarkPracticeDashboardPractice& p) {
    return p.resumeIndex ? QStringLiteral("Resume from Q%1").arg(*p.resumeIndex + 1) : QStringLiteral("Resume practice");
}

}  // namespace practice_dashboard_routes
